// The check-list chooser: CheckedText holds the checked options.
#pragma once

#include <QDialog>

class Tchklist : public QDialog {
    Q_OBJECT
public:
    explicit Tchklist(QWidget* parent = nullptr);
};

extern Tchklist* chklist;
