#include "procsu.h"

#include "FormSupport.h"
#include "QtListBox.h"

Tprocsf* procsf = nullptr;

Tprocsf::Tprocsf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Extra Functions", true);
    proclist = FillForm(this, new TQtListBox(this), "proclist");
}
