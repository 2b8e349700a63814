// The description of a control definition, shown modally by the property
// sheet.
#pragma once

#include <QDialog>

class Tspecsf : public QDialog {
    Q_OBJECT
public:
    explicit Tspecsf(QWidget* parent = nullptr);
};

extern Tspecsf* specsf;
