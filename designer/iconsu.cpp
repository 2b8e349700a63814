#include "iconsu.h"

Ticonsf* iconsf = nullptr;

Ticonsf::Ticonsf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Application Icon");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
