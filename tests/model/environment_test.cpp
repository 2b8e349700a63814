/*
 * Tests for the environment object env and its project p, on the ModelTest fixture, which provides
 * the tree view, a message prompter and a Current() accessor. They cover creating, cloning and
 * deleting frames, keeping tree nodes in step with controls, undoable control deletion, selection,
 * name collection and renaming. Refusals are checked through the exact message shown and through
 * an unchanged frame list and tree.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// Exact text shown when a frame name is refused, spelling included.
const char* const kFrameRefused = "Malformed frame name . The frame will not be create";

using EnvironmentTest = ModelTest;

// The environment owns the project and the tree. Resetting env must also clear the global
// enviroment pointer.
TEST_F(EnvironmentTest, CreatesItsProjectAndClearsTheGlobalWhenFreed) {
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(p->Env, env.get());
    EXPECT_EQ(env->Tree, &tree);
    env.reset();
    EXPECT_EQ(enviroment, nullptr);
}

// The first frame gets the automatic name Frame0 and becomes the main frame, and its window is
// shown and kept on top. Later frames are not main, and in the tree the main frame's node shows
// image 2 while other frames show image 0.
TEST_F(EnvironmentTest, FirstFrameBecomesTheMainFrame) {
    env->NewFrame("");
    TWinFrame* first = Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Frame0");
    EXPECT_TRUE(first->IsMain);
    EXPECT_EQ(p->MainFrame, first);
    EXPECT_TRUE(WindowOf(first)->visible);
    EXPECT_TRUE(WindowOf(first)->stayOnTop);

    env->NewFrame("Second");
    TWinFrame* second = Current();
    EXPECT_EQ(second->Name, "Second");
    EXPECT_FALSE(second->IsMain);
    EXPECT_EQ(p->MainFrame, first);
    EXPECT_EQ(tree.Outline(), "Frame0,Second");
    EXPECT_EQ(tree.ImageOutline(), "Frame0[2],Second[0]");  // the main frame's node shows it at once
    EXPECT_TRUE(prompter.messages.empty());
}

// A duplicate name in another letter case, a name starting with a digit, or an empty name when the
// next automatic name is taken each gives exactly one kFrameRefused message. Nothing changes.
TEST_F(EnvironmentTest, RefusedFrameNameShowsTheMessageAndChangesNothing) {
    env->NewFrame("Frame0");
    for (const char* bad : {"frame0", "1st", ""}) {
        prompter.messages.clear();
        p->AddName("Frame1");  // the next automatic name is taken too
        env->NewFrame(bad);
        ASSERT_EQ(prompter.messages.size(), 1u) << bad;
        EXPECT_EQ(prompter.messages[0], kFrameRefused);
    }
    // A name the program cannot compile with says why.
    for (const char* reserved : {"main", "int", "_Frame"}) {
        prompter.messages.clear();
        env->NewFrame(reserved);
        ASSERT_EQ(prompter.messages.size(), 1u) << reserved;
        // Reserved words come back with the project's own NameRefusal text, which explains that
        // the program would not compile.
        EXPECT_EQ(prompter.messages[0], p->NameRefusal(reserved, TNameKind::Frame, "")) << reserved;
        EXPECT_NE(prompter.messages[0].find("would not compile"), std::string::npos) << prompter.messages[0];
    }
    EXPECT_EQ(p->Frames->Count(), 1);
    EXPECT_EQ(Current()->Name, "Frame0");
    EXPECT_EQ(tree.Outline(), "Frame0");
}

// With no frame, CloneCurrentFrame does nothing. Otherwise the copy takes the next automatic name
// as both name and caption, sits 50 pixels further right and down, and gets a copy of the main
// menu named after the new frame. Its controls are renamed, while the main frame stays the source.
TEST_F(EnvironmentTest, CloneCurrentFrameCopiesTheCurrentFrame) {
    env->CloneCurrentFrame();  // no frame: nothing
    EXPECT_EQ(p->Frames->Count(), 0);

    env->NewFrame("");
    TWinFrame* source = Current();
    source->Left = 100;
    source->Top = 100;
    Tcomp* box = Place("Panel");
    Place("Button", box->Name);
    source->MainMenu = new TWinMainMenu(source);
    env->CloneCurrentFrame();

    TWinFrame* copy = Current();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->Name, "Frame1");
    EXPECT_EQ(copy->Caption, "Frame1");
    EXPECT_EQ(copy->Left, 150);
    EXPECT_EQ(copy->Top, 150);
    EXPECT_EQ(copy->Style, "WS_OVERLAPPEDWINDOW");
    ASSERT_NE(copy->MainMenu, nullptr);
    EXPECT_EQ(copy->MainMenu->Name, "Frame1_MM");
    EXPECT_EQ(p->MainFrame, source);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Button0)),Frame1(Panel1(Button1))");
}

// When the clone's automatic name is already registered, the clone is refused with one message,
// and the current frame, its controls and the tree are left as they were.
TEST_F(EnvironmentTest, RefusedCloneLeavesTheCurrentFrameAlone) {
    env->NewFrame("");
    TWinFrame* source = Current();
    Place("Button");
    p->AddName("Frame1");
    env->CloneCurrentFrame();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], kFrameRefused);
    EXPECT_EQ(Current(), source);
    EXPECT_EQ(p->Frames->Count(), 1);
    EXPECT_EQ(source->Comps.Count(), 1);
    EXPECT_EQ(source->MainMenu, nullptr);
    EXPECT_EQ(tree.Outline(), "Frame0(Button0)");
}

// DeleteFrame matches names in any letter case. Deleting the current frame makes the first tree
// node current, and deleting the main frame clears MainFrame while showing the new current frame.
// Deleting the last frame leaves no current frame, and later deletes are harmless.
TEST_F(EnvironmentTest, DeletingFramesMovesTheCurrentFrameToTheFirstNode) {
    env->NewFrame("A");
    env->NewFrame("B");
    env->NewFrame("C");
    env->DeleteFrame("c");  // the current one, named in another case
    EXPECT_EQ(tree.Outline(), "A,B");
    EXPECT_EQ(Current()->Name, "A");
    EXPECT_FALSE(Registered("C"));

    env->DeleteFrame("A");  // the main frame
    EXPECT_EQ(Current()->Name, "B");
    EXPECT_EQ(p->MainFrame, nullptr);
    EXPECT_TRUE(WindowOf(Current())->visible);

    env->DeleteFrame(Current()->Name);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(p->Frames->Count(), 0);
    EXPECT_EQ(tree.Outline(), "");
    env->DeleteFrame("B");  // nothing left: no failure
    EXPECT_EQ(Current(), nullptr);
}

// Deleting a frame removes its controls, nested ones included, from the selection and clipboard,
// while entries from other frames stay. The controls' names stay registered; only the frame's name
// is removed.
TEST_F(EnvironmentTest, DeletedFrameLeavesSelectionAndClipboard) {
    env->NewFrame("A");
    Tcomp* keep = Place("Button");
    env->NewFrame("B");
    Tcomp* box = Place("Panel");
    Tcomp* inner = Place("Button", box->Name);
    p->Selection.Add(inner);
    p->Clipboard.Add(keep);
    p->Clipboard.Add(box);
    p->Clipboard.Add(inner);
    env->DeleteFrame("B");
    EXPECT_EQ(p->Selection.Count(), 0);
    ASSERT_EQ(p->Clipboard.Count(), 1);
    EXPECT_EQ(p->Clipboard.Get(0), keep);
    // The controls' names stay registered; only the frame's goes.
    EXPECT_TRUE(Registered("Panel0"));
    EXPECT_FALSE(Registered("B"));
}

// The leaf was added with AddChild, which adds no node. AddTreeNode walks the control's subtree
// and adds only the nodes that are missing, with image 1 for the leaf. An unknown frame or control
// is ignored.
TEST_F(EnvironmentTest, AddTreeNodeAddsOnlyMissingNodes) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Tcomp* inner = Place("Panel", box->Name);
    auto* leaf = new Tcomp(Current(), p);
    leaf->Name = "Leaf";
    leaf->ParentName = inner->Name;
    inner->AddChild(leaf);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1))");

    env->AddTreeNode("Frame0", "Panel0");
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Leaf)))");
    const TTreeNode* leafNode = tree.FindNode("Leaf");
    ASSERT_NE(leafNode, nullptr);
    EXPECT_EQ(leafNode->image, 1);

    env->AddTreeNode("Nowhere", "Ghost");
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Leaf)))");
}

// AddTreeNode looks the frame up by name, so it works on a frame that is no longer current.
TEST_F(EnvironmentTest, AddTreeNodeFindsControlsOfAFrameThatIsNotCurrent) {
    env->NewFrame("A");
    TWinFrame* a = Current();
    Tcomp* box = Place("Panel");
    auto* leaf = new Tcomp(a, p);
    leaf->Name = "Leaf";
    box->AddChild(leaf);
    env->NewFrame("B");
    env->AddTreeNode("A", box->Name);
    EXPECT_EQ(tree.Outline(), "A(Panel0(Leaf)),B");
}

// The tree is cleared and rebuilt from a frame root. The twin shares its container's name, so its
// node lookup finds the existing Panel0 node, and the walk ends there with Leaf attached once
// instead of repeating.
TEST_F(EnvironmentTest, AddTreeNodeEndsOnANameUsedTwice) {
    // Only a damaged project file can hold this: a child named like its container.
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    auto* twin = new Tcomp(Current(), p);
    twin->Name = box->Name;
    twin->TypeName = "Panel";
    twin->Style = kStyleContainer;
    twin->ParentName = box->Name;
    box->AddChild(twin);
    auto* leaf = new Tcomp(Current(), p);
    leaf->Name = "Leaf";
    twin->AddChild(leaf);
    tree.Clear();
    env->AddTreeNode2("", "Frame0");
    env->AddTreeNode("Frame0", box->Name);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Leaf))");
}

// An empty parent name adds a root with image 0. A known parent gets a child with image 1, and an
// unknown parent gives a new root.
TEST_F(EnvironmentTest, AddTreeNode2AddsAChildOrARoot) {
    env->AddTreeNode2("", "Root");
    env->AddTreeNode2("Root", "Child");
    env->AddTreeNode2("Missing", "Other");
    EXPECT_EQ(tree.ImageOutline(), "Root[0](Child[1]),Other[0]");
}

// DeleteControl matches the name in any letter case. It removes the control with its children, its
// tree node, its selection entry and its name, and records one undo entry of Kind 1. An unknown
// name records nothing.
TEST_F(EnvironmentTest, DeleteControlRecordsUndoAndRemovesTheNode) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Place("Button", box->Name);
    Place("Button");
    p->Selection.Add(box);
    env->DeleteControl("panel0");
    EXPECT_EQ(tree.Outline(), "Frame0(Button1)");
    EXPECT_EQ(Current()->Comps.Count(), 1);
    EXPECT_EQ(p->Selection.Count(), 0);
    EXPECT_FALSE(Registered("Panel0"));
    ASSERT_EQ(p->Undo->Count(), 1);
    EXPECT_EQ(p->Undo->Get(0)->Kind, 1);

    env->DeleteControl("Nothing");
    EXPECT_EQ(p->Undo->Count(), 1);
    EXPECT_EQ(tree.Outline(), "Frame0(Button1)");
}

// Undo puts the deleted control back under its container with its bounds, frame, registered name
// and tree node.
TEST_F(EnvironmentTest, DeletedControlComesBackWithUndo) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Tcomp* inner = Place("Button", box->Name);
    inner->SetBounds(7, 8, 30, 20);
    env->DeleteControl(inner->Name);
    EXPECT_EQ(box->Children.Count(), 0);
    p->Undo->Undo();
    ASSERT_EQ(box->Children.Count(), 1);
    Tcomp* back = box->Children.Get(0);
    EXPECT_EQ(back->Name, "Button0");
    EXPECT_EQ(back->Left, 7);
    EXPECT_EQ(back->Frame, Current());
    EXPECT_TRUE(Registered("Button0"));
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Button0))");
}

// DeleteControl searches only the current frame, so a control on frame A survives while B is
// current, and no undo is recorded.
TEST_F(EnvironmentTest, DeleteControlWorksOnTheCurrentFrameOnly) {
    env->NewFrame("A");
    Tcomp* onA = Place("Button");
    env->NewFrame("B");
    env->DeleteControl(onA->Name);
    const TWinFrame* a = p->Frames->FindFrame("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Comps.Count(), 1);
    EXPECT_EQ(tree.Outline(), "A(Button0),B");
    EXPECT_EQ(p->Undo->Count(), 0);
}

// SelectComp keeps the chosen control and its selected siblings and deselects everything else.
// Selecting the container therefore drops its children, leaving it alone in the selection.
TEST_F(EnvironmentTest, SelectCompKeepsOnlyItsSiblingsSelected) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Tcomp* a = Place("Button", box->Name);
    Tcomp* b = Place("Button", box->Name);
    Tcomp* top = Place("Button");
    for (Tcomp* c : {box, a, b, top}) {
        c->Selected = true;
        p->Selection.Add(c);
    }
    env->SelectComp(a);
    EXPECT_FALSE(box->Selected);
    EXPECT_FALSE(top->Selected);
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected);
    ASSERT_EQ(p->Selection.Count(), 2);

    // Selecting the container drops its children.
    box->Selected = true;
    p->Selection.Add(box);
    env->SelectComp(box);
    EXPECT_EQ(p->Selection.Count(), 1);
    EXPECT_EQ(p->Selection.Get(0), box);
}

TEST_F(EnvironmentTest, CollectCompNamesFiltersByTypeDepthFirst) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Tcomp* inner = Place("Panel", box->Name);
    Place("Button", inner->Name);
    Place("Button", box->Name);
    struct Case {
        const char* filter;
        TStringList names;
    };
    // The filter ignores letter case and surrounding spaces, and "*" matches every type. Names are
    // gathered depth first, starting with the root itself, and a type with no match gives an empty
    // list.
    for (const Case& k : {Case{"*", {"Panel0", "Panel1", "Button0", "Button1"}},
                          Case{" button ", {"Button0", "Button1"}}, Case{"PANEL", {"Panel0", "Panel1"}},
                          Case{"TabControl", {}}}) {
        TStringList names;
        CollectCompNames(names, k.filter, box);
        EXPECT_EQ(names, k.names) << k.filter;
    }
    // A null root adds nothing, and existing entries are kept because names are appended.
    TStringList names{"Keep"};
    CollectCompNames(names, "*", nullptr);
    EXPECT_EQ(names, TStringList{"Keep"});
}

TEST_F(EnvironmentTest, RenameCompTakesItsDescendantsAndTreeNodeAlong) {
    env->NewFrame("");
    Tcomp* box = Place("Panel");
    Tcomp* inner = Place("Panel", box->Name);
    Tcomp* leaf = Place("Button", inner->Name);
    inner->RealParent = box->Name;
    Tcomp* outside = Place("Button");
    outside->RealParent = box->Name;  // not below the control: left alone

    // RenameComp returns 1 for a taken name and 2 for a malformed one, changing nothing in either
    // case. It returns 0 on success.
    EXPECT_EQ(p->RenameComp(box, outside->Name), 1);
    EXPECT_EQ(p->RenameComp(box, "2x"), 2);
    EXPECT_EQ(box->Name, "Panel0");
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Panel1(Button0)),Button1)");

    // A successful rename updates ParentName and RealParent only in the renamed control's
    // descendants. Outside, which names the old control only through RealParent, keeps "Panel0".
    // The tree node and the registry follow the new name.
    EXPECT_EQ(p->RenameComp(box, "Box"), 0);
    EXPECT_EQ(box->Name, "Box");
    EXPECT_EQ(inner->ParentName, "Box");
    EXPECT_EQ(inner->RealParent, "Box");
    EXPECT_EQ(leaf->ParentName, inner->Name);
    EXPECT_EQ(outside->RealParent, "Panel0");
    EXPECT_EQ(tree.Outline(), "Frame0(Box(Panel1(Button0)),Button1)");
    EXPECT_FALSE(Registered("Panel0"));
    EXPECT_TRUE(Registered("Box"));
}

TEST_F(EnvironmentTest, RebuildTreeNodesFollowsTheChildrensOrder) {
    env->NewFrame("");
    Tcomp* tabs = Place("TabControl");
    tabs->AddTab();
    tabs->AddTab();
    env->AddTreeNode(tabs->Name, "tab0");
    env->AddTreeNode(tabs->Name, "tab1");
    Place("Button", "tab1");
    EXPECT_EQ(tree.Outline(), "Frame0(TabControl0(tab0,tab1(Button0)))");

    // After the children are reordered, RebuildTreeNodes rebuilds the tab control's nodes in the
    // new order. Each page's own children come along, and each page node takes image
    // kImageControl.
    tabs->Children.Exchange(0, 1);
    env->RebuildTreeNodes(tabs);
    EXPECT_EQ(tree.Outline(), "Frame0(TabControl0(tab1(Button0),tab0))");
    const TTreeNode* page = tree.FindNode("tab0");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->image, kImageControl);
}

}  // namespace
