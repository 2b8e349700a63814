#include "mmainudu.h"

Tmmainud* mmainud = nullptr;

Tmmainud::Tmmainud(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Main Menu");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
