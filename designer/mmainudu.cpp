/*
 * Edits one frame's main menu in a modal dialog whose tree and fields come from TMenuEditPanel.
 * The frame is held by its serial number, not by a pointer, and is looked up in the current
 * project on each use, so a frame that can no longer be found makes Frame() null. Each command
 * builds a fresh TMenuEdit from that lookup and acts on the tree.
 */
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
    TwfProject* project = CurrentProject();
    // With no frame given, the project's current frame is used. A serial of 0 marks no frame.
    if (!frame && project) frame = project->Frames->Current;
    frameSerial_ = frame ? frame->Serial : 0;
    FormShow();
}

TWinFrame* Tmmainud::Frame() const {
    TwfProject* project = CurrentProject();
    return project && frameSerial_ != 0 ? project->Frames->FindBySerial(frameSerial_) : nullptr;
}

void Tmmainud::showEvent(QShowEvent* event) {
    // hideEvent clears the serial, so any showing not started by ShowFor falls back to the current
    // frame.
    if (!Frame()) Load(nullptr);
    QDialog::showEvent(event);
}

void Tmmainud::hideEvent(QHideEvent* event) {
    // The next showing is for the frame it is shown for.
    frameSerial_ = 0;
    QDialog::hideEvent(event);
}

void Tmmainud::FormShow() {
    n1->clear();
    c1->clear();
    mid->clear();
    Edit().FillTree(menutree);
}

void Tmmainud::PopulateTree(TTreeNode* parent, const TWinMenuItem* item) {
    MainMenuAddTreeNodes(menutree, item, parent);
}

TMenuEdit Tmmainud::Edit() const { return TMenuEdit::MainMenuOf(Frame()); }

void Tmmainud::menutreeSelectionChanged() {
    const TMenuEdit edit = Edit();
    TTreeNode* node = menutree->Selected();
    if (!node || !edit.Menu()) return;
    // The root node stands for the menu itself rather than an entry, so selecting it clears the
    // fields.
    if (!menutree->Parent(node)) {
        ClearFields();
        return;
    }
    if (const TWinMenuItem* item = edit.EntryOf(menutree, node)) FillFields(*item);
}

void Tmmainud::MenuItem1Click() { Edit().CreateMenu(menutree); }

void Tmmainud::MenuItem2Click() {
    // The fields are cleared only when DeleteMenu reports success.
    if (Edit().DeleteMenu(menutree)) ClearFields();
}

void Tmmainud::MenuItem3Click() { Edit().AddItem(menutree); }
void Tmmainud::MenuItem4Click() { Edit().DeleteItem(menutree); }
// The flag picks the side: false inserts before the selected entry, true after it.
void Tmmainud::MenuItem5Click() { Edit().InsertItem(menutree, false); }
void Tmmainud::MenuItem6Click() { Edit().InsertItem(menutree, true); }
void Tmmainud::BitBtn2Click() { Apply(Edit()); }
