#include "mainu.h"

#include <QApplication>
#include <QDockWidget>
#include <QRandomGenerator>
#include <QTabWidget>
#include <exception>
#include <filesystem>

#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "framelistviewu.h"

Tmainf::Tmainf() {
    setWindowTitle("Quorvel");
    pagec = new QTabWidget(this);
    pagec->setMinimumHeight(60);
    setCentralWidget(pagec);
    framelv = new TFramesTreeWidget(this);
    auto* dock = new QDockWidget("Frames", this);
    dock->setWidget(framelv);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resize(900, 160);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
}

Tmainf::~Tmainf() {
    timer_.stop();
    delete enviroment;
    enviroment = nullptr;
}

void Tmainf::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void Tmainf::FormShow() {
    enviroment = new Tenviroment(framelv);
    TwfProject* project = enviroment->Project;
    project->Name = "WinFrameProject" + std::to_string(QRandomGenerator::global()->bounded(10000));
    project->AddName(project->Name);
    try {
        LoadControlLibrary((std::filesystem::current_path() / "controls").string(), project, pagec);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    if (QuitRequested()) {
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return;
    }
    enviroment->NewFrame("");
    timer_.start(1);
}

void Tmainf::TimerTick() {
    if (!enviroment || !enviroment->Project) return;
    TwFrames* frames = enviroment->Project->Frames;
    for (int i = 0; i < frames->Count(); ++i) {
        TWinFrame* f = frames->GetFrame(i);
        f->Paint();
        f->Present();
    }
}
