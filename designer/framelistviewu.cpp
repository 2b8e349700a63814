#include "framelistviewu.h"

#include "FormSupport.h"
#include "QtTreeView.h"

Tframelistv* framelistv = nullptr;

Tframelistv::Tframelistv(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Frame List", true);
    framelv = FillForm(this, new TQtTreeView(this), "framelv");
}
