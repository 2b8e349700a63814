/*
 * Tests the project's undo list, a list capped at forty actions with the newest at index 0. A
 * bounds action keeps a control's name, frame name and old bounds; a delete action keeps a
 * detached deep copy of the deleted control. Undo takes the newest action and either restores it
 * or drops it silently when its control, frame, name or parent no longer fits. Each test builds
 * its own environment around a MemoryTree, and most end by checking the tree's outline against the
 * model.
 */
#include <gtest/gtest.h>


#include "FrameWinClasses.h"
#include "TestSupport.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        env = new Tenviroment(TViews{.Tree = &tree});
        // Set as the global environment so code reaching it through that pointer acts on this one;
        // the destructor clears it before deleting env so it never dangles.
        enviroment = env;
        project = env->Project;
        undo = project->Undo;
        // Placed buttons carry this Text variable; one test changes its value and checks that the
        // restored control keeps the change.
        Tcntrl* button = Define("Button", 0);
        auto* text = new Tvariable;
        text->Name = "Text";
        text->Value = "Hello";
        button->Vars.Add(text);
        // Each type the tests use as a container gets style 1; Button gets 0.
        Define("Panel", 1);
        Define("TABCONTROL", 1);
        // An empty name takes the automatic one, Frame0, which becomes current.
        env->NewFrame("");
        frame0 = project->Frames->Current;
        // The popup menus the tests bind controls to: a binding to a menu
        // that is gone does not come back.
        for (int i = 0; i < 10; ++i) {
            // Menus PoPMenu0 to PoPMenu9 hang straight under the popup root, for controls'
            // PopupName to refer to.
            auto* menu = new TWinMenuItem(project->Popups, nullptr);
            menu->Name = "PoPMenu" + std::to_string(i);
            project->Popups->Root->Items.push_back(menu);
        }
    }
    // enviroment is cleared first; env is then deleted while tree and prompter, destroyed after
    // this body, still exist.
    ~UndoTest() override {
        enviroment = nullptr;
        delete env;
    }

    // Defines a 75 by 25 control type and adds it to the project's types; it is returned so a test
    // can set more, such as MaxChildren.
    Tcntrl* Define(const std::string& type, int32_t style) {
        auto* d = new Tcntrl;
        d->TypeName = type;
        d->Style = style;
        d->Width = 75;
        d->Height = 25;
        d->ConstFlags = kFlagNone;  // takes any bounds
        project->Cntrls->Add(d);
        return d;
    }
    // An empty name asks AddControl for the next automatic one; frame0 and the top level are the
    // defaults. A failed placement is recorded, but nullptr is still returned, so callers assert
    // on it.
    Tcomp* Place(const std::string& type, const std::string& parent = "", TWinFrame* frame = nullptr) {
        Tcomp* c = (frame ? frame : frame0)->AddControl("", type, parent, project);
        EXPECT_NE(c, nullptr) << type;
        return c;
    }
    static void SetBounds(Tcomp* c, int left, int top, int width, int height) {
        c->Left = left;
        c->Top = top;
        c->Width = width;
        c->Height = height;
    }
    // Bounds as "left,top,width,height", so a mismatch shows all four.
    static std::string Bounds(const Tcomp* c) {
        return std::to_string(c->Left) + "," + std::to_string(c->Top) + "," + std::to_string(c->Width) + "," +
               std::to_string(c->Height);
    }

    // Records what the code shows the user; one test checks that an undo shows nothing.
    RecordingPrompter prompter;
    MemoryTree tree;
    Tenviroment* env = nullptr;
    TwfProject* project = nullptr;
    TUndoActionList* undo = nullptr;
    TWinFrame* frame0 = nullptr;
};

TEST_F(UndoTest, KeepsOnlyTheNewestFortyActions) {
    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    // The 41 adds record Left 0 to 40; only 40 are kept, newest first, so Left 0 drops out.
    // Undoing all 40 writes back 40, 39 and so on down to 1.
    for (int i = 0; i <= 40; ++i) {
        b->Left = i;
        undo->Add(b, kUndoBounds);
    }
    EXPECT_EQ(undo->Count(), 40);
    EXPECT_EQ(undo->Get(0)->Left, 40);
    EXPECT_EQ(undo->Get(39)->Left, 1);

    b->Left = 99;
    for (int i = 0; i < 40; ++i) undo->Undo();
    EXPECT_EQ(b->Left, 1);
    EXPECT_EQ(undo->Count(), 0);
    undo->Undo();  // the 41st does nothing
    EXPECT_EQ(b->Left, 1);
}

