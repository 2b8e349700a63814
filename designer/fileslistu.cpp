#include "fileslistu.h"

Tfilelistf* filelistf = nullptr;

Tfilelistf::Tfilelistf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("File List");
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
