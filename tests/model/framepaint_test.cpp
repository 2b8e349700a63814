// The frame's back buffer, its copy onto the design window, and the
// painting that skips ticks on which nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectBuilder.h"
#include "Seams.h"
#include "TestSupport.h"

namespace {

// Registers the Qt environment for the whole run; gtest owns the pointer and runs its SetUp before
// any test.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// kFace is the fill used while a frame's own colour is switched off.
constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kFace = 0xF0F0F0;

// Collects the one-pixel border of the box spanning l..r-1 and t..b-1, the shape a rubber band
// outline is expected to cover. Ring(0,0,3,3) holds the 8 pixels around (1,1).
Pixels Ring(int l, int t, int r, int b) {
    Pixels s;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (x == l || y == t || x == r - 1 || y == b - 1) s.insert({x, y});
    return s;
}

// The left button as the key-state hook reports it.
bool leftDown = false;

// Each test gets a project on an in-memory window factory and a 60 by 40 Frame1 made current. The
// key-state hook reports key 1 down only while leftDown is set, and the destructor clears the hook
// so no later test sees it.
class Frames : public ::testing::Test {
protected:
    Frames() {
        Tenviroment::Seams().SetKeyStateHook([](int key) { return key == 1 && leftDown; });
        leftDown = false;
        frame = AddFrame("Frame1");
    }
    ~Frames() override { Tenviroment::Seams().SetKeyStateHook(nullptr); }

    // Each added frame becomes Current, moving Current off earlier frames. The buffer is sized
    // directly rather than through the window.
    TWinFrame* AddFrame(const std::string& name, int w = 60, int h = 40) {
        TWinFrame* f = builder::NewFrame(&project, name);
        project.Frames->Current = f;
        f->Bitmap->SetSize(w, h);
        return f;
    }

    // Places a Panel at top level, with no parent, at the given bounds and colour.
    static Tcomp* Place(TWinFrame* f, const std::string& name, int l, int t, int w, int h, TColor color) {
        Tcomp* c = builder::NewControl(f, nullptr, "Panel", name, l, t, w, h);
        c->Color = color;
        return c;
    }

    MemoryWindowFactory windows;
    // env uses windows, so windows must be declared first; members are initialised in declaration
    // order. project, a reference into env, comes after it for the same reason.
    Tenviroment env{TViews{.Windows = &windows}};
    TwfProject& project = *env.Project;
    TWinFrame* frame = nullptr;
};

}  // namespace

// With ColorEnabled false, all 60 × 40 = 2400 pixels take the face colour even though Color is
// red.
TEST_F(Frames, FillUsesTheFaceColourWhileTheColourIsOff) {
    frame->Color = kRed;
    frame->Paint();
    EXPECT_EQ(PixelsOf(*frame->Bitmap, kFace).size(), 60u * 40u);
    frame->ColorEnabled = true;
    frame->Paint();
    EXPECT_EQ(PixelsOf(*frame->Bitmap, kRed).size(), 60u * 40u);
}

// Black grid dots sit at multiples of five from 5 up. In a 12 by 11 buffer, x and y can each be 5
// or 10, giving four dots.
TEST_F(Frames, GridDotsEveryFivePixels) {
    frame->Bitmap->SetSize(12, 11);
    project.ShowGrid = true;
    frame->Paint();
    EXPECT_EQ(PixelsOf(*frame->Bitmap, 0), (Pixels{{5, 5}, {10, 5}, {5, 10}, {10, 10}}));
    project.ShowGrid = false;
    frame->Paint();
    EXPECT_TRUE(PixelsOf(*frame->Bitmap, 0).empty());
    // A dot on the far edge of a frame whose size is a multiple of five falls outside.
    frame->Bitmap->SetSize(10, 10);
    project.ShowGrid = true;
    frame->Paint();
    EXPECT_EQ(PixelsOf(*frame->Bitmap, 0), (Pixels{{5, 5}}));
}

// Panel1 covers 5..24 by 5..14 and Panel2 covers 15..34 by 8..17. (10,7) lies only in Panel1,
// while (20,9) lies in both and shows Panel2, painted later.
TEST_F(Frames, ControlsPaintInListOrder) {
    Place(frame, "Panel1", 5, 5, 20, 10, kGreen);
    Place(frame, "Panel2", 15, 8, 20, 10, kRed);
    frame->Paint();
    EXPECT_EQ(frame->Bitmap->GetPixel(10, 7), kGreen);
    EXPECT_EQ(frame->Bitmap->GetPixel(20, 9), kRed);  // the later control lies on top
    EXPECT_EQ(frame->Bitmap->GetPixel(4, 4), kFace);
}

