// References the generated code writes as identifiers (an up-down's buddy,
// a popup binding) through deletions, undo and renames: they always name
// something that exists, or "NULL" (no binding).
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "ModelWalk.h"
#include "TestSupport.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

class ReferencesTest : public FrameModelTest {
protected:
    void SetUp() override {
        FrameModelTest::SetUp();
        Def("EditBox");
        Def("UpDown")->AddVariable("Buddy", kVarCntrList, "NULL", "*", p);
    }
    static std::string Buddy(const Tcomp* c) { return c->Vars.FindByName("Buddy")->Value; }
    static void SetBuddy(Tcomp* c, const std::string& name) { builder::SetVar(c, "Buddy", name); }
    Tcomp* Find(const std::string& name) const { return p->FindComp(name); }
    void Delete(const std::string& name) { env->DeleteControl(name); }
    void Undo() { p->Undo->Undo(); }
};

// The edit box goes, alone or inside its panel, and comes back with undo;
// the up-down outside follows it each time, under whatever name it returns.
TEST_F(ReferencesTest, ABuddyThatGoesReadsNullAndComesBackWithItsUndo) {
    Place("EditBox");
    Tcomp* alone = Place("UpDown");
    SetBuddy(alone, "EditBox0");
    Tcomp* box = Place("Panel");
    Place("EditBox", box->Name);
    Tcomp* beside = Place("UpDown");
    SetBuddy(beside, "EditBox1");

    Delete("EditBox0");
    EXPECT_EQ(Buddy(alone), "NULL");
    Undo();
    EXPECT_EQ(Buddy(alone), "EditBox0");

    Delete("Panel0");
    EXPECT_EQ(Buddy(beside), "NULL");
    Undo();  // the panel's children come back under new names
    ASSERT_EQ(Find("Panel0")->Children.Count(), 1);
    const std::string restored = Find("Panel0")->Children.Get(0)->Name;
    EXPECT_NE(restored, "EditBox1");
    EXPECT_EQ(Buddy(beside), restored);
    EXPECT_EQ(Buddy(alone), "EditBox0");
}

TEST_F(ReferencesTest, APairInsideARestoredPanelNamesItsOwnMembers) {
    Tcomp* box = Place("Panel");
    Place("EditBox", box->Name);
    SetBuddy(Place("UpDown", box->Name), "EditBox0");
    Delete("Panel0");
    Undo();
    ASSERT_EQ(tree.Outline(), "Frame0(Panel0(EditBox1,UpDown1))");
    EXPECT_EQ(Buddy(Find("UpDown1")), "EditBox1");
}

TEST_F(ReferencesTest, AReferenceInTheUndoListFollowsRenamesAndDeletions) {
    Place("EditBox");
    SetBuddy(Place("UpDown"), "EditBox0");
    Delete("UpDown0");
    ASSERT_EQ(p->RenameComp(Find("EditBox0"), "Amount"), 0);
    Undo();
    EXPECT_EQ(Buddy(Find("UpDown0")), "Amount");

    // Deleted after the up-down, the edit box comes back first.
    Delete("UpDown0");
    Delete("Amount");
    Undo();
    Undo();
    EXPECT_EQ(Buddy(Find("UpDown0")), "Amount");

    // An edit box that cannot come back leaves no name behind, even when
    // another control has taken its name meanwhile.
    Delete("UpDown0");
    Delete("Amount");
    ASSERT_EQ(p->RenameComp(Place("EditBox"), "Amount"), 0);
    Undo();  // refused: the name is taken
    Undo();
    EXPECT_EQ(Buddy(Find("UpDown0")), "NULL");
}

TEST_F(ReferencesTest, ABuddyChosenAnewKeepsItsChoiceThroughTheUndo) {
    Place("EditBox");
    Place("EditBox");
    Tcomp* arrows = Place("UpDown");
    SetBuddy(arrows, "EditBox0");
    Delete("EditBox0");
    SetBuddy(arrows, "EditBox1");
    Undo();
    EXPECT_EQ(Buddy(arrows), "EditBox1");
}

TEST_F(ReferencesTest, ADeletedFrameOrTabPageTakesItsControlsReferencesAlong) {
    Tcomp* arrows = Place("UpDown");
    env->NewFrame("");
    TWinFrame* other = Current();
    other->AddControl("", "EditBox", "", p);
    SetBuddy(arrows, "EditBox0");
    env->DeleteFrame(other->Name);
    EXPECT_EQ(Buddy(arrows), "NULL");

    // A page deleted as the Tabs Manager deletes it, then undone.
    Tcomp* tabs = frame->AddControl("", "TabControl", "", p);
    const std::string page = tabs->AddTab();
    frame->AddControl("", "EditBox", page, p);
    SetBuddy(arrows, "EditBox1");
    Tcomp* doomed = tabs->Children.FindByName(page);
    p->Undo->Add(doomed, kUndoDelete);
    tabs->FreeTab(page);
    EXPECT_EQ(Buddy(arrows), "NULL");
    Undo();
    EXPECT_EQ(Buddy(arrows), "EditBox1");
}

