// The commands of both menu editors on their tree views, for either kind of
// menu: a frame's main menu, whose tree has one root node standing for the
// menu and a node per item below it, and the project's popup menus, whose
// root nodes stand for the popup menus and every node for an entry of the
// collection. Each command works on the tree's selected node and changes the
// model, the name registry, the menu counter and the tree together; a
// refusal is said through the prompter. The windows only call them.
#pragma once

#include <string>

class ITreeView;
class TWinFrame;
class TWinMainMenu;
class TWinMenuItem;
class TwfProject;
struct TTreeNode;

// Appends a node for item under parent, then its children's: a main menu's
// item nodes all show the item image (the popup trees': PopupAddTreeNodes).
void MainMenuAddTreeNodes(ITreeView* tree, const TWinMenuItem* item, TTreeNode* parent);

class TMenuEdit {
public:
    // The main menu of frame, which may have none yet (null: nothing to edit).
    static TMenuEdit MainMenuOf(TWinFrame* frame);
    // The popup menus of project (null: nothing to edit).
    static TMenuEdit PopupsOf(TwfProject* project);

    // The menu the commands edit; null while there is none.
    TWinMainMenu* Menu() const;

    // The tree emptied and made again from the menu.
    void FillTree(ITreeView* tree) const;
    // The item or popup entry that node stands for; null for a main menu's
    // root node and for a node that names no entry.
    TWinMenuItem* EntryOf(ITreeView* tree, TTreeNode* node) const;

    // A new menu: a frame's main menu, or a new popup menu.
    void CreateMenu(ITreeView* tree);
    // The menu of the selected root node, after the user's confirmation:
    // true when it was deleted.
    bool DeleteMenu(ITreeView* tree);
    // A new item as the last child of the selected node's entry (at the top
    // level for a main menu's root node).
    void AddItem(ITreeView* tree);
    // A new item just before or after the selected node's entry.
    void InsertItem(ITreeView* tree, bool after);
    // The selected node's entry with everything below it; the identifiers
    // stay registered.
    void DeleteItem(ITreeView* tree);

    enum class TApply { Nothing, Refused, Applied };
    // The selected node's entry renamed, captioned and given its bitmap
    // text; Refused (after the message) when the name is not accepted.
    TApply Apply(ITreeView* tree, const std::string& name, const std::string& caption, const std::string& bitmap);

private:
    TMenuEdit(TwfProject* project, TWinFrame* frame, bool popups)
        : project_(project), frame_(frame), popups_(popups) {}
    bool Popups() const { return popups_; }
    // The selected node when there is something to work on it with; for
    // popups the popup menu of the selection must exist (else the message).
    TTreeNode* Selection(ITreeView* tree) const;
    // A node that stands for the menu itself: new items go to its top level.
    bool StandsForMenu(ITreeView* tree, TTreeNode* node) const;
    // New items are named it + the menu counter.
    std::string ItemPrefix() const;
    // The design window's menu bar made again from the main menu.
    void RefreshPreview() const;

    TwfProject* project_;
    TWinFrame* frame_;  // the main menu's frame
    bool popups_;
};
