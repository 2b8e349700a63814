// The description of a control definition, shown modally by the property
// sheet.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class Tspecsf : public QDialog {
    Q_OBJECT
public:
    explicit Tspecsf(QWidget* parent = nullptr);

    QPlainTextEdit* memo;  // read-only, both scroll bars
};

extern Tspecsf* specsf;
