/*
 * A modal chooser. Execute clears MenuName, refills the tree through PopupFillTree, runs the
 * dialog, and then reads the selected node back. Only a top-level node counts as a menu, so a
 * selected item node leaves MenuName empty.
 */
#include "selectmenuu.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "QtTreeView.h"

Tselectmenuf* selectmenuf = nullptr;

Tselectmenuf::Tselectmenuf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Select Menu");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    tree = new TQtTreeView(this);
    tree->setObjectName("tree");
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Select = new QPushButton("Select", this);
    Cancel = new QPushButton("Cancel", this);
    connect(Select, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Select);
    buttons->addWidget(Cancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(tree, 1);
    box->addLayout(buttons);
    resize(260, 320);
}

bool Tselectmenuf::Execute() {
    MenuName.clear();
    tree->Clear();
    PopupFillTree(tree);
    const bool chosen = RunModal(*this) == QDialog::Accepted;
    // MenuName is read whether or not the dialog was accepted, so after Cancel it can still hold a
    // name; the returned bool is what tells the two outcomes apart.
    TTreeNode* node = tree->Selected();
    if (node && !tree->Parent(node)) MenuName = tree->NodeText(node);
    return chosen;
}
