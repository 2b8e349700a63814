/*
 * Tests the model's list containers. Component lists offer lookup among direct entries, deep
 * lookup into containers, deletion that reaches into containers and tab controls, and swapping
 * entries. The tests also cover reference lists that free nothing, the control-definition registry
 * that refuses a repeated type name, the variable list, and the frame list's count of frames ever
 * added. Each test builds its own list from components that Make ties to the fixture's project.
 */
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "TestSupport.h"

namespace {

class ListsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }

    // Builds a component without placing it anywhere; the list it is added to takes it over, so
    // deleting from that list frees it.
    Tcomp* Make(const std::string& name, const std::string& parent, const std::string& type = "Button") {
        auto* c = new Tcomp(nullptr, &project);
        c->Name = name;
        c->ParentName = parent;
        c->TypeName = type;
        return c;
    }

    // Collects the messages the model shows, so a test can check the exact text, as the AddUnique
    // test does.
    RecordingPrompter prompter;
    TwfProject project{nullptr};
};

TEST_F(ListsTest, FindByNameSearchesDirectEntriesOnly) {
    TCompList list;
    Tcomp* b1 = Make("Button1", "F");
    Tcomp* panel = Make("Panel1", "F", "Panel");
    panel->Style = kStyleContainer;
    panel->AddChild(Make("Button2", "Panel1"));
    list.Add(b1);
    list.Add(panel);
    // Lookup ignores letter case and surrounding spaces, but reaches only direct entries: Button2
    // sits below Panel1 and is found only by FindDeep.
    EXPECT_EQ(list.FindByName(" button1 "), b1);
    EXPECT_EQ(list.FindByName("Button2"), nullptr);
    EXPECT_EQ(list.FindDeep("button2"), panel->Children.Get(0));
    // IndexOfName ignores letter case too and answers -1 when no entry matches.
    EXPECT_EQ(list.IndexOfName("PANEL1"), 1);
    EXPECT_EQ(list.IndexOfName("x"), -1);
    // An index equal to Count is out of range and answers null rather than failing.
    EXPECT_EQ(list.Get(list.Count()), nullptr);
}

TEST_F(ListsTest, FindDeepIsPreOrder) {
    TCompList list;
    Tcomp* panel = Make("Panel1", "F", "Panel");
    Tcomp* inner = Make("Button2", "Panel1");
    panel->AddChild(inner);
    list.Add(panel);
    list.Add(Make("Button2", "F"));  // only in a damaged project
    // FindDeep searches a container's children before moving on to the next entry, so the nested
    // Button2 wins over the later top-level one.
    EXPECT_EQ(list.FindDeep("Button2"), inner);
}

TEST_F(ListsTest, DeleteByNameInsideContainerKeepsSiblings) {
    TCompList list;
    Tcomp* panel = Make("Panel1", "F", "Panel");
    panel->AddChild(Make("A", "Panel1"));
    panel->AddChild(Make("B", "Panel1"));
    list.Add(panel);
    // The selection holds A, so the test can see that deleting A also drops it from the selection.
    project.Selection.Add(panel->Children.Get(0));
    // The name is found below the panel, ignoring case; only that child goes, and its sibling B
    // stays.
    EXPECT_TRUE(list.DeleteByName("a"));
    ASSERT_EQ(panel->Children.Count(), 1);
    EXPECT_EQ(panel->Children.Get(0)->Name, "B");
    EXPECT_EQ(project.Selection.Count(), 0);  // never refers to a freed control
    EXPECT_FALSE(list.DeleteByName("missing"));
    EXPECT_EQ(list.Count(), 1);
    // Deleting the container removes it together with its remaining child.
    EXPECT_TRUE(list.DeleteByName("Panel1"));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ListsTest, DeleteByNameOfATabPageGoesThroughItsTabControl) {
    TCompList list;
    Tcomp* tabs = Make("Tabs1", "F", "TABCONTROL");
    tabs->Style = kStyleContainer;
    tabs->Width = 100;
    tabs->Height = 60;
    list.Add(tabs);
    std::string first = tabs->AddTab();
    std::string second = tabs->AddTab();
    // The first page is made visible so the test can check that the remaining page is visible
    // after the first is deleted.
    tabs->Children.Get(0)->Visible = true;
    EXPECT_TRUE(list.DeleteByName(first));
    ASSERT_EQ(tabs->Children.Count(), 1);
    EXPECT_EQ(tabs->Children.Get(0)->Name, second);
    EXPECT_TRUE(tabs->Children.Get(0)->Visible);
    // CheckName answers 0 for a name nobody holds, so deleting the page also unregistered its
    // name.
    EXPECT_EQ(project.CheckName(first), 0);  // the page's name is free again
}

