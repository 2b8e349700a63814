// The design surface with real design windows and the shipped control
// library: a mouse move of a drag on a frame of 100 controls, from the event
// to the presented pixels; then, on a project of 100 such frames, the idle
// repaint tick, the 1 ms repaint timer's share of one core while nothing
// changes (beside a timer that does nothing), and the property rows of a
// control with 20 user variables and a control list over every control.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "QtDesignWindow.h"
#include "QtPropertyGrid.h"

namespace {

constexpr int kPerFrame = 100;

// Leaf types of the library, placed in turn.
const char* const kLeaves[] = {"BUTTON", "CHECKBOX", "RADIOBUTTON", "LABEL",    "EDITBOX",  "COMBOBOX",
                               "LISTBOX", "PROGRESSBAR", "TRACKBAR", "UPDOWN", "SCROLLBAR", "DATETIMEPICKER"};

struct Scene {
    TQtDesignWindowFactory windows;
    TQtPropertyGrid grid;
    std::unique_ptr<Tenviroment> env;
    TwfProject* p = nullptr;

    explicit Scene(int frames) {
        env = std::make_unique<Tenviroment>(TViews{.Props = &grid, .Windows = &windows});
        enviroment = env.get();
        p = env->Project;
        LoadControlLibrary(std::string(QUORVEL_SOURCE_ROOT) + "/controls", p, nullptr);
        for (int f = 0; f < frames; ++f) {
            env->NewFrame("");
            TWinFrame* frame = p->Frames->Current;
            builder::Need(frame != nullptr, "a frame");
            frame->Form->SetBounds(40, 40, 800, 600);
            frame->SyncFromForm();
            // A panel of nine, then leaves in rows.
            Tcomp* panel = builder::Place(p, frame, nullptr, "PANEL", "", 500, 300, 280, 260);
            builder::Need(panel != nullptr, "a panel");
            for (int k = 0; k < 9; ++k)
                builder::Place(p, frame, panel, kLeaves[k % 12], "", 10 + (k % 3) * 90, 10 + (k / 3) * 40, 80, 24);
            for (int k = 0; k < kPerFrame - 10; ++k)
                builder::Place(p, frame, nullptr, kLeaves[k % 12], "", 5 + (k % 5) * 95, 5 + (k / 5) * 30, 90, 24);
        }
        // What the first ticks paint is not what is measured.
        for (int i = 0; i < 3; ++i) {
            NoteModelChange();
            p->RedrawFrames();
        }
    }
    ~Scene() {
        env.reset();
        enviroment = nullptr;
    }

    TWinFrame* Frame(int i) const { return p->Frames->GetFrame(i); }
    static TQtDesignWindow* Window(TWinFrame* f) { return dynamic_cast<TQtDesignWindow*>(f->Form.get()); }
};

// One project at a time (the environment is the program's one). Its
// windows go before the application does (main).
std::unique_ptr<Scene> scene;
Scene& TheScene(int frames) {
    if (!scene || scene->p->Frames->Count() != frames) {
        scene.reset();
        scene = std::make_unique<Scene>(frames);
    }
    return *scene;
}

void SendMouse(TQtDesignWindow* w, QEvent::Type type, int x, int y, Qt::MouseButtons held) {
    const QPointF at = QPointF(w->ClientOrigin()) + QPointF(x, y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// One move of a drag that moves a selected button on a frame of 100: the
// event, the tick that paints and presents, and the window's own painting.
void BM_DragMoveToPixels(benchmark::State& state) {
    Scene& s = TheScene(1);
    TWinFrame* f = s.Frame(0);
    TQtDesignWindow* w = Scene::Window(f);
    w->Events.Activate(w);
    const Tcomp* moved = f->Comps.Get(1);
    int x = moved->Left + 20, y = moved->Top + 10;
    SendMouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton);  // selected
    SendMouse(w, QEvent::MouseButtonPress, x, y, Qt::LeftButton);  // the drag starts
    int step = 0;
    for (auto _ : state) {
        const int d = (++step & 1) ? 1 : -1;
        x += d;
        y += d;
        SendMouse(w, QEvent::MouseMove, x, y, Qt::LeftButton);
        s.p->RedrawFrames();
        w->repaint();
    }
    SendMouse(w, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
    s.p->CancelAll();
    s.p->Undo->Clear();
}
BENCHMARK(BM_DragMoveToPixels)->Unit(benchmark::kMicrosecond);

// A tick on which no event came: the repaint returns at once.
void BM_IdleTick100Frames(benchmark::State& state) {
    Scene& s = TheScene(100);
    s.p->RedrawFrames();
    for (auto _ : state) s.p->RedrawFrames();
}
BENCHMARK(BM_IdleTick100Frames)->Unit(benchmark::kNanosecond);

// A tick after an event that changed nothing drawn: every frame's paint key
// is built and found equal (the cost of a tick after any event).
void BM_TickAfterAnEvent100Frames(benchmark::State& state) {
    Scene& s = TheScene(100);
    for (auto _ : state) {
        NoteModelChange();
        s.p->RedrawFrames();
    }
}
BENCHMARK(BM_TickAfterAnEvent100Frames)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The 1 ms timer running for QUORVEL_IDLE_SECONDS (default 10) with nothing
// changing: the process's CPU time over the wall time, in per cent.
// The repaint timer, or with an argument of 0 a timer that does nothing, the
// floor the event loop sets.
void BM_IdleTimerCpuShare(benchmark::State& state) {
    Scene& s = TheScene(100);
    const bool repaint = state.range(0) != 0;
    const char* text = std::getenv("QUORVEL_IDLE_SECONDS");
    const int seconds = text && *text ? std::atoi(text) : 10;
    for (auto _ : state) {
        QTimer timer;
        timer.setInterval(1);
        long ticks = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            if (repaint) s.p->RedrawFrames();
        });
        timer.start();
        QElapsedTimer wall;
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);  // the timer is found to be the tick
        loop.exec();
        const double cpu0 = CpuSeconds();
        wall.start();
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = CpuSeconds() - cpu0;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        state.counters["cpu_percent"] = 100.0 * cpu / elapsed;
        state.counters["ticks_per_s"] = ticks / (elapsed + 0.2);
    }
}
BENCHMARK(BM_IdleTimerCpuShare)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The property rows of a control with 20 user variables, one of them a
// control list over every control of every frame (10,000 names).
void BM_ShowProperties20VarsControlList(benchmark::State& state) {
    Scene& s = TheScene(100);
    Tcomp* c = s.Frame(0)->Comps.Get(1);
    if (c->Vars.Count() < 20) {
        while (c->Vars.Count() < 19)
            builder::AddVariable(c->Vars, "extra" + std::to_string(c->Vars.Count()), kVarString, "text");
        // Not = "*": GCC 12 warns falsely of an overlap.
        builder::AddVariable(c->Vars, "buddy", kVarCntrList, "NULL")->CValues.assign(1, '*');
    }
    for (auto _ : state) s.env->ShowProperties(c);
    state.counters["rows"] = s.grid.rowCount();
}
BENCHMARK(BM_ShowProperties20VarsControlList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "surface_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene.reset();
    return 0;
}
