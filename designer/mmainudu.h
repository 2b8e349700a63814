// The "Main Menu" editor of the current frame's main menu, shown modally by
// the Frame Properties dialog.
#pragma once

#include <QDialog>

class Tmmainud : public QDialog {
    Q_OBJECT
public:
    explicit Tmmainud(QWidget* parent = nullptr);
};

extern Tmmainud* mmainud;
