// Editing the project's popup menus and their tree view, and searching the
// menu preview of a design window.
#include <algorithm>
#include <utility>

#include "FrameWinClasses.h"

namespace {

TwfProject* CurrentProject() { return enviroment ? enviroment->Project : nullptr; }

// The popup menu the selected node belongs to; says so when it is missing.
TWinMenuItem* MenuOfSelection(TwfProject* project, ITreeView* tree, TTreeNode* selected) {
    TWinMenuItem* menu = project->Popups->FindMenu(tree->NodeText(TopNode(tree, selected)));
    if (!menu) ShowMessage("Cannot find specified menu!");
    return menu;
}

// The selected node of a tree whose popup menu exists (else the message is
// shown): false when there is nothing to work on.
struct TSelection {
    TwfProject* project = nullptr;
    TTreeNode* node = nullptr;
    std::string text;
};
bool SelectionInMenu(ITreeView* tree, TSelection& s) {
    s.project = CurrentProject();
    s.node = tree ? tree->Selected() : nullptr;
    if (!s.project || !s.node || !MenuOfSelection(s.project, tree, s.node)) return false;
    s.text = tree->NodeText(s.node);
    return true;
}

TWinMenuItem* NewPopupItem(TwfProject* project, TWinMenuItem* parent, const char* refusal) {
    return NewCountedMenuItem(project, project->Popups, parent, "PopMitm", refusal);
}

// The names of item and of every item below it.
void CollectNames(const TWinMenuItem* item, TStringList& names) {
    if (!item) return;
    names.push_back(item->Name);
    for (const TWinMenuItem* child : item->Items) CollectNames(child, names);
}

// After a deletion: bindings to the entries named in gone that no entry
// bears any more are dropped.
void ForgetBindings(TwfProject* project, TStringList gone) {
    std::erase_if(gone, [&](const std::string& name) { return project->Popups->FindItem(name) != nullptr; });
    project->ClearPopupRefs(gone);
}

}  // namespace

void PopupCreateMenu(ITreeView* tree) {
    TwfProject* project = CurrentProject();
    if (!project || !tree) return;
    auto* item = new TWinMenuItem(project->Popups, nullptr);
    item->SetName("PoPMenu" + std::to_string(project->MenuCounter()));
    if (project->CheckName(item->Name) != 0) {
        ShowMessage("The name " + item->Name + " already exists. Menu will not be created");
        delete item;
        return;
    }
    project->Popups->AddItem("", item);
    project->IncMenuCounter();
    project->AddName(item->Name);
    tree->AddNode(nullptr, item->Name, kImageMenu);
}

void PopupFillTree(ITreeView* tree) {
    if (!tree) return;
    tree->Clear();
    TwfProject* project = CurrentProject();
    if (!project) return;
    for (int32_t i = 0; i < project->Popups->ItemCount(); ++i)
        PopupAddTreeNodes(tree, project->Popups->GetItem(i), nullptr);
}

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

void PopupAddItem(ITreeView* tree) {
    TSelection sel;
    if (!SelectionInMenu(tree, sel)) return;
    TwfProject* project = sel.project;
    TTreeNode* selected = sel.node;
    const std::string& selectedText = sel.text;
    TWinMainMenu* popups = project->Popups;
    TWinMenuItem* parent = popups->FindItem(selectedText);
    if (parent && !MenuNestingAllowed(popups->LevelOf(parent) + 1)) return;
    TWinMenuItem* item = NewPopupItem(project, parent, "Invalid Name the item will not be create");
    if (!item) return;

    TTreeNode* parentNode = nullptr;
    if (SameName(selectedText, popups->GetName())) {
        popups->AddItem("", item);
        parentNode = tree->FindNode(popups->GetName());
    } else {
        TWinMenuItem* parentEntry = popups->FindItem(selectedText);
        if (!parentEntry) {
            ShowMessage("The parent does not exist. The child will not be create");
            delete item;  // not placed anywhere; its name stays registered
            return;
        }
        parentEntry->AddChild("", item);
        parentNode = tree->FindNode(parentEntry->Name);
    }
    if (!parentNode) parentNode = selected;
    tree->AddNode(parentNode, item->Name, kImageMenuItem);
}

void PopupInsertItem(ITreeView* tree, bool after) {
    TSelection sel;
    if (!SelectionInMenu(tree, sel)) return;
    TwfProject* project = sel.project;
    TTreeNode* selected = sel.node;
    const std::string& selectedText = sel.text;
    TWinMainMenu* popups = project->Popups;
    TWinMenuItem* beside = popups->FindItem(selectedText);
    TWinMenuItem* item =
        NewPopupItem(project, beside ? beside->Parent : nullptr, "Invalid Name the item will be not created");
    if (!item) return;
    if (!popups->InsertItem(selectedText, item, after)) {
        delete item;  // no entry of that name to stand beside
        return;
    }
    const int index = tree->IndexOf(selected);
    tree->InsertNode(tree->Parent(selected), after ? index + 1 : index, item->Name, kImageMenuItem);
}

void PopupDeleteItem(ITreeView* tree) {
    TwfProject* project = CurrentProject();
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    if (!project || !selected || !tree->Parent(selected)) return;
    if (!MenuOfSelection(project, tree, selected)) return;
    TStringList gone;
    CollectNames(project->Popups->FindItem(tree->NodeText(selected)), gone);
    project->Popups->DeleteItem(tree->NodeText(selected));
    ForgetBindings(project, std::move(gone));
    tree->DeleteNode(selected);
}

void PopupDeleteMenu(ITreeView* tree) {
    TwfProject* project = CurrentProject();
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    if (!project || !selected || tree->Parent(selected)) return;
    if (!Prompter().Confirm("Delete PopUpMenu",
                            "Are you sure that you want to permantly delete this PopUpMenu? this action cannot be undone!"))
        return;
    TWinMainMenu* popups = project->Popups;
    TWinMenuItem* menu = popups->FindMenu(tree->NodeText(selected));
    if (!menu) return;
    project->RemoveName(menu->Name);
    TStringList gone;
    CollectNames(menu, gone);
    // Free exactly this popup menu, not an item elsewhere that shares its name.
    auto& menus = popups->Root->Items;
    menus.erase(std::find(menus.begin(), menus.end(), menu));
    delete menu;
    ForgetBindings(project, std::move(gone));
    tree->DeleteNode(selected);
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
