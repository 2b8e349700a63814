// What the designer's small windows share.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

// A top-level window with its caption, on top of the others when onTop.
inline void SetUpForm(QWidget* form, const char* caption, bool onTop) {
    form->setWindowTitle(caption);
    form->setWindowFlag(Qt::Window);
    if (onTop) form->setWindowFlag(Qt::WindowStaysOnTopHint);
}

// control, named name, takes the whole window and follows its size.
template <class Control>
Control* FillForm(QWidget* form, Control* control, const char* name) {
    control->setObjectName(name);
    auto* box = new QVBoxLayout(form);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(control);
    return control;
}
