/*
 * Checks a TwfProject built with a null argument: its defaults, which codes CheckName gives, and
 * how AddName, RemoveName and RenameControl keep the Names registry in step. It also checks how
 * generated names come from counters (definition counts, frames ever added, the main menu suffix)
 * and that deleting a frame clears Current and MainFrame when they point to it. gtest builds a new
 * fixture for each test, so registry and counter state never passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "TestSupport.h"

namespace {

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    RecordingPrompter prompter;
    // Built with nullptr. DefaultsAfterCreation expects it to start named NewProject1, with empty
    // lists and with Popups and Undo already allocated.
    TwfProject project{nullptr};
};

TEST_F(ProjectTest, DefaultsAfterCreation) {
    EXPECT_EQ(project.Name, "NewProject1");
    EXPECT_EQ(project.TabCount, 0);
    EXPECT_EQ(project.MenuCount, 0);
    EXPECT_EQ(project.Names.Count(), 0);
    EXPECT_EQ(project.Cntrls->Count(), 0);
    EXPECT_EQ(project.Frames->Count(), 0);
    EXPECT_EQ(project.Frames->Current, nullptr);
    ASSERT_NE(project.Popups, nullptr);
    EXPECT_EQ(project.Popups->ItemCount(), 0);
    ASSERT_NE(project.Undo, nullptr);
    EXPECT_FALSE(project.ShowGrid);
}

// The codes are 0 for a free identifier, 1 for a name already registered under any letter case, 2
// for a non-identifier (empty, leading digit, dot, space, escaped high bytes) and 3 for a reserved
// word. The reserved check is case sensitive, so int gives 3 but Int gives 0. Taken2 gives 0
// because matching is on the whole name, not a prefix.
TEST_F(ProjectTest, CheckNameCodes) {
    project.AddName("Taken");
    const std::pair<const char*, int> cases[] = {
        {"", 2},       {"1abc", 2},   {"a.b", 2},  {"a b", 2},     {" a", 2}, {"\xC3\xA9t\xC3\xA9", 2},
        {"taken", 1},  {"TAKEN", 1},  {"Taken", 1}, {"x", 0},      {"Taken2", 0},
        {"_x1", 3},    {"int", 3},    {"HWND", 3},  {"Int", 0}};
    // The name is streamed after the check so that a failure shows which case failed.
    for (auto [name, code] : cases) EXPECT_EQ(project.CheckName(name), code) << name;
}

TEST_F(ProjectTest, AddAndRemoveNames) {
    EXPECT_EQ(project.AddName("x"), 0);
    // AddName returns the CheckName code and registers the name only on 0. So X (1, because x
    // exists) and 9 (2) are refused, and Names holds just x.
    EXPECT_EQ(project.AddName("X"), 1);
    EXPECT_EQ(project.AddName("9"), 2);
    EXPECT_EQ(project.Names.Items(), (TStringList{"x"}));
    project.RemoveName("  X ");  // trimmed, without case
    EXPECT_EQ(project.Names.Count(), 0);
    // After removal the name reads as free again.
    EXPECT_EQ(project.CheckName("x"), 0);
}

TEST_F(ProjectTest, RemoveNameRemovesOnlyTheFirstMatch) {
    // Assign loads the list without AddName's checks, so names that differ only in case can both
    // be present.
    project.Names.Assign({"a", "b", "A"});  // a project file may hold doubles
    project.RemoveName("a");
    EXPECT_EQ(project.Names.Items(), (TStringList{"b", "A"}));
    EXPECT_EQ(project.CheckName("a"), 1);  // the index still knows the other one
    // This call matches the remaining A case-insensitively and removes it, which frees a.
    project.RemoveName("a");
    EXPECT_EQ(project.CheckName("a"), 0);
    // An unknown name leaves the list unchanged.
    project.RemoveName("nothing");
    EXPECT_EQ(project.Names.Items(), (TStringList{"b"}));
}

TEST_F(ProjectTest, RegistryFoldsGreekButRemovalDoesNot) {
    // "_\xE1" (small alpha) and "_\xC1" (capital alpha) are one registry name.
    project.Names.Assign({"_\xE1"});
    EXPECT_TRUE(project.Names.Has("_\xC1"));
    project.RemoveName("_\xC1");  // removal compares ASCII case only
    // The list keeps its one entry even though Has found it.
    EXPECT_EQ(project.Names.Count(), 1);
}

// MakeUniqueName finds the definition ignoring case and appends its Count to the definition's own
// TypeName. BUTTON with Count 3 gives Button3, and after IncCount it gives Button4. An unknown
// type yields an empty string.
TEST_F(ProjectTest, MakeUniqueNameUsesTheDefinitionsSpelling) {
    auto* d = new Tcntrl;
    d->TypeName = "Button";
    d->Count = 3;
    project.Cntrls->Add(d);
    EXPECT_EQ(project.MakeUniqueName("BUTTON"), "Button3");
    EXPECT_EQ(project.MakeUniqueName("Missing"), "");
    project.IncCount(d);
    EXPECT_EQ(project.MakeUniqueName("button"), "Button4");
    // FindDefinition trims spaces and ignores case.
    EXPECT_EQ(project.FindDefinition(" button "), d);
    EXPECT_EQ(project.FindDefinition("x"), nullptr);
}

// Both counters start at 0, and each Inc adds one, so two tab increments give 2.
TEST_F(ProjectTest, CountersOnlyGrow) {
    project.IncTabCounter();
    project.IncTabCounter();
    project.IncMenuCounter();
    EXPECT_EQ(project.TabCounter(), 2);
    EXPECT_EQ(project.MenuCounter(), 1);
}

// An automatic name uses GetCreated, the number of frames ever added, not Count. After Frame0 and
// Frame1 are added and Frame0 is deleted, the next frame is Frame2, with Count 2 and GetCreated 3.
TEST_F(ProjectTest, AutomaticFrameNamesCountFramesEverAdded) {
    EXPECT_EQ(project.Frames->AddFrame("", &project), 0);
    EXPECT_EQ(project.Frames->Current->Name, "Frame0");
    EXPECT_EQ(project.Frames->AddFrame("", &project), 0);
    EXPECT_EQ(project.Frames->Current->Name, "Frame1");
    // The name is matched ignoring case, and deleting the frame also unregisters its name.
    EXPECT_TRUE(project.Frames->DeleteFrame("frame0", &project));
    EXPECT_EQ(project.CheckName("Frame0"), 0);
    EXPECT_EQ(project.Frames->AddFrame("", &project), 0);
    EXPECT_EQ(project.Frames->Current->Name, "Frame2");
    EXPECT_EQ(project.Frames->Count(), 2);
    EXPECT_EQ(project.Frames->List.GetCreated(), 3);
    // DeleteFrame returns false when no frame has that name.
    EXPECT_FALSE(project.Frames->DeleteFrame("nothing", &project));
}

// When Frame0 is taken, AddFrame returns 1 and adds nothing. The created count does not advance,
// so the retry fails the same way, and Frame0 is used once the name is freed. An explicit invalid
// name returns 2.
TEST_F(ProjectTest, TakenAutomaticFrameNameRefusesUntilFree) {
    project.AddName("Frame0");
    EXPECT_EQ(project.Frames->AddFrame("", &project), 1);
    EXPECT_EQ(project.Frames->AddFrame("", &project), 1);
    EXPECT_EQ(project.Frames->Count(), 0);
    EXPECT_EQ(project.Frames->AddFrame("9x", &project), 2);
    project.RemoveName("Frame0");
    EXPECT_EQ(project.Frames->AddFrame("", &project), 0);
    EXPECT_EQ(project.Frames->Current->Name, "Frame0");
}

// After deleting the frame that is both Current and MainFrame, both pointers must read null.
TEST_F(ProjectTest, DeletingTheCurrentOrMainFrameLeavesNoDanglingReference) {
    ASSERT_EQ(project.Frames->AddFrame("Main", &project), 0);
    project.MainFrame = project.Frames->Current;
    ASSERT_TRUE(project.Frames->DeleteFrame("Main", &project));
    EXPECT_EQ(project.Frames->Current, nullptr);
    EXPECT_EQ(project.MainFrame, nullptr);
}

// Each frame gets a distinct Serial, and FindBySerial returns null once that frame is deleted.
TEST_F(ProjectTest, FramesAreFoundBySerial) {
    project.Frames->AddFrame("A", &project);
    TWinFrame* a = project.Frames->Current;
    project.Frames->AddFrame("B", &project);
    EXPECT_EQ(project.Frames->FindBySerial(a->Serial), a);
    EXPECT_NE(a->Serial, project.Frames->Current->Serial);
    uint64_t gone = a->Serial;
    project.Frames->DeleteFrame("A", &project);
    EXPECT_EQ(project.Frames->FindBySerial(gone), nullptr);
}

// Registers only Panel1. Button1's ParentName and RealParent are exactly Panel1, while Button2 has
// ParentName panel1 in another case and no RealParent set.
class RenameTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        panel = new Tcomp(nullptr, &project);
        panel->Name = "Panel1";
        project.AddName("Panel1");
        auto* child = new Tcomp(nullptr, &project);
        child->Name = "Button1";
        child->ParentName = "Panel1";
        child->RealParent = "Panel1";
        panel->AddChild(child);
        auto* other = new Tcomp(nullptr, &project);
        other->Name = "Button2";
        other->ParentName = "panel1";
        panel->AddChild(other);
        list.Add(panel);
    }
    TCompList list{true};
    Tcomp* panel = nullptr;
};

// RenameControl returns the CheckName code and changes nothing unless that code is 0. PANEL1 gives
// 1 because Panel1 is still registered. On success the old name leaves Names and the new one
// enters it.
TEST_F(RenameTest, RenameControlSwapsTheRegisteredName) {
    EXPECT_EQ(project.RenameControl(panel, "PANEL1"), 1);  // its own name in other case
    EXPECT_EQ(panel->Name, "Panel1");
    EXPECT_EQ(project.RenameControl(panel, "2x"), 2);
    EXPECT_EQ(project.RenameControl(panel, "Box"), 0);
    EXPECT_EQ(panel->Name, "Box");
    EXPECT_EQ(project.Names.Items(), (TStringList{"Box"}));
}

TEST_F(RenameTest, RenameParentRefsComparesExactly) {
    // The arguments are the list, then the new name, then the old name. Only exact matches change,
    // so Button2's panel1 is left as it was.
    project.RenameParentRefs(&panel->Children, "Box", "Panel1");
    EXPECT_EQ(panel->Children.Get(0)->ParentName, "Box");
    EXPECT_EQ(panel->Children.Get(0)->RealParent, "Box");
    EXPECT_EQ(panel->Children.Get(1)->ParentName, "panel1");
    project.RenameParentRefs(nullptr, "a", "b");  // nothing to do
}

// AcceptsName accepts a wanted name that equals the current one ignoring case, or one that
// CheckName gives 0. Nothing is trimmed, so " Frame1 " fails as a non-identifier.
TEST_F(ProjectTest, AcceptsNameOfItsOwnInOtherCaseOrAFreeIdentifier) {
    project.AddName("Frame1");
    project.AddName("Taken");
    struct Case {
        const char* wanted;
        bool accepted;
    };
    for (const Case& c : {Case{"Frame1", true}, Case{"FRAME1", true}, Case{"Other", true}, Case{"Taken", false},
                          Case{" Frame1 ", false}, Case{"2x", false}, Case{"", false}})
        EXPECT_EQ(project.AcceptsName("Frame1", c.wanted), c.accepted) << '"' << c.wanted << '"';
    // A name taken by another is refused even where the current name is its twin.
    EXPECT_FALSE(project.AcceptsName("Item", "Taken"));
}

// The suffix _MM is tried first, then _MM1, _MM2 and so on, skipping any name registered under any
// case. Here frame0_mm blocks Frame0_MM and Frame0_MM1 is taken, so the result is Frame0_MM2.
TEST_F(ProjectTest, FreeMainMenuNameSkipsTakenNames) {
    EXPECT_EQ(project.FreeMainMenuName("Frame0"), "Frame0_MM");
    project.AddName("frame0_mm");
    project.AddName("Frame0_MM1");
    EXPECT_EQ(project.FreeMainMenuName("Frame0"), "Frame0_MM2");
}

}  // namespace