TEST_F(UndoTest, EmptyListAndBadIndexes) {
    undo->Undo();
    EXPECT_EQ(undo->Count(), 0);
    // Undo and Delete on an empty list do nothing; Delete answers false for any index outside
    // 0..Count-1.
    EXPECT_FALSE(undo->Delete(0));
    EXPECT_FALSE(undo->Delete(-1));
    EXPECT_EQ(undo->Get(0), nullptr);

    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    undo->Add(b, kUndoBounds);
    undo->Add(b, kUndoDelete);
    EXPECT_FALSE(undo->Delete(2));
    EXPECT_EQ(undo->Count(), 2);
    // Index 1 is the older bounds action, so the delete action, Kind 1, is left at index 0.
    EXPECT_TRUE(undo->Delete(1));
    EXPECT_EQ(undo->Get(0)->Kind, 1);
    undo->Clear();
    EXPECT_EQ(undo->Count(), 0);
}

TEST_F(UndoTest, BoundsActionsRecordNamesAndOldBounds) {
    Tcomp* a = Place("Button");
    Tcomp* b = Place("Button");
    ASSERT_TRUE(a && b);
    SetBounds(a, 1, 2, 3, 4);
    SetBounds(b, 5, 6, 7, 8);
    // One drag of two selected controls.
    undo->Add(a, kUndoBounds);
    undo->Add(b, kUndoBounds);
    ASSERT_EQ(undo->Count(), 2);
    EXPECT_EQ(undo->Get(0)->Name, b->Name);
    EXPECT_EQ(undo->Get(0)->FrameName, frame0->Name);
    // A bounds action keeps names, not a pointer, so Comp stays nullptr.
    EXPECT_EQ(undo->Get(0)->Comp, nullptr);
    SetBounds(a, 10, 10, 10, 10);
    SetBounds(b, 20, 20, 20, 20);

    // Undo takes back only the newest action, b's; a keeps its new bounds.
    undo->Undo();
    EXPECT_EQ(Bounds(b), "5,6,7,8");
    EXPECT_EQ(Bounds(a), "10,10,10,10");
    EXPECT_EQ(undo->Count(), 1);
}

TEST_F(UndoTest, BoundsActionIsLostWhenControlOrFrameChanged) {
    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    SetBounds(b, 1, 2, 3, 4);

    undo->Add(b, kUndoBounds);
    ASSERT_EQ(project->RenameControl(b, "Renamed"), 0);
    SetBounds(b, 9, 9, 9, 9);
    // After the rename no control answers to the recorded name, so the action is dropped and the
    // bounds stay.
    undo->Undo();
    EXPECT_EQ(Bounds(b), "9,9,9,9");
    EXPECT_EQ(undo->Count(), 0);

    undo->Add(b, kUndoBounds);
    // Assigning the frame's name directly is enough for the recorded frame name to miss too.
    frame0->Name = "Elsewhere";
    undo->Undo();
    EXPECT_EQ(Bounds(b), "9,9,9,9");
    EXPECT_EQ(undo->Count(), 0);
}

TEST_F(UndoTest, BoundsActionNeverReachesANewFrameOfTheSameName) {
    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    SetBounds(b, 1, 2, 3, 4);
    undo->Add(b, kUndoBounds);
    const uint64_t oldSerial = frame0->Serial;
    env->DeleteFrame("Frame0");
    env->NewFrame("Frame0");
    TWinFrame* again = project->Frames->FindFrame("Frame0");
    ASSERT_NE(again, nullptr);
    // Serial tells frames apart: the new Frame0 has another one, so the old action must not land
    // on its Button0.
    ASSERT_NE(again->Serial, oldSerial);
    frame0 = again;
    project->RemoveName("Button0");  // a deleted frame's controls keep their names
    Tcomp* other = again->AddControl("Button0", "Button", "", project);
    ASSERT_NE(other, nullptr);
    SetBounds(other, 50, 50, 50, 50);
    undo->Undo();
    EXPECT_EQ(Bounds(other), "50,50,50,50");
    EXPECT_EQ(undo->Count(), 0);
}

