/*
 * Builds the editor windows' small controls: a named action appended to a widget's own actions, a
 * labelled edit field placed in one row of a two-column grid, and a field's text read back as a
 * std::string.
 */
#include "EditorSupport.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QAction* AddCommand(QWidget* owner, const char* name, const char* caption) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    owner->addAction(action);
    return action;
}

QLineEdit* AddField(QGridLayout* grid, int row, const char* label, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

std::string FieldText(const QLineEdit* edit) { return edit->text().toStdString(); }
