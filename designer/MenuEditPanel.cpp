/*
 * Lays out the shared part of the menu editors on the given form: a tree the user cannot edit in
 * place, then a grid of fields with an Apply button, kept at a fixed height. FillFields and
 * ClearFields show or blank a menu entry. Apply passes the field texts to a TMenuEdit.
 */
#include "MenuEditPanel.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FrameWinClasses.h"
#include "QtTreeView.h"

TMenuEditPanel::TMenuEditPanel(QWidget* form, const char* treeName) {
    tree = new TQtTreeView(form);
    tree->setObjectName(treeName);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);

    Panel1 = new QWidget(form);
    Panel1->setObjectName("Panel1");
    auto* grid = new QGridLayout(Panel1);
    n1 = AddField(grid, 0, "Name", "n1");
    c1 = AddField(grid, 1, "Caption", "c1");
    bit = AddField(grid, 2, "Bitmap", "bit");
    mid = AddField(grid, 3, "ID", "mid");
    mid->setReadOnly(true);
    BitBtn2 = new QPushButton("Apply", Panel1);
    BitBtn2->setObjectName("BitBtn2");
    grid->addWidget(BitBtn2, 4, 1, Qt::AlignRight);
    // The panel is held at its preferred height, so the tree, added with stretch 1, takes all the
    // extra height.
    Panel1->setFixedHeight(Panel1->sizeHint().height());

    auto* box = new QVBoxLayout(form);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(tree, 1);
    box->addWidget(Panel1);
}

void TMenuEditPanel::FillFields(const TWinMenuItem& item) {
    n1->setText(QString::fromStdString(item.Name));
    c1->setText(QString::fromStdString(item.Caption));
    bit->setText(QString::fromStdString(item.Bitmap));
    // mid is worked out from the name rather than stored: an item named File1 shows ID_File1.
    mid->setText(QString::fromStdString("ID_" + item.Name));
}

void TMenuEditPanel::ClearFields() {
    n1->clear();
    c1->clear();
    bit->clear();
    mid->clear();
}


void TMenuEditPanel::Apply(TMenuEdit edit) {
    const std::string name = FieldText(n1);
    // mid changes only when the edit reports Applied; any other result leaves the shown ID as it
    // was.
    if (edit.Apply(tree, name, FieldText(c1), FieldText(bit)) == TMenuEdit::TApply::Applied)
        mid->setText(QString::fromStdString("ID_" + name));
}
