#include "mainu.h"

#include <QApplication>
#include <QDockWidget>
#include <exception>
#include <filesystem>

#include "FrameWinClasses.h"
#include "QtPalette.h"
#include "QtTreeView.h"

Tmainf::Tmainf() {
    setWindowTitle("Quorvel");
    pagec = new TQtPalette(this);
    pagec->setMinimumHeight(60);
    setCentralWidget(pagec);
    framelv = new TQtTreeView(this);
    auto* dock = new QDockWidget("Frames", this);
    dock->setWidget(framelv);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resize(900, 160);
    TViews views;
    views.Tree = framelv;
    views.Windows = &windows_;
    commands_ = std::make_unique<TProjectCommands>(std::filesystem::current_path().string(), views, pagec,
                                                   static_cast<IProjectShell*>(this));
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
}

Tmainf::~Tmainf() {
    timer_.stop();
    commands_.reset();
}

void Tmainf::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void Tmainf::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Tmainf::ChangeWidth(int delta) { resize(width() + delta, height()); }

void Tmainf::FormShow() {
    try {
        commands_->Start();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    if (QuitRequested()) {
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return;
    }
    if (Tenviroment* env = commands_->Environment()) env->NewFrame("");
    timer_.start(1);
}

void Tmainf::TimerTick() {
    TwfProject* project = commands_->Project();
    if (!project) return;
    TwFrames* frames = project->Frames;
    for (int i = 0; i < frames->Count(); ++i) {
        TWinFrame* f = frames->GetFrame(i);
        f->Paint();
        f->Present();
    }
}