// The blue ring is drawn only while the project is Adding or Selecting, the left button is down,
// this frame is Current, and Rubber's right and bottom are both non-zero. A band dragged up and
// left yields the same ring as one dragged down and right.
TEST_F(Frames, RubberBandOnlyWhileDraggingOnTheCurrentFrame) {
    TWinFrame* other = AddFrame("Frame2");
    project.Frames->Current = frame;
    project.Rubber = {4, 3, 20, 12};
    struct Case {
        const char* what;
        bool adding, selecting, down, current;
        TRect rubber;
        bool drawn;
    };
    const Case cases[] = {
        {"selecting", false, true, true, true, {4, 3, 20, 12}, true},
        {"adding", true, false, true, true, {4, 3, 20, 12}, true},
        {"button released", false, true, false, true, {4, 3, 20, 12}, false},
        {"idle project", false, false, true, true, {4, 3, 20, 12}, false},
        {"other frame", false, true, true, false, {4, 3, 20, 12}, false},
        {"right at 0", false, true, true, true, {4, 3, 0, 12}, false},
        {"bottom at 0", false, true, true, true, {4, 3, 20, 0}, false},
        {"dragged up and left", false, true, true, true, {20, 12, 4, 3}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        project.Adding = k.adding;
        project.Selecting = k.selecting;
        leftDown = k.down;
        project.Rubber = k.rubber;
        project.Frames->Current = k.current ? frame : other;
        frame->Paint();
        EXPECT_EQ(PixelsOf(*frame->Bitmap, kBlue), k.drawn ? Ring(4, 3, 20, 12) : Pixels{});
        // Painting must leave the brush solid whether or not the band was drawn.
        EXPECT_EQ(frame->Bitmap->BrushStyle, TBrushStyle::Solid);
    }
}

// The band is only an outline, so the 5 by 3 green panel inside keeps all 15 of its pixels.
TEST_F(Frames, RubberBandLeavesTheControlsVisibleInside) {
    Place(frame, "Panel1", 8, 6, 5, 3, kGreen);
    project.Selecting = true;
    leftDown = true;
    project.Rubber = {4, 3, 20, 12};
    frame->Paint();
    EXPECT_EQ(PixelsOf(*frame->Bitmap, kGreen).size(), 15u);
}

// QImage's cacheKey changes whenever the image is written. An unchanged key therefore shows a
// skipped paint, and a new key shows a repaint.
TEST_F(Frames, UnchangedFrameIsNotDrawnAgain) {
    Tcomp* c = Place(frame, "Panel1", 5, 5, 20, 10, kGreen);
    frame->Paint();
    const qint64 first = frame->Bitmap->Image().cacheKey();
    frame->Paint();
    EXPECT_EQ(frame->Bitmap->Image().cacheKey(), first);

    // Each change that shows repaints.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { c->Left = 6; }},
        {"selected", [&] { c->Selected = true; }},
        {"grid", [&] { project.ShowGrid = true; }},
        {"frame colour", [&] {
             frame->ColorEnabled = true;
             frame->Color = kRed;
         }},
        {"renamed", [&] { c->Name = "Panel9"; }},
        {"element", [&] {
             auto* e = new TDrelement();
             e->Text = "$name$";
             c->Elements.Add(e);
         }},
        {"back buffer drawn on", [&] { frame->Bitmap->SetPixel(0, 0, kBlue); }},
        {"rubber band", [&] {
             project.Selecting = true;
             project.Rubber = {1, 1, 30, 30};
             leftDown = true;
         }},
        {"button released", [&] { leftDown = false; }},
        {"resized", [&] { frame->Bitmap->SetSize(70, 40); }},
    };
    // Each change must cause exactly one repaint, and the next unchanged tick must skip again.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const qint64 before = frame->Bitmap->Image().cacheKey();
        change();
        frame->Paint();
        EXPECT_NE(frame->Bitmap->Image().cacheKey(), before);
        const qint64 after = frame->Bitmap->Image().cacheKey();
        frame->Paint();
        EXPECT_EQ(frame->Bitmap->Image().cacheKey(), after);
    }
    EXPECT_EQ(frame->Bitmap->GetPixel(0, 0), kRed);  // the stray pixel was painted over
}

