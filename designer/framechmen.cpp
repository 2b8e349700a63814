/*
 * Builds the form named "choose" and makes it borderless.
 */
#include "framechmen.h"

#include "FormSupport.h"

Tframechmf* framechmf = nullptr;

Tframechmf::Tframechmf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "choose", false);
    setWindowFlag(Qt::FramelessWindowHint);
}
