// Editing on the design surface: real design windows driven by mouse and
// key events; positions are read from the model.
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ModelFixture.h"
#include "QtDesignWindow.h"
#include "Seams.h"
#include "WidgetTest.h"

namespace {

// Fixture shared by every test here: it builds on ModelTest's model and prompter, opens real Qt
// design windows, and drives them with QTest events given in each window's client coordinates, so
// expected positions can be written as plain model values.
class SurfaceTest : public ModelTest {
protected:
    // Makes the model's frames open as windows from qtWindows, which Window() then casts back to
    // TQtDesignWindow.
    IDesignWindowFactory* WindowFactory() override { return &qtWindows; }

    // ModelTest::SetUp must run first because env is set up there; the first frame opened here is
    // the one the tests expect as Frame0.
    void SetUp() override {
        ModelTest::SetUp();
        // Property sheet output goes to the in-memory grid, whose rows and values the tests read
        // back.
        env->Props = &grid;
        // A fixed seed makes any random choice taken through the seams repeat from run to run.
        Tenviroment::Seams().SeedRandom(7);
        frame = NewFrame();
    }

    // Opens a frame through the environment and returns whichever frame is current afterwards; an
    // empty name leaves the naming to the environment.
    TWinFrame* NewFrame(const std::string& name = "") {
        env->NewFrame(name);
        return Current();
    }
    // A null argument means the fixture's first frame; the cast yields null if that frame's form
    // is not a TQtDesignWindow.
    TQtDesignWindow* Window(TWinFrame* f = nullptr) const {
        return dynamic_cast<TQtDesignWindow*>((f ? f : frame)->Form.get());
    }
    // Maps a client-area point to the window's widget coordinates, e.g. At(f, 20, 30) is
    // ClientOrigin() plus (20, 30).
    QPoint At(TWinFrame* f, int x, int y) const { return Window(f)->ClientOrigin() + QPoint(x, y); }

    void Press(int x, int y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton,
               TWinFrame* f = nullptr) {
        QTest::mousePress(Window(f), b, mods, At(f, x, y));
    }
    // A move with the left button held.
    void Move(int x, int y, TWinFrame* f = nullptr) { QTest::mouseMove(Window(f), At(f, x, y)); }
    void Release(int x, int y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton,
                 TWinFrame* f = nullptr) {
        QTest::mouseRelease(Window(f), b, mods, At(f, x, y));
    }
    void Click(int x, int y, Qt::KeyboardModifiers mods = {}, TWinFrame* f = nullptr) {
        Press(x, y, mods, Qt::LeftButton, f);
        Release(x, y, mods, Qt::LeftButton, f);
    }
    // Two moves, the first to the midpoint (for 20,30 to 60,70 that is 40,50), so the window sees
    // a move on the way as well as at the final position.
    void Drag(int x0, int y0, int x1, int y1, TWinFrame* f = nullptr) {
        Press(x0, y0, {}, Qt::LeftButton, f);
        Move((x0 + x1) / 2, (y0 + y1) / 2, f);
        Move(x1, y1, f);
        Release(x1, y1, {}, Qt::LeftButton, f);
    }
    // Sends the key straight to the given window, whichever window the system has active; the
    // typed keys in the test further down go to the active window instead.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}, TWinFrame* f = nullptr) {
        QTest::keyClick(Window(f), key, mods);
    }
    // The timer's tick: selected controls get their handles painted.
    void Tick() { p->RedrawFrames(); }

    // Adds a control of the given type to the frame or, with a parent, inside that parent, then
    // writes its bounds fields directly rather than through SetBounds.
    Tcomp* Make(const std::string& type, int l, int t, int w, int h, Tcomp* parent = nullptr) {
        Tcomp* c = Place(type, parent ? parent->Name : "");
        c->Left = l;
        c->Top = t;
        c->Width = w;
        c->Height = h;
        return c;
    }
    // Names in the order Selection.Items() yields them, so the expectations also check that order.
    std::vector<std::string> SelectedNames() const {
        std::vector<std::string> names;
        for (const Tcomp* c : p->Selection.Items()) names.push_back(c->Name);
        return names;
    }
    // Formats as left,top,width,height, e.g. "50,50,75,25", so one string comparison checks all
    // four.
    static std::string Bounds(const Tcomp* c) {
        return std::to_string(c->Left) + "," + std::to_string(c->Top) + "," + std::to_string(c->Width) + "," +
               std::to_string(c->Height);
    }

