// The "Extra Functions" window: the headers of the selected control's
// extra-code procedures in the list proclist, which the environment fills.
#pragma once

#include <QWidget>

class QAction;
class TQtListBox;

class Tprocsf : public QWidget {
    Q_OBJECT
public:
    explicit Tprocsf(QWidget* parent = nullptr);

    TQtListBox* proclist;
    // The list's popup menu: the selected line to the clipboard (a
    // double-click does the same).
    QAction* CopyLine;

    void CopyLineClick();
};

extern Tprocsf* procsf;
