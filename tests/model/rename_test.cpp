// Renames of controls and frames: nothing may keep the old name (children's
// parent names, the frames tree, the registry, the frame's main menu).
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

// Hands gtest a QtTestEnvironment to own and set up once before any test runs; the pointer is kept
// only so the call happens during static initialisation.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// Every test starts from Frame0(Panel0(Panel1(Button0)),Button1): automatic names count up per
// type, so the second panel is Panel1 and the top-level button Button1.
class RenameTest : public FrameModelTest {
protected:
    void SetUp() override {
        FrameModelTest::SetUp();
        outer = Place("Panel");                // Panel0
        inner = Place("Panel", outer->Name);   // Panel1
        leaf = Place("Button", inner->Name);   // Button0
        // Button0's RealParent differs from its ParentName, so a test can tell that a rename
        // rewrites each of the two fields on its own.
        leaf->RealParent = outer->Name;        // as under a noparent container
        side = Place("Button");                // Button1
    }
    Tcomp* outer = nullptr;
    Tcomp* inner = nullptr;
    Tcomp* leaf = nullptr;
    Tcomp* side = nullptr;
};

TEST_F(RenameTest, AControlsDescendantsAndTreeNodeFollowItsNewName) {
    ASSERT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Button0)),Button1)");
    EXPECT_EQ(p->RenameComp(outer, "Box"), 0);
    EXPECT_EQ(outer->Name, "Box");
    // Only references to the renamed control change: Panel1 keeps its name, so Button0's
    // ParentName stays Panel1 while its RealParent, which named Panel0, becomes Box.
    EXPECT_EQ(inner->ParentName, "Box");
    EXPECT_EQ(leaf->ParentName, "Panel1");
    EXPECT_EQ(leaf->RealParent, "Box");
    EXPECT_EQ(tree.Outline(), "Frame0(Box(Panel1(Button0)),Button1)");
    EXPECT_TRUE(Registered("Box"));
    EXPECT_FALSE(Registered("Panel0"));
}

TEST_F(RenameTest, ControlListVariablesThatChoseItFollowItsNewName) {
    Tcntrl* updown = Def("UpDown");
    updown->AddVariable("Buddy", kVarCntrList, "NULL", "*", p);
    Tcomp* a = Place("UpDown");
    Tcomp* b = Place("UpDown", outer->Name);
    // Only a value equal to the old name, letter for letter, is rewritten; b stands inside Panel0,
    // yet its value is left alone.
    builder::SetVar(a, "Buddy", "Panel0");
    builder::SetVar(b, "Buddy", "panel0");  // another spelling names nothing
    ASSERT_EQ(p->RenameComp(outer, "Box"), 0);
    const Tvariable* va = a->Vars.FindByName("Buddy");
    const Tvariable* vb = b->Vars.FindByName("Buddy");
    const Tvariable* template_ = updown->Vars.FindByName("Buddy");
    ASSERT_TRUE(va && vb && template_);
    EXPECT_EQ(va->Value, "Box");
    EXPECT_EQ(vb->Value, "panel0");
    EXPECT_EQ(template_->Value, "NULL");  // the definition's template untouched
}

TEST_F(RenameTest, ThePropertySheetShowingTheControlGoesOnShowingIt) {
    MemoryPropertyGrid grid;
    env->Props = &grid;
    env->ShowProperties(outer);
    ASSERT_EQ(grid.Subject, "Panel0");
    ASSERT_EQ(p->RenameComp(inner, "Inner"), 0);  // another control: the sheet stays
    EXPECT_EQ(grid.Subject, "Panel0");
    ASSERT_EQ(p->RenameComp(outer, "Box"), 0);
    // The sheet is refreshed for its renamed subject, down to its Name row.
    EXPECT_EQ(grid.Subject, "Box");
    EXPECT_EQ(grid.ValueOf("Name"), "Box");
    env->Props = nullptr;
}

TEST_F(RenameTest, ARefusedControlNameChangesNothing) {
    // Refused: another control's name, that name in other case, a leading digit, a space, the
    // empty text and the control's own current name; each returns nonzero and leaves names, tree
    // and registry as they were.
    for (const char* bad : {"Button1", "BUTTON1", "2x", "a b", "", "Panel0"}) {
        EXPECT_NE(p->RenameComp(outer, bad), 0) << bad;
        EXPECT_EQ(outer->Name, "Panel0");
        EXPECT_EQ(inner->ParentName, "Panel0");
        EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Button0)),Button1)");
        EXPECT_TRUE(Registered("Panel0"));
    }
}

