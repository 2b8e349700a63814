#include "mitempu.h"

#include "FormSupport.h"

Tmitemp* mitemp = nullptr;

Tmitemp::Tmitemp(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Properties", false);
}
