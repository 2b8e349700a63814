// Inner loops of export and save: expanding a control's create template and
// escaping attribute values.
#include <benchmark/benchmark.h>

#include <string>

#include "CodeManagerNew.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "ProjectWriter.h"

namespace {

// The shape of a shipped create template: about 20 lines, a dozen
// placeholders and a few user variables.
const char* kCreateTemplate =
    "$name$ = CreateWindowEx(0,\r\n"
    "L\"BUTTON\", // Predefined class; Unicode assumed\r\n"
    "L\"$Caption$\", // Button text\r\n"
    "WS_CHILD | $Style$, // Styles\r\n"
    "$left$, // x position\r\n"
    "$top$, // y position\r\n"
    "$width$, // Button width\r\n"
    "$height$, // Button height\r\n"
    "$realparent$, // Parent window\r\n"
    "(HMENU)(INT_PTR)$CID$, // ID\r\n"
    "(HINSTANCE)GetModuleHandle(NULL),\r\n"
    "NULL); // Pointer not needed.\r\n"
    "if ($name$ != NULL)\r\n"
    "    SendMessage($name$, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);\r\n"
    "else\r\n"
    "    MessageBox($frame$, L\"$name$\", L\"Handle Error!\", MB_ICONERROR);\r\n";

struct Scene {
    TwfProject project{nullptr};
    TWinFrame* frame = nullptr;
    Tcomp* control = nullptr;

    Scene() {
        frame = builder::NewFrame(&project, "Frame1");
        control = builder::NewControl(frame, nullptr, "Button", "Button17", 120, 48, 75, 25);
        builder::AddVariable(control->Vars, "Caption", kVarString, "Save & close");
        builder::AddVariable(control->Vars, "Style", kVarString, "WS_VISIBLE | WS_TABSTOP");
        builder::AddVariable(control->Vars, "Default", kVarString, "false");
    }
};

void BM_ExpandTemplate(benchmark::State& state) {
    Scene s;
    const std::string text = kCreateTemplate;
    for (auto _ : state) benchmark::DoNotOptimize(ExpandTemplate(s.control, text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ExpandTemplate);

// A create template: the placeholders inside its string literals escaped.
void BM_ExpandCreateTemplate(benchmark::State& state) {
    Scene s;
    const std::string text = kCreateTemplate;
    for (auto _ : state) benchmark::DoNotOptimize(ExpandCreateTemplate(s.control, text, false));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ExpandCreateTemplate);

void BM_ExpandTemplateInTabPage(benchmark::State& state) {
    Scene s;
    const std::string text = kCreateTemplate;
    for (auto _ : state) benchmark::DoNotOptimize(ExpandTemplate(s.control, text, true));
}
BENCHMARK(BM_ExpandTemplateInTabPage);

// Typical values: a name (nothing to escape), a caption with one reference,
// and a resource script of a few kilobytes.
void BM_XmlEscape(benchmark::State& state) {
    std::string text;
    switch (state.range(0)) {
        case 0: text = "Button17"; break;
        case 1: text = "Save & \"close\""; break;
        default:
            for (int i = 0; i < 100; ++i) text += "IDI_ICON" + std::to_string(i) + " ICON \"icons\\\\app.ico\" // <x> & y\r\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(XmlEscape(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_XmlEscape)->Arg(0)->Arg(1)->Arg(2);

// A design of N controls, 100 a frame, each frame with a popup menu of its
// own that every seventh control binds, as the synthetic projects of
// run_bench.sh have them.
struct Design {
    TwfProject project{nullptr};

    explicit Design(int64_t controls) {
        builder::NewDefinition(&project, "Button")->CreateProc.Code = kCreateTemplate;
        std::string popup;
        for (int64_t i = 0; i < controls; ++i) {
            if (i % 100 == 0) {
                TWinFrame* frame = builder::NewFrame(&project, "Frame" + std::to_string(i / 100));
                TWinMenuItem* menu = builder::NewItem(project.Popups, nullptr, "PopMenu" + std::to_string(i / 100), "");
                for (int k = 0; k < 4; ++k)
                    builder::NewItem(project.Popups, menu, menu->Name + "Item" + std::to_string(k), "Item");
                popup = frame->PopupName = menu->Name;
            }
            TWinFrame* frame = project.Frames->GetFrame(project.Frames->Count() - 1);
            Tcomp* c = builder::NewControl(frame, nullptr, "Button", "Button" + std::to_string(i), 10, 10, 75, 25);
            builder::AddVariable(c->Vars, "Caption", kVarString, "OK");
            builder::AddVariable(c->Vars, "Buddy", kVarCntrList, "NULL");
            if (i % 7 == 0) c->PopupName = popup;
        }
        project.MainFrame = project.Frames->GetFrame(0);
        project.MainFrame->IsMain = true;
    }
};

// The export's check of rows and references.
void BM_CheckRows(benchmark::State& state) {
    Design d(state.range(0));
    for (auto _ : state) CheckRows(&d.project);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckRows)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A whole generation in memory (the design check, then every line of the
// four files), without writing them: what grows with the frames shows here.
void BM_Generate(benchmark::State& state) {
    Design d(state.range(0));
    for (auto _ : state) {
        TCodeProject generator(&d.project);
        generator.Generate();
        benchmark::DoNotOptimize(Output().Code.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Generate)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

// Generation makes no window and draws nothing: no Qt application.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
