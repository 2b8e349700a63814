/*
 * The TListEditor base, set up with a backquote separator, with its memo filling the whole window.
 */
#include "strlstu.h"

#include <QListWidget>
#include <QVBoxLayout>

Tstrlistf* strlistf = nullptr;

Tstrlistf::Tstrlistf(QWidget* parent) : TListEditor("String List", '`', "Add Item", parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(memo);
}
