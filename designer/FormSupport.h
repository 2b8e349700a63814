// What the designer's small windows share.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>

#include "Guarded.h"
#include "ModalWindows.h"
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
    QObject::connect(sender, signal, form, GuardedSlot(form, command));
}

// Shows a modeless window of the designer where it stands and brings it to
// the front with the keyboard (a window already shown is raised too); a
// window that lies off the screen is moved onto it.
void ShowForm(QWidget* form);
// Escape closes a modeless window (dialogs close on it by themselves).
void CloseOnEscape(QWidget* form);

// The application's style (once; later calls keep it) keeps each standard
// icon it has made: every menu bar, one per design window with a main menu,
// asks for one, and making it decodes pictures each time.
void ShareStandardIcons();

// True when the project file can hold text; else shows why not, naming
// what (a row or field) the text was typed into.
bool SavableText(const std::string& what, const std::string& text);
