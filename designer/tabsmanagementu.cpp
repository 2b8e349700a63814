/*
 * Manages the pages of one tab control without keeping a pointer to it. Load records the control's
 * frame serial and name, and Target looks the control up again through the current project each
 * time, so a control freed in the meantime yields null. FormShow rebuilds the tree as one root for
 * the tab control and one child per tab page. The commands change the control's children, then
 * mirror the change both in this tree and in the environment's frames tree. hideEvent forgets the
 * target, so a showing that ShowFor or Load did not prepare falls back to the single selected
 * control.
 */
#include "tabsmanagementu.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "EditorSupport.h"
#include "QtTreeView.h"

Ttabsmanf* tabsmanf = nullptr;

Ttabsmanf::Ttabsmanf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Tabs Manager");
    setWindowFlag(Qt::WindowStaysOnTopHint);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    TreeTab = new TQtTreeView(Panel1);
    TreeTab->setObjectName("TreeTab");
    TreeTab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeTab->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeTab->setContextMenuPolicy(Qt::ActionsContextMenu);
    MenuItem1 = AddCommand(TreeTab, "MenuItem1", "Create Tab", this, &Ttabsmanf::MenuItem1Click);
    MenuItem2 = AddCommand(TreeTab, "MenuItem2", "Delete Tab", this, &Ttabsmanf::MenuItem2Click);
    MenuItem3 = AddCommand(TreeTab, "MenuItem3", "SwapTabs", this, &Ttabsmanf::MenuItem3Click);

    auto* fields = new QGridLayout;
    nam = AddField(fields, 0, "Name", "nam");
    cap = AddField(fields, 1, "Caption ", "cap");
    BitBtn1 = new QPushButton("Apply", Panel1);
    BitBtn1->setObjectName("BitBtn1");
    fields->addWidget(BitBtn1, 2, 1, Qt::AlignRight);

    auto* box = new QVBoxLayout(Panel1);
    box->addWidget(TreeTab, 1);
    box->addLayout(fields);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    connect(BitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &Ttabsmanf::BitBtn1Click));
    connect(TreeTab, &QTreeWidget::itemSelectionChanged, this, GuardedSlot(this, &Ttabsmanf::TreeTabClick));
}

void Ttabsmanf::ShowFor(Tcomp* control) {
    Load(control);
    RunModal(*this);
}

void Ttabsmanf::Load(Tcomp* control) {
    TwfProject* project = CurrentProject();
    // A null control is replaced by the project's single selected control; with zero or several
    // selected there is no target, and the panel ends up disabled.
    if (!control && project && project->Selection.Count() == 1) control = project->Selection.Get(0);
    TWinFrame* frame = control ? control->Frame : nullptr;
    // A control that has no frame of its own is taken to be in the project's current frame.
    if (control && !frame && project) frame = project->Frames->Current;
    // Serial 0 stands for no frame, and Target returns null for it.
    frameSerial_ = frame ? frame->Serial : 0;
    controlName_ = control ? control->Name : std::string();
    FormShow();
}

Tcomp* Ttabsmanf::Target() const {
    TwfProject* project = CurrentProject();
    TWinFrame* frame = project && frameSerial_ != 0 ? project->Frames->FindBySerial(frameSerial_) : nullptr;
    // The lookup is by name, so a control renamed or moved to another frame after Load is no
    // longer found.
    return frame ? frame->Comps.FindDeep(controlName_) : nullptr;
}

Tcomp* Ttabsmanf::TabControl() const {
    Tcomp* control = Target();
    return control && control->IsTabControl() ? control : nullptr;
}

Tcomp* Ttabsmanf::PageOf(Tcomp* tabControl, const std::string& nodeText) const {
    // Only a direct child that is a tab page counts; any other child with that name gives null.
    Tcomp* page = tabControl->Children.FindByName(nodeText);
    return page && page->IsTabPage() ? page : nullptr;
}

void Ttabsmanf::showEvent(QShowEvent* event) {
    // ShowFor has already loaded its control, so this only loads the single selected control when
    // no live target is left, as after hideEvent cleared it.
    if (!Target()) Guarded([&] { Load(nullptr); });
    QDialog::showEvent(event);
}

void Ttabsmanf::hideEvent(QHideEvent* event) {
    // The next showing is for the control it is shown for.
    frameSerial_ = 0;
    controlName_.clear();
    QDialog::hideEvent(event);
}

void Ttabsmanf::FormShow() {
    TreeTab->Clear();
    nam->clear();
    cap->clear();
    Tcomp* tabs = TabControl();
    Panel1->setEnabled(tabs != nullptr);
    if (!tabs) return;
    // The root (level 0) carries the tab control's name and the pages are its level-1 children.
    // Every command treats a node without a parent as the root and refuses to act on it.
    TTreeNode* root = TreeTab->AddNode(nullptr, tabs->Name, 0);
    for (const Tcomp* child : tabs->Children.Items())
        if (child->IsTabPage()) TreeTab->AddNode(root, child->Name, 1);
}

