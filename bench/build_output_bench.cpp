// Compiler output on its way to the "Compiler Messages" list: 5 MB of
// g++-like lines taken in as the pipe delivers them, and a whole build whose
// stand-in compiler prints them, timed with the event loop's longest stall
// (a 1 ms timer, like the main window's repaint tick). Targets: at least
// 20 MB/s, no stall over 50 ms.
//
// The stand-in compiler prints the 5 MB from a file with cat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrameWinClasses.h"
#include "BuildRunner.h"
#include "CompilerMessages.h"
#include "compoutputu.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kOutputBytes = 5 * 1024 * 1024;

// g++-like lines: a diagnostic, its source line and its caret line.
std::string CompilerOutput() {
    std::string out;
    out.reserve(kOutputBytes + 256);
    for (int n = 1; out.size() < kOutputBytes; ++n) {
        out += "/home/user/projects/demo/WinFrames.h:" + std::to_string(n) + ":17: warning: unused variable 'x" +
               std::to_string(n) + "' [-Wunused-variable]\n";
        out += "  " + std::to_string(n) + " |     int x" + std::to_string(n) + " = 0;\n";
        out += "      |         ^~\n";
    }
    out.resize(kOutputBytes);
    return out;
}

// Pieces of the size a pipe hands over, through the splitter into the list.
void BM_MessageListIntake(benchmark::State& state) {
    const std::string output = CompilerOutput();
    const size_t piece = static_cast<size_t>(state.range(0));
    Tcompoutputf window;
    window.show();
    for (auto _ : state) {
        window.Clear();
        TOutputLines splitter;
        std::vector<std::string> lines;
        for (size_t at = 0; at < output.size(); at += piece) {
            splitter.Feed(output.data() + at, std::min(piece, output.size() - at), lines);
            QStringList list;
            list.reserve(static_cast<qsizetype>(lines.size()));
            for (const auto& l : lines) list << QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
            lines.clear();
            window.AddLines(list);
            QCoreApplication::processEvents();
        }
        splitter.Flush(lines);
        benchmark::DoNotOptimize(window.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * output.size()));
}
BENCHMARK(BM_MessageListIntake)->Arg(2048)->Arg(65536)->Unit(benchmark::kMillisecond);

// A whole build: stand-in windres and g++ in a working folder's mingw.
void BM_BuildOutput(benchmark::State& state) {
    const fs::path work = fs::temp_directory_path() / ("quorvel-bench-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(work / "mingw/bin");
    fs::create_directories(work / "p");
    std::ofstream(work / "output.txt", std::ios::binary) << CompilerOutput();
    for (const char* tool : {"windres", "g++"}) {
        const fs::path file = work / "mingw/bin" / tool;
        std::ofstream(file) << "#!/bin/sh\n"
                            << (std::string(tool) == "g++" ? "exec cat '" + (work / "output.txt").string() + "'\n"
                                                           : "exit 0\n");
        fs::permissions(file, fs::perms::owner_all);
    }
    std::ofstream(work / "p/main.cpp") << "int main() {}\n";
    Tcompoutputf window;
    window.show();
    TBuildRunner runner;
    QObject::connect(&runner, &TBuildRunner::Output, &window, &Tcompoutputf::AddLines);
    QObject::connect(&runner, &TBuildRunner::Said, &window, &Tcompoutputf::Say);
    BuildPlan plan;
    plan.chain.windres = (work / "mingw/bin/windres").string();
    plan.chain.compiler = (work / "mingw/bin/g++").string();
    plan.chain.libraryFolder = (work / "mingw/lib").string();
    plan.folder = work / "p";
    plan.programFile = "Demo.exe";
    plan.mainFile = (work / "p/main.cpp").string();

    qint64 worstStall = 0;
    double seconds = 0, streaming = 0;
    for (auto _ : state) {
        window.Clear();
        QElapsedTimer sinceTick, clock;
        qint64 stall = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, sinceTick.restart());
        });
        bool done = false;
        qint64 firstLine = -1;
        auto finished = QObject::connect(&runner, &TBuildRunner::Finished, [&] { done = true; });
        auto output = QObject::connect(&runner, &TBuildRunner::Output, [&] {
            if (firstLine < 0) firstLine = clock.nsecsElapsed();
        });
        clock.start();
        sinceTick.start();
        tick.start();
        runner.Start(plan);
        while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seconds += clock.nsecsElapsed() / 1e9;
        streaming += (clock.nsecsElapsed() - firstLine) / 1e9;
        tick.stop();
        QObject::disconnect(finished);
        QObject::disconnect(output);
        worstStall = std::max(worstStall, stall);
        if (window.Count() < 2 || window.Line(window.Count() - 1) != kCompilingCompleted) state.SkipWithError("incomplete");
    }
    // From the start of the build (windres, then the compiler's start-up), and
    // from the compiler's first line on.
    state.counters["build_MB_per_s"] = state.iterations() * (kOutputBytes / 1e6) / seconds;
    state.counters["output_MB_per_s"] = state.iterations() * (kOutputBytes / 1e6) / streaming;
    state.counters["max_stall_ms"] = static_cast<double>(worstStall);
    fs::remove_all(work);
}
BENCHMARK(BM_BuildOutput)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "build_output_bench";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    enviroment = nullptr;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
