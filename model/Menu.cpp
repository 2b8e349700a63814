// Menu trees: a frame's main menu, or the project's popup-menu collection.
#include <algorithm>

#include "FrameWinClasses.h"

namespace {

// The frame's project; the popup collection has no frame, so it falls back
// to the program's one environment.
TwfProject* ProjectOf(const TWinFrame* frame) {
    if (frame && frame->Project) return frame->Project;
    return CurrentProject();
}

}  // namespace

// ------------------------------------------------------------ TWinMenuItem

TWinMenuItem::TWinMenuItem(TWinMainMenu* menu, TWinMenuItem* parent) : Menu(menu), Parent(parent) {}

// Each item owns its children, so deleting one frees its whole subtree.
TWinMenuItem::~TWinMenuItem() {
    for (TWinMenuItem* child : Items) delete child;
    Items.clear();
}

int32_t TWinMenuItem::ChildCount() const { return static_cast<int32_t>(Items.size()); }

TWinMenuItem* TWinMenuItem::GetChild(int32_t index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return Items[index];
}

// Searches direct children only. FindDeep searches the whole subtree in pre-order but never
// matches the item it is called on.
TWinMenuItem* TWinMenuItem::FindChild(const std::string& name) const {
    for (TWinMenuItem* child : Items)
        if (SameName(child->Name, name)) return child;
    return nullptr;
}

TWinMenuItem* TWinMenuItem::FindDeep(const std::string& name) const {
    for (TWinMenuItem* child : Items) {
        if (SameName(child->Name, name)) return child;
        if (TWinMenuItem* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// An empty parentName, or one that matches no item below, appends item to this item's own
// children.
void TWinMenuItem::AddChild(const std::string& parentName, TWinMenuItem* item) {
    if (!item) return;
    TWinMenuItem* target = parentName.empty() ? nullptr : FindDeep(parentName);
    (target ? target : this)->Items.push_back(item);
}

// The item goes into the child list that holds the first match, depth first. With children [A, B]
// and name B, after inserts at index 2 and before at index 1. False when no item matches, and the
// caller keeps item.
bool TWinMenuItem::InsertNear(const std::string& name, TWinMenuItem* item, bool after) {
    if (!item) return false;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (SameName(Items[i]->Name, name)) {
            Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(after ? i + 1 : i), item);
            return true;
        }
        if (Items[i]->InsertNear(name, item, after)) return true;
    }
    return false;
}

// Deletes the first match in depth-first order, together with its subtree.
bool TWinMenuItem::DeleteDeep(const std::string& name) {
    for (size_t i = 0; i < Items.size(); ++i) {
        if (SameName(Items[i]->Name, name)) {
            TWinMenuItem* doomed = Items[i];
            Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i));
            delete doomed;
            return true;
        }
        if (Items[i]->DeleteDeep(name)) return true;
    }
    return false;
}

// A named source gives its caption and bitmap and gets a fresh name made of the frame's name,
// "mitem" and the project counter. The root, whose name is empty, keeps its own fields and only
// has its children copied.
void TWinMenuItem::CopyFrom(const TWinMenuItem* source, TWinFrame* frame) {
    if (!source) return;
    TwfProject* project = ProjectOf(frame);
    if (!source->Name.empty()) {
        Caption = source->Caption;
        Name = (frame ? frame->Name : std::string()) + "mitem" +
               std::to_string(project ? project->MenuCounter() : 0);
        Bitmap = source->Bitmap;
        if (source->Menu) Menu = frame ? frame->MainMenu : nullptr;
        if (project) {
            // A name the project refuses stops the copy here, before the counter moves and before
            // any child is copied.
            if (project->CheckName(Name, TNameKind::MenuEntry) != 0) {
                ShowMessage("The name of the menu item is not valid or already exists. It will not be copied");
                Name = "ERORR" + std::to_string(RandomBelow(10000));
                return;
            }
            // The counter advances only after the name is accepted, and the name is registered so
            // that the next copy gets a different one.
            project->IncMenuCounter();
            project->AddName(Name);
        }
    }
    // Children of a root become top-level items of the copy.
    TWinMenuItem* childParent = source->Name.empty() ? nullptr : this;
    for (const TWinMenuItem* child : source->Items) {
        // Each copy starts with no menu and is appended to this item; the child's own CopyFrom
        // names it and copies its subtree.
        auto* copy = new TWinMenuItem(nullptr, childParent);
        copy->CopyFrom(child, frame);
        AddChild("", copy);
    }
}

