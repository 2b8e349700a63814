#include "tabsmanagementu.h"

Ttabsmanf* tabsmanf = nullptr;

Ttabsmanf::Ttabsmanf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Tabs Manager");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
