// The "Available Menus" editor of the project's popup menus, shown by
// Project > PopUp Menus.
#pragma once

#include <QWidget>

class Tpopmen : public QWidget {
    Q_OBJECT
public:
    explicit Tpopmen(QWidget* parent = nullptr);
};

extern Tpopmen* popmen;
