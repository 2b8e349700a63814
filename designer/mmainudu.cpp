#include "mmainudu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "EditorSupport.h"
#include "QtTreeView.h"

Tmmainud* mmainud = nullptr;

Tmmainud::Tmmainud(QWidget* parent) : QDialog(parent), TMenuEditPanel(this, "menutree") {
    setWindowTitle("Main Menu");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    menutree = tree;
    MenuItem1 = AddCommand(tree, "MenuItem1", "CreateMenu", this, &Tmmainud::MenuItem1Click);
    MenuItem3 = AddCommand(tree, "MenuItem3", "Add Item", this, &Tmmainud::MenuItem3Click);
    MenuItem5 = AddCommand(tree, "MenuItem5", "Insert Item (before)", this, &Tmmainud::MenuItem5Click);
    MenuItem6 = AddCommand(tree, "MenuItem6", "Insert Item (after)", this, &Tmmainud::MenuItem6Click);
    MenuItem4 = AddCommand(tree, "MenuItem4", "Delete Item", this, &Tmmainud::MenuItem4Click);
    MenuItem2 = AddCommand(tree, "MenuItem2", "DeleteMenu", this, &Tmmainud::MenuItem2Click);

    connect(BitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &Tmmainud::BitBtn2Click));
    connect(menutree, &QTreeWidget::itemSelectionChanged, this, GuardedSlot(this, &Tmmainud::menutreeSelectionChanged));
}

void Tmmainud::ShowFor(TWinFrame* frame) {
    Load(frame);
    RunModal(*this);
}

void Tmmainud::Load(TWinFrame* frame) {
    TwfProject* project = enviroment ? enviroment->Project : nullptr;
    if (!frame && project) frame = project->Frames->Current;
    frameSerial_ = frame ? frame->Serial : 0;
    FormShow();
}

TWinFrame* Tmmainud::Frame() const {
    TwfProject* project = enviroment ? enviroment->Project : nullptr;
    return project && frameSerial_ != 0 ? project->Frames->FindBySerial(frameSerial_) : nullptr;
}

void Tmmainud::showEvent(QShowEvent* event) {
    if (!Frame()) Load(nullptr);
    QDialog::showEvent(event);
}

void Tmmainud::hideEvent(QHideEvent* event) {
    // The next showing is for the frame it is shown for.
    frameSerial_ = 0;
    QDialog::hideEvent(event);
}

void Tmmainud::FormShow() {
    menutree->Clear();
    n1->clear();
    c1->clear();
    mid->clear();
    TWinFrame* frame = Frame();
    if (!frame || !frame->MainMenu) return;
    TTreeNode* root = menutree->AddNode(nullptr, frame->MainMenu->Name, kImageMenu);
    for (const TWinMenuItem* item : frame->MainMenu->Root->Items) PopulateTree(root, item);
}

void Tmmainud::PopulateTree(TTreeNode* parent, const TWinMenuItem* item) {
    if (!item) return;
    TTreeNode* node = menutree->AddNode(parent, item->Name, kImageMenuItem);
    for (const TWinMenuItem* child : item->Items) PopulateTree(node, child);
}

void Tmmainud::menutreeSelectionChanged() {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!node || !frame || !frame->MainMenu) return;
    if (!menutree->Parent(node)) {
        ClearFields();
        return;
    }
    if (const TWinMenuItem* item = frame->MainMenu->FindItem(menutree->NodeText(node))) FillFields(*item);
}

void Tmmainud::RefreshPreview(TWinFrame* frame) {
    if (!frame->Form || !frame->MainMenu) return;
    if (IMenuEntry* bar = frame->Form->MenuBar()) bar->Clear();
    frame->RebuildMenu();
}

void Tmmainud::MenuItem1Click() {
    TWinFrame* frame = Frame();
    if (!frame) return;
    if (frame->MainMenu) {
        ShowMessage("This frame already have a main menu ");
        return;
    }
    auto* menu = new TWinMainMenu(frame);
    menu->SetName(frame->Project->FreeMainMenuName(frame->Name));
    frame->Project->AddName(menu->Name);
    frame->MainMenu = menu;
    if (frame->Form) frame->Form->NewMenuBar();
    menutree->AddNode(nullptr, menu->Name, kImageMenu);
}