TEST_F(ListsTest, ExchangeSwapsEntries) {
    TCompList list;
    list.Add(Make("A", "F"));
    list.Add(Make("B", "F"));
    list.Exchange(0, 1);
    EXPECT_EQ(list.Get(0)->Name, "B");
    list.Exchange(0, 5);  // out of range: nothing
    EXPECT_EQ(list.Get(0)->Name, "B");
}

TEST_F(ListsTest, ReferenceListFreesNothing) {
    TCompList owner;
    Tcomp* a = Make("A", "F");
    owner.Add(a);
    {
        // Passing false makes a list that only refers to its entries; leaving the block destroys
        // it, yet a stays alive in owner.
        TCompList refs(false);
        refs.Add(a);
    }
    EXPECT_EQ(owner.Get(0), a);
    EXPECT_EQ(a->Name, "A");
}

TEST_F(ListsTest, AddUniqueRefusesASecondTypeName) {
    auto* first = new Tcntrl;
    first->TypeName = "BUTTON";
    EXPECT_TRUE(project.Cntrls->AddUnique(first));
    auto* second = new Tcntrl;
    second->TypeName = "button";
    // A type name that differs only in letter case counts as the same type name.
    EXPECT_FALSE(project.Cntrls->AddUnique(second));  // and it is freed
    EXPECT_EQ(project.Cntrls->Count(), 1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The message ends with the refused type name exactly as it was given.
    EXPECT_EQ(prompter.messages[0], "This control name already exists. Name : button");
    EXPECT_TRUE(project.Cntrls->Contains(first));
    // FindByType ignores letter case and the leading space.
    EXPECT_EQ(project.Cntrls->FindByType(" Button"), first);
    EXPECT_EQ(project.Cntrls->Get(1), nullptr);
}

TEST_F(ListsTest, VariablesListClearAndLookup) {
    TvariablesList vars;
    auto* s = new Tvariable{"Caption", kVarString, "OK", "", std::nullopt};
    auto* c = new Tvariable{"Styles", kVarCheckList, "", "|A,|B", TStringList{"|A", "|B"}};
    vars.Add(s);
    vars.Add(c);
    // Lookup by variable name ignores letter case and the trailing space.
    EXPECT_EQ(vars.FindByName("caption "), s);
    EXPECT_EQ(vars.FindByName("none"), nullptr);
    EXPECT_EQ(vars.Get(2), nullptr);
    vars.Clear();
    EXPECT_EQ(vars.Count(), 0);
}

TEST_F(ListsTest, FrameListCountsFramesEverAdded) {
    TWinFrameList frames;
    for (const char* n : {"A", "B", "C"}) frames.Add(new TWinFrame(n, &project));
    EXPECT_TRUE(frames.DeleteByName("b"));
    // The second deletion fails because the name is already gone.
    EXPECT_FALSE(frames.DeleteByName("b"));
    EXPECT_EQ(frames.Count(), 2);
    // GetCreated counts additions and ignores deletions: three frames added and one deleted give
    // Count 2 but GetCreated 3.
    EXPECT_EQ(frames.GetCreated(), 3);
    const TWinFrame* c = frames.FindByName(" c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "C");
    EXPECT_EQ(frames.Get(2), nullptr);
}

}  // namespace