    TQtDesignWindowFactory qtWindows;
    MemoryPropertyGrid grid;
    // The first frame, made in SetUp; helpers use it whenever no frame is passed.
    TWinFrame* frame = nullptr;
};

// ------------------------------------------------------------- creation

TEST_F(SurfaceTest, ACreationDragMakesAControlOfTheToolInTheRectangle) {
    // Each case is a press, one move and a release with the Button tool set. Traced: 20,30 to
    // 60,70 gives left 20, top 30 and 40 x 40; the backwards drag 120,150 to 80,110 is put in
    // order as 80,110 with the same 40 x 40; the drag to -10,-20 starts the control at 1,1 and
    // shortens it to 50-1=49 by 60-1=59.
    struct Case {
        int x0, y0, x1, y1;
        std::string bounds;
    } cases[] = {
        {20, 30, 30, 70, "20,30,75,25"},       // 10 x 40: the definition's size, both values
        {20, 30, 60, 70, "20,30,40,40"},       // 40 x 40 kept
        {120, 150, 80, 110, "80,110,40,40"},   // drawn backwards
        {300, 200, 500, 400, "300,200,96,93"}, // beyond the window: its width and height
        {50, 60, -10, -20, "1,1,49,59"},       // left of and above it: 1
    };
    for (const Case& c : cases) {
        // The palette click sets the tool before each press, because every creation clears it
        // again.
        TCHClass::PaletteButtonClick("Button");
        Press(c.x0, c.y0);
        EXPECT_TRUE(p->Adding);
        EXPECT_EQ(Window()->Cursor(), TDesignCursor::Drag);
        Move(c.x1, c.y1);
        Release(c.x1, c.y1);
        // The newest control is the last one in the frame's list.
        const Tcomp* made = frame->Comps.Get(frame->Comps.Count() - 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Bounds(made), c.bounds) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_EQ(made->ParentName, "Frame0");
        EXPECT_TRUE(p->Tool.empty());
        EXPECT_FALSE(p->Adding);
        EXPECT_EQ(Window()->Cursor(), TDesignCursor::Default);
    }
    // Names are handed out in creation order, and all five controls sit directly on the frame.
    EXPECT_EQ(tree.Outline(), "Frame0(Button0,Button1,Button2,Button3,Button4)");
    EXPECT_EQ(p->Undo->Count(), 0);  // creations are not undoable
}

TEST_F(SurfaceTest, ACreationGoesIntoTheContainerHoldingBothCorners) {
    // Panel a spans 10..160 by 10..130 in the frame, and its button covers 15..90 by 15..40.
    Tcomp* a = Make("Panel", 10, 10, 150, 120);
    Make("Button", 5, 5, 75, 25, a);
    Make("Panel", 200, 10, 150, 120);
    Tcomp* tc = Make("TabControl", 10, 150, 200, 130);
    Tcomp* shown = tc->Children.FindByName(tc->AddTab());
    ASSERT_NE(shown, nullptr);
    tc->SetBounds(tc->Left, tc->Top, tc->Width, tc->Height);  // pages take the control's size
    // This second tab control spans 220..370 by 150..280 and its page is never made visible.
    Tcomp* empty = Make("TabControl", 220, 150, 150, 130);  // no page shown
    empty->Children.FindByName(empty->AddTab());
    shown->Visible = true;
    env->AddTreeNode(frame->Name, tc->Name);  // the pages' nodes
    Tick();

    // Expected left and top are relative to the parent. Panel case: 60-10=50 and 50-10=40. The
    // top-left corner 20,20 lies on the button, so although both corners are inside panel a the
    // control goes onto the frame. Page case: left 30-10=20, while top 30 from 200 puts the page's
    // origin 20 px below the tab control's top at 150.
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        std::string parent;  // empty: nothing made
        int left, top;
    } cases[] = {
        {"inside a panel", 60, 50, 140, 100, a->Name, 50, 40},
        {"top-left on a button in a panel", 20, 20, 120, 100, "Frame0", 20, 20},
        {"across two panels", 100, 50, 250, 60, "Frame0", 100, 50},
        {"inside the shown page", 30, 200, 120, 260, shown->Name, 20, 30},
        {"on a tab control without a shown page", 240, 200, 300, 260, "", 0, 0},
    };
    for (const Case& c : cases) {
        // Each creation takes a new name, so an unchanged count shows that nothing was made.
        const int before = p->Names.Count();
        TCHClass::PaletteButtonClick("Button");
        Drag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(p->Tool.empty()) << c.what;
        if (c.parent.empty()) {
            EXPECT_EQ(p->Names.Count(), before) << c.what;
            continue;
        }
        const std::string name = p->Names.Get(p->Names.Count() - 1);
        // FindDeep is needed because the new control may sit inside a panel or a page.
        const Tcomp* made = frame->Comps.FindDeep(name);
        ASSERT_NE(made, nullptr) << c.what;
        EXPECT_EQ(made->ParentName, c.parent) << c.what;
        EXPECT_EQ(made->Left, c.left) << c.what;
        EXPECT_EQ(made->Top, c.top) << c.what;
        EXPECT_NE(tree.FindNode(name), nullptr) << c.what;
    }
}

