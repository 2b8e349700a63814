/*
 * Shows an entry's name and caption in two line edits set out in a grid, with the OK button at the
 * bottom right.
 */
#include "mitempu.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "EditorSupport.h"
#include "FormSupport.h"
#include "Views.h"

Tmitemp* mitemp = nullptr;

Tmitemp::Tmitemp(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Properties", false);
    auto* grid = new QGridLayout(this);
    n = AddField(grid, 0, "Name", "n");
    c = AddField(grid, 1, "Caption", "c");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    grid->addWidget(BitBtn1, 2, 1, Qt::AlignRight);
}

void Tmitemp::FormShow() {
    if (!Item) return;
    n->setText(QString::fromStdString(Item->Name()));
    c->setText(QString::fromStdString(Item->Caption()));
    // Cleared after reading, so a later showing with no entry set leaves the fields as they were.
    Item = nullptr;
}

void Tmitemp::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}
