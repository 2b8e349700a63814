// The properties of a menu entry: its name and caption. Nothing shows it.
#pragma once

#include <QWidget>

class Tmitemp : public QWidget {
    Q_OBJECT
public:
    explicit Tmitemp(QWidget* parent = nullptr);
};

extern Tmitemp* mitemp;