// ------------------------------------------------------------ TWinMainMenu

TWinMainMenu::TWinMainMenu(TWinFrame* frame) : Root(nullptr), Frame(frame) {
    // The main menu owns Root, an unnamed item whose children are the top-level menus.
    Root = new TWinMenuItem(this, nullptr);
}

TWinMainMenu::~TWinMainMenu() {
    delete Root;
    Root = nullptr;
}

int32_t TWinMainMenu::ItemCount() const { return Root->ChildCount(); }

TWinMenuItem* TWinMainMenu::GetItem(int32_t index) const { return Root->GetChild(index); }

void TWinMainMenu::AddItem(const std::string& parentName, TWinMenuItem* item) {
    if (!item) return;
    // Works as AddChild on Root: an unknown parent name places item at the top level.
    TWinMenuItem* target = parentName.empty() ? nullptr : Root->FindDeep(parentName);
    (target ? target : Root)->Items.push_back(item);
}

bool TWinMainMenu::InsertItem(const std::string& name, TWinMenuItem* item, bool after) {
    return Root->InsertNear(name, item, after);
}

bool TWinMainMenu::DeleteItem(const std::string& name) { return Root->DeleteDeep(name); }

// Searches top-level menus only, unlike FindItem.
TWinMenuItem* TWinMainMenu::FindMenu(const std::string& name) const { return Root->FindChild(name); }

TWinMenuItem* TWinMainMenu::FindItem(const std::string& name) const { return Root->FindDeep(name); }

void TWinMainMenu::CopyFrom(const TWinMainMenu* source) {
    if (!source) return;
    Root->CopyFrom(source->Root, Frame);
}

namespace {

// Pre-order with the level of each child of item; 0 when target is not below.
int32_t LevelBelow(const TWinMenuItem* item, const TWinMenuItem* target, int32_t level) {
    // For Root -> A -> B, LevelOf(B) passes A at level 1, then finds B at level 2 and returns 2.
    for (const TWinMenuItem* child : item->Items) {
        if (child == target) return level;
        if (int32_t found = LevelBelow(child, target, level + 1)) return found;
    }
    return 0;
}

}  // namespace

int32_t TWinMainMenu::LevelOf(const TWinMenuItem* item) const {
    // Root itself, or an item not in this tree, gives 0.
    return item ? LevelBelow(Root, item, 1) : 0;
}

bool MenuNestingAllowed(int32_t level) {
    // Level 256 is allowed; 257 shows the menu nesting message.
    if (level <= kMaxNesting) return true;
    ShowMessage(kMenuNestingMessage);
    return false;
}

// Requires a non-null project. The item is named prefix plus the counter and captioned with that
// name. A refused name frees the item and returns null with the counter unchanged. Otherwise the
// counter advances, the name is registered and the caller owns the item.
TWinMenuItem* NewCountedMenuItem(TwfProject* project, TWinMainMenu* menu, TWinMenuItem* parent,
                                 const std::string& prefix, const char* refusal) {
    auto* item = new TWinMenuItem(menu, parent);
    item->SetName(prefix + std::to_string(project->MenuCounter()));
    item->SetCaption(item->Name);
    if (project->CheckName(item->Name, TNameKind::MenuEntry) != 0) {
        ShowMessage(refusal);
        delete item;
        return nullptr;
    }
    project->IncMenuCounter();
    project->AddName(item->Name);
    return item;
}