TEST_F(UndoTest, DeletionIsADetachedDeepCopy) {
    Tcomp* panel = Place("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Place("Button", panel->Name), nullptr);
    env->DeleteControl("Panel0");
    ASSERT_EQ(undo->Count(), 1);
    const uAction* action = undo->Get(0);
    // The deletion holds no names, only a copy of Panel0 with its child Button0, and the frame is
    // left empty.
    EXPECT_EQ(action->Kind, 1);
    EXPECT_TRUE(action->Name.empty());
    EXPECT_TRUE(action->FrameName.empty());
    ASSERT_NE(action->Comp, nullptr);
    EXPECT_EQ(action->Comp->Name, "Panel0");
    ASSERT_EQ(action->Comp->Children.Count(), 1);
    EXPECT_EQ(action->Comp->Children.Get(0)->Name, "Button0");
    EXPECT_EQ(frame0->Comps.Count(), 0);
}

TEST_F(UndoTest, DeletionComesBackInItsOwnFrameWithEveryField) {
    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    SetBounds(b, 11, 12, 13, 14);
    b->PopupName = "PoPMenu0";
    b->ToolTip = "Press me";
    b->HasToolTip = true;
    b->Color = 0x123456;
    ASSERT_EQ(b->Vars.Count(), 1);
    b->Vars.Get(0)->Value = "Changed";
    const std::string name = b->Name;

    env->DeleteControl(name);
    // CheckName 0 means the deleted name is no longer registered; it is 1 again after the undo.
    EXPECT_EQ(project->CheckName(name), 0);
    env->NewFrame("");  // Frame1 becomes current
    TWinFrame* frame1 = project->Frames->Current;
    ASSERT_NE(frame1, frame0);

    // The control goes back into Frame0, not the current Frame1, which stays current; bounds,
    // popup, tooltip, colour and variable values all return.
    undo->Undo();

    EXPECT_EQ(undo->Count(), 0);
    EXPECT_EQ(frame1->Comps.Count(), 0);
    EXPECT_EQ(project->Frames->Current, frame1);
    Tcomp* r = frame0->Comps.FindDeep(name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Bounds(r), "11,12,13,14");
    EXPECT_EQ(r->PopupName, "PoPMenu0");
    EXPECT_EQ(r->ToolTip, "Press me");
    EXPECT_TRUE(r->HasToolTip);
    EXPECT_EQ(r->Color, 0x123456);
    EXPECT_EQ(r->ParentName, "Frame0");
    EXPECT_EQ(r->RealParent, "Frame0");
    EXPECT_EQ(r->Frame, frame0);
    ASSERT_EQ(r->Vars.Count(), 1);
    EXPECT_EQ(r->Vars.Get(0)->Value, "Changed");
    EXPECT_EQ(project->CheckName(name), 1);
    EXPECT_EQ(tree.Outline(), "Frame0(Button0),Frame1");
}

TEST_F(UndoTest, DeletionIsLostWhenItsNameWasTaken) {
    Tcomp* b = Place("Button");
    ASSERT_NE(b, nullptr);
    env->DeleteControl("Button0");
    // A Panel now holds the name Button0, so the deletion is dropped without touching it.
    Tcomp* other = frame0->AddControl("Button0", "Panel", "", project);
    ASSERT_NE(other, nullptr);
    undo->Undo();
    EXPECT_EQ(undo->Count(), 0);
    ASSERT_EQ(frame0->Comps.Count(), 1);
    EXPECT_EQ(frame0->Comps.Get(0), other);
    EXPECT_EQ(other->TypeName, "Panel");
}

TEST_F(UndoTest, DeletionIsLostWithItsFrame) {
    ASSERT_NE(Place("Button"), nullptr);
    env->DeleteControl("Button0");
    env->NewFrame("");
    env->DeleteFrame("Frame0");
    // A new frame under the old name is not the frame the control came from.
    env->NewFrame("Frame0");
    TWinFrame* again = project->Frames->FindFrame("Frame0");
    ASSERT_NE(again, nullptr);
    undo->Undo();
    EXPECT_EQ(undo->Count(), 0);
    EXPECT_EQ(again->Comps.Count(), 0);
    const TWinFrame* other = project->Frames->FindFrame("Frame1");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Comps.Count(), 0);
    // Nothing was restored anywhere, so Button0 stays free.
    EXPECT_EQ(project->CheckName("Button0"), 0);
}

