// The popup-menu chooser: the project's popup menus in a tree; Select
// leaves the chosen menu's name in MenuName.
#pragma once

#include <QDialog>

class Tselectmenuf : public QDialog {
    Q_OBJECT
public:
    explicit Tselectmenuf(QWidget* parent = nullptr);
};

extern Tselectmenuf* selectmenuf;
