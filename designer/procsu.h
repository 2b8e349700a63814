// The "Extra Functions" window: the headers of the selected control's
// extra-code procedures in the list proclist, which the environment fills.
#pragma once

#include <QWidget>

class TQtListBox;

class Tprocsf : public QWidget {
    Q_OBJECT
public:
    explicit Tprocsf(QWidget* parent = nullptr);

    TQtListBox* proclist;
};

extern Tprocsf* procsf;
