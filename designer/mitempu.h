// The "Properties" window of a menu-bar preview entry: its component name
// and caption. Nothing in the designer shows it.
#pragma once

#include <QWidget>

class IMenuEntry;
class QLineEdit;
class QPushButton;

class Tmitemp : public QWidget {
    Q_OBJECT
public:
    explicit Tmitemp(QWidget* parent = nullptr);

    QLineEdit* n;
    QLineEdit* c;
    QPushButton* BitBtn1;  // bound to nothing
    // The entry to show, set just before showing; the showing reads it and
    // forgets it, since the menu bar may be rebuilt at any time.
    IMenuEntry* Item = nullptr;

    void FormShow();
    void BitBtn1Click() {}

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tmitemp* mitemp;
