#include "QtPropertyGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

constexpr int kReadOnlyRole = Qt::UserRole;
constexpr int kEditorRole = Qt::UserRole + 1;
constexpr int kPickListRole = Qt::UserRole + 2;
constexpr int kKeyWidth = 120;
constexpr int kValueWidth = 196;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A value cell with its "..." button beside the text.
class EllipsisEditor : public QWidget {
public:
    EllipsisEditor(QWidget* parent, bool readOnly) : QWidget(parent) {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setReadOnly(readOnly);
        edit->setFrame(false);
        button = new QToolButton(this);
        button->setObjectName("ellipsis");
        button->setText("...");
        box->addWidget(edit, 1);
        box->addWidget(button);
        setFocusProxy(edit);
    }
    QLineEdit* edit;
    QToolButton* button;
};

}  // namespace

class TPropertyDelegate : public QStyledItemDelegate {
public:
    explicit TPropertyDelegate(TQtPropertyGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = MakeEditor(parent, option, index);
        if (editor) editor->setProperty(kRowProperty, index.row());
        return editor;
    }

    static constexpr const char* kRowProperty = "row";

    // The row's text, given to the editor when it opens and whenever the
    // row is written while it is open; what the user has typed stays.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (!Typed(editor)) Put(editor, text);
        editor->setProperty(kGivenProperty, text);
    }

    // Only a text the user typed is written: an editor that holds what it
    // was given would write back a row that may have changed since.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (index.data(kReadOnlyRole).toBool() || !Typed(editor)) return;
        editor->setProperty(kTypedProperty, true);
        model->setData(index, TextOf(editor), Qt::EditRole);
    }

    // Whether the editor wrote a typed text into its row.
    static bool WroteTyped(const QWidget* editor) { return editor->property(kTypedProperty).toBool(); }

    // The row's text shown in the editor as given, over anything typed.
    static void Show(QWidget* editor, const QString& text) {
        Put(editor, text);
        editor->setProperty(kGivenProperty, text);
    }

private:
    static constexpr const char* kGivenProperty = "given";
    static constexpr const char* kTypedProperty = "typed";

    static QString TextOf(const QWidget* editor) {
        if (auto* e = dynamic_cast<const EllipsisEditor*>(editor)) return e->edit->text();
        if (auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
        if (auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
        return {};
    }
    static void Put(QWidget* editor, const QString& text) {
        if (auto* e = dynamic_cast<EllipsisEditor*>(editor)) {
            e->edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int at = combo->findText(text);
            if (at >= 0) combo->setCurrentIndex(at);
            if (combo->isEditable()) combo->setEditText(text);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }
    // The editor holds other text than it was last given.
    static bool Typed(const QWidget* editor) {
        const QVariant given = editor->property(kGivenProperty);
        return given.isValid() && TextOf(editor) != given.toString();
    }

    QWidget* MakeEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const int row = index.row();
        const bool readOnly = index.data(kReadOnlyRole).toBool();
        switch (static_cast<TRowEditor>(index.data(kEditorRole).toInt())) {
        case TRowEditor::Ellipsis: {
            auto* editor = new EllipsisEditor(parent, readOnly);
            connect(editor->button, &QToolButton::clicked, grid_, [this, editor, row] {
                // A modal editor opened by the handler may end this edit and
                // free the editor, or the rows may be filled again.
                QPointer<EllipsisEditor> alive(editor);
                emit grid_->ButtonClicked(row);
                // The handler may have written the cell; the editor shows
                // the row as it is now, and holds nothing typed.
                if (!alive) return;
                if (QTableWidgetItem* item = grid_->ValueItem(row)) Show(editor, item->text());
            });
            return editor;
        }
        case TRowEditor::PickList: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(!readOnly);
            combo->addItems(index.data(kPickListRole).toStringList());
            return combo;
        }
        case TRowEditor::Plain:
            break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    TQtPropertyGrid* grid_;
};

int TQtPropertyGrid::WholeWidth() const {
    return kKeyWidth + kValueWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) +
           2 * frameWidth();
}

TQtPropertyGrid::TQtPropertyGrid(QWidget* parent) : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({"Property", "Value"});
    verticalHeader()->hide();
    setColumnWidth(0, kKeyWidth);
    setColumnWidth(1, kValueWidth);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    auto* delegate = new TPropertyDelegate(this);
    setItemDelegate(delegate);
}

