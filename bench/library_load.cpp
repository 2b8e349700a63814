// library_load WORK SOURCE RUNS N...
//
// Times loading a control library of N definitions into a fresh project and
// the designer's palette (real widgets on Qt's offscreen platform), as the
// start-up and New Project do. For each N it writes WORK/lib<N>: one
// category folder (one palette page of N buttons, the hardest case for its
// layout) holding the N definitions (every one a type of its own, with user
// variables of their own names, drawing elements and templates, as the
// shipped Button is made) and the Button's icon; then prints
// "<N> <median seconds of RUNS loads>". bench/read_bench.sh sets it beside
// xmllint on the same files.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPrompter.h"
#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "Seams.h"
#include "QtPalette.h"

namespace fs = std::filesystem;

namespace {


std::string Definition(int i) {
    const std::string n = std::to_string(i);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<control>\n"
           "  <basics type=\"Kind" + n + "\" style=\"NORMAL\" icon=\"icon.png\" tooltip=\"\">Control " + n +
           " of the benchmark library.</basics>\n"
           "  <uservars>\n"
           "    <Caption" + n + " type=\"STRING\" value=\"Kind " + n + "\"/>\n"
           "    <Style" + n + " type=\"CHECKLIST\" value=\"WS_VISIBLE\" cvalues=\"|WS_VISIBLE,|WS_TABSTOP,|WS_DISABLED\"/>\n"
           "    <Items" + n + " type=\"STRINGLIST\" value=\"one`two\" cvalues=\"\"/>\n"
           "  </uservars>\n"
           "  <drawing>\n"
           "    <controlframe width=\"75\" height=\"25\" bgcolor=\"E1E1E1\" linecolor=\"ADADAD\" border=\"1\" const=\"none\"/>\n"
           "    <custom>\n"
           "      <element x=\"0\" y=\"0\" width=\"0\" height=\"0\" bgcolor=\"E1E1E1\" linecolor=\"000000\" border=\"0\" "
           "transparent=\"true\" autosize=\"false\" valign=\"center\" halign=\"center\" style=\"rect\">$Caption" + n +
           "$</element>\n"
           "      <element x=\"2\" y=\"2\" width=\"10\" height=\"10\" bgcolor=\"FF0000\" linecolor=\"000000\" border=\"1\" "
           "transparent=\"false\" autosize=\"false\" valign=\"top\" halign=\"left\" style=\"rect\"></element>\n"
           "    </custom>\n"
           "  </drawing>\n"
           "  <code>\n"
           "    <create>\n"
           "      <proc header=\"void Create$name$()\" call=\"Create$name$();\"><![CDATA[$name$ = CreateWindowEx(0,\n"
           "L\"BUTTON\", L\"$Caption" + n + "$\", WS_CHILD | $Style" + n + "$, $left$, $top$, $width$, $height$,\n"
           "$realparent$, (HMENU)(INT_PTR)$CID$, (HINSTANCE)GetModuleHandle(NULL), NULL);\n]]></proc>\n"
           "    </create>\n"
           "  </code>\n"
           "</control>\n";
}

fs::path MakeLibrary(const fs::path& work, const fs::path& source, int count) {
    const fs::path library = work / ("lib" + std::to_string(count));
    const fs::path category = library / "Category";
    fs::remove_all(library);
    fs::create_directories(category);
    fs::copy_file(source / "controls" / "Standard" / "Button.png", category / "icon.png");
    for (int i = 0; i < count; ++i) std::ofstream(category / ("Kind" + std::to_string(i) + ".xml")) << Definition(i);
    return library;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: library_load WORK SOURCE RUNS N...\n");
        return 2;
    }
    QApplication app(argc, argv);
    SilentPrompter prompter;
    Tenviroment::Seams().SetPrompter(&prompter);
    const fs::path work = fs::absolute(argv[1]), source = fs::absolute(argv[2]);
    const int runs = std::max(1, std::stoi(argv[3]));
    for (int a = 4; a < argc; ++a) {
        const int count = std::stoi(argv[a]);
        const fs::path library = MakeLibrary(work, source, count);
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            TQtPalette palette;
            palette.resize(984, 54);
            palette.show();
            TwfProject project(nullptr);
            const auto start = std::chrono::steady_clock::now();
            LoadControlLibrary(library.string(), &project, &palette);
            QApplication::processEvents();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (project.Cntrls->Count() != count) {
                std::fprintf(stderr, "library_load: %d definitions of %d loaded\n", project.Cntrls->Count(), count);
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        std::printf("%d %.6f\n", count, n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2);
        std::fflush(stdout);
    }
    Tenviroment::Seams().SetPrompter(nullptr);
    return 0;
}
