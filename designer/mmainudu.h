// The "Main Menu" editor of a frame's main menu, shown modally by the Frame
// Properties dialog. The frame's design window shows the menu as its menu
// bar, rebuilt from the model after every change.
#pragma once

#include <QDialog>
#include <cstdint>

#include "MenuEdit.h"
#include "MenuEditPanel.h"

class TQtTreeView;
class TWinFrame;

class Tmmainud : public QDialog, public TMenuEditPanel {
    Q_OBJECT
public:
    explicit Tmmainud(QWidget* parent = nullptr);

    // Shows the editor modally on frame's main menu (null: the project's
    // current frame) and returns when it is closed. It works on that frame
    // whatever frame becomes current meanwhile.
    void ShowFor(TWinFrame* frame);
    // The editor made for frame (null: the current frame), as showing it
    // makes it, without showing it.
    void Load(TWinFrame* frame);
    // The frame being edited; null when none is or it is gone.
    TWinFrame* Frame() const;

    TQtTreeView* menutree;  // the panel's tree
    // The tree's popup menu, in menu order: MenuItem1 "CreateMenu",
    // MenuItem3 "Add Item", MenuItem5 "Insert Item (before)", MenuItem6
    // "Insert Item (after)", MenuItem4 "Delete Item", MenuItem2 "DeleteMenu".
    QAction* MenuItem1;
    QAction* MenuItem3;
    QAction* MenuItem5;
    QAction* MenuItem6;
    QAction* MenuItem4;
    QAction* MenuItem2;

    void FormShow();
    void menutreeSelectionChanged();
    void BitBtn2Click();
    void MenuItem1Click();  // CreateMenu
    void MenuItem2Click();  // DeleteMenu
    void MenuItem3Click();  // Add Item
    void MenuItem4Click();  // Delete Item
    void MenuItem5Click();  // Insert Item (before)
    void MenuItem6Click();  // Insert Item (after)
    // Adds a node for item under parent (image 1), then its children's.
    void PopulateTree(TTreeNode* parent, const TWinMenuItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The commands' module on the edited frame's main menu.
    TMenuEdit Edit() const;

    uint64_t frameSerial_ = 0;
};

extern Tmmainud* mmainud;
