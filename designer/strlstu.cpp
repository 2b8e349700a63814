#include "strlstu.h"

Tstrlistf* strlistf = nullptr;

Tstrlistf::Tstrlistf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("String List");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