TEST_F(UndoTest, DeletionIsLostWithItsParentControl) {
    Tcomp* panel = Place("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Place("Button", "Panel0"), nullptr);
    env->DeleteControl("Button0");
    // Deleting through the frame records no action, since one Undo empties the list; Panel0 stays
    // gone and Button0 has no parent to return to.
    ASSERT_EQ(frame0->DeleteControl("Panel0", project), 0);
    undo->Undo();
    EXPECT_EQ(undo->Count(), 0);
    EXPECT_EQ(frame0->Comps.Count(), 0);
    EXPECT_EQ(project->CheckName("Button0"), 0);
}

TEST_F(UndoTest, RestoredContainerGetsItsChildrenUnderNewNames) {
    Tcomp* panel = Place("Panel");
    ASSERT_NE(panel, nullptr);
    SetBounds(panel, 30, 40, 200, 100);
    Tcomp* child = Place("Button", "Panel0");
    ASSERT_NE(child, nullptr);
    child->PopupName = "PoPMenu3";
    ASSERT_EQ(tree.Outline(), "Frame0(Panel0(Button0))");

    // Deleting Panel0 removes its child as well, from the frame and the tree.
    env->DeleteControl("Panel0");
    EXPECT_EQ(tree.Outline(), "Frame0");
    undo->Undo();

    Tcomp* r = frame0->Comps.FindByName("Panel0");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Bounds(r), "30,40,200,100");
    ASSERT_EQ(r->Children.Count(), 1);
    Tcomp* copied = r->Children.Get(0);
    // The panel keeps its name, but its copied child is named anew, Button1, because Button0 is
    // still registered; popup and frame carry over.
    EXPECT_EQ(copied->Name, "Button1");
    EXPECT_EQ(copied->ParentName, "Panel0");
    EXPECT_EQ(copied->PopupName, "PoPMenu3");
    EXPECT_EQ(copied->Frame, frame0);
    EXPECT_EQ(project->CheckName("Button1"), 1);
    // The deleted child's own name stays registered.
    EXPECT_EQ(project->CheckName("Button0"), 1);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Button1))");
}

TEST_F(UndoTest, RestoredTabControlGetsNewPagesWithTheirContents) {
    Tcomp* tabs = Place("TABCONTROL");
    ASSERT_NE(tabs, nullptr);
    tabs->PopupName = "PoPMenu1";
    const std::string first = tabs->AddTab();   // tab0
    const std::string second = tabs->AddTab();  // tab1
    Tcomp* secondPage = tabs->Children.FindByName(second);
    ASSERT_NE(secondPage, nullptr);
    secondPage->Visible = true;
    secondPage->SetCaption("Two");
    // A child whose type makes no usable name is not copied; the popup
    // menus of the others must not shift onto the wrong control.
    auto* odd = new Tcomp(frame0, project);
    odd->Name = "Odd";
    odd->ParentName = second;
    odd->PopupName = "PoPMenu8";
    secondPage->AddChild(odd);
    Tcomp* inPage = Place("Button", second);
    ASSERT_NE(inPage, nullptr);
    inPage->PopupName = "PoPMenu2";
    // The tree is rebuilt from the model, and then shows Odd as well.
    tree.Clear();
    env->AddTreeNode2("", "Frame0");
    env->AddTreeNode("Frame0", tabs->Name);
    ASSERT_EQ(tree.Outline(), "Frame0(TABCONTROL0(tab0,tab1(Odd,Button0)))");

    env->DeleteControl(tabs->Name);  // the saved copy's pages draw tab2 and tab3
    undo->Undo();

    Tcomp* r = frame0->Comps.FindByName("TABCONTROL0");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->PopupName, "PoPMenu1");
    ASSERT_EQ(r->Children.Count(), 2);
    Tcomp* page0 = r->Children.Get(0);
    Tcomp* page1 = r->Children.Get(1);
    // Pages drew tab0 and tab1 first and tab2 and tab3 for the saved copy, so the restored pages
    // are tab4 and tab5; visibility, caption and the button's popup carry over, Odd does not.
    EXPECT_EQ(page0->Name, "tab4");
    EXPECT_EQ(page1->Name, "tab5");
    EXPECT_FALSE(page0->Visible);
    EXPECT_TRUE(page1->Visible);
    EXPECT_EQ(page1->GetCaption(), "Two");
    ASSERT_EQ(page1->Children.Count(), 1);
    Tcomp* b = page1->Children.Get(0);
    EXPECT_EQ(b->Name, "Button1");
    EXPECT_EQ(b->ParentName, "tab5");
    EXPECT_EQ(b->PopupName, "PoPMenu2");
    for (const Tcomp* c : {r, page0, page1, b}) EXPECT_EQ(c->Frame, frame0) << c->Name;
    EXPECT_EQ(tree.Outline(), "Frame0(TABCONTROL0(tab4,tab5(Button1)))");
}

