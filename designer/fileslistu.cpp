/*
 * A list editor for file paths whose Load Files button lets the user pick several files in an open
 * dialog and appends each chosen path, in the dialog's order, that SavableText accepts.
 */
#include "fileslistu.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "FileChooser.h"
#include "FormSupport.h"

Tfilelistf* filelistf = nullptr;

Tfilelistf::Tfilelistf(QWidget* parent) : TListEditor("File List", '?', "Insert Item", parent) {
    b1 = new QPushButton("Load Files", this);
    b1->setObjectName("b1");
    BindCommand(this, b1, &QPushButton::clicked, &Tfilelistf::b1Click);
}

void Tfilelistf::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list takes all but the bottom 34 pixels, and the 28-pixel-high button sits in that
    // strip.
    memo->setGeometry(0, 0, width(), height() - 34);
    b1->setGeometry(4, height() - 32, 100, 28);
}

void Tfilelistf::b1Click() {
    TFileDialog dialog;
    std::vector<std::string> files;
    if (!FileChooser().Open(dialog, true, files)) return;
    for (const std::string& file : files)
        if (SavableText("The file name", file)) Append(file);
}
