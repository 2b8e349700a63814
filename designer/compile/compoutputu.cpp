/*
 * Shows the build's messages in a window built on an owner-drawn list. Tcompoutputf takes lines
 * from the build through AddLines or Say and hands them to TMessageListBox. The list stores them
 * and sizes its scroll bars from the line count and from the widest line painted so far. It draws
 * only the rows in view, each coloured by its text. A double-click or Enter on a line asks
 * FindMessagePlace for the file, line and column it names and passes them to ShowSourcePlace when
 * that is set; a popup menu copies the selected line or all lines.
 */
#include "compoutputu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <algorithm>

#include "Canvas.h"
#include "Guarded.h"
#include "CompilerMessages.h"

// Set by the window's constructor and cleared by its destructor, but only while it still points at
// that window.
Tcompoutputf* compoutputf = nullptr;

// ------------------------------------------------------------ list box

TMessageListBox::TMessageListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // actionTriggered comes from user actions on the bar, not from the setValue calls made in this
    // class, so only the user's own scrolling stops following the end.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { followEnd_ = false; });
}

int TMessageListBox::ItemHeight() const { return fontMetrics().height(); }

// At least 1, so the page step and scroll range stay usable when the viewport is shorter than one
// row.
int TMessageListBox::VisibleItems() const { return std::max(1, viewport()->height() / ItemHeight()); }

