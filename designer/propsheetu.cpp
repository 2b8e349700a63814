#include "propsheetu.h"

#include "FormSupport.h"
#include "QtPropertyGrid.h"

Tpropf* propf = nullptr;

Tpropf::Tpropf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Properties", true);
    properties = FillForm(this, new TQtPropertyGrid(this), "properties");
}
