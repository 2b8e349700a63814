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
    mentree = tree;
    MenuItem1 = AddCommand(tree, "MenuItem1", "Create Menu", this, &Tpopmen::MenuItem1Click);
    MenuItem2 = AddCommand(tree, "MenuItem2", "Add Item", this, &Tpopmen::MenuItem2Click);
    MenuItem5 = AddCommand(tree, "MenuItem5", "Insert Item(before)", this, &Tpopmen::MenuItem5Click);
    MenuItem6 = AddCommand(tree, "MenuItem6", "Insert Item(after)", this, &Tpopmen::MenuItem6Click);
    MenuItem3 = AddCommand(tree, "MenuItem3", "Delete Item", this, &Tpopmen::MenuItem3Click);
    MenuItem4 = AddCommand(tree, "MenuItem4", "Delete Menu", this, &Tpopmen::MenuItem4Click);

    connect(BitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &Tpopmen::BitBtn2Click));
    connect(mentree, &QTreeWidget::itemSelectionChanged, this, GuardedSlot(this, &Tpopmen::mentreeSelectionChanged));
}

void Tpopmen::showEvent(QShowEvent* event) {
    Guarded([&] { FormShow(); });
    QWidget::showEvent(event);
}

void Tpopmen::FormShow() { PopupFillTree(mentree); }

void Tpopmen::mentreeSelectionChanged() {
    TwfProject* project = enviroment ? enviroment->Project : nullptr;
    TTreeNode* node = mentree->Selected();
    if (!node || !project) {
        ClearFields();
        return;
    }
    if (const TWinMenuItem* entry = project->Popups->FindItem(mentree->NodeText(node))) FillFields(*entry);
}

void Tpopmen::BitBtn2Click() {
    TwfProject* project = enviroment ? enviroment->Project : nullptr;
    TTreeNode* node = mentree->Selected();
    if (!node || !project) return;
    TWinMenuItem* entry = project->Popups->FindItem(mentree->NodeText(node));
    if (!entry) return;
    const std::string name = FieldText(n1);
    if (!project->AcceptsName(mentree->NodeText(node), name)) {
        ShowMessage("The name that you selected is Invalid or already exists. Please choose another one.");
        return;
    }
    const std::string oldName = entry->Name;
    project->RemoveName(oldName);
    mentree->SetNodeText(node, name);
    entry->SetName(name);
    entry->SetCaption(FieldText(c1));
    entry->Bitmap = FieldText(bit);
    project->AddName(name);
    // Frames and controls bound to the entry stay bound to it.
    project->RenamePopupRefs(oldName, name);
    mid->setText(QString::fromStdString("ID_" + name));
}

void Tpopmen::MenuItem1Click() { PopupCreateMenu(mentree); }
void Tpopmen::MenuItem2Click() { PopupAddItem(mentree); }
void Tpopmen::MenuItem3Click() { PopupDeleteItem(mentree); }
void Tpopmen::MenuItem4Click() { PopupDeleteMenu(mentree); }
void Tpopmen::MenuItem5Click() { PopupInsertItem(mentree, false); }
void Tpopmen::MenuItem6Click() { PopupInsertItem(mentree, true); }
