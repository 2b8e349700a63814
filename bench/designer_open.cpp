// designer_open PROJECT.wfpr CONTROLS_FOLDER
//
// The designer in this process, on the Qt platform QT_QPA_PLATFORM names
// (offscreen when unset): its windows made and the main window shown in a
// working folder of its own that sees CONTROLS_FOLDER, then PROJECT opened
// through the main window's Open Project command (a file chooser answers
// with it). Prints one line:
//
//   command_s S paint_s S paint_cpu_s S stall_s S start_mib M open_mib M frames N shown N
//
// command_s: the command alone; paint_s: from the command's start to the
// first complete paint of the shown design windows (each has painted the
// frame's newest back buffer); paint_cpu_s: the processor time the process
// used over that span (steadier than the clock on a loaded machine); stall_s: the longest gap between two ticks
// of the main window's 1 ms repaint timer in the 2 s after that paint;
// start_mib, open_mib: the process's resident memory after the start-up and
// after those 2 s.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <unordered_map>

#include "BenchSupport.h"
#include "DesignerMain.h"
#include "FrameWinClasses.h"
#include "Seams.h"
#include "QtDesignWindow.h"
#include "mainu.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// The buffer each design window showed in its last paint event.
class PaintWatch : public QObject {
public:
    std::function<void()> painted;
    std::unordered_map<const QWidget*, qint64> shown;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (auto* w = dynamic_cast<TQtDesignWindow*>(receiver)) {
                shown[w] = w->Presented().cacheKey();
                if (painted) painted();
            }
        return false;
    }
};

int ShownFrames(const TwfProject* p) {
    int n = 0;
    for (int32_t i = 0; i < p->Frames->Count(); ++i)
        if (p->Frames->GetFrame(i)->Form->Visible()) ++n;
    return n;
}

bool AllShownPainted(const TwfProject* p, const PaintWatch& watch) {
    for (int32_t i = 0; i < p->Frames->Count(); ++i) {
        const TWinFrame* f = p->Frames->GetFrame(i);
        auto* w = dynamic_cast<TQtDesignWindow*>(f->Form.get());
        if (!w || !w->isVisible()) continue;
        const auto it = watch.shown.find(w);
        if (w->Presented().isNull() || it == watch.shown.end() || it->second != w->Presented().cacheKey() ||
            it->second != f->Bitmap->Image().cacheKey())
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: designer_open PROJECT.wfpr CONTROLS_FOLDER\n");
        return 2;
    }
    const fs::path project = fs::absolute(argv[1]);
    const fs::path controls = fs::absolute(argv[2]);
    const fs::path work = fs::temp_directory_path() / ("quorvel-open-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::create_directory_symlink(controls, work / "controls");
    fs::current_path(work);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Quorvel");
        OneFileChooser chooser;
        chooser.file = project.string();
        Tenviroment::Seams().SetFileChooser(&chooser);
        CreateForms();
        mainf->show();
        QApplication::processEvents();
        const double startMiB = ResidentMiB();

        PaintWatch watch;
        app.installEventFilter(&watch);
        QEventLoop loop;
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // a bound, never reached when it works
        watch.painted = [&] {
            if (enviroment && enviroment->Project->FileName == project.string() &&
                AllShownPainted(enviroment->Project, watch))
                loop.quit();
        };
        QAction* open = mainf->findChild<QAction*>("MenuItem8");
        const double startCpu = ProcessCpuSeconds();
        const auto start = Clock::now();
        open->trigger();
        const auto commanded = Clock::now();
        loop.exec();
        const auto painted = Clock::now();
        const double paintCpu = ProcessCpuSeconds() - startCpu;
        watch.painted = nullptr;
        TwfProject* p = enviroment->Project;
        if (p->FileName != project.string() || !AllShownPainted(p, watch)) {
            std::fprintf(stderr, "designer_open: the project was not opened and painted\n");
            code = 1;
        }

        // The longest pause of the repaint timer afterwards.
        double stall = 0;
        auto last = Clock::now();
        QObject::connect(&mainf->Timer1, &QTimer::timeout, &loop, [&] {
            const auto now = Clock::now();
            stall = std::max(stall, std::chrono::duration<double>(now - last).count());
            last = now;
        });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        const double openMiB = ResidentMiB();

        std::printf(
            "command_s %.6f paint_s %.6f paint_cpu_s %.6f stall_s %.6f start_mib %.1f open_mib %.1f frames %d "
            "shown %d\n",
            std::chrono::duration<double>(commanded - start).count(), std::chrono::duration<double>(painted - start).count(),
            paintCpu, stall, startMiB, openMiB,
                    p->Frames->Count(), ShownFrames(p));
        app.removeEventFilter(&watch);
        FreeForms();
        Tenviroment::Seams().SetFileChooser(nullptr);
    }
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(work, ignored);
    return code;
}
