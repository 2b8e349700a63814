// The application-icon dialog, shown modally by Project > Set Project Icon.
#pragma once

#include <QDialog>

class Ticonsf : public QDialog {
    Q_OBJECT
public:
    explicit Ticonsf(QWidget* parent = nullptr);
};

extern Ticonsf* iconsf;