// Identical frames go through the same edits; one skips the ticks on
// which nothing changed, one paints every tick from scratch, and one lets
// go of its pixels now and then, as a hidden frame does, and paints again
// from white with the canvas state it kept. What they show must never
// differ.
TEST_F(Frames, SkippingNeverChangesWhatIsShown) {
    TWinFrame* twins[3] = {frame, AddFrame("Frame2"), AddFrame("Frame3")};
    // The same parts in each twin, so one edit can be applied to all three alike.
    struct Parts {
        Tcomp* panel;
        Tcomp* child;
        Tcomp* tabs;
        Tvariable* var;
    } parts[3];
    for (int i = 0; i < 3; ++i) {
        TWinFrame* f = twins[i];
        f->Name = "Same";  // "$frame$" must expand alike
        Parts& p = parts[i];
        p.panel = Place(f, "Panel1", 2, 3, 30, 20, kGreen);
        p.panel->Style = kStyleContainer;
        p.panel->Border = 2;
        p.panel->LineColor = kRed;
        // A nested label carries a centred element that shows $caption$ only while the caption
        // variable is A; flipping the variable toggles it.
        p.child = new Tcomp(f, &project);
        p.child->Name = "Label1";
        p.child->ParentName = "Panel1";
        p.child->Left = 4;
        p.child->Top = 4;
        p.child->Width = 20;
        p.child->Height = 9;
        p.panel->Children.Add(p.child);
        p.var = new Tvariable();
        p.var->Name = "caption";
        p.var->Value = "A";
        p.child->Vars.Add(p.var);
        auto* e = new TDrelement();
        e->Text = "$caption$";
        e->HAlign = "center";
        e->VAlign = "center";
        e->VisibleIf = "$caption$=A";
        p.child->Elements.Add(e);
        // A TABCONTROL with two TAB pages, whose tab boxes are compared across twins after each
        // tick.
        p.tabs = Place(f, "Tabs1", 5, 12, 50, 26, 0xC0C0C0);
        p.tabs->TypeName = "TABCONTROL";
        p.tabs->Border = 3;
        p.tabs->LineColor = kBlue;
        for (int t = 0; t < 2; ++t) {
            auto* page = new Tcomp(f, &project);
            page->Name = "tab" + std::to_string(t);
            page->TypeName = "TAB";
            page->ParentName = "Tabs1";
            page->Caption = t ? "Second" : "1st";
            page->Top = 20;
            page->Width = 50;
            page->Height = 6;
            page->Color = 0xFFFFFF;
            p.tabs->Children.Add(page);
        }
    }
    // A fixed seed gives every run the same edit sequence, so a failing step reproduces.
    std::mt19937 rng(7);
    const std::vector<std::function<void(Parts&)>> edits = {
        [](Parts& p) { p.panel->Left += 1; },
        [](Parts& p) { p.panel->Selected = !p.panel->Selected; },
        [](Parts& p) { p.child->Selected = !p.child->Selected; },
        [](Parts& p) { p.tabs->Selected = !p.tabs->Selected; },
        [](Parts& p) { p.var->Value = p.var->Value == "A" ? "B" : "A"; },
        [](Parts& p) { p.tabs->Children.Get(0)->Visible = !p.tabs->Children.Get(0)->Visible; },
        [](Parts& p) { p.tabs->Border = p.tabs->Border == 3 ? 0 : 3; },
        [](Parts& p) { p.child->Width = p.child->Width == 20 ? 40 : 20; },
    };
    for (int step = 0; step < 400; ++step) {
        // Most ticks come without an edit, as on the real surface.
        if (rng() % 2) {
            const auto& edit = edits[rng() % edits.size()];
            for (Parts& p : parts) edit(p);
        }
        // About one tick in eight flips the grid for all three twins.
        const bool grid = rng() % 8 == 0 ? !project.ShowGrid : project.ShowGrid;
        project.ShowGrid = grid;
        twins[0]->Paint();
        // Twin 1 is invalidated every tick, so it always paints from scratch.
        twins[1]->InvalidatePaint();
        twins[1]->Paint();
        // On about one tick in three, twin 2 lets go of its pixels before painting.
        if (rng() % 3 == 0) twins[2]->ReleasePixels();
        twins[2]->Paint();
        for (int i = 1; i < 3; ++i) {
            // Besides the pixels, the tab boxes and the panel's eight resize handles must match
            // across twins.
            ASSERT_EQ(twins[0]->Bitmap->Image(), twins[i]->Bitmap->Image()) << "step " << step << " twin " << i;
            for (int t = 0; t < 2; ++t) {
                const TTabBox& a = parts[0].tabs->Children.Get(t)->TabBox;
                const TTabBox& b = parts[i].tabs->Children.Get(t)->TabBox;
                ASSERT_EQ(a.X, b.X);
                ASSERT_EQ(a.W, b.W);
            }
            for (int h = 0; h < 8; ++h) {
                ASSERT_EQ(parts[0].panel->Resizer->Handles[h].Left, parts[i].panel->Resizer->Handles[h].Left);
                ASSERT_EQ(parts[0].panel->Resizer->Handles[h].Bottom, parts[i].panel->Resizer->Handles[h].Bottom);
            }
        }
    }
}

// Present hands the buffer over only when it holds a painting not yet presented. A second Present
// after an unchanged Paint leaves presentCount at 1.
TEST_F(Frames, PresentHandsTheBufferToTheWindow) {
    MemoryDesignWindow* form = WindowOf(frame);
    Place(frame, "Panel1", 5, 5, 20, 10, kGreen);
    frame->Paint();
    frame->Present();
    EXPECT_EQ(form->presented, frame->Bitmap->Image());
    EXPECT_EQ(form->presentCount, 1);
    frame->Paint();
    frame->Present();
    EXPECT_EQ(form->presentCount, 1);  // nothing new to show

    // A later painting does not reach the window before it is presented.
    frame->Comps.Get(0)->Left = 30;
    frame->Paint();
    EXPECT_EQ(form->presented.pixel(6, 6), 0xFF00FF00u);
    EXPECT_EQ(frame->Bitmap->GetPixel(6, 6), kFace);
    frame->Present();
    EXPECT_EQ(form->presented, frame->Bitmap->Image());
}