TEST_F(UndoTest, RestoredChildGoesBackIntoItsContainerUnderItsName) {
    Tcomp* panel = Place("Panel");
    ASSERT_NE(panel, nullptr);
    Tcomp* child = Place("Button", "Panel0");
    ASSERT_NE(child, nullptr);
    SetBounds(child, 3, 4, 50, 20);
    env->DeleteControl("Button0");
    EXPECT_EQ(panel->Children.Count(), 0);
    env->NewFrame("");  // undo still goes to Frame0

    undo->Undo();

    ASSERT_EQ(panel->Children.Count(), 1);
    Tcomp* r = panel->Children.Get(0);
    EXPECT_EQ(r->Name, "Button0");
    EXPECT_EQ(r->ParentName, "Panel0");
    EXPECT_EQ(r->Frame, frame0);
    EXPECT_EQ(Bounds(r), "3,4,50,20");
    EXPECT_EQ(project->CheckName("Button0"), 1);
    EXPECT_EQ(frame0->AddControl("Button0", "Button", "", project), nullptr);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(Button0)),Frame1");
}

TEST_F(UndoTest, RestoredTabPageBecomesTheShownPage) {
    Tcomp* tabs = Place("TABCONTROL");
    ASSERT_NE(tabs, nullptr);
    const std::string first = tabs->AddTab();
    tabs->AddTab();
    const std::string third = tabs->AddTab();
    // All pages are hidden and then only the first is shown, so the restore has to switch the
    // shown page.
    tabs->HideAllTabs();
    Tcomp* firstPage = tabs->Children.FindByName(first);
    Tcomp* thirdPage = tabs->Children.FindByName(third);
    ASSERT_TRUE(firstPage && thirdPage);
    firstPage->Visible = true;
    thirdPage->SetCaption("Third");

    env->DeleteControl(third);
    ASSERT_EQ(tabs->Children.Count(), 2);
    // A deleted page's name is unregistered until it comes back.
    EXPECT_EQ(project->CheckName(third), 0);

    undo->Undo();

    ASSERT_EQ(tabs->Children.Count(), 3);
    Tcomp* page = tabs->Children.FindByName(third);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Visible);
    EXPECT_EQ(page->GetCaption(), "Third");
    EXPECT_EQ(page->TypeName, "TAB");
    for (Tcomp* other : tabs->Children.Items()) {
        if (other != page) {
            EXPECT_FALSE(other->Visible) << other->Name;
        }
    }
    EXPECT_EQ(project->CheckName(third), 1);
}

