// The "Available Menus" editor of the project's popup menus, shown (not
// modally) by Project > PopUp Menus. Its commands are the model's menu
// editing on its tree; it works on the current project at each command.
#pragma once

#include <QWidget>

#include "MenuEditPanel.h"

class TQtTreeView;

class Tpopmen : public QWidget, public TMenuEditPanel {
    Q_OBJECT
public:
    explicit Tpopmen(QWidget* parent = nullptr);

    TQtTreeView* mentree;  // the panel's tree
    // The tree's popup menu, in menu order: MenuItem1 "Create Menu",
    // MenuItem2 "Add Item", MenuItem5 "Insert Item(before)", MenuItem6
    // "Insert Item(after)", MenuItem3 "Delete Item", MenuItem4 "Delete Menu".
    QAction* MenuItem1;
    QAction* MenuItem2;
    QAction* MenuItem5;
    QAction* MenuItem6;
    QAction* MenuItem3;
    QAction* MenuItem4;

    void FormShow();
    void mentreeSelectionChanged();
    void BitBtn2Click();
    void MenuItem1Click();  // Create Menu
    void MenuItem2Click();  // Add Item
    void MenuItem3Click();  // Delete Item
    void MenuItem4Click();  // Delete Menu
    void MenuItem5Click();  // Insert Item(before)
    void MenuItem6Click();  // Insert Item(after)

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The commands' module on the current project's popup menus.
    TMenuEdit Edit() const;
};

extern Tpopmen* popmen;
