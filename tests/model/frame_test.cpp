/*
 * Checks the design-time frame model: a new TWinFrame's defaults and its design window, adding and
 * deleting controls, hit testing and docking, the mirrored menu bar, the bounds exchanged between
 * frame and window, and copying one frame into another. Tests run under FrameModelTest. They judge
 * each call by what it leaves in several places: the project p and its name list (through
 * Registered), the frame's Comps, the recorded prompter messages, and tree.Outline. That outline
 * is a text rendering of the hierarchy such as Frame0(Box(Button0,Button1)). Refused calls are
 * checked to leave every one of these untouched. The last group builds a second frame and copies
 * the first into it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <memory>

#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

// AddGlobalTestEnvironment takes ownership of the environment and runs its SetUp before the first
// test. Keeping the result in a namespace constant makes the registration happen during static
// initialisation.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

using FrameTest = FrameModelTest;

// A fresh frame uses its name as caption and is 396 by 293. Top and Left put its centre at the
// primary screen's centre, 198 and 146 being half the width and height rounded down. On a 1920 by
// 1080 screen that gives Left = 960 - 198 = 762 and Top = 540 - 146 = 394.
TEST_F(FrameTest, NewFrameHasItsDefaultsAndIsCentredOnTheScreen) {
    TWinFrame f("Main", p);
    EXPECT_EQ(f.Name, "Main");
    EXPECT_EQ(f.Caption, "Main");
    EXPECT_EQ(f.Width, 396);
    EXPECT_EQ(f.Height, 293);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f.Top, screen.height() / 2 - 146);
    EXPECT_EQ(f.Left, screen.width() / 2 - 198);
    EXPECT_EQ(f.Color, 0xF0F0F0);
    EXPECT_FALSE(f.ColorEnabled);
    EXPECT_FALSE(f.IsMain);
    EXPECT_EQ(f.Comps.Count(), 0);
    EXPECT_TRUE(f.PopupName.empty());
    EXPECT_EQ(f.MainMenu, nullptr);
    EXPECT_EQ(f.Project, p);
    EXPECT_EQ(f.ExStyle, "0");
    EXPECT_EQ(f.Style, "WS_OVERLAPPEDWINDOW");
    EXPECT_FALSE(f.Updating);
    // WindowOf gives the in-memory design window the frame made. Its Tag links it back to the
    // frame, and it starts with the frame's name and bounds.
    MemoryDesignWindow* form = WindowOf(&f);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(f.GetForm(), form);
    EXPECT_EQ(form->name, "Main");
    EXPECT_EQ(form->Tag, &f);
    EXPECT_EQ(form->width, 396);
    EXPECT_EQ(form->height, 293);
    EXPECT_EQ(form->left, f.Left);
    EXPECT_EQ(form->top, f.Top);
    EXPECT_FALSE(form->visible);  // the caller shows it
    // Its events go to the design-surface handlers.
    EXPECT_TRUE(form->Events.MouseDown && form->Events.MouseUp && form->Events.MouseMove && form->Events.DblClick &&
                form->Events.KeyDown && form->Events.Activate && form->Events.Resize && form->Events.ChangeBounds &&
                form->Events.Paint);
    EXPECT_NE(f.Bitmap, nullptr);
    // Frames are told apart by serial, even after one is freed.
    EXPECT_NE(f.Serial, 0u);
    // frame is the fixture's first frame, so even two live frames must carry different serials.
    EXPECT_NE(f.Serial, frame->Serial);
    // g is deleted before h is built, so h may be allocated where g was; its serial must still
    // differ from the one g used.
    auto* g = new TWinFrame("Other", p);
    const uint64_t used = g->Serial;
    delete g;
    TWinFrame h("Third", p);
    EXPECT_NE(h.Serial, used);
}

// With no name and no parent, the control is named from its type's Count, here 3, giving Button3,
// and Count then rises to 4. The type is found whatever its case ("button" finds Button), and the
// parent defaults to the frame.
TEST_F(FrameTest, AddControlWithEmptyNameAndParentPlacesOnTheFrame) {
    button->Count = 3;
    Tcomp* c = frame->AddControl("", "button", "", p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Button3");
    EXPECT_EQ(c->TypeName, "Button");
    EXPECT_EQ(c->ParentName, "Frame0");
    EXPECT_EQ(c->RealParent, "Frame0");
    EXPECT_EQ(c->Frame, frame);
    EXPECT_EQ(c->Project, p);
    EXPECT_EQ(c->Width, 75);
    EXPECT_EQ(button->Count, 4);
    // The new name is entered in the project's name list.
    EXPECT_TRUE(Registered("Button3"));
    EXPECT_EQ(frame->Comps.Get(0), c);
    EXPECT_EQ(tree.Outline(), "Frame0(Button3)");
}

// MaxChildren 1 and ChildType Other would refuse a second Button if container rules applied. Both
// adds still succeed, so AddControl does not enforce them.
TEST_F(FrameTest, AddControlUnderANamedParentAppliesNoContainerRule) {
    panel->MaxChildren = 1;
    panel->ChildType = "Other";
    Tcomp* box = frame->AddControl("Box", "Panel", "", p);
    // Parent lookup ignores case: "box" finds Box.
    Tcomp* a = frame->AddControl("", "Button", "box", p);
    Tcomp* b = frame->AddControl("", "Button", "Box", p);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(box->Children.Count(), 2);
    // The parent is named as it spells itself.
    EXPECT_EQ(a->ParentName, "Box");
    EXPECT_EQ(a->RealParent, "Box");
    EXPECT_EQ(tree.Outline(), "Frame0(Box(Button0,Button1))");
    // Spaces around the parent name and its case are ignored, and naming the frame itself places
    // the control at top level. Comps then holds Box and this button, since children live only in
    // their parent's Children.
    Tcomp* top = frame->AddControl("", "Button", " frame0 ", p);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ParentName, "Frame0");
    EXPECT_EQ(frame->Comps.Count(), 2);
    // None of these adds raises a prompt.
    EXPECT_TRUE(prompter.messages.empty());
}

// With ParentType FRAME the item may stand on the frame. With ParentType Toolbar a parentless add
// is refused with one message naming Toolbar.
TEST_F(FrameTest, AddControlParentTypeDecidesWhetherItMayStandOnTheFrame) {
    Tcntrl* item = Def("Item");
    item->ParentType = "FRAME";
    EXPECT_NE(frame->AddControl("", "Item", "", p), nullptr);
    item->ParentType = "Toolbar";
    // Count is read before the refused add to show that a refusal takes no number from the type.
    const int32_t count = item->Count;
    EXPECT_EQ(frame->AddControl("", "Item", "", p), nullptr);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0],
              "This control cannot be added in a frame. It must be added inside another control. Parent control : "
              "Toolbar");
    EXPECT_EQ(frame->Comps.Count(), 1);
    EXPECT_EQ(item->Count, count);
    EXPECT_FALSE(Registered("Item1"));
}

// One refused AddControl call: label names the instantiated case, and name, type and parent are
// passed as given.
struct RefusedAdd {
    const char* label;
    const char* name;
    const char* type;
    const char* parent;
};

class AddControlRefusedTest : public FrameTest, public ::testing::WithParamInterface<RefusedAdd> {};

// Each case first places Taken on the frame. It then expects the refused call to leave the name
// list, the Button count, the frame's controls and the outline as they were, without a prompt.
TEST_P(AddControlRefusedTest, AnswersNullAndChangesNothing) {
    frame->AddControl("Taken", "Button", "", p);
    const RefusedAdd& k = GetParam();
    const int32_t names = p->Names.Count();
    const int32_t count = button->Count;
    const std::string outline = tree.Outline();
    EXPECT_EQ(frame->AddControl(k.name, k.type, k.parent, p), nullptr);
    EXPECT_EQ(p->Names.Count(), names);
    EXPECT_EQ(button->Count, count);
    EXPECT_EQ(frame->Comps.Count(), 1);
    EXPECT_EQ(tree.Outline(), outline);
    EXPECT_TRUE(prompter.messages.empty());
}

// TAKEN is refused because it matches Taken apart from case, "a b" is refused as malformed, and
// Nowhere names no control. Gadget is no known type, whether the caller names the control or
// leaves the name to be generated.
INSTANTIATE_TEST_SUITE_P(Cases, AddControlRefusedTest,
                         ::testing::Values(RefusedAdd{"takenName", "TAKEN", "Button", ""},
                                           RefusedAdd{"malformedName", "a b", "Button", ""},
                                           RefusedAdd{"missingParent", "", "Button", "Nowhere"},
                                           RefusedAdd{"missingType", "Gadget1", "Gadget", ""},
                                           RefusedAdd{"missingTypeAutoName", "", "Gadget", ""}),
                         [](const ::testing::TestParamInfo<RefusedAdd>& info) { return std::string(info.param.label); });

// Button0 is registered by hand, so the automatic name is already taken. The add is refused
// instead of moving on to Button1, and Count stays 0.
TEST_F(FrameTest, AutomaticNameTakenRefusesTheCreation) {
    p->AddName("Button0");
    EXPECT_EQ(frame->AddControl("", "Button", "", p), nullptr);
    EXPECT_EQ(button->Count, 0);
}

// Deleting Panel0 also drops its child Button0 from the frame and from the project's Selection and
// Clipboard, leaving only other in each. DeleteControl answers 0 on success and 2 when no control
// matches, including the empty name. The lookup ignores case, as "panel0" shows.
TEST_F(FrameTest, DeleteControlFreesItAndItsDescendantsFromEveryList) {
    Tcomp* box = frame->AddControl("", "Panel", "", p);
    Tcomp* inner = frame->AddControl("", "Button", box->Name, p);
    Tcomp* other = frame->AddControl("", "Button", "", p);
    p->Selection.Add(box);
    p->Selection.Add(other);
    p->Clipboard.Add(inner);
    p->Clipboard.Add(other);

    EXPECT_EQ(frame->DeleteControl("panel0", p), 0);
    EXPECT_EQ(frame->Comps.Count(), 1);
    ASSERT_EQ(p->Selection.Count(), 1);
    EXPECT_EQ(p->Selection.Get(0), other);
    ASSERT_EQ(p->Clipboard.Count(), 1);
    EXPECT_EQ(p->Clipboard.Get(0), other);
    // Only the control's own name goes.
    EXPECT_FALSE(Registered("Panel0"));
    EXPECT_TRUE(Registered("Button0"));

    // A second delete of the same control finds nothing and answers 2.
    EXPECT_EQ(frame->DeleteControl("Panel0", p), 2);
    EXPECT_EQ(frame->DeleteControl("", p), 2);
    EXPECT_EQ(frame->Comps.Count(), 1);
}

// The exact name works too, and the panel's child goes with it, leaving Comps empty.
TEST_F(FrameTest, DeleteControlByTheControlsOwnName) {
    Tcomp* box = frame->AddControl("", "Panel", "", p);
    frame->AddControl("", "Button", box->Name, p);
    EXPECT_EQ(frame->DeleteControl(box->Name, p), 0);
    EXPECT_EQ(frame->Comps.Count(), 0);
    EXPECT_FALSE(Registered("Panel0"));
}

// A nested control is found by name even though it is not in Comps. Only it leaves its parent's
// Children, and the container stays.
TEST_F(FrameTest, DeleteControlInsideAContainerKeepsTheContainer) {
    Tcomp* box = frame->AddControl("", "Panel", "", p);
    frame->AddControl("", "Button", box->Name, p);
    Tcomp* keep = frame->AddControl("", "Button", box->Name, p);
    EXPECT_EQ(frame->DeleteControl("Button0", p), 0);
    ASSERT_EQ(box->Children.Count(), 1);
    EXPECT_EQ(box->Children.Get(0), keep);
}

// SetBounds takes left, top, width, height, so a covers 10..60 and b covers 30..80. Controls are
// asked from the end of Comps back, so at (40,40), inside both, the later b wins. (15,15) lies
// only in a, and a point in neither gives nullptr.
TEST_F(FrameTest, HitTestTopAsksTheLastControlFirst) {
    Tcomp* a = frame->AddControl("", "Button", "", p);
    Tcomp* b = frame->AddControl("", "Button", "", p);
    a->SetBounds(10, 10, 50, 50);
    b->SetBounds(30, 30, 50, 50);
    EXPECT_EQ(frame->HitTestTop(40, 40), b);
    EXPECT_EQ(frame->HitTestTop(15, 15), a);
    EXPECT_EQ(frame->HitTestTop(200, 200), nullptr);
}

// Only Comps entries are docked. bar, flagged to the top, is stretched to the frame's 500 width at
// (0,0) and ends 25 high, while inner, a child flagged right, keeps Left 3.
TEST_F(FrameTest, RealignAllDocksTopLevelControlsOnly) {
    Tcomp* bar = frame->AddControl("", "Panel", "", p);
    bar->Flags = kFlagTop | kFlagHeight;
    Tcomp* inner = frame->AddControl("", "Button", bar->Name, p);
    inner->Flags = kFlagRight;
    inner->Left = 3;
    frame->Width = 500;
    frame->RealignAll();
    EXPECT_EQ(bar->Width, 500);
    EXPECT_EQ(bar->Left, 0);
    EXPECT_EQ(bar->Top, 0);
    EXPECT_EQ(bar->Height, 25);
    EXPECT_EQ(inner->Left, 3);
}

// ------------------------------------------------------------------ menu bar

TWinMenuItem* Item(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& caption) {
    // An empty caption gives the item the name Blank while its caption stays empty.
    return builder::NewItem(menu, parent, caption.empty() ? "Blank" : caption, caption);
}

// Captioned items become bar entries with their submenus. A captionless item gets no entry of its
// own; its children Help and About stand in its place on the bar.
TEST_F(FrameTest, MenuBarMirrorsCaptionsAndLiftsCaptionlessItems) {
    frame->MainMenu = new TWinMainMenu(frame);
    TWinMenuItem* file = Item(frame->MainMenu, nullptr, "File");
    Item(frame->MainMenu, file, "Open");
    TWinMenuItem* recent = Item(frame->MainMenu, file, "Recent");
    Item(frame->MainMenu, recent, "One");
    TWinMenuItem* blank = Item(frame->MainMenu, nullptr, "");
    Item(frame->MainMenu, blank, "Help");
    Item(frame->MainMenu, blank, "About");

    frame->RebuildMenu();
    MemoryMenuEntry* bar = WindowOf(frame)->Menu();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Outline(), "File(Open,Recent(One)),Help,About");

    // Existing entries stay; the editors clear the bar first.
    frame->RebuildMenu();
    EXPECT_EQ(bar->Count(), 6);
    // Rebuilding keeps the same bar object on the window.
    EXPECT_EQ(WindowOf(frame)->Menu(), bar);
}

// BuildLclMenu fills any entry from an item list. A captionless item nested under Edit is lifted
// too, so Cut sits beside Paste.
TEST_F(FrameTest, BuildLclMenuIntoAMenuEntry) {
    TWinMainMenu menu(frame);
    TWinMenuItem* edit = Item(&menu, nullptr, "Edit");
    TWinMenuItem* blank = Item(&menu, edit, "");
    Item(&menu, blank, "Cut");
    Item(&menu, edit, "Paste");
    MemoryMenuEntry entry;
    frame->BuildLclMenu(&entry, menu.Root);
    EXPECT_EQ(entry.Outline(), "Edit(Cut,Paste)");
}

// ------------------------------------------------------------------ bounds

TEST_F(FrameTest, ApplyBoundsPushesAndSyncFromFormTakesBack) {
    // ApplyBounds copies position, size and caption to the window and resizes the back buffer to
    // match, leaving Updating false once done.
    frame->Left = 40;
    frame->Top = 30;
    frame->Width = 320;
    frame->Height = 200;
    frame->Caption = "Hello";
    frame->ApplyBounds();
    EXPECT_FALSE(frame->Updating);
    MemoryDesignWindow* form = WindowOf(frame);
    EXPECT_EQ(form->left, 40);
    EXPECT_EQ(form->top, 30);
    EXPECT_EQ(form->width, 320);
    EXPECT_EQ(form->height, 200);
    EXPECT_EQ(form->caption, "Hello");
    EXPECT_EQ(frame->Bitmap->Width(), 320);
    EXPECT_EQ(frame->Bitmap->Height(), 200);

    // A round trip changes nothing.
    frame->SyncFromForm();
    EXPECT_EQ(frame->Left, 40);
    EXPECT_EQ(frame->Top, 30);
    EXPECT_EQ(frame->Width, 320);
    EXPECT_EQ(frame->Height, 200);

    // The window is moved as a user would move it. While Updating is true, SyncFromForm takes
    // nothing back. Once it is false, SyncFromForm copies the window's bounds and resizes the
    // buffer to 300 by 150.
    form->SetBounds(70, 80, 300, 150);
    frame->Updating = true;
    frame->SyncFromForm();
    EXPECT_EQ(frame->Width, 320);
    frame->Updating = false;
    frame->SyncFromForm();
    EXPECT_EQ(frame->Left, 70);
    EXPECT_EQ(frame->Top, 80);
    EXPECT_EQ(frame->Width, 300);
    EXPECT_EQ(frame->Height, 150);
    EXPECT_EQ(frame->Bitmap->Width(), 300);
    EXPECT_EQ(frame->Bitmap->Height(), 150);
}

// UserSetsBounds drives the window's bounds event. The frame takes the new bounds and resizes its
// buffer, and its top-docked bar is realigned to the new 500 width.
TEST_F(FrameTest, MovingTheWindowMovesTheFrameAndRealignsItsControls) {
    Tcomp* bar = frame->AddControl("", "Panel", "", p);
    bar->Flags = kFlagTop | kFlagHeight;
    WindowOf(frame)->UserSetsBounds(10, 20, 500, 300);
    EXPECT_EQ(frame->Left, 10);
    EXPECT_EQ(frame->Top, 20);
    EXPECT_EQ(frame->Width, 500);
    EXPECT_EQ(frame->Height, 300);
    EXPECT_EQ(frame->Bitmap->Width(), 500);
    EXPECT_EQ(bar->Width, 500);
}

TEST_F(FrameTest, ActivatingAWindowMakesItsFrameCurrent) {
    // The new frame becomes current, so frame no longer is.
    env->NewFrame("Second");
    ASSERT_NE(Current(), frame);
    WindowOf(frame)->UserActivates();
    EXPECT_EQ(Current(), frame);
    // A window whose frame is not in the project changes nothing.
    TWinFrame stray("Stray", p);
    WindowOf(&stray)->UserActivates();
    EXPECT_EQ(Current(), frame);
}

// Without a window factory (the tools), frames have no window and every
// operation that reaches it does without.
TEST(FrameWithoutWindow, WorksWithoutADesignWindow) {
    // A project built with nullptr gives frames no window, so Form stays null. Left stays 7
    // because SyncFromForm has no window to read, and the buffer keeps the default 396 width.
    TwfProject project(nullptr);
    TWinFrame f("Alone", &project);
    EXPECT_EQ(f.Form, nullptr);
    f.MainMenu = new TWinMainMenu(&f);
    f.Left = 7;
    f.ApplyBounds();
    f.SyncFromForm();
    f.BringToFront();
    f.RebuildMenu();
    f.Paint();
    f.Present();
    EXPECT_EQ(f.Left, 7);
    EXPECT_EQ(f.Bitmap->Width(), 396);
}

// ------------------------------------------------------------------ copies

class CopyFrameTest : public FrameTest {
protected:
    // Gives the source frame non-default values throughout so the copy test can tell which are
    // carried over and which are reset. The Frame1 created last becomes Current and is the copy
    // target.
    void SetUp() override {
        FrameTest::SetUp();
        frame->Left = 100;
        frame->Top = 100;
        frame->Width = 420;
        frame->Height = 310;
        frame->Color = 0x00FF00;
        frame->ColorEnabled = true;
        frame->Caption = "Source";
        frame->Style = "WS_POPUP";
        frame->ExStyle = "WS_EX_TOPMOST";
        frame->PopupName = "PoPMenu0";
        box = frame->AddControl("", "Panel", "", p);  // Panel0
        box->SetBounds(5, 6, 100, 90);
        frame->AddControl("", "Button", box->Name, p);  // Button0
        frame->AddControl("", "Button", "", p);         // Button1
        frame->MainMenu = new TWinMainMenu(frame);
        frame->MainMenu->Name = "Frame0_MM";
        TWinMenuItem* file = Item(frame->MainMenu, nullptr, "File");
        Item(frame->MainMenu, file, "Open");
        // Copied menu items are expected to be numbered from MenuCount, as Frame1mitem7 shows.
        p->MenuCount = 7;
        env->NewFrame("");  // Frame1
        copy = p->Frames->Current;
    }
    Tcomp* box = nullptr;
    TWinFrame* copy = nullptr;
};

// The copy takes the source's size, colour and colour switch, offset 50 down and right (100
// becomes 150). Its caption, Style, ExStyle and PopupName are reset to defaults, the caption being
// the copy's own name.
TEST_F(CopyFrameTest, CopiesGeometryControlsAndMenu) {
    p->AddName("Panel1");  // taken: the copy takes the next free one
    copy->CopyFrom(frame, p);

    EXPECT_EQ(copy->Left, 150);
    EXPECT_EQ(copy->Top, 150);
    EXPECT_EQ(copy->Width, 420);
    EXPECT_EQ(copy->Height, 310);
    EXPECT_EQ(copy->Color, 0x00FF00);
    EXPECT_TRUE(copy->ColorEnabled);
    EXPECT_EQ(copy->Caption, "Frame1");
    EXPECT_EQ(copy->Style, "WS_OVERLAPPEDWINDOW");
    EXPECT_EQ(copy->ExStyle, "0");
    EXPECT_TRUE(copy->PopupName.empty());
    EXPECT_FALSE(copy->IsMain);
    EXPECT_EQ(WindowOf(copy)->left, 150);
    EXPECT_EQ(WindowOf(copy)->width, 420);
    EXPECT_EQ(copy->Bitmap->Width(), 420);
    EXPECT_EQ(copy->Bitmap->Height(), 310);

    // Controls are recreated under fresh names with parents rewritten to Frame1 and Frame pointing
    // at the copy. Panel1 is taken, so the panel becomes Panel2, and the buttons follow Button1 as
    // Button2 and Button3. Unlike AddControl's automatic name, the copy steps past a taken name.
    ASSERT_EQ(copy->Comps.Count(), 2);
    Tcomp* c0 = copy->Comps.Get(0);
    EXPECT_EQ(c0->Name, "Panel2");
    EXPECT_EQ(c0->ParentName, "Frame1");
    EXPECT_EQ(c0->RealParent, "Frame1");
    EXPECT_EQ(c0->Frame, copy);
    EXPECT_EQ(c0->Left, 5);
    EXPECT_EQ(c0->Width, 100);
    ASSERT_EQ(c0->Children.Count(), 1);
    EXPECT_EQ(c0->Children.Get(0)->Name, "Button2");
    EXPECT_EQ(c0->Children.Get(0)->Frame, copy);
    EXPECT_EQ(copy->Comps.Get(1)->Name, "Button3");
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Button0),Button1),Frame1(Panel2(Button2),Button3)");

    // The menu is duplicated under the copy's name plus _MM, registered, owned by the copy and
    // mirrored onto its window bar.
    ASSERT_NE(copy->MainMenu, nullptr);
    EXPECT_EQ(copy->MainMenu->Name, "Frame1_MM");
    EXPECT_TRUE(Registered("Frame1_MM"));
    EXPECT_EQ(copy->MainMenu->Frame, copy);
    ASSERT_EQ(copy->MainMenu->ItemCount(), 1);
    EXPECT_EQ(copy->MainMenu->GetItem(0)->Caption, "File");
    EXPECT_EQ(copy->MainMenu->GetItem(0)->Name, "Frame1mitem7");
    ASSERT_NE(WindowOf(copy)->Menu(), nullptr);
    EXPECT_EQ(WindowOf(copy)->Menu()->Outline(), "File(Open)");
    // The source keeps its own.
    EXPECT_EQ(frame->Comps.Count(), 2);
    EXPECT_EQ(frame->MainMenu->Name, "Frame0_MM");
}

// A source control of a type the library lacks is dropped, and later controls still follow. The
// source's Panel0, Button1, odd and Button2 become three copies, the last a Button.
TEST_F(CopyFrameTest, ControlsThatCannotBePlacedAreSkipped) {
    auto* odd = new Tcomp(frame, p);
    odd->TypeName = "Gadget";  // not in the library
    odd->Name = "Gadget0";
    odd->ParentName = frame->Name;
    frame->Comps.Add(odd);
    frame->AddControl("", "Button", "", p);  // Button2, after the odd one
    copy->CopyFrom(frame, p);
    ASSERT_EQ(copy->Comps.Count(), 3);
    EXPECT_EQ(copy->Comps.Get(2)->TypeName, "Button");
}

// With no menu on the source, the copy gets no menu and its window no bar.
TEST_F(CopyFrameTest, FrameWithoutMenuGetsNone) {
    delete frame->MainMenu;
    frame->MainMenu = nullptr;
    copy->CopyFrom(frame, p);
    EXPECT_EQ(copy->MainMenu, nullptr);
    EXPECT_EQ(WindowOf(copy)->Menu(), nullptr);
}

}  // namespace