TEST_F(SurfaceTest, ARightPressCancelsACreationAndItsCursor) {
    TCHClass::PaletteButtonClick("Button");
    Press(20, 20);
    Move(80, 80);
    // A right press in the middle of the drag ends the creation at once; the later left release
    // then makes nothing.
    Press(80, 80, {}, Qt::RightButton);
    EXPECT_EQ(Window()->Cursor(), TDesignCursor::Default);
    Release(80, 80, {}, Qt::RightButton);
    Release(80, 80);
    EXPECT_EQ(frame->Comps.Count(), 0);
    EXPECT_TRUE(p->Tool.empty());
    EXPECT_FALSE(p->Adding);
}

// ------------------------------------------------------------ selection

TEST_F(SurfaceTest, ShiftClickAddsASiblingAndReplacesTheSelectionWithANonSibling) {
    Tcomp* b1 = Make("Button", 10, 10, 75, 25);
    Tcomp* b2 = Make("Button", 100, 10, 75, 25);
    Tcomp* box = Make("Panel", 10, 100, 200, 100);
    Tcomp* inner = Make("Button", 10, 10, 75, 25, box);

    // 20,20 lies on b1, which spans 10..85 by 10..35.
    Click(20, 20);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{b1->Name}));
    EXPECT_EQ(grid.ValueOf("Name"), b1->Name);  // the release shows the single selection
    Click(110, 20, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{b1->Name, b2->Name}));
    // With two controls selected the sheet shows no rows.
    EXPECT_TRUE(grid.rows.empty());
    // 25,115 lies on inner, at 20..95 by 110..135 in the frame; inner's parent is box, not the
    // frame, so the shift-click starts a new selection instead of adding to it.
    Click(25, 115, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{inner->Name}));
    EXPECT_FALSE(b1->Selected);
    EXPECT_FALSE(b2->Selected);
    EXPECT_TRUE(inner->Selected);
}

TEST_F(SurfaceTest, TheRubberBandSelectsOnlyWhollyCoveredTopLevelControls) {
    Tcomp* b1 = Make("Button", 20, 20, 75, 25);
    Make("Button", 150, 20, 75, 25);  // half covered
    Tcomp* box = Make("Panel", 20, 100, 150, 80);
    Make("Button", 5, 5, 75, 25, box);

    // The band 10..190 by 10..60 covers b1 wholly but only 150..190 of the second button.
    Drag(10, 10, 190, 60);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{b1->Name}));
    // This band covers box (20..170 by 100..180) and its child, yet only box is selected; the
    // buttons at top 20 lie above the band.
    Drag(5, 90, 390, 285);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{box->Name}));  // not the button inside it
    // After the release the band's rectangle is reset.
    EXPECT_EQ(p->Rubber.Right, 0);
}

