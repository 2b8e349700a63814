#include "popupmen.h"

#include "FormSupport.h"

Tpopmen* popmen = nullptr;

Tpopmen::Tpopmen(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Available Menus", true);
}
