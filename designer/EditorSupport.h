// Small pieces the editor windows build their controls from.
#pragma once

#include <QAction>
#include <string>

#include "Guarded.h"

class QGridLayout;
class QLineEdit;
class QWidget;

// A command at the end of owner's popup menu (owner shows its actions as
// its context menu), its component name set.
QAction* AddCommand(QWidget* owner, const char* name, const char* caption);
// An edit field named name at row of grid, its label left of it.
QLineEdit* AddField(QGridLayout* grid, int row, const char* label, const char* name);
// The text of an edit field.
std::string FieldText(const QLineEdit* edit);

// A command as above whose triggering runs the form's handler, guarded.
template <class Form>
QAction* AddCommand(QWidget* owner, const char* name, const char* caption, Form* form, void (Form::*handler)()) {
    QAction* action = AddCommand(owner, name, caption);
    QObject::connect(action, &QAction::triggered, form, GuardedSlot(form, handler));
    return action;
}
