// Repainting a frame on a timer tick: a full painting of a frame with 100
// controls, a tick after one control moved, and an idle tick.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectBuilder.h"

namespace {

// The frame has a design window, so that presenting hands it the buffer.
struct Scene {
    // Declared before env, which takes its address: members are built in declaration order, so
    // moving it below env would give env a pointer to an unbuilt factory.
    MemoryWindowFactory windows;
    Tenviroment env{TViews{.Windows = &windows}};
    // Binds to the project env has already made, which relies on env being declared above it.
    TwfProject& project = *env.Project;
    TWinFrame* frame = nullptr;
    Tcomp* mover = nullptr;

    Scene() {
        frame = builder::NewFrame(&project, "Frame1");
        project.Frames->Current = frame;
        project.ShowGrid = true;
        frame->Width = 640;
        frame->Height = 480;
        frame->Bitmap->SetSize(640, 480);
        // 90 buttons, 5 panels holding one label each, and no more than 100 in all.
        for (int i = 0; i < 90; ++i) {
            // Eight columns 78 apart and rows 30 apart: i = 9 gives left 10 + 1 * 78 = 88 and top
            // 10 + 1 * 30 = 40, and the last row (i = 88, 89) sits at top 340, ending at 365,
            // above the panels at 380.
            Tcomp* c = Add("Button" + std::to_string(i), "Button", 10 + (i % 8) * 78, 10 + (i / 8) * 30, 75, 25);
            Button(c);
            // Selects buttons 0, 30 and 60.
            if (i % 30 == 0) c->Selected = true;
        }
        for (int i = 0; i < 5; ++i) {
            Tcomp* p = Add("Panel" + std::to_string(i), "Panel", 10 + i * 120, 380, 110, 80);
            p->Style = kStyleContainer;
            p->Border = 1;
            // The panel is passed as into, so the label is created inside it.
            Tcomp* l = Add("Label" + std::to_string(i), "Label", 5, 5, 90, 20, p);
            Label(l);
        }
        mover = frame->Comps.Get(1);
    }

    // With into left null, the control goes straight onto the frame, and every control gets the
    // same fill and line colors.
    Tcomp* Add(const std::string& name, const std::string& type, int l, int t, int w, int h, Tcomp* into = nullptr) {
        Tcomp* c = builder::NewControl(frame, into, type, name, l, t, w, h);
        c->Color = 0xF0F0F0;
        c->LineColor = 0x808080;
        return c;
    }

    static void Var(Tcomp* c, const std::string& name, const std::string& value) {
        builder::AddVariable(c->Vars, name, kVarString, value);
    }

    static void Button(Tcomp* c) {
        c->Border = 1;
        Var(c, "caption", c->Name);
        Var(c, "default", "false");
        auto* face = new TDrelement();
        face->Style = kElementRectangle;
        face->X = 2;
        face->Y = 2;
        face->W = -2;
        face->H = -2;
        face->AutoSize = true;
        face->Border = 1;
        face->LineColor = 0xFFFFFF;
        face->BgColor = 0xF0F0F0;
        face->Transparent = true;
        c->Elements.Add(face);
        auto* text = new TDrelement();
        // Refers to the caption variable added above, which holds the control's name.
        text->Text = "$caption$";
        text->HAlign = "center";
        text->VAlign = "center";
        text->BgColor = 0xF0F0F0;
        text->Transparent = true;
        c->Elements.Add(text);
        auto* mark = new TDrelement();
        mark->Style = kElementLine;
        mark->X = 0;
        mark->Y = 0;
        mark->W = -1;
        mark->H = 0;
        mark->AutoSize = true;
        mark->Border = 1;
        // Names the default variable, which Button always sets to "false".
        mark->VisibleIf = "$default$=true";
        c->Elements.Add(mark);
    }

    static void Label(Tcomp* c) {
        Var(c, "caption", "Label text");
        auto* text = new TDrelement();
        text->Text = "$caption$";
        text->HAlign = "left";
        text->VAlign = "center";
        // Copies the color Add already set, so Label must be called after Add.
        text->BgColor = c->Color;
        c->Elements.Add(text);
    }
};

void BM_PaintPresent100Controls(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Unlike the idle tick, every iteration invalidates first, so each Paint is the full
        // painting.
        s.frame->InvalidatePaint();
        s.frame->Paint();
        s.frame->Present();
    }
}
BENCHMARK(BM_PaintPresent100Controls)->Unit(benchmark::kMicrosecond);

void BM_TickAfterOneControlMoved(benchmark::State& state) {
    Scene s;
    int step = 0;
    for (auto _ : state) {
        // ++step & 1 gives 1, 0, 1, ..., so Left alternates 89, 88, 89 and every tick follows a
        // real move.
        s.mover->Left = 88 + (++step & 1);
        s.frame->Paint();
        s.frame->Present();
    }
}
BENCHMARK(BM_TickAfterOneControlMoved)->Unit(benchmark::kMicrosecond);

void BM_IdleTick100Controls(benchmark::State& state) {
    Scene s;
    // One painting before the loop, so the timed ticks start from a frame that is already painted.
    s.frame->Paint();
    s.frame->Present();
    for (auto _ : state) {
        s.frame->Paint();
        s.frame->Present();
    }
}
BENCHMARK(BM_IdleTick100Controls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Keeps any platform the caller chose and otherwise uses offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "paint_bench";
    // Qt gets only the program name, which leaves the benchmark flags in argv for Initialize. Qt
    // needs qtArgc and qtArgv to outlive app, and as locals of main they do.
    char* qtArgv[] = {name, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    // Any flag the benchmark library did not consume ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
