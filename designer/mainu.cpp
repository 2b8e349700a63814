#include "mainu.h"

#include <QApplication>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "FrameWinClasses.h"
#include "QtListBox.h"
#include "QtPalette.h"
#include "QtPropertyGrid.h"
#include "QtTreeView.h"
#include "framelistviewu.h"
#include "procsu.h"
#include "propsheetu.h"

Tmainf* mainf = nullptr;

Tmainf::Tmainf() {
    setWindowTitle("Quorvel");
    auto* client = new QWidget(this);
    setCentralWidget(client);
    pagec = new TQtPalette(client);
    pagec->setObjectName("pagec");
    pagec->setMinimumHeight(60);
    Panel1 = new QWidget(client);
    Panel1->setObjectName("Panel1");
    StatusBar1 = new QStatusBar(client);
    StatusBar1->setObjectName("StatusBar1");
    auto* box = new QVBoxLayout(client);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(pagec);
    box->addWidget(Panel1, 1);
    box->addWidget(StatusBar1);
    resize(900, 160);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
}

Tmainf::~Tmainf() {
    timer_.stop();
    commands_.reset();
}

void Tmainf::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstshow_) return;
    firstshow_ = false;
    FormShow();
}

void Tmainf::HideProjectWindows() {
    if (propf) propf->hide();
    if (framelistv) framelistv->hide();
}

void Tmainf::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Tmainf::ChangeWidth(int delta) { resize(width() + delta, height()); }

void Tmainf::FormShow() {
    TViews views;
    views.Tree = framelistv ? framelistv->framelv : nullptr;
    views.Props = propf ? propf->properties : nullptr;
    views.ProcList = procsf ? procsf->proclist : nullptr;
    views.Windows = &windows_;
    commands_ = std::make_unique<TProjectCommands>(std::filesystem::current_path().string(), views, pagec,
                                                   static_cast<IProjectShell*>(this));
    try {
        commands_->Start();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    if (QuitRequested()) {
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return;
    }
    timer_.start(1);
}

void Tmainf::TimerTick() {
    TwfProject* project = commands_ ? commands_->Project() : nullptr;
    if (!project) return;
    TwFrames* frames = project->Frames;
    for (int i = 0; i < frames->Count(); ++i) {
        TWinFrame* f = frames->GetFrame(i);
        f->Paint();
        f->Present();
    }
}
