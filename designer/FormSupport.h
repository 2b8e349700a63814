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
    QObject::connect(sender, signal, form, GuardedSlot(form, command));
}

class QDialog;

// Shows a modeless window of the designer where it stands and brings it to
// the front with the keyboard (a window already shown is raised too); a
// window that lies off the screen is moved onto it.
void ShowForm(QWidget* form);
// Escape closes a modeless window (dialogs close on it by themselves).
void CloseOnEscape(QWidget* form);

// A question, message box or modal window stays on top like the design
// windows and belongs to the whole application, so the window manager keeps
// it above every window of the designer, also when one of those is raised.
void PrepareModal(QDialog& dialog);

// The windows that stay on top do so while the designer is the active
// application only: a program it starts, or any other, is not held under
// them. Installed once by the program's entry; state is the application's.
void KeepOnTopWhileActive();
void ApplyOnTopState(Qt::ApplicationState state);

// A question, message box or modal window that the designer waits on is
// never out of sight: minimised (the window manager offers it), it comes
// back at once; when another window of the designer is made active while
// it is open (a click on it), the activation goes back to the modal one,
// whose keyboard focus stays where it was. Installed once by the program's
// entry (later calls add nothing).
void KeepModalInFront();

// The application's style (once; later calls keep it) keeps each standard
// icon it has made: every menu bar, one per design window with a main menu,
// asks for one, and making it decodes pictures each time.
void ShareStandardIcons();

// Shows a dialog modally (prepared as above) and answers its result: through
// the modal runner of Tenviroment::Seams() when one is set (a test's, which
// answers without showing), else by exec().
int RunModal(QDialog& dialog);

// True when the project file can hold text; else shows why not, naming
// what (a row or field) the text was typed into.
bool SavableText(const std::string& what, const std::string& text);
