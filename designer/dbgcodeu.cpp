/*
 * Sets up a form holding a Scintilla editor whose right-click menu has a single Copy action.
 */
#include "dbgcodeu.h"

#include <Qsci/qsciscintilla.h>

#include <QMenu>

#include "FormSupport.h"

Tdbgcodef* dbgcodef = nullptr;

Tdbgcodef::Tdbgcodef(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "dbgcodef", true);
    memo1 = FillForm(this, new QsciScintilla(this), "memo1");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction("Copy", this, [this] { MenuItem1Click(); });
    // The custom policy replaces the editor's own context menu with PopupMenu1, shown at the click
    // point in screen coordinates.
    memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(memo1->mapToGlobal(at)); });
}

void Tdbgcodef::MenuItem1Click() { memo1->copy(); }
