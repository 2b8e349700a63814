/*
 * The palette is a tab widget holding one TQtPalettePage per AddPage. Each page makes flat tool
 * buttons in AddButton and keeps them, in order, in buttons_. No layout places the buttons. A
 * resize of a page calls TCHClass::PalettePageResize, and the buttons move only through
 * PlaceButton. A click passes the button's name to TCHClass::PaletteButtonClick.
 */
#include "QtPalette.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "FrameWinClasses.h"

namespace {
// A glyph fits a 23 x 22 button.
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
const QSize kGlyphSize(20, 18);
}  // namespace

TQtPalettePage::TQtPalettePage(const std::string& name, const std::string& caption) : caption_(caption) {
    setObjectName(QString::fromStdString(name));
}

std::string TQtPalettePage::Name() { return objectName().toStdString(); }

std::string TQtPalettePage::Caption() { return caption_; }

int TQtPalettePage::Width() { return width(); }

void TQtPalettePage::AddButton(const std::string& name, const std::string& hint, const QImage& glyph) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromStdString(name));
    button->setToolTip(QString::fromStdString(hint));
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    // The icon keeps the glyph's size but is capped at 20 x 18 in each dimension: a 24 x 16 glyph
    // shows at 20 x 16.
    button->setIconSize(glyph.size().boundedTo(kGlyphSize));
    button->resize(kButtonWidth, kButtonHeight);
    button->setAutoRaise(true);
    // The name is captured by value, so it outlives AddButton's argument.
    connect(button, &QToolButton::clicked, this, [name] { TCHClass::PaletteButtonClick(name); });
    // A child added to a page that is already visible stays hidden until it is shown.
    button->show();
    buttons_.push_back(button);
}

int TQtPalettePage::ButtonCount() { return static_cast<int>(buttons_.size()); }

QToolButton* TQtPalettePage::Button(int index) const {
    // An index out of range gives null, which ButtonName turns into an empty name and PlaceButton
    // into no move.
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

std::string TQtPalettePage::ButtonName(int index) {
    QToolButton* button = Button(index);
    return button ? button->objectName().toStdString() : std::string();
}

void TQtPalettePage::PlaceButton(int index, int x, int y) {
    if (QToolButton* button = Button(index)) button->move(x, y);
}

void TQtPalettePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TCHClass::PalettePageResize(this);
}

TQtPalette::TQtPalette(QWidget* parent) : QTabWidget(parent) {}

void TQtPalette::Clear() {
    // removeTab does not delete the page, so each page is deleted once it is removed; taking index
    // 0 until the count is 0 empties the palette.
    while (count() > 0) {
        QWidget* page = widget(0);
        removeTab(0);
        delete page;
    }
}

IPalettePage* TQtPalette::AddPage(const std::string& name, const std::string& caption) {
    auto* page = new TQtPalettePage(name, caption);
    // The tab shows the caption, and the page's object name holds the name.
    addTab(page, QString::fromStdString(caption));
    return page;
}

int TQtPalette::PageCount() { return count(); }

// The answer is null for an index out of range or for a page that is not a TQtPalettePage.
TQtPalettePage* TQtPalette::QtPage(int index) const { return qobject_cast<TQtPalettePage*>(widget(index)); }

IPalettePage* TQtPalette::Page(int index) { return QtPage(index); }