TEST_F(SurfaceTest, APageHeaderPressShowsThePageTheReleaseSelectsItAndItCannotBeDragged) {
    Tcomp* tc = Make("TabControl", 20, 20, 250, 150);
    Tcomp* first = tc->Children.FindByName(tc->AddTab());
    Tcomp* second = tc->Children.FindByName(tc->AddTab());
    ASSERT_TRUE(first && second);
    first->Caption = "One";
    second->Caption = "Two";
    tc->SetBounds(20, 20, 250, 150);
    first->Visible = true;
    Tick();  // the header boxes

    // TabBox is relative to the tab control and is filled in by the paint on Tick, so the press
    // lands 3 px inside the second header, 10 px below the control's top.
    const int hx = tc->Left + second->TabBox.X + 3, hy = tc->Top + 10;
    Press(hx, hy);
    EXPECT_TRUE(second->Visible);
    EXPECT_FALSE(first->Visible);
    Release(hx, hy);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{second->Name}));

    Tick();
    const std::string before = Bounds(tc) + " " + Bounds(second);
    // A drag from inside the page area must leave both the tab control and the selected page where
    // they were.
    Drag(120, 120, 160, 150);
    EXPECT_EQ(Bounds(tc) + " " + Bounds(second), before);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{second->Name}));
}

// ---------------------------------------------------- moving and resizing

TEST_F(SurfaceTest, UndoTakesBackAMouseMoveAndAResize) {
    Tcomp* b = Make("Button", 50, 50, 75, 25);
    // The click selects and the Tick paints the handles that the later handle drag presses on.
    Click(60, 60);
    Tick();
    // A move by 30,20 takes 50,50 to 80,70.
    Drag(60, 60, 90, 80);
    EXPECT_EQ(Bounds(b), "80,70,75,25");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bounds(b), "50,50,75,25");

    Tick();
    // The press is 2 px inside the bottom-right corner, which ends at 125,75; dragging by 20,10
    // makes it 95 x 35.
    Drag(50 + 73, 50 + 23, 50 + 93, 50 + 33);  // the bottom-right handle
    EXPECT_EQ(Bounds(b), "50,50,95,35");
    EXPECT_EQ(grid.ValueOf("Width"), "95");  // the handle drag's release refreshes the sheet
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bounds(b), "50,50,75,25");
    // Each undo took back one entry, leaving none.
    EXPECT_EQ(p->Undo->Count(), 0);
}

TEST_F(SurfaceTest, AHandleDragsFromItsOuterHalfAndWithTheToolSet) {
    Tcomp* b = Make("Button", 50, 50, 75, 25);
    Click(60, 60);
    Tick();
    struct Case {
        const char* what;
        bool tool;
        int dx;  // from the right edge, on its handle, which reaches 5 px beyond the control
    } cases[] = {{"outer half", false, 3}, {"inner half, tool set", true, -3}, {"outer half, tool set", true, 3}};
    // Carried across cases, because each drag adds 10 to the width.
    int width = 75;
    for (const Case& c : cases) {
        if (c.tool) TCHClass::PaletteButtonClick("Button");
        // First case: 50+75+3 = 128, outside the right edge at 125 yet on its handle; second case:
        // 50+85-3 = 132, inside the control, where a set tool still does not start a creation.
        const int x = 50 + width + c.dx;
        Press(x, 62);
        Move(x + 5, 62);
        Move(x + 10, 62);
        Release(x + 10, 62);
        width += 10;
        EXPECT_EQ(Bounds(b), "50,50," + std::to_string(width) + ",25") << c.what;
        EXPECT_EQ(SelectedNames(), (std::vector<std::string>{b->Name})) << c.what;
        // After a handle drag the tool waits for the next press.
        EXPECT_EQ(p->Adding, c.tool) << c.what;
        // Clears whatever the case left behind; the click and Tick then reselect b and repaint its
        // handles for the next case.
        p->CancelAll();
        Click(60, 60);
        Tick();
    }
    // No case made a new control, tool set or not.
    EXPECT_EQ(frame->Comps.Count(), 1);
}

TEST_F(SurfaceTest, ArrowKeysMoveTheSelectionButNotALockedControl) {
    Tcomp* free = Make("Button", 20, 20, 75, 25);
    Tcomp* locked = Make("Button", 20, 60, 75, 25);
    locked->Flags = kFlagLocked;
    // The band 5..150 by 5..120 covers both buttons.
    Drag(5, 5, 150, 120);
    ASSERT_EQ(p->Selection.Count(), 2);
    // Each key moves by 1 px whatever the modifier, and Home moves nothing. From 20,20: Right
    // gives 21,20, Shift+Down 21,21, Ctrl+Left 20,21, Up 20,20.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::string bounds;
    } cases[] = {{Qt::Key_Right, {}, "21,20,75,25"},
                 {Qt::Key_Down, Qt::ShiftModifier, "21,21,75,25"},
                 {Qt::Key_Left, Qt::ControlModifier, "20,21,75,25"},
                 {Qt::Key_Up, {}, "20,20,75,25"},
                 {Qt::Key_Home, {}, "20,20,75,25"}};
    for (const Case& c : cases) {
        Key(c.key, c.mods);
        EXPECT_EQ(Bounds(free), c.bounds) << c.key;
        EXPECT_EQ(Bounds(locked), "20,60,75,25") << c.key;
    }
    // Moves made with keys leave no undo entries.
    EXPECT_EQ(p->Undo->Count(), 0);
}

