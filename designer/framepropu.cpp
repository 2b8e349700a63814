#include "framepropu.h"

Tframepropf* framepropf = nullptr;

Tframepropf::Tframepropf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Frame Properties");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