// A copy's up-down works on the copy of the edit box copied with it; one
// copied without its edit box keeps it.
TEST_F(ReferencesTest, ACopyNamesTheCopyOfWhatWasCopiedWithIt) {
    Tcomp* box = Place("Panel");
    Place("EditBox", box->Name);
    SetBuddy(Place("UpDown", box->Name), "EditBox0");  // UpDown0 in the panel
    Place("EditBox");                                   // EditBox1 on the frame
    SetBuddy(Place("UpDown"), "EditBox1");              // UpDown1 beside it
    SetBuddy(Place("UpDown"), "EditBox0");              // UpDown2, into the panel
    auto copy = [&](std::vector<std::string> names) {
        p->ClearSelection();
        for (const std::string& n : names) p->Selection.Add(Find(n));
        p->HandleCopyPasteKey(kKeyC, kShiftCtrl);
        p->ClearSelection();
        p->HandleCopyPasteKey(kKeyV, kShiftCtrl);
    };

    copy({"Panel0"});
    ASSERT_NE(Find("UpDown3"), nullptr);
    EXPECT_EQ(Find("UpDown3")->ParentName, "Panel1");
    EXPECT_EQ(Buddy(Find("UpDown3")), "EditBox2");

    copy({"EditBox1", "UpDown1", "UpDown2"});
    EXPECT_EQ(Buddy(Find("UpDown4")), "EditBox3");
    EXPECT_EQ(Buddy(Find("UpDown5")), "EditBox0");  // its edit box was not copied
    EXPECT_EQ(Buddy(Find("UpDown1")), "EditBox1");  // the sources keep theirs
    EXPECT_EQ(Buddy(Find("UpDown0")), "EditBox0");

    env->CloneCurrentFrame();
    TWinFrame* clone = Current();
    ASSERT_NE(clone, frame);
    for (Tcomp* c : clone->Comps.Items())
        EachInTree(c, [&](Tcomp* member) {
            if (member->TypeName != "UpDown") return;
            const Tcomp* buddy = Find(Buddy(member));
            ASSERT_NE(buddy, nullptr) << member->Name;
            EXPECT_EQ(buddy->Frame, clone) << member->Name << " names " << buddy->Name;
        });
}

TEST_F(ReferencesTest, ARestoredControlNamesNothingThatIsGone) {
    Tcomp* arrows = Place("UpDown");
    SetBuddy(arrows, "Elsewhere");  // as a project file may hold it
    arrows->PopupName = "Menu";
    Delete("UpDown0");
    Undo();
    EXPECT_EQ(Buddy(Find("UpDown0")), "NULL");
    EXPECT_EQ(Find("UpDown0")->PopupName, "");
}

class PopupBindingTest : public ReferencesTest {
protected:
    void SetUp() override {
        ReferencesTest::SetUp();
        popupTree = std::make_unique<MemoryTree>();
        PopupCreateMenu(popupTree.get());  // PoPMenu0
        popupTree->Select(popupTree->FindNode("PoPMenu0"));
        PopupAddItem(popupTree.get());  // PopMitm1
        popupTree->Select(popupTree->FindNode("PopMitm1"));
        PopupAddItem(popupTree.get());  // PopMitm2, below PopMitm1
        button = Place("Button");
    }
    void Select(const std::string& node) { popupTree->Select(popupTree->FindNode(node)); }
    std::unique_ptr<MemoryTree> popupTree;
    Tcomp* button = nullptr;
};

TEST_F(PopupBindingTest, OnlyAMenuTheProgramMakesCanBeBound) {
    const std::pair<const char*, const char*> cases[] = {
        {"PoPMenu0", "PoPMenu0"}, {"popmenu0", "PoPMenu0"},  // in its own spelling
        {"PopMitm1", "PopMitm1"},                           // an item with items
        {"PopMitm2", ""},                                   // a leaf: no menu to show
        {"Nothing", ""},        {"", ""},
    };
    for (const auto& [typed, bound] : cases) EXPECT_EQ(p->PopupBinding(typed), bound) << typed;

    // An item that loses its last item is no menu any more.
    button->PopupName = "PopMitm1";
    frame->PopupName = "popmenu0";
    Select("PopMitm2");
    PopupDeleteItem(popupTree.get());
    EXPECT_EQ(button->PopupName, "");
    EXPECT_EQ(frame->PopupName, "PoPMenu0");
}

TEST_F(PopupBindingTest, ABindingInTheUndoListFollowsTheMenuOrGoesWithIt) {
    button->PopupName = "PoPMenu0";
    Delete("Button0");
    // Renamed as the popup editor renames it.
    p->Popups->FindMenu("PoPMenu0")->Name = "Context";
    popupTree->SetNodeText(popupTree->FindNode("PoPMenu0"), "Context");
    p->RenamePopupRefs("PoPMenu0", "Context");
    Undo();
    EXPECT_EQ(Find("Button0")->PopupName, "Context");

    Delete("Button0");
    Select("Context");
    prompter.confirmAnswers = {true};
    PopupDeleteMenu(popupTree.get());
    Undo();
    EXPECT_EQ(Find("Button0")->PopupName, "");
}

}  // namespace