TEST_F(SurfaceTest, ArrowKeysStopAtTheCoordinateLimitThatSavingTakes) {
    // The button starts at the limit on both axes, to the right and above.
    Tcomp* far = Make("Button", kMaxCoordinate, -kMaxCoordinate, 75, 25);
    // Selected through the model directly, without a click on the window.
    p->Selection.Add(far);
    far->Selected = true;
    // Right and Up would cross the limit and are refused; Left then moves back inside by one.
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    EXPECT_EQ(far->Left, kMaxCoordinate);
    EXPECT_EQ(far->Top, -kMaxCoordinate);
    Key(Qt::Key_Left);
    EXPECT_EQ(far->Left, kMaxCoordinate - 1);
}

TEST_F(SurfaceTest, APressOnAnotherWindowNeverDragsTheFirstWindowsSelection) {
    Tcomp* first = Make("Button", 20, 20, 75, 25);
    Click(30, 30);
    ASSERT_TRUE(first->Selected);
    TWinFrame* other = NewFrame();
    Tcomp* second = Place("Button");
    second->SetBounds(20, 20, 75, 25);
    // The shift modifier does not add second to first's selection, since first is on another
    // frame; the selection is replaced.
    Click(30, 30, Qt::ShiftModifier, other);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{second->Name}));
    EXPECT_FALSE(first->Selected);
    Tick();
    // The drag on the other window moves second by 30,20 to 50,40 and leaves first alone.
    Drag(30, 30, 60, 50, other);
    EXPECT_EQ(Bounds(first), "20,20,75,25");
    EXPECT_EQ(Bounds(second), "50,40,75,25");
}

// ------------------------------------------------------ copy and paste

TEST_F(SurfaceTest, PastingIntoAContainerPlacesTheCopyWithinItsFirstTwentyPixels) {
    // Copied from outside 0..19, so a paste that kept the place would show.
    Tcomp* a = Make("Panel", 40, 30, 150, 120);
    // This child spans 70..145 by 70..95 in the frame, so the click at 100,100 lands on a itself.
    Make("Button", 30, 40, 75, 25, a);
    Tcomp* b = Make("Panel", 200, 10, 180, 150);
    Click(100, 100);
    Key(Qt::Key_C, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i) {
        // b is reselected before each paste, because a paste selects the copy.
        Click(370, 150);  // empty space of b
        ASSERT_EQ(SelectedNames(), (std::vector<std::string>{b->Name}));
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(b->Children.Count(), i + 1);
        const Tcomp* copy = b->Children.Get(i);
        EXPECT_GE(copy->Left, 0);
        EXPECT_LT(copy->Left, 20);
        EXPECT_GE(copy->Top, 0);
        EXPECT_LT(copy->Top, 20);
        ASSERT_EQ(copy->Children.Count(), 1);
        // The child keeps its own position relative to the copy.
        EXPECT_EQ(copy->Children.Get(0)->Left, 30);
        EXPECT_EQ(SelectedNames(), (std::vector<std::string>{copy->Name}));
    }
    // Onto the frame the copy keeps its place.
    Click(5, 280);
    Key(Qt::Key_V, Qt::ControlModifier);
    const Tcomp* onFrame = frame->Comps.Get(frame->Comps.Count() - 1);
    EXPECT_EQ(onFrame->ParentName, "Frame0");
    EXPECT_EQ(Bounds(onFrame), "40,30,150,120");
    // Copies take the next free names in order: Panel2..Panel7 with Button1..Button6 inside b,
    // then Panel8 with Button7 on the frame.
    EXPECT_EQ(tree.Outline(),
              "Frame0(Panel0(Button0),Panel1(Panel2(Button1),Panel3(Button2),Panel4(Button3),Panel5(Button4),"
              "Panel6(Button5),Panel7(Button6)),Panel8(Button7))");
    // Pastes leave no undo entries.
    EXPECT_EQ(p->Undo->Count(), 0);
}

