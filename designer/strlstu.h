// The string-list editor: ListText holds the items joined with "`".
#pragma once

#include <QDialog>

class Tstrlistf : public QDialog {
    Q_OBJECT
public:
    explicit Tstrlistf(QWidget* parent = nullptr);
};

extern Tstrlistf* strlistf;
