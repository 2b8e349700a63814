#include "specsu.h"

Tspecsf* specsf = nullptr;

Tspecsf::Tspecsf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Specs");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
