/*
 * Keeps in memory whatever the model tells its views, and lets tests act as the user through plain
 * calls. MemoryTree owns its nodes through unique_ptr vectors: the roots list holds the top nodes
 * and each node holds its own children. Each node also keeps a raw pointer back to its parent, and
 * Siblings uses it to pick the right list for inserting, erasing and indexing. Outline and
 * ImageOutline flatten the tree into strings that tests can compare. The user-side calls of the
 * palette page and the design window store the new state first, then hand control to TCHClass
 * handlers or to the window's Events callbacks.
 */
#include "MemoryViews.h"

#include <algorithm>

// ------------------------------------------------------------ tree views

namespace {

// Searches depth-first in pre-order, so with duplicate texts the first hit wins. For roots A(B)
// and C where both B and C read "x", it returns B.
TTreeNode* FindIn(std::vector<std::unique_ptr<TTreeNode>>& nodes, const std::string& text) {
    for (auto& n : nodes) {
        if (n->text == text) return n.get();
        if (TTreeNode* found = FindIn(n->children, text)) return found;
    }
    return nullptr;
}

// True when node is root itself or any node below it.
bool Holds(const TTreeNode* root, const TTreeNode* node) {
    if (root == node) return true;
    for (const auto& child : root->children)
        if (Holds(child.get(), node)) return true;
    return false;
}

// Writes siblings separated by commas, with a node's children in parentheses. With images on, a
// node with text Panel0, image 2, selected image 3 and one child Button1 with image 1 gives
// "Panel0[2/3](Button1[1])".
void OutlineOf(const std::vector<std::unique_ptr<TTreeNode>>& nodes, bool images, std::string& out) {
    bool first = true;
    for (auto& n : nodes) {
        if (!first) out += ",";
        first = false;
        out += n->text;
        if (images) {
            out += "[" + std::to_string(n->image);
            if (n->selectedImage != n->image) out += "/" + std::to_string(n->selectedImage);
            out += "]";
        }
        if (!n->children.empty()) {
            out += "(";
            OutlineOf(n->children, images, out);
            out += ")";
        }
    }
}

}  // namespace

void MemoryTree::Clear() {
    roots.clear();
    selected = nullptr;
}

// Appends: the index passed is the current child count, so the node goes after the last sibling.
TTreeNode* MemoryTree::AddNode(TTreeNode* parent, const std::string& text, int imageIndex) {
    return InsertNode(parent, ChildCount(parent), text, imageIndex);
}

// A new node's selected image starts equal to its image. The raw pointer returned stays valid
// after later inserts, because the vector moves the unique_ptrs and not the nodes they point to.
TTreeNode* MemoryTree::InsertNode(TTreeNode* parent, int index, const std::string& text, int imageIndex) {
    auto node = std::make_unique<TTreeNode>();
    node->text = text;
    node->image = imageIndex;
    node->selectedImage = imageIndex;
    node->parent = parent;
    TTreeNode* raw = node.get();
    auto& siblings = Siblings(parent);
    // Out-of-range positions are clamped, not refused. With 3 siblings, -5 inserts first and 99
    // appends.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(node));
    return raw;
}

void MemoryTree::DeleteNode(TTreeNode* node) {
    if (!node) return;
    // Erasing destroys the node and its whole subtree, so a selection inside that subtree is
    // dropped first and never left pointing at freed memory.
    if (selected && Holds(node, selected)) selected = nullptr;
    auto& siblings = Siblings(node->parent);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == node) {
            siblings.erase(it);
            return;
        }
    }
}

TTreeNode* MemoryTree::FindNode(const std::string& text) { return FindIn(roots, text); }
TTreeNode* MemoryTree::FirstNode() { return roots.empty() ? nullptr : roots.front().get(); }
TTreeNode* MemoryTree::Parent(TTreeNode* node) { return node ? node->parent : nullptr; }
// A null parent counts the root nodes.
int MemoryTree::ChildCount(TTreeNode* parent) { return static_cast<int>(Siblings(parent).size()); }

// Gives null for an index outside 0..count-1.
TTreeNode* MemoryTree::Child(TTreeNode* parent, int index) {
    auto& siblings = Siblings(parent);
    return index >= 0 && index < static_cast<int>(siblings.size()) ? siblings[index].get() : nullptr;
}