TEST_F(SurfaceTest, AContainerIsNeverPastedIntoItselfOrItsDescendants) {
    Tcomp* outer = Make("Panel", 10, 10, 300, 200);
    Tcomp* inner = Make("Panel", 20, 20, 200, 150, outer);
    // 15,15 lies on outer, outside inner, which spans 30..230 by 30..180 in the frame.
    Click(15, 15);
    Key(Qt::Key_C, Qt::ControlModifier);
    const int names = p->Names.Count();
    // The first paste targets outer itself, the second inner inside it.
    for (auto [x, y] : {std::pair{15, 15}, std::pair{200, 150}}) {
        Click(x, y);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // No name was taken, so neither paste made a copy at all.
    EXPECT_EQ(p->Names.Count(), names);
    EXPECT_EQ(inner->Children.Count(), 0);
    EXPECT_EQ(outer->Children.Count(), 1);
}

TEST_F(SurfaceTest, CopyAndPasteThatDoNothing) {
    Tcomp* tc = Make("TabControl", 10, 10, 200, 150);
    tc->AddTab();
    Make("Button", 250, 10, 75, 25);
    Click(260, 20);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(p->Clipboard.Count(), 1);

    Click(100, 100);  // the tab control
    // A tab control is no paste target: nothing is added and its selection stays.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame->Comps.Count(), 2);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{tc->Name}));

    Click(300, 250);  // nothing
    // Copying with nothing selected empties the clipboard; pasting that empty clipboard then adds
    // nothing and shows no message.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(p->Clipboard.Count(), 0);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frame->Comps.Count(), 2);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SurfaceTest, ATabPageAloneIsNotCopied) {
    Tcomp* tc = Make("TabControl", 10, 10, 250, 150);
    Tcomp* page = tc->Children.FindByName(tc->AddTab());
    ASSERT_NE(page, nullptr);
    page->Caption = "Page";
    tc->SetBounds(10, 10, 250, 150);
    Tick();
    // A click 3 px inside the page's header, 5 px below the control's top, selects the page.
    Click(10 + page->TabBox.X + 3, 15);
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{page->Name}));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(p->Clipboard.Count(), 0);
    EXPECT_EQ(prompter.messages,
              (std::vector<std::string>{"You cannot copy a singular tab of a tab control. Please try to multiselect "
                                        "its contents and then copy them inside a tab"}));
}

TEST_F(SurfaceTest, APasteNeverNestsControlsBeyondTheLimit) {
    // A chain of panels whose deepest one stands at the last level but one.
    Tcomp* deepest = Place("Panel");
    // Each Place inside the previous panel adds one level; the assertion fixes where the chain
    // ends.
    for (int level = 2; level < kMaxNesting; ++level) deepest = Place("Panel", deepest->Name);
    ASSERT_EQ(deepest->NestingLevel(), kMaxNesting - 1);
    // Pasted into deepest, single would stand at kMaxNesting, while pair's button would go one
    // level further.
    Tcomp* single = Place("Panel");
    Tcomp* pair = Place("Panel");
    Place("Button", pair->Name);

    struct Case {
        Tcomp* copied;
        bool pasted;
    } cases[] = {{pair, false}, {single, true}};
    for (const Case& c : cases) {
        prompter.messages.clear();
        // Clipboard and selection are set through the model so that deepest is the paste target
        // without clicking on the window.
        p->Clipboard.Clear();
        p->Clipboard.Add(c.copied);
        p->ClearSelection();
        p->Selection.Add(deepest);
        deepest->Selected = true;
        const int before = deepest->Children.Count();
        p->Paste();
        EXPECT_EQ(deepest->Children.Count(), before + (c.pasted ? 1 : 0)) << c.copied->Name;
        EXPECT_EQ(prompter.messages, c.pasted ? std::vector<std::string>{} : std::vector<std::string>{kNestingMessage})
            << c.copied->Name;
    }
}

// -------------------------------------------------------------- delete

