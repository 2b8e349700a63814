/*
 * A modal list editor. Execute splits a separated text into rows, runs the dialog, and joins the
 * rows back into ListText with the same separator. The add, edit and delete commands on the popup
 * menu go through the prompter and refuse text the project file cannot hold. The clear command
 * empties the list directly.
 */
#include "ListEditor.h"

#include <QAction>
#include <QListWidget>

#include "FormSupport.h"
#include "Guarded.h"
#include "Prompter.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The selected entry; a current entry that is not selected does not count.
QListWidgetItem* SelectedItem(QListWidget* list) {
    // Only the first selected entry is used, since edit and delete each act on one item.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

}  // namespace

TListEditor::TListEditor(const char* caption, char separator, const char* addCaption, QWidget* parent)
    : QDialog(parent), separator_(separator) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    memo = new QListWidget(this);
    memo->setObjectName("memo");
    memo->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each command is an action of the list itself, so it appears in the list's context menu, and
    // its handler runs guarded.
    auto action = [this](const char* text, void (TListEditor::*handler)()) {
        auto* a = new QAction(text, memo);
        memo->addAction(a);
        BindCommand(this, a, &QAction::triggered, handler);
        return a;
    };
    AddItem = action(addCaption, &TListEditor::AddItemClick);
    EditItem = action("Edit Item", &TListEditor::EditItemClick);
    DeleteItem = action("Delete Item", &TListEditor::DeleteItemClick);
    ClearItems = new QAction("Clear Items", memo);
    memo->addAction(ClearItems);
    // Clear is wired straight to the list, with no prompt and no handler of this class.
    connect(ClearItems, &QAction::triggered, memo, &QListWidget::clear);
    resize(320, 260);
}

bool TListEditor::Execute(const std::string& value) {
    ListText = value;
    TStringList items;
    SplitString(separator_, items, ListText);
    memo->clear();
    for (const std::string& item : items) Append(item);
    const int result = RunModal(*this);
    // The rows are read back whatever the result, so a cancelled run also overwrites ListText with
    // the rows as they now stand.
    const TStringList now = Items();
    ListText = JoinStrings(separator_, &now);
    return result == QDialog::Accepted;
}

TStringList TListEditor::Items() const {
    TStringList items;
    for (int i = 0; i < memo->count(); ++i) items.push_back(memo->item(i)->text().toStdString());
    return items;
}

void TListEditor::Append(const std::string& item) { memo->addItem(Text(item)); }

void TListEditor::AddItemClick() {
    std::string answer;
    // A cancelled prompt or an empty answer adds nothing.
    if (!Prompter().Input("String", "Type a string for the list", answer) || answer.empty()) return;
    if (SavableText("The item", answer)) Append(answer);
}

void TListEditor::EditItemClick() {
    QListWidgetItem* item = SelectedItem(memo);
    if (!item) return;
    std::string answer = item->text().toStdString();
    if (!Prompter().Input("String", "Edit the item", answer) || answer.empty()) return;
    if (SavableText("The item", answer)) item->setText(Text(answer));
}

// Deleting the item removes it from the list. With no selection this deletes a null pointer, which
// does nothing.
void TListEditor::DeleteItemClick() { delete SelectedItem(memo); }
