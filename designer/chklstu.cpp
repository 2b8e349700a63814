#include "chklstu.h"

Tchklist* chklist = nullptr;

Tchklist::Tchklist(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Values ");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