// The position among the node's siblings, or -1 for null or a node not found in its parent's list.
int MemoryTree::IndexOf(TTreeNode* node) {
    if (!node) return -1;
    auto& siblings = Siblings(node->parent);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == node) return static_cast<int>(i);
    return -1;
}

std::string MemoryTree::NodeText(TTreeNode* node) { return node ? node->text : std::string(); }

void MemoryTree::SetNodeText(TTreeNode* node, const std::string& text) {
    if (node) node->text = text;
}

// Null nodes report -1, both here and in SelectedIndex.
int MemoryTree::ImageIndex(TTreeNode* node) { return node ? node->image : -1; }
int MemoryTree::SelectedIndex(TTreeNode* node) { return node ? node->selectedImage : -1; }

// The two indexes are set independently. When they differ, ImageOutline shows both, as "[a/b]".
void MemoryTree::SetImages(TTreeNode* node, int imageIndex, int selectedIndex) {
    if (!node) return;
    node->image = imageIndex;
    node->selectedImage = selectedIndex;
}

TTreeNode* MemoryTree::Selected() { return selected; }
// Stores the pointer as given, without checking that it belongs to this tree.
void MemoryTree::Select(TTreeNode* node) { selected = node; }

std::string MemoryTree::Outline() const {
    std::string out;
    OutlineOf(roots, false, out);
    return out;
}

std::string MemoryTree::ImageOutline() const {
    std::string out;
    OutlineOf(roots, true, out);
    return out;
}

// --------------------------------------------------------- property grid

int MemoryPropertyGrid::AppendRow(const std::string& key, const std::string& value) {
    // Returns the new row's index, so the first row appended gets 0. Its readOnly, editor and
    // pickList keep the Row defaults.
    Row row;
    row.key = key;
    row.value = value;
    rows.push_back(row);
    return static_cast<int>(rows.size()) - 1;
}

// --------------------------------------------------------------- palette

void MemoryPalettePage::Resize(int newWidth) {
    // The width is stored before the handler runs, so the page already reports the new Width when
    // it is passed to TCHClass::PalettePageResize.
    width = newWidth;
    TCHClass::PalettePageResize(this);
}

// Only the first button with a matching name is forwarded. An unknown name does nothing.
void MemoryPalettePage::Click(const std::string& buttonName) {
    for (const Button& b : buttons)
        if (b.name == buttonName) {
            TCHClass::PaletteButtonClick(b.name);
            return;
        }
}

// ---------------------------------------------------------- menu preview

IMenuEntry* MemoryMenuEntry::Get(int index) {
    // Gives null for an index outside 0..Count()-1.
    return index >= 0 && index < Count() ? entries[index].get() : nullptr;
}

IMenuEntry* MemoryMenuEntry::Add(const std::string& text) {
    entries.push_back(std::make_unique<MemoryMenuEntry>(text));
    return entries.back().get();
}

// Out-of-range indexes are ignored. Erasing an entry destroys its sub-entries too.
void MemoryMenuEntry::Delete(int index) {
    if (index >= 0 && index < Count()) entries.erase(entries.begin() + index);
}

// Recurses into each entry that has sub-entries, so nesting shows as parentheses at any depth.
std::string MemoryMenuEntry::Outline() const {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ",";
        out += entries[i]->caption;
        if (!entries[i]->entries.empty()) out += "(" + entries[i]->Outline() + ")";
    }
    return out;
}

// ---------------------------------------------------------- design window

void MemoryDesignWindow::SetBounds(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
}

// Acts like a user move or resize. The bounds are stored first, then ChangeBounds fires and then
// Resize, each only if set. Both fire even when the bounds did not change.
void MemoryDesignWindow::UserSetsBounds(int l, int t, int w, int h) {
    SetBounds(l, t, w, h);
    if (Events.ChangeBounds) Events.ChangeBounds(this);
    if (Events.Resize) Events.Resize(this);
}

void MemoryDesignWindow::UserActivates() {
    if (Events.Activate) Events.Activate(this);
}

// The dynamic_cast yields null when the frame's Form holds a window of another type.
MemoryDesignWindow* WindowOf(const TWinFrame* frame) {
    return frame ? dynamic_cast<MemoryDesignWindow*>(frame->Form.get()) : nullptr;
}
