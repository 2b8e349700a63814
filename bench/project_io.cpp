// project_io PROJECT.wfpr WORKING_FOLDER [RUNS]
//
// Times opening and saving a project alone: each run loads the control
// library into a fresh project (not timed), reads the project file into it
// (timed "read") and writes it back to a file beside the original (timed
// "write", the designer's Save Project). Prints one line per run,
// "read_s <seconds> write_s <seconds>", and checks that the saved file is the
// file that was read.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BenchPrompter.h"
#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "Seams.h"
#include "ProjectReader.h"
#include "ProjectWriter.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: project_io PROJECT.wfpr WORKING_FOLDER [RUNS]\n");
        return 2;
    }
    SilentPrompter prompter;
    Tenviroment::Seams().SetPrompter(&prompter);
    const int runs = argc > 3 ? std::stoi(argv[3]) : 1;
    try {
        const fs::path file = fs::absolute(argv[1]);
        const fs::path copy = file.parent_path() / (file.stem().string() + "_saved.wfpr");
        fs::current_path(argv[2]);
        const std::string original = Bytes(file);
        for (int run = 0; run < runs; ++run) {
            auto project = std::make_unique<TwfProject>(nullptr);
            LoadControlLibrary("controls", project.get(), nullptr);
            if (QuitRequested()) throw std::runtime_error("the control library was rejected");

            const auto t0 = std::chrono::steady_clock::now();
            ReadProjectFile(project.get(), file.string());
            const auto t1 = std::chrono::steady_clock::now();
            WriteProjectFile(project.get(), copy.string());
            const auto t2 = std::chrono::steady_clock::now();

            if (run == 0 && Bytes(copy) != original)
                std::fprintf(stderr, "project_io: the saved file differs from %s\n", file.string().c_str());
            std::printf("read_s %.6f write_s %.6f\n", Seconds(t0, t1), Seconds(t1, t2));
            std::fflush(stdout);
        }
        fs::remove(copy);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "project_io: %s\n", e.what());
        Tenviroment::Seams().SetPrompter(nullptr);
        return 1;
    }
    Tenviroment::Seams().SetPrompter(nullptr);
    return 0;
}