void Ttabsmanf::TreeTabClick() {
    Tcomp* tabs = TabControl();
    TTreeNode* node = TreeTab->Selected();
    if (!tabs || !node || !TreeTab->Parent(node)) return;
    TWinFrame* frame = tabs->Frame;
    // Here the page is looked up by name among the frame's controls, not through PageOf.
    const Tcomp* page = frame ? frame->Comps.FindDeep(TreeTab->NodeText(node)) : nullptr;
    if (!page) return;
    nam->setText(QString::fromStdString(page->Name));
    cap->setText(QString::fromStdString(page->GetCaption()));
}

void Ttabsmanf::MenuItem1Click() {
    Tcomp* tabs = TabControl();
    // The check is made for one level deeper than the tab control, the level the new page would
    // sit at.
    if (!tabs || !NestingAllowed(tabs->NestingLevel() + 1)) return;
    const std::string name = tabs->AddTab();
    // An empty name from AddTab means no page was made.
    Tcomp* page = name.empty() ? nullptr : tabs->Children.FindByName(name);
    if (!page) return;
    if (Tenviroment* env = EnvironmentOf(tabs->Project)) env->AddTreeNode(tabs->Name, name);
    // FirstNode is the root that FormShow added, so the new page is listed after the existing
    // ones.
    TTreeNode* node = TreeTab->AddNode(TreeTab->FirstNode(), name, 1);
    page->SetCaption(name);
    // The new page is left as the only visible one among the tabs.
    tabs->HideAllTabs();
    page->Visible = true;
    // The fields and the selected node speak of the new page.
    TreeTab->Select(node);
    nam->setText(QString::fromStdString(name));
    cap->setText(QString::fromStdString(page->GetCaption()));
}

void Ttabsmanf::MenuItem2Click() {
    Tcomp* tabs = TabControl();
    TTreeNode* node = TreeTab->Selected();
    if (!tabs || !node || !TreeTab->Parent(node)) return;
    Tcomp* page = PageOf(tabs, TreeTab->NodeText(node));
    if (!page) return;
    // The name is copied first because the page is not touched after FreeTab; the later lookups in
    // the frames tree use this copy.
    const std::string name = page->Name;
    // The undo entry is recorded before FreeTab, while the page still exists.
    if (tabs->Project && tabs->Project->Undo) tabs->Project->Undo->Add(page, kUndoDelete);
    tabs->FreeTab(name);
    Tenviroment* env = EnvironmentOf(tabs->Project);
    if (env && env->Tree)
        if (TTreeNode* shown = env->Tree->FindNode(name)) env->Tree->DeleteNode(shown);
    TreeTab->DeleteNode(node);
    nam->clear();
    cap->clear();
}

void Ttabsmanf::MenuItem3Click() {
    Tcomp* tabs = TabControl();
    if (!tabs) return;
    const QList<QTreeWidgetItem*> chosen = TreeTab->selectedItems();
    // More than two selected nodes brings up a message. Fewer than two, or a root among them, does
    // nothing silently.
    if (chosen.size() > 2) {
        ShowMessage("Please select only 2 Tabs for swaping");
        return;
    }
    if (chosen.size() != 2 || !chosen[0]->parent() || !chosen[1]->parent()) return;
    TTreeNode* first = TQtTreeView::Node(chosen[0]);
    TTreeNode* second = TQtTreeView::Node(chosen[1]);
    const std::string firstName = TreeTab->NodeText(first), secondName = TreeTab->NodeText(second);
    if (!PageOf(tabs, firstName) || !PageOf(tabs, secondName)) return;
    // The two pages swap places in Children, and the node texts are swapped to match. For example,
    // pages Tab1, Tab2, Tab3 with Tab1 and Tab3 selected become Tab3, Tab2, Tab1.
    tabs->Children.Exchange(tabs->Children.IndexOfName(firstName), tabs->Children.IndexOfName(secondName));
    TreeTab->SetNodeText(first, secondName);
    TreeTab->SetNodeText(second, firstName);
    if (Tenviroment* env = EnvironmentOf(tabs->Project)) env->RebuildTreeNodes(tabs);
}

void Ttabsmanf::BitBtn1Click() {
    Tcomp* tabs = TabControl();
    TTreeNode* node = TreeTab->Selected();
    if (!tabs || !node || !TreeTab->Parent(node)) return;
    Tcomp* page = PageOf(tabs, TreeTab->NodeText(node));
    if (!page) return;
    // The caption is set before the rename, so it is kept even if the rename is refused.
    page->SetCaption(FieldText(cap));
    const std::string oldName = page->Name, name = FieldText(nam);
    if (!tabs->Project) return;
    // A nonzero result means the rename was refused, and the tree keeps the old name.
    if (tabs->Project->RenameComp(page, name) != 0) {
        // Applying a name that SameName finds equal to the old one brings up no message.
        if (!SameName(name, oldName))
            ShowMessage(tabs->Project->RefusalText(name, TNameKind::TabPage, oldName,
                                                   "The " + name + " its not a valid or is an already existing name"));
        return;
    }
    // The node is found by the old name and relabelled with the new one.
    if (TTreeNode* renamed = TreeTab->FindNode(oldName)) TreeTab->SetNodeText(renamed, name);
}
