// The popup-menu operations on the current project as the popup editor and
// chooser call them, the popup trees, and searching the menu preview of a
// design window.
#include "FrameWinClasses.h"
#include "MenuEdit.h"


// The popup editor's commands are the menu editors' own, on the popups.
void PopupCreateMenu(ITreeView* tree) { TMenuEdit::PopupsOf(CurrentProject()).CreateMenu(tree); }
void PopupFillTree(ITreeView* tree) { TMenuEdit::PopupsOf(CurrentProject()).FillTree(tree); }
void PopupAddItem(ITreeView* tree) { TMenuEdit::PopupsOf(CurrentProject()).AddItem(tree); }
void PopupInsertItem(ITreeView* tree, bool after) { TMenuEdit::PopupsOf(CurrentProject()).InsertItem(tree, after); }
void PopupDeleteItem(ITreeView* tree) { TMenuEdit::PopupsOf(CurrentProject()).DeleteItem(tree); }
void PopupDeleteMenu(ITreeView* tree) { TMenuEdit::PopupsOf(CurrentProject()).DeleteMenu(tree); }

void PopupAddTreeNodes(ITreeView* tree, const TWinMenuItem* item, TTreeNode* parent) {
    if (!tree || !item) return;
    TTreeNode* node = tree->AddNode(parent, item->Name, item->ChildCount() > 0 ? kImageMenu : kImageMenuItem);
    for (const TWinMenuItem* child : item->Items) PopupAddTreeNodes(tree, child, node);
}

TTreeNode* TopNode(ITreeView* tree, TTreeNode* node) {
    if (!tree) return nullptr;
    while (node && tree->Parent(node)) node = tree->Parent(node);
    return node;
}

bool PopupNameExists(const std::string& name) {
    TwfProject* project = CurrentProject();
    return project && project->Popups->FindItem(name) != nullptr;
}

void FindLclMenuItem(IMenuEntry* entry, const std::string& caption, LclMenuHit& hit) {
    hit.Parent = nullptr;
    hit.Item = nullptr;
    if (!entry) return;
    for (int i = 0, n = entry->Count(); i < n; ++i) {
        IMenuEntry* sub = entry->Get(i);
        if (SameName(sub->Caption(), caption)) {
            hit.Parent = entry;
            hit.Item = sub;
            hit.Index = i;
            return;
        }
        FindLclMenuItem(sub, caption, hit);
        if (hit.Item) return;
    }
}