void TMessageListBox::UpdateScrollBars() {
    // The range counts possible top rows: with 100 lines and 20 visible, the top row runs from 0
    // to 80, so the last page is full.
    verticalScrollBar()->setRange(0, std::max(0, Count() - VisibleItems()));
    verticalScrollBar()->setPageStep(VisibleItems());
    verticalScrollBar()->setSingleStep(1);
    // widest_ already includes 4 pixels of margin, so the bar appears once the widest drawn line
    // plus that margin exceeds the viewport.
    horizontalScrollBar()->setRange(0, std::max(0, widest_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // Called after every change of count or size, so a list that follows its end moves back to the
    // last page each time.
    if (followEnd_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMessageListBox::Append(const QStringList& lines) {
    if (lines.isEmpty()) return;
    const int first = Count();
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    UpdateScrollBars();
    // Only new lines inside the window need drawing.
    const int top = verticalScrollBar()->value();
    // first is the index of the first new line; the viewport is repainted only when it falls among
    // the visible rows or the one just below them.
    if (first < top + VisibleItems() + 1) viewport()->update();
}

QStringList TMessageListBox::Fitting(const QString& text) const {
    // A line is drawn from 2 pixels in, and the horizontal scroll bar comes
    // when it needs 4 more than the viewport's width.
    const QFontMetrics metrics = fontMetrics();
    // Room for a vertical scroll bar is kept whether or not one shows. The width never drops below
    // 30 average characters, so a very narrow window still gets lines of some length.
    const int width = std::max(contentsRect().width() - verticalScrollBar()->sizeHint().width() - 4,
                               metrics.averageCharWidth() * 30);
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    QStringList lines;
    QString line;
    // Splitting at single blanks turns runs of blanks into empty words, which rejoin with one
    // blank each, so the text's spacing survives.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(longer)) {
            line = std::move(longer);
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line = word;
        // A word wider than the window (a long path) is cut at its edge.
        while (!fits(line)) {
            // The finder is rebuilt each round because line has lost its head. cut starts at the
            // first grapheme boundary, so at least one character leaves per round even when it
            // alone is too wide, and the loop ends.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
            qsizetype cut = characters.toNextBoundary();
            for (qsizetype next = characters.toNextBoundary(); next > 0 && fits(line.left(next));
                 next = characters.toNextBoundary())
                cut = next;
            lines << line.left(cut);
            line.remove(0, cut);
        }
    }
    // An empty text still gives one empty line, so Say always adds at least one row.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

void TMessageListBox::ShowEnd() {
    followEnd_ = true;
    // setValue emits no actionTriggered, so followEnd_ stays true until the user scrolls.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TMessageListBox::Clear() {
    followEnd_ = false;
    lines_.clear();
    // Releases the storage of a long build's output instead of keeping its capacity.
    lines_.shrink_to_fit();
    selected_ = -1;
    widest_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void TMessageListBox::Select(int index) {
    followEnd_ = false;
    // Any index outside 0 to Count()-1 clears the selection.
    selected_ = index >= 0 && index < Count() ? index : -1;
    if (selected_ >= 0) {
        QScrollBar* bar = verticalScrollBar();
        // Scrolls just far enough: a row above the view becomes the top row, and one below becomes
        // the bottom row. For example, with top 10 and 20 visible, selecting 35 sets the top to
        // 16.
        if (selected_ < bar->value()) bar->setValue(selected_);
        else if (selected_ >= bar->value() + VisibleItems()) bar->setValue(selected_ - VisibleItems() + 1);
    }
    viewport()->update();
}

QRect TMessageListBox::ItemRect(int index) const {
    const int h = ItemHeight();
    return QRect(0, (index - verticalScrollBar()->value()) * h, viewport()->width(), h);
}

int TMessageListBox::ItemAt(const QPoint& point) const {
    // Integer division truncates towards zero, so a y of -5 would still give the top row; the y >=
    // 0 test rejects it.
    const int index = verticalScrollBar()->value() + point.y() / ItemHeight();
    return point.y() >= 0 && index < Count() ? index : -1;
}

void TMessageListBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The whole viewport is filled first, so the area below the last row stays plain.
    painter.fillRect(viewport()->rect(), ToQColor(kPlainLineColour));
    painter.setFont(font());
    const int h = ItemHeight();
    const int first = verticalScrollBar()->value();
    const int shift = horizontalScrollBar()->value();
    const int widestBefore = widest_;
    // Stops at the first row that starts below the viewport; a partly visible last row is still
    // drawn.
    for (int i = first; i < Count() && (i - first) * h < viewport()->height(); ++i) {
        const QString& text = lines_[i];
        uint32_t background = kPlainLineColour;
        // The selection colour wins; after it the case-sensitive "error:" test comes before
        // "warning", the same order as MessageLineColour's rule.
        if (i == selected_) background = kSelectedLineColour;
        else if (text.contains(QLatin1String("error:"))) background = kErrorLineColour;
        else if (text.contains(QLatin1String("warning"))) background = kWarningLineColour;
        const QRect rect(0, (i - first) * h, viewport()->width(), h);
        painter.fillRect(rect, ToQColor(background));
        painter.setPen(Qt::black);
        // Only the text is shifted by the horizontal scroll value, 2 pixels in from the edge; the
        // row backgrounds always span the viewport.
        painter.drawText(rect.translated(2 - shift, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        // Only painted lines are measured, so the horizontal range grows as wider lines come into
        // view, and only Clear resets it.
        widest_ = std::max(widest_, fontMetrics().horizontalAdvance(text) + 4);
    }
    // The bars are touched only when a wider line was found.
    if (widest_ != widestBefore) UpdateScrollBars();
}

void TMessageListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TMessageListBox::mousePressEvent(QMouseEvent* event) {
    // The right button also selects, so "Copy Selected" acts on the row under the mouse; a click
    // below the last row clears the selection.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) Select(ItemAt(event->position().toPoint()));
    QAbstractScrollArea::mousePressEvent(event);
}

void TMessageListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = ItemAt(event->position().toPoint());
    if (index < 0) return;
    Select(index);
    // Selecting first lets the window's handler read the clicked line through Selected.
    emit DoubleClicked();
}

void TMessageListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // With no selection (-1), both Up and Down select row 0; on an empty list both give -1.
    case Qt::Key_Up: Select(std::max(0, selected_ - 1)); break;
    case Qt::Key_Down: Select(std::min(Count() - 1, selected_ + 1)); break;
    case Qt::Key_PageUp: Select(std::max(0, selected_ - VisibleItems())); break;
    case Qt::Key_PageDown: Select(std::min(Count() - 1, selected_ + VisibleItems())); break;
    case Qt::Key_Home: Select(Count() > 0 ? 0 : -1); break;
    case Qt::Key_End: Select(Count() - 1); break;
    // Enter acts as a double-click on the current selection; with none, the handler returns at
    // once.
    case Qt::Key_Return: case Qt::Key_Enter: emit DoubleClicked(); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
}

// ------------------------------------------------------------ window

Tcompoutputf::Tcompoutputf(QWidget* parent) : QWidget(parent, Qt::Window) {
    compoutputf = this;
    setObjectName("compoutputf");
    setWindowTitle("Compiler Messages");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    listbox = new TMessageListBox(this);
    listbox->setObjectName("listbox");
    // With the custom policy, the list emits customContextMenuRequested, and the menu pops up at
    // that point mapped to screen coordinates.
    listbox->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(listbox);

    PopupMenu1 = new QMenu(this);
    MenuItem1 = PopupMenu1->addAction("Copy Selected");
    MenuItem2 = PopupMenu1->addAction("Copy All");
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(MenuItem2, &QAction::triggered, this, [this] { MenuItem2Click(); });
    connect(listbox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(listbox->mapToGlobal(at)); });
    connect(listbox, &TMessageListBox::DoubleClicked, this, [this] { listboxDblClick(); });

    resize(990, 83);
    move(380, 807);
}

Tcompoutputf::~Tcompoutputf() {
    // A newer window that has since taken the global keeps it.
    if (compoutputf == this) compoutputf = nullptr;
}

void Tcompoutputf::AddLines(const QStringList& text) { listbox->Append(text); }

void Tcompoutputf::Say(const QString& message) {
    // A window not shown yet lays out its list only when asked.
    if (!isVisible() && layout()) layout()->activate();
    listbox->Append(listbox->Fitting(message));
}

void Tcompoutputf::ShowEnd() { listbox->ShowEnd(); }
void Tcompoutputf::Clear() { listbox->Clear(); }
int Tcompoutputf::Count() const { return listbox->Count(); }

std::string Tcompoutputf::Line(int index) const {
    // Out-of-range indices give an empty string instead of reaching the unchecked Item.
    if (index < 0 || index >= Count()) return std::string();
    return listbox->Item(index).toStdString();
}

int Tcompoutputf::Selected() const { return listbox->Selected(); }
void Tcompoutputf::Select(int index) { listbox->Select(index); }

void Tcompoutputf::listboxDblClick() {
    Guarded([this] {
        const int selected = Selected();
        if (selected < 0) return;
        MessagePlace place;
        // Nothing happens when the line names no place or no ShowSourcePlace is wired; the
        // handler's bool result is not used.
        if (FindMessagePlace(Line(selected), place) && ShowSourcePlace)
            ShowSourcePlace(place.fileName, place.line, place.column);
    });
}

void Tcompoutputf::MenuItem1Click() {
    const int selected = Selected();
    if (selected < 0) return;
    QApplication::clipboard()->setText(listbox->Item(selected));
}

void Tcompoutputf::MenuItem2Click() {
    QString all;
    // Every line, the last included, ends in CR LF.
    for (const auto& line : listbox->Items()) all += line + QLatin1String("\r\n");
    QApplication::clipboard()->setText(all);
}
