/*
 * Builds the "Extra Functions" list window. The text of the first selected line goes to the
 * clipboard both from the Copy Line action and from a double-click on a line.
 */
#include "procsu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "FormSupport.h"
#include "QtListBox.h"

Tprocsf* procsf = nullptr;

Tprocsf::Tprocsf(QWidget* parent) : QWidget(parent) {
    SetUpForm(this, "Extra Functions", true);
    proclist = FillForm(this, new TQtListBox(this), "proclist");
    QFont font = proclist->font();
    font.setBold(true);
    proclist->setFont(font);
    // With ActionsContextMenu, the list's own actions form its right-click menu; CopyLine is the
    // only one.
    proclist->setContextMenuPolicy(Qt::ActionsContextMenu);
    CopyLine = new QAction("Copy Line", proclist);
    proclist->addAction(CopyLine);
    connect(CopyLine, &QAction::triggered, this, &Tprocsf::CopyLineClick);
    connect(proclist, &QListWidget::itemDoubleClicked, this, &Tprocsf::CopyLineClick);
    CloseOnEscape(this);
    setGeometry(20, 680, 340, 180);
}

void Tprocsf::CopyLineClick() {
    const QList<QListWidgetItem*> items = proclist->selectedItems();
    // With nothing selected, the clipboard is left as it was.
    if (items.isEmpty()) return;
    QGuiApplication::clipboard()->setText(items.front()->text());
}