TEST_F(UndoTest, DeletionComesBackIntoItsOwnParentEvenRenamedNeverIntoOneThatTookTheName) {
    Tcomp* tabs = Place("TABCONTROL");
    ASSERT_NE(tabs, nullptr);
    const std::string page = tabs->AddTab();
    env->AddTreeNode(tabs->Name, page);
    ASSERT_NE(Place("Button", page), nullptr);
    env->DeleteControl(page);
    // The tab control is renamed, as the property sheet does it, and a
    // panel takes its old name.
    ASSERT_EQ(project->RenameControl(tabs, "Pages"), 0);
    // The tree is updated by hand to follow each rename.
    tree.SetNodeText(tree.FindNode("TABCONTROL0"), "Pages");
    Tcomp* impostor = Place("Panel");
    ASSERT_EQ(project->RenameControl(impostor, "TABCONTROL0"), 0);
    tree.SetNodeText(tree.FindNode("Panel0"), "TABCONTROL0");

    // The page goes back into the renamed Pages, with ParentName Pages and RealParent empty; the
    // panel now called TABCONTROL0 gets nothing.
    undo->Undo();

    EXPECT_EQ(impostor->Children.Count(), 0);
    ASSERT_EQ(tabs->Children.Count(), 1);
    const Tcomp* r = tabs->Children.Get(0);
    EXPECT_EQ(r->Name, page);
    EXPECT_EQ(r->ParentName, "Pages");
    EXPECT_EQ(r->RealParent, "");
    EXPECT_TRUE(r->Visible);
    ASSERT_EQ(r->Children.Count(), 1);
    EXPECT_EQ(r->Children.Get(0)->ParentName, page);
    EXPECT_EQ(tree.Outline(), "Frame0(Pages(tab0(Button0)),TABCONTROL0)");
}

TEST_F(UndoTest, AControlDeletedBeforeItsContainerComesBackIntoTheRestoredContainer) {
    struct Case {
        const char* what;
        bool nested;  // the button stands in a panel inside the deleted one
    } cases[] = {{"directly inside", false}, {"one level deeper", true}};
    for (const Case& c : cases) {
        // Both cases run on the same frame, so each round draws fresh automatic names.
        Tcomp* outer = Place("Panel");
        Tcomp* holder = c.nested ? Place("Panel", outer->Name) : outer;
        const std::string button = Place("Button", holder->Name)->Name;
        const std::string outerName = outer->Name;
        env->DeleteControl(button);
        env->DeleteControl(outerName);
        undo->Undo();  // the container, and what it still held
        undo->Undo();  // the button, into the container brought back
        const Tcomp* back = frame0->Comps.FindDeep(button);
        ASSERT_NE(back, nullptr) << c.what;
        const Tcomp* parent = back->GetParentComp();
        ASSERT_NE(parent, nullptr) << c.what;
        // In the nested case the button's parent is the inner panel that came back with the outer
        // one, and its parent must be the outer panel.
        EXPECT_EQ(c.nested ? parent->GetParentComp() : parent, frame0->Comps.FindByName(outerName)) << c.what;
        EXPECT_NE(tree.FindNode(button), nullptr) << c.what;
    }
}

TEST_F(UndoTest, DeletionStaysLostWhereItsParentNoLongerTakesIt) {
    Tcntrl* box = Define("Box", 1);
    // A Box takes at most one child.
    box->MaxChildren = 1;
    Tcomp* b = Place("Box");
    ASSERT_NE(Place("Button", b->Name), nullptr);
    env->DeleteControl("Button0");
    ASSERT_NE(Place("Button", b->Name), nullptr);  // the container is full again
    // The action is dropped: Button1 stays the only child and Button0 stays unregistered.
    undo->Undo();
    EXPECT_EQ(undo->Count(), 0);
    ASSERT_EQ(b->Children.Count(), 1);
    EXPECT_EQ(b->Children.Get(0)->Name, "Button1");
    EXPECT_EQ(project->CheckName("Button0"), 0);
    EXPECT_TRUE(prompter.messages.empty());  // undo reports nothing
}

TEST_F(UndoTest, DeletionFromARenamedFrameComesBackUnderItsNewName) {
    ASSERT_NE(Place("Button"), nullptr);
    env->DeleteControl("Button0");
    // A deletion keeps no frame name (its FrameName is empty), so this direct rename does not stop
    // it, unlike a bounds action; the control takes the frame's current name as ParentName and
    // RealParent.
    frame0->Name = "Main";
    tree.SetNodeText(tree.FindNode("Frame0"), "Main");
    undo->Undo();
    const Tcomp* r = frame0->Comps.FindByName("Button0");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ParentName, "Main");
    EXPECT_EQ(r->RealParent, "Main");
    EXPECT_EQ(tree.Outline(), "Main(Button0)");
}

}  // namespace
