/*
 * Runs the popup-menu editor panel. Each command builds a fresh TMenuEdit over the current
 * project's popup menus through Edit() and hands it the tree mentree, so the window keeps no menu
 * data between commands. Showing the window refills the tree. Selecting a node fills or clears the
 * panel's fields, and BitBtn2 passes a fresh edit to Apply.
 */
#include "popupmen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "EditorSupport.h"
#include "QtTreeView.h"

Tpopmen* popmen = nullptr;

Tpopmen::Tpopmen(QWidget* parent) : QWidget(parent), TMenuEditPanel(this, "mentree") {
    SetUpForm(this, "Available Menus", true);
    // mentree and the base's tree are the same widget, so the commands added to tree and the
    // selection signal connected on mentree refer to one tree.
    mentree = tree;
    MenuItem1 = AddCommand(tree, "MenuItem1", "Create Menu", this, &Tpopmen::MenuItem1Click);
    MenuItem2 = AddCommand(tree, "MenuItem2", "Add Item", this, &Tpopmen::MenuItem2Click);
    MenuItem5 = AddCommand(tree, "MenuItem5", "Insert Item(before)", this, &Tpopmen::MenuItem5Click);
    MenuItem6 = AddCommand(tree, "MenuItem6", "Insert Item(after)", this, &Tpopmen::MenuItem6Click);
    MenuItem3 = AddCommand(tree, "MenuItem3", "Delete Item", this, &Tpopmen::MenuItem3Click);
    MenuItem4 = AddCommand(tree, "MenuItem4", "Delete Menu", this, &Tpopmen::MenuItem4Click);

    connect(BitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &Tpopmen::BitBtn2Click));
    connect(mentree, &QTreeWidget::itemSelectionChanged, this, GuardedSlot(this, &Tpopmen::mentreeSelectionChanged));
    CloseOnEscape(this);
    setGeometry(1660, 191, 250, 420);
}

void Tpopmen::showEvent(QShowEvent* event) {
    Guarded([&] { FormShow(); });
    QWidget::showEvent(event);
}

void Tpopmen::FormShow() { Edit().FillTree(mentree); }

// A new value on every call, taken from CurrentProject() at that moment, so a project replaced
// since the last command is picked up by the next one.
TMenuEdit Tpopmen::Edit() const { return TMenuEdit::PopupsOf(CurrentProject()); }

void Tpopmen::mentreeSelectionChanged() {
    const TMenuEdit edit = Edit();
    TTreeNode* node = mentree->Selected();
    // With no selected node or no menu, the fields are cleared rather than left showing an earlier
    // entry.
    if (!node || !edit.Menu()) {
        ClearFields();
        return;
    }
    // A node with no matching entry leaves the fields as they were.
    if (const TWinMenuItem* entry = edit.EntryOf(mentree, node)) FillFields(*entry);
}

void Tpopmen::BitBtn2Click() { Apply(Edit()); }

void Tpopmen::MenuItem1Click() { Edit().CreateMenu(mentree); }
void Tpopmen::MenuItem2Click() { Edit().AddItem(mentree); }
void Tpopmen::MenuItem3Click() { Edit().DeleteItem(mentree); }
void Tpopmen::MenuItem4Click() { Edit().DeleteMenu(mentree); }
// The flag chooses the side: false inserts before the selected item, true inserts after it.
void Tpopmen::MenuItem5Click() { Edit().InsertItem(mentree, false); }
void Tpopmen::MenuItem6Click() { Edit().InsertItem(mentree, true); }