// Every editor closes here, also one closed by a click on another row,
// which the delegate does not signal. An edit ends for the sheet only when
// it wrote what the user typed.
void TQtPropertyGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QVariant row = editor ? editor->property(TPropertyDelegate::kRowProperty) : QVariant();
    const bool typed = editor && TPropertyDelegate::WroteTyped(editor);
    QTableWidget::closeEditor(editor, hint);
    if (row.isValid() && typed) emit EditingDone(row.toInt());
}

QTableWidgetItem* TQtPropertyGrid::ValueItem(int row) const {
    return row >= 0 && row < rowCount() ? item(row, 1) : nullptr;
}

void TQtPropertyGrid::Clear() {
    // An edit still open belongs to the rows about to go: it ends first, so
    // it reaches the control they were filled for.
    if (state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = indexWidget(currentIndex())) {
            emit itemDelegate()->commitData(editor);
            emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    setRowCount(0);
}

int TQtPropertyGrid::RowCount() { return rowCount(); }

int TQtPropertyGrid::AppendRow(const std::string& key, const std::string& value) {
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(Text(key)));
    auto* valueItem = new QTableWidgetItem(Text(value));
    valueItem->setData(kReadOnlyRole, false);
    valueItem->setData(kEditorRole, static_cast<int>(TRowEditor::Plain));
    setItem(row, 1, valueItem);
    UpdateFlags(row);
    return row;
}

std::string TQtPropertyGrid::Key(int row) {
    QTableWidgetItem* it = row >= 0 && row < rowCount() ? item(row, 0) : nullptr;
    return it ? it->text().toStdString() : std::string();
}

std::string TQtPropertyGrid::Value(int row) {
    QTableWidgetItem* it = ValueItem(row);
    return it ? it->text().toStdString() : std::string();
}

void TQtPropertyGrid::SetValue(int row, const std::string& value) {
    if (QTableWidgetItem* it = ValueItem(row)) it->setText(Text(value));
}

bool TQtPropertyGrid::ReadOnly(int row) {
    QTableWidgetItem* it = ValueItem(row);
    return it && it->data(kReadOnlyRole).toBool();
}

void TQtPropertyGrid::SetReadOnly(int row, bool readOnly) {
    if (QTableWidgetItem* it = ValueItem(row)) it->setData(kReadOnlyRole, readOnly);
    UpdateFlags(row);
}

TRowEditor TQtPropertyGrid::Editor(int row) {
    QTableWidgetItem* it = ValueItem(row);
    return it ? static_cast<TRowEditor>(it->data(kEditorRole).toInt()) : TRowEditor::Plain;
}

void TQtPropertyGrid::SetEditor(int row, TRowEditor editor) {
    if (QTableWidgetItem* it = ValueItem(row)) it->setData(kEditorRole, static_cast<int>(editor));
    UpdateFlags(row);
}

TStringList TQtPropertyGrid::PickList(int row) {
    TStringList items;
    if (QTableWidgetItem* it = ValueItem(row))
        for (const QString& s : it->data(kPickListRole).toStringList()) items.push_back(s.toStdString());
    return items;
}

void TQtPropertyGrid::SetPickList(int row, const TStringList& items) {
    QStringList list;
    for (const std::string& s : items) list << Text(s);
    if (QTableWidgetItem* it = ValueItem(row)) it->setData(kPickListRole, list);
}

int TQtPropertyGrid::CurrentRow() { return currentRow(); }

void TQtPropertyGrid::SetCurrentRow(int row) { setCurrentCell(row, 1); }

int TQtPropertyGrid::FixedCols() { return fixedCols_; }

void TQtPropertyGrid::SetFixedCols(int count) {
    fixedCols_ = count;
    for (int row = 0; row < rowCount(); ++row) UpdateFlags(row);
}

bool TQtPropertyGrid::Editing(int row) {
    return row >= 0 && row < rowCount() && indexWidget(model()->index(row, 1)) != nullptr;
}

// A read-only plain row opens no editor; a read-only row with a button opens
// one for the button, whose text cannot be changed.
void TQtPropertyGrid::UpdateFlags(int row) {
    if (QTableWidgetItem* key = row >= 0 && row < rowCount() ? item(row, 0) : nullptr) {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (fixedCols_ < 1) flags |= Qt::ItemIsEditable;
        key->setFlags(flags);
    }
    if (QTableWidgetItem* value = ValueItem(row)) {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!ReadOnly(row) || Editor(row) != TRowEditor::Plain) flags |= Qt::ItemIsEditable;
        value->setFlags(flags);
    }
}
