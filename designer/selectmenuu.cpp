#include "selectmenuu.h"

Tselectmenuf* selectmenuf = nullptr;

Tselectmenuf::Tselectmenuf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Select Menu");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
