// The designer's start-up and its Open Project, in process on Qt's offscreen
// platform: every window made and the main window shown, with the shipped
// control library loaded and the palette laid out (target: at most 0.5 s);
// the 10,000-control project of bench/run_bench.sh (100 design windows)
// opened through the main window's Open command (target: at most 1 s).
// The project is found in BENCH_WORK (run_bench.sh sets it); without it that
// case is skipped.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchSupport.h"
#include "DesignerMain.h"
#include "FrameWinClasses.h"
#include "Seams.h"
#include "QtPalette.h"
#include "mainu.h"

namespace fs = std::filesystem;

namespace {

// A working folder of its own that sees the shipped control library.
class WorkFolder {
public:
    WorkFolder() {
        previous_ = fs::current_path();
        path_ = fs::temp_directory_path() / ("quorvel-shell-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        if (!fs::exists(path_ / "controls"))
            fs::create_directory_symlink(fs::path(QUORVEL_SOURCE_ROOT) / "controls", path_ / "controls");
        fs::current_path(path_);
    }
    ~WorkFolder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    void Forget() const { fs::remove(path_ / "config.ini"); }

private:
    fs::path previous_, path_;
};

void Settle() { QApplication::processEvents(); }

void BM_StartUpToTheMainWindowShown(benchmark::State& state) {
    WorkFolder work;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CreateForms();
        mainf->show();
        Settle();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (!enviroment || mainf->pagec->count() == 0) state.SkipWithError("no palette");
        FreeForms();
        work.Forget();
        Settle();
    }
}
BENCHMARK(BM_StartUpToTheMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Open10000ControlsThroughTheMainWindow(benchmark::State& state) {
    const char* folder = std::getenv("BENCH_WORK");
    const fs::path project = folder ? fs::path(folder) / "n10000" / "bench.wfpr" : fs::path();
    if (project.empty() || !fs::exists(project)) {
        state.SkipWithError("BENCH_WORK/n10000/bench.wfpr missing (bench/run_bench.sh makes it)");
        for (auto _ : state) {
        }
        return;
    }
    WorkFolder work;
    OneFileChooser chooser;
    chooser.file = project.string();
    Tenviroment::Seams().SetFileChooser(&chooser);
    CreateForms();
    mainf->show();
    Settle();
    QAction* open = mainf->findChild<QAction*>("MenuItem8");
    double command = 0, events = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        open->trigger();
        const auto read = std::chrono::steady_clock::now();
        // The old windows go, the new ones show, the repaint ticks run.
        Settle();
        const auto end = std::chrono::steady_clock::now();
        command += std::chrono::duration<double>(read - start).count();
        events += std::chrono::duration<double>(end - read).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (enviroment->Project->FileName != project.string()) state.SkipWithError("not opened");
    }
    state.counters["frames"] = enviroment->Project->Frames->Count();
    state.counters["command_ms"] = benchmark::Counter(command * 1000, benchmark::Counter::kAvgIterations);
    state.counters["events_ms"] = benchmark::Counter(events * 1000, benchmark::Counter::kAvgIterations);
    FreeForms();
    Tenviroment::Seams().SetFileChooser(nullptr);
}
BENCHMARK(BM_Open10000ControlsThroughTheMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvel");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
