#include "iconsu.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FileChooser.h"
#include "FrameWinClasses.h"
#include "FormSupport.h"
#include "Pictures.h"

Ticonsf* iconsf = nullptr;

namespace {

// The picture loader: a file that cannot be read as a picture
// raises, with a message that says why, and a pipe is never waited on.
QPixmap IconPicture(const std::string& path) { return QPixmap::fromImage(*LoadPicture(path)); }

}  // namespace

Ticonsf::Ticonsf(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Application Icon");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    iconi = new QLabel(this);
    iconi->setObjectName("iconi");
    iconi->setAlignment(Qt::AlignCenter);
    iconi->setFrameStyle(QFrame::Panel | QFrame::Raised);
    iconi->setMinimumSize(96, 96);
    LoadIcon = new QPushButton("Load Icon", this);
    ClearIcon = new QPushButton("Clear Icon", this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(iconi, 1);
    box->addWidget(LoadIcon);
    box->addWidget(ClearIcon);
    BindCommand(this, LoadIcon, &QPushButton::clicked, &Ticonsf::LoadIconClick);
    BindCommand(this, ClearIcon, &QPushButton::clicked, &Ticonsf::ClearIconClick);
}

void Ticonsf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

// Without an icon path the image keeps what it showed last.
void Ticonsf::FormShow() {
    TwfProject* p = CurrentProject();
    if (p && !p->AppIcon.empty()) iconi->setPixmap(IconPicture(p->AppIcon));
}

void Ticonsf::LoadIconClick() {
    TwfProject* p = CurrentProject();
    if (!p) return;
    TFileDialog dialog;
    dialog.Filter = "Windows Icon|*.ico";
    std::string file;
    if (!ChooseFileToOpen(dialog, file)) return;
    iconi->setPixmap(IconPicture(file));
    p->AppIcon = file;
}

void Ticonsf::ClearIconClick() {
    iconi->clear();
    if (TwfProject* p = CurrentProject()) p->AppIcon.clear();
}
