/*
 * Builds the About dialog: a disabled text box with the description and the web address, and a
 * button that opens that address through OpenAddress. The constructor sets OpenAddress to the
 * desktop's URL opener, and a test can replace it before the button is clicked.
 */
#include "aboutu.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Prompter.h"

Tabout* about = nullptr;

const char* const Tabout::kWebAddress = "https://quorvel.example.org/";

Tabout::Tabout(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setPlainText(QString(
                            "Quorvel: a visual designer of native Windows programs. Draw the windows, and it\n"
                            "writes their Win32 C++ and builds them with the MinGW tool chain.\n"
                            "Written in C++20 with Qt 6. Last update: December 2026.\n") +
                        kWebAddress);
    // Disabled, so the text can be neither edited nor selected.
    Memo1->setEnabled(false);
    BitBtn1 = new QPushButton("Visit Web Page or Donate !", this);
    BitBtn1->setObjectName("BitBtn1");
    auto* box = new QVBoxLayout(this);
    box->addWidget(Memo1);
    box->addWidget(BitBtn1);
    resize(520, 170);
    // Returns the opener's success flag, which BitBtn1Click uses to decide whether to report a
    // failure.
    OpenAddress = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tabout::BitBtn1Click() {
    // A failed open is reported with the address rather than passing silently.
    if (!OpenAddress(QUrl(kWebAddress))) ShowMessage(std::string("Cannot open ") + kWebAddress);
}
