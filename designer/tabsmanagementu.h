// The "Tabs Manager" dialog: the pages of the selected tab control.
#pragma once

#include <QDialog>

class Ttabsmanf : public QDialog {
    Q_OBJECT
public:
    explicit Ttabsmanf(QWidget* parent = nullptr);
};

extern Ttabsmanf* tabsmanf;
