// The menu editors' commands on a frame's main menu or the project's popup
// menus, with their trees.
#include "MenuEdit.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "FrameWinClasses.h"

// Carries out the menu editors' commands, either on a frame's main menu or on the project's popup
// menus, depending on how the TMenuEdit was made; Menu() returns whichever of the two it edits.
// Every command starts from the tree's selected node and finds its entry by the node's text, so
// node text and entry names must stay identical. Each command then changes the model and the
// project's name registry, and updates the tree to match. For a main menu, a final RefreshPreview
// rebuilds the design window's menu bar.
void MainMenuAddTreeNodes(ITreeView* tree, const TWinMenuItem* item, TTreeNode* parent) {
    if (!tree || !item) return;
    TTreeNode* node = tree->AddNode(parent, item->Name, kImageMenuItem);
    for (const TWinMenuItem* child : item->Items) MainMenuAddTreeNodes(tree, child, node);
}

TMenuEdit TMenuEdit::MainMenuOf(TWinFrame* frame) {
    return TMenuEdit(frame ? frame->Project : nullptr, frame, false);
}

TMenuEdit TMenuEdit::PopupsOf(TwfProject* project) { return TMenuEdit(project, nullptr, true); }

TWinMainMenu* TMenuEdit::Menu() const {
    if (!project_) return nullptr;
    // frame_ is only read for a main menu, and then it is non-null whenever project_ is, because
    // MainMenuOf takes the project from the frame.
    return Popups() ? project_->Popups : frame_->MainMenu;
}

void TMenuEdit::FillTree(ITreeView* tree) const {
    if (!tree) return;
    tree->Clear();
    TWinMainMenu* menu = Menu();
    if (!menu) return;
    if (Popups()) {
        // A popup tree has no node for the whole collection: each top-level popup menu becomes a
        // root node of its own.
        for (const TWinMenuItem* entry : menu->Root->Items) PopupAddTreeNodes(tree, entry, nullptr);
        return;
    }
    TTreeNode* root = tree->AddNode(nullptr, menu->Name, kImageMenu);
    for (const TWinMenuItem* item : menu->Root->Items) MainMenuAddTreeNodes(tree, item, root);
}

TWinMenuItem* TMenuEdit::EntryOf(ITreeView* tree, TTreeNode* node) const {
    TWinMainMenu* menu = Menu();
    if (!tree || !node || !menu) return nullptr;
    // A main menu's root node stands for the menu itself, not for an item, so it has no entry.
    if (!Popups() && !tree->Parent(node)) return nullptr;
    return menu->FindItem(tree->NodeText(node));
}

TTreeNode* TMenuEdit::Selection(ITreeView* tree) const {
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    if (!node || !Menu()) return nullptr;
    // For popups, the root node above the selection names the popup menu it belongs to, and that
    // menu must still exist in the collection.
    if (Popups() && !project_->Popups->FindMenu(tree->NodeText(TopNode(tree, node)))) {
        ShowMessage("Cannot find specified menu!");
        return nullptr;
    }
    return node;
}

// A frame named "Main", for example, gives "Mainmitem".
std::string TMenuEdit::ItemPrefix() const { return Popups() ? "PopMitm" : frame_->Name + "mitem"; }

bool TMenuEdit::StandsForMenu(ITreeView* tree, TTreeNode* node) const {
    if (Popups()) return SameName(tree->NodeText(node), project_->Popups->GetName());
    return !tree->Parent(node);
}

void TMenuEdit::RefreshPreview() const {
    if (Popups() || !frame_->Form || !frame_->MainMenu) return;
    if (IMenuEntry* bar = frame_->Form->MenuBar()) bar->Clear();
    frame_->RebuildMenu();
}

void TMenuEdit::CreateMenu(ITreeView* tree) {
    if (!project_ || !tree) return;
    if (Popups()) {
        auto menu = std::make_unique<TWinMenuItem>(project_->Popups, nullptr);
        // If the menu counter is 3, the new menu is named "PoPMenu3". The counter only advances
        // after success, so a refused name is tried again next time.
        menu->SetName("PoPMenu" + std::to_string(project_->MenuCounter()));
        if (project_->CheckName(menu->Name, TNameKind::MenuEntry) != 0) {
            ShowMessage("The name " + menu->Name + " already exists. Menu will not be created");
            // Returning here lets the unique_ptr free the unused item.
            return;
        }
        // The name is copied first because release() below empties menu while the collection takes
        // ownership.
        const std::string name = menu->Name;
        project_->Popups->AddItem("", menu.release());
        project_->IncMenuCounter();
        project_->AddName(name);
        tree->AddNode(nullptr, name, kImageMenu);
        return;
    }
    if (frame_->MainMenu) {
        ShowMessage("This frame already have a main menu ");
        return;
    }
    auto* menu = new TWinMainMenu(frame_);
    menu->SetName(project_->FreeMainMenuName(frame_->Name));
    project_->AddName(menu->Name);
    frame_->MainMenu = menu;
    if (frame_->Form) frame_->Form->NewMenuBar();
    tree->AddNode(nullptr, menu->Name, kImageMenu);
}