TEST_F(SurfaceTest, DeletingSeveralControlsAsksFirst) {
    // Buttons at left 20, 110 and 200, all inside the band 5..390 by 5..100.
    for (int i = 0; i < 3; ++i) Make("Button", 20 + 90 * i, 20, 75, 25);
    Drag(5, 5, 390, 100);
    ASSERT_EQ(p->Selection.Count(), 3);

    // The first answer declines: the three controls and the selection stay.
    prompter.confirmAnswers = {false};
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompter.confirmations,
              (std::vector<std::string>{"Attention|Are you sure that you want to delete this 3 items?"}));
    EXPECT_EQ(frame->Comps.Count(), 3);
    EXPECT_EQ(p->Selection.Count(), 3);

    prompter.confirmAnswers = {true};
    Key(Qt::Key_Delete);
    EXPECT_EQ(frame->Comps.Count(), 0);
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_EQ(tree.Outline(), "Frame0");
    // One undo entry per deleted control.
    EXPECT_EQ(p->Undo->Count(), 3);
    // A deleted control's name is no longer registered.
    EXPECT_FALSE(Registered("Button1"));
}

TEST_F(SurfaceTest, DeletingOneControlAsksNothingAndEmptiesTheSheet) {
    Make("Button", 20, 20, 75, 25);
    Click(30, 30);
    ASSERT_FALSE(grid.rows.empty());
    // A single selection is deleted without a question.
    Key(Qt::Key_Delete);
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(frame->Comps.Count(), 0);
    EXPECT_TRUE(grid.rows.empty());
    // Undo brings the control back under its old name.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(frame->Comps.Count(), 1);
    EXPECT_EQ(frame->Comps.Get(0)->Name, "Button0");
}

// A window made active by the window system (its title bar clicked) makes
// its frame current; the keys then typed there act on what is selected on
// it, never on the selection left on the window worked on before.
TEST_F(SurfaceTest, KeysTypedOnAnotherActiveWindowLeaveTheFirstWindowsSelection) {
    Tcomp* button = Make("Button", 20, 20, 75, 25);
    Tcomp* panel = Make("Panel", 120, 20, 150, 100);
    Tcomp* copied = Make("Button", 20, 200, 75, 25);
    p->Clipboard.Add(copied);
    TWinFrame* other = NewFrame();
    Tcomp* stays = Place("Button");
    stays->SetBounds(20, 20, 75, 25);

    // The window that becomes active, and keys typed on the keyboard: the
    // window system gives them to the active window.
    auto activate = [&](TWinFrame* f) {
        // Waits until the window system reports the window active and the model has made its frame
        // current.
        Window(f)->activateWindow();
        return WaitFor([&] { return QApplication::activeWindow() == Window(f) && Current() == f; });
    };
    auto typed = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // Sent to the active window's QWindow, as typed keys arrive, not to a chosen widget.
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), key, mods);
    };
    auto selectOnFirst = [&](std::vector<Tcomp*> controls) {
        ASSERT_TRUE(activate(frame));
        // The click on empty space clears the selection before the shift-clicks, 5 px inside each
        // control, build it up.
        Click(5, 280);
        for (Tcomp* c : controls) Click(c->Left + 5, c->Top + 5, Qt::ShiftModifier);
        // The selection stays behind on the first window when the other becomes active.
        ASSERT_TRUE(activate(other));
    };

    // Delete with two selected, the arrows, copy: nothing of the first
    // window changes, and nothing is asked.
    selectOnFirst({button, panel});
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{button->Name, panel->Name}));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Delete, {}}, {Qt::Key_Right, {}}, {Qt::Key_Down, Qt::ShiftModifier},
                {Qt::Key_C, Qt::ControlModifier}};
    for (const auto& k : keys) {
        typed(k.key, k.mods);
        EXPECT_EQ(frame->Comps.Count(), 3) << k.key;
        EXPECT_EQ(Bounds(button), "20,20,75,25") << k.key;
        EXPECT_EQ(Bounds(panel), "120,20,150,100") << k.key;
        EXPECT_EQ(Bounds(stays), "20,20,75,25") << k.key;
        EXPECT_EQ(SelectedNames(), (std::vector<std::string>{button->Name, panel->Name})) << k.key;
    }
    // No delete question was asked even though two controls were selected there.
    EXPECT_TRUE(prompter.confirmations.empty());
    // Copy copied what this window has selected: nothing.
    EXPECT_EQ(p->Clipboard.Count(), 0);

    // One selected there, Delete here: it stays.
    selectOnFirst({button});
    typed(Qt::Key_Delete);
    EXPECT_EQ(frame->Comps.FindByName(button->Name), button);

    // A container selected there is no paste target here: the copy goes
    // onto this window's frame.
    p->Clipboard.Add(copied);
    selectOnFirst({panel});
    typed(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel->Children.Count(), 0);
    // The copy lands on other at copied's own place, 20,200, because this window had nothing
    // selected.
    ASSERT_EQ(other->Comps.Count(), 2);
    EXPECT_EQ(other->Comps.Get(1)->ParentName, other->Name);
    EXPECT_EQ(Bounds(other->Comps.Get(1)), "20,200,75,25");

    // Back on the first window the keys act on its selection again.
    selectOnFirst({button, panel});
    // selectOnFirst ends on the other window, so the first is made active again.
    ASSERT_TRUE(activate(frame));
    prompter.confirmAnswers = {true};
    typed(Qt::Key_Delete);
    EXPECT_EQ(prompter.confirmations,
              (std::vector<std::string>{"Attention|Are you sure that you want to delete this 2 items?"}));
    // Only copied is left on the first frame.
    EXPECT_EQ(frame->Comps.Count(), 1);
    EXPECT_EQ(other->Comps.Count(), 2);
    EXPECT_EQ(p->Selection.Count(), 0);
}

