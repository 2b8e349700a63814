// What the designer's small windows share.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>

#include "Guarded.h"
#include "PropertyRows.h"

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

// Connects sender's signal to a command of form, run so that no error
// reaches Qt's event loop.
template <class Form, class Sender, class Signal>
void BindCommand(Form* form, Sender* sender, Signal signal, void (Form::*command)()) {
    QObject::connect(sender, signal, form, [form, command] { Guarded([&] { (form->*command)(); }); });
}

class QDialog;

// Shows a dialog modally and answers its result. Tests install a runner
// that answers the dialog without showing it; the default runs exec().
using ModalRunner = std::function<int(QDialog& dialog)>;
int RunModal(QDialog& dialog);
// Null restores the default.
void SetModalRunner(ModalRunner runner);

// True when the project file can hold text; else shows why not, naming
// what (a row or field) the text was typed into.
bool SavableText(const std::string& what, const std::string& text);