bool TMenuEdit::DeleteMenu(ITreeView* tree) {
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    // Only a root node stands for a menu; when an item node is selected, nothing is deleted.
    if (!Menu() || !node || tree->Parent(node)) return false;
    if (Popups()) {
        if (!Prompter().Confirm("Delete PopUpMenu",
                                "Are you sure that you want to permantly delete this PopUpMenu? this action cannot "
                                "be undone!"))
            return false;
        TWinMainMenu* popups = project_->Popups;
        TWinMenuItem* menu = popups->FindMenu(tree->NodeText(node));
        if (!menu) return false;
        project_->RemoveName(menu->Name);
        // Free exactly this popup menu, not an item elsewhere that shares its name.
        auto& menus = popups->Root->Items;
        menus.erase(std::find(menus.begin(), menus.end(), menu));
        delete menu;
        // Bindings to it, and to items that were menus only through it, go.
        project_->DropUnboundPopupRefs();
    } else {
        if (!Prompter().Confirm("Delete MainMenu",
                                "Are you sure that you want to permantly delete the MainMenu? this action cannot be "
                                "undone!"))
            return false;
        // The identifiers of its items stay registered.
        project_->RemoveName(frame_->MainMenu->Name);
        delete frame_->MainMenu;
        frame_->MainMenu = nullptr;
        if (frame_->Form) frame_->Form->FreeMenuBar();
    }
    tree->DeleteNode(node);
    return true;
}

void TMenuEdit::AddItem(ITreeView* tree) {
    TTreeNode* node = Selection(tree);
    if (!node) return;
    TWinMainMenu* menu = Menu();
    const bool top = StandsForMenu(tree, node);
    TWinMenuItem* parent = top ? nullptr : menu->FindItem(tree->NodeText(node));
    // A child goes one level below its parent: a parent at level 2 puts the new item at level 3.
    if (parent && !MenuNestingAllowed(menu->LevelOf(parent) + 1)) return;
    std::unique_ptr<TWinMenuItem> item(
        NewCountedMenuItem(project_, menu, parent, ItemPrefix(), "Invalid Name the item will not be create"));
    // A null result means the new name was refused, and nothing has been changed.
    if (!item) return;
    if (!top && !parent) {
        // Placed nowhere; its name stays registered.
        ShowMessage("The parent does not exist. The child will not be create");
        return;
    }
    // The name is copied before ownership passes to the menu.
    const std::string name = item->Name;
    if (top)
        menu->AddItem("", item.release());
    else
        parent->AddChild("", item.release());
    TTreeNode* parentNode = tree->FindNode(top ? menu->GetName() : parent->Name);
    // The new node goes under the node that carries the parent's name; if no such node is found,
    // it goes under the selected node.
    tree->AddNode(parentNode ? parentNode : node, name, kImageMenuItem);
    RefreshPreview();
}

void TMenuEdit::InsertItem(ITreeView* tree, bool after) {
    TTreeNode* node = Selection(tree);
    TWinMenuItem* beside = EntryOf(tree, node);
    if (!beside) return;
    TWinMainMenu* menu = Menu();
    const char* refusal = after && !Popups() ? "Invalid Name the item will not be create"
                                             : "Invalid Name the item will be not created";
    std::unique_ptr<TWinMenuItem> item(
        NewCountedMenuItem(project_, menu, beside->Parent, ItemPrefix(), refusal));
    if (!item) return;
    const std::string name = item->Name;
    // On failure the item is still held by the unique_ptr and is freed; it is released only once
    // the menu owns it.
    if (!menu->InsertItem(beside->Name, item.get(), after)) return;
    item.release();
    const int index = tree->IndexOf(node);
    // If the selected node is at index 2, the new node goes to index 3 after it or to index 2
    // before it.
    tree->InsertNode(tree->Parent(node), after ? index + 1 : index, name, kImageMenuItem);
    RefreshPreview();
}

void TMenuEdit::DeleteItem(ITreeView* tree) {
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    // Root nodes are skipped: a main menu's root, and the popup menus themselves, are handled by
    // DeleteMenu.
    if (!selected || !tree->Parent(selected)) return;
    TTreeNode* node = Selection(tree);
    if (!node) return;
    TWinMainMenu* menu = Menu();
    // The text is copied before the node is deleted.
    const std::string text = tree->NodeText(node);
    menu->DeleteItem(text);
    // A parent left without items is no menu any more.
    if (Popups()) project_->DropUnboundPopupRefs();
    tree->DeleteNode(node);
    RefreshPreview();
}

TMenuEdit::TApply TMenuEdit::Apply(ITreeView* tree, const std::string& name, const std::string& caption,
                                   const std::string& bitmap) {
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    TWinMenuItem* entry = EntryOf(tree, node);
    if (!entry) return TApply::Nothing;
    // The node's current text is passed as the name being replaced.
    if (!project_->AcceptsName(tree->NodeText(node), name, TNameKind::MenuEntry)) {
        ShowMessage(project_->RefusalText(name, TNameKind::MenuEntry, tree->NodeText(node),
                                          "The name that you selected is Invalid or already exists. Please choose "
                                          "another one."));
        return TApply::Refused;
    }
    // The old name is copied before SetName overwrites it, because it is needed both to unregister
    // it and to retarget popup references.
    const std::string oldName = entry->Name;
    project_->RemoveName(oldName);
    tree->SetNodeText(node, name);
    entry->SetName(name);
    entry->SetCaption(caption);
    entry->Bitmap = bitmap;
    // The new name is registered only after the old one has been removed and the entry renamed.
    project_->AddName(name);
    // Frames and controls bound to a popup entry stay bound to it.
    if (Popups()) project_->RenamePopupRefs(oldName, name);
    RefreshPreview();
    return TApply::Applied;
}