// ------------------------------------------------------ errors, repaint

// A box that fails as it opens.
class FailingPrompter : public RecordingPrompter {
public:
    // Throws instead of answering.
    bool Confirm(const std::string&, const std::string&) override { throw std::runtime_error("No box today"); }
};

TEST_F(SurfaceTest, AnErrorInAHandlerIsShownAndGoesNoFurther) {
    FailingPrompter failing;
    Make("Button", 20, 20, 75, 25);
    Make("Button", 120, 20, 75, 25);
    // Both buttons are selected, so Delete asks for a confirmation, which throws; the test expects
    // the exception's text among the messages and both controls kept.
    Drag(5, 5, 300, 100);
    Key(Qt::Key_Delete);
    EXPECT_EQ(failing.messages, (std::vector<std::string>{"No box today"}));
    EXPECT_EQ(frame->Comps.Count(), 2);
}

TEST_F(SurfaceTest, AnIdleTickRepaintsNothingAndAnEventMakesItPaint) {
    Tcomp* b = Make("Button", 20, 20, 75, 25);
    // Ticks counted, and the ticks in a row after which the change count
    // stood still: the timer has been found to be the tick by then.
    int ticks = 0, still = 0;
    uint64_t count = 0;
    QTimer timer;
    // A 1 ms timer calls RedrawFrames as the tick does, counting ticks and watching the change
    // count.
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        p->RedrawFrames();
        ++ticks;
        const uint64_t now = ModelChangeCount();
        // Consecutive ticks with an unchanged ModelChangeCount; any change resets it to 0.
        still = now == count ? still + 1 : 0;
        count = now;
    });
    timer.start();
    // Generous bounds: a loaded machine may tick seldom.
    ASSERT_TRUE(WaitFor([&] { return still >= 3; }, 60000));
    const uint64_t idle = ModelChangeCount();
    // A repaint would present an image with a new cacheKey.
    const qint64 shown = Window()->Presented().cacheKey();
    const int from = ticks;
    // Twenty further ticks with no event must change neither the count nor the image.
    ASSERT_TRUE(WaitFor([&] { return ticks >= from + 20; }, 60000));
    EXPECT_EQ(ModelChangeCount(), idle);
    EXPECT_EQ(Window()->Presented().cacheKey(), shown);

    Click(30, 30);  // selects: the outline must show
    ASSERT_TRUE(b->Selected);
    EXPECT_TRUE(WaitFor([&] { return Window()->Presented().cacheKey() != shown; }, 60000));
    const QImage& img = Window()->Presented();
    // 20 + 75 / 2 = 57 is the middle of the button's top edge at y 20.
    EXPECT_EQ(img.pixel(20 + 75 / 2, 20), 0xFFFF0000u);  // the red handle on the top edge

    // A change made outside any event shows once it is noted.
    const qint64 selectedShown = Window()->Presented().cacheKey();
    // Setting Left directly goes through no event; NoteModelChange marks the change so a later
    // tick repaints.
    b->Left = 60;
    NoteModelChange();
    EXPECT_TRUE(WaitFor([&] { return Window()->Presented().cacheKey() != selectedShown; }, 60000));
}

}  // namespace
