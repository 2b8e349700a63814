// The file-list editor: ListText holds the paths joined with "?".
#pragma once

#include <QDialog>

class Tfilelistf : public QDialog {
    Q_OBJECT
public:
    explicit Tfilelistf(QWidget* parent = nullptr);
};

extern Tfilelistf* filelistf;