void Tmmainud::MenuItem2Click() {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!frame || !frame->MainMenu || !node || menutree->Parent(node)) return;
    if (!Prompter().Confirm("Delete MainMenu",
                            "Are you sure that you want to permantly delete the MainMenu? this action cannot be undone!"))
        return;
    frame->Project->RemoveName(frame->MainMenu->Name);
    delete frame->MainMenu;
    frame->MainMenu = nullptr;
    if (frame->Form) frame->Form->FreeMenuBar();
    menutree->DeleteNode(node);
    ClearFields();
}

void Tmmainud::MenuItem3Click() {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!frame || !frame->MainMenu || !node) return;
    TWinMainMenu* menu = frame->MainMenu;
    const bool atTop = !menutree->Parent(node);
    TWinMenuItem* parent = atTop ? nullptr : menu->FindItem(menutree->NodeText(node));
    if (parent && !MenuNestingAllowed(menu->LevelOf(parent) + 1)) return;

    TWinMenuItem* item = NewCountedMenuItem(frame->Project, frame->MainMenu, parent, frame->Name + "mitem",
                                            "Invalid Name the item will not be create");
    if (!item) return;
    TTreeNode* parentNode = node;
    if (atTop) {
        menu->AddItem("", item);
    } else {
        if (!parent) {
            ShowMessage("The parent does not exist. The child will not be create");
            delete item;  // placed nowhere; its name stays registered
            return;
        }
        parent->AddChild("", item);
        if (TTreeNode* found = menutree->FindNode(parent->Name)) parentNode = found;
    }
    menutree->AddNode(parentNode, item->Name, kImageMenuItem);
    RefreshPreview(frame);
}

void Tmmainud::InsertItem(bool after) {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!frame || !frame->MainMenu || !node || !menutree->Parent(node)) return;
    TWinMainMenu* menu = frame->MainMenu;
    TWinMenuItem* beside = menu->FindItem(menutree->NodeText(node));
    if (!beside) return;
    TWinMenuItem* item = NewCountedMenuItem(frame->Project, menu, beside->Parent, frame->Name + "mitem",
                                            after ? "Invalid Name the item will not be create"
                                                  : "Invalid Name the item will be not created");
    if (!item) return;
    if (!menu->InsertItem(beside->Name, item, after)) {
        delete item;
        return;
    }
    const int index = menutree->IndexOf(node);
    menutree->InsertNode(menutree->Parent(node), after ? index + 1 : index, item->Name, kImageMenuItem);
    RefreshPreview(frame);
}

void Tmmainud::MenuItem5Click() { InsertItem(false); }

void Tmmainud::MenuItem6Click() { InsertItem(true); }

void Tmmainud::MenuItem4Click() {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!frame || !frame->MainMenu || !node || !menutree->Parent(node)) return;
    // The identifiers of the deleted items stay registered.
    frame->MainMenu->DeleteItem(menutree->NodeText(node));
    menutree->DeleteNode(node);
    RefreshPreview(frame);
}

void Tmmainud::BitBtn2Click() {
    TWinFrame* frame = Frame();
    TTreeNode* node = menutree->Selected();
    if (!frame || !frame->MainMenu || !node || !menutree->Parent(node)) return;
    TWinMenuItem* item = frame->MainMenu->FindItem(menutree->NodeText(node));
    if (!item) return;
    TwfProject* project = frame->Project;
    const std::string name = FieldText(n1);
    if (!project->AcceptsName(menutree->NodeText(node), name)) {
        ShowMessage("The name that you selected is Invalid or already exists. Please choose another one.");
        return;
    }
    project->RemoveName(item->Name);
    menutree->SetNodeText(node, name);
    item->SetName(name);
    item->SetCaption(FieldText(c1));
    item->Bitmap = FieldText(bit);
    project->AddName(name);
    mid->setText(QString::fromStdString("ID_" + name));
    RefreshPreview(frame);
}
