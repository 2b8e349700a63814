#include "iconsu.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "FileChooser.h"
#include "FrameWinClasses.h"
#include "FormSupport.h"

Ticonsf* iconsf = nullptr;

namespace {

// The picture of an icon file; a file that cannot be read raises.
QPixmap LoadPicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("Cannot load the icon \"" + path + "\": " + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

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
    if (p && !p->AppIcon.empty()) iconi->setPixmap(LoadPicture(p->AppIcon));
}

void Ticonsf::LoadIconClick() {
    TwfProject* p = CurrentProject();
    if (!p) return;
    TFileDialog dialog;
    dialog.Filter = "Windows Icon|*.ico";
    std::string file;
    if (!ChooseFileToOpen(dialog, file)) return;
    iconi->setPixmap(LoadPicture(file));
    p->AppIcon = file;
}

void Ticonsf::ClearIconClick() {
    iconi->clear();
    if (TwfProject* p = CurrentProject()) p->AppIcon.clear();
}