TEST_F(RenameTest, AFramesControlsTreeNodeAndWindowFollowItsNewName) {
    // Only controls standing directly on the frame take the new name, in ParentName and
    // RealParent; Panel1 still stands in Panel0.
    EXPECT_EQ(p->RenameFrame(frame, "Main"), 0);
    EXPECT_EQ(frame->Name, "Main");
    EXPECT_EQ(outer->ParentName, "Main");
    EXPECT_EQ(side->RealParent, "Main");
    EXPECT_EQ(inner->ParentName, "Panel0");
    EXPECT_EQ(WindowOf(frame)->Name(), "Main");
    EXPECT_EQ(tree.Outline(), "Main(Panel0(Panel1(Button0)),Button1)");
    EXPECT_TRUE(Registered("Main"));
    EXPECT_FALSE(Registered("Frame0"));
    EXPECT_EQ(p->Frames->FindFrame("Main"), frame);
}

TEST_F(RenameTest, AFramesOwnNameInOtherCaseIsAcceptedAndRewritesItsControls) {
    // A control's own name is refused, but a frame may take its own name in other letters; the
    // registry then ends with the new spelling.
    EXPECT_EQ(p->RenameFrame(frame, "FRAME0"), 0);
    EXPECT_EQ(frame->Name, "FRAME0");
    EXPECT_EQ(outer->ParentName, "FRAME0");
    EXPECT_EQ(p->Names.Items().back(), "FRAME0");
}

TEST_F(RenameTest, ARefusedFrameNameChangesNothing) {
    // An existing control's name, the frame's name padded with spaces, an all-digit name and the
    // empty text are all refused without any change.
    for (const char* bad : {"Button1", " Frame0 ", "9", ""}) {
        EXPECT_NE(p->RenameFrame(frame, bad), 0) << bad;
        EXPECT_EQ(frame->Name, "Frame0");
        EXPECT_EQ(outer->ParentName, "Frame0");
        EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Button0)),Button1)");
        EXPECT_TRUE(Registered("Frame0"));
    }
}

TEST_F(RenameTest, AMainMenuOfTheAutomaticNameFollowsItsFrameAndAClonesMenuGetsAFreeName) {
    // Frame0 renamed to Frame1 (the next automatic frame name), given a menu,
    // renamed to X, then cloned: the clone is Frame1 again.
    ASSERT_EQ(p->RenameFrame(frame, "Frame1"), 0);
    // The menu carries the automatic name of a frame called Frame1 and is registered by hand,
    // giving the rename an entry to swap for X_MM.
    frame->MainMenu = new TWinMainMenu(frame);
    frame->MainMenu->Name = "Frame1_MM";
    p->AddName("Frame1_MM");
    ASSERT_EQ(p->RenameFrame(frame, "X"), 0);
    EXPECT_EQ(frame->MainMenu->Name, "X_MM");
    EXPECT_TRUE(Registered("X_MM"));
    EXPECT_FALSE(Registered("Frame1_MM"));

    // A menu the user named keeps its name, and the clone's automatic one is
    // taken by it.
    frame->MainMenu->Name = "Frame1_MM";
    // The menu's name is now not the automatic one of frame X, and the registry is set to match.
    p->RemoveName("X_MM");
    p->AddName("Frame1_MM");
    ASSERT_EQ(p->RenameFrame(frame, "Y"), 0);
    EXPECT_EQ(frame->MainMenu->Name, "Frame1_MM");
    // The clone takes Frame1, free again; Frame1_MM is still held by the renamed frame's menu, so
    // the clone's menu gets Frame1_MM1.
    env->CloneCurrentFrame();
    TWinFrame* clone = p->Frames->FindFrame("Frame1");
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->MainMenu, nullptr);
    EXPECT_EQ(clone->MainMenu->Name, "Frame1_MM1");
    EXPECT_TRUE(Registered("Frame1_MM1"));
}

TEST_F(RenameTest, ControlsAreFoundOnAnyFrame) {
    // The button is placed after Other is made; setting Frame0 current again shows that FindComp
    // reaches beyond the current frame.
    env->NewFrame("Other");
    Tcomp* there = Place("Button");
    p->Frames->Current = frame;
    EXPECT_EQ(p->FindComp(there->Name), there);
    EXPECT_EQ(p->FindComp("Button0"), leaf);
    EXPECT_EQ(p->FindComp("Nothing"), nullptr);
}

}  // namespace
