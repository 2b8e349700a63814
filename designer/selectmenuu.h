// The popup-menu chooser: the project's popup menus in a tree; Select
// leaves the chosen menu's name in MenuName.
#pragma once

#include <QDialog>
#include <string>

class QPushButton;
class TQtTreeView;

class Tselectmenuf : public QDialog {
    Q_OBJECT
public:
    explicit Tselectmenuf(QWidget* parent = nullptr);

    // Shows the popup menus with their items modally; MenuName is then the
    // selected popup menu (empty for an item or no selection). Answers true
    // when "Select" closed the window.
    bool Execute();

    TQtTreeView* tree;
    QPushButton* Select;
    QPushButton* Cancel;
    std::string MenuName;
};

extern Tselectmenuf* selectmenuf;
