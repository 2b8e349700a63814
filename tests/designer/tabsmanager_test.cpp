// The "Tabs Manager" through its widgets: its tree and popup menu, the
// fields and the apply button, on a tab control of the shipped library, with
// the model, the frames tree, the undo list and the generator's numbering
// checked.
#include <QPushButton>

#include "CodeManagerNew.h"
#include "EditorsFixture.h"
#include "tabsmanagementu.h"

namespace {

// The exact text the swap command reports when the tree selection is not two pages; it is compared
// whole against the prompter's messages, so the two must match character for character.
const char* const kSwapRefused = "Please select only 2 Tabs for swaping";

// Each test starts with one tab control placed and selected, and the dialog loaded with no control
// and then shown, so showing is what picks up the control from the selection; the tests that hide
// and show again rely on this.
class TabsManagerTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        tabs = Place("TABCONTROL");
        ASSERT_NE(tabs, nullptr);
        // The panel is enabled only when the selection is exactly one tab control, so this
        // selection must be in place before show.
        p->Selection.Add(tabs);
        dialog.Load(nullptr);
        dialog.show();
    }
    // Menu commands are run by triggering their actions directly, without opening the popup menu.
    void Run(QAction* command) { command->trigger(); }
    void Select(const std::string& text) { EditorsTest::Select(dialog.TreeTab, text); }
    // Adds the nodes of those texts to the selection.
    void AlsoSelect(const std::string& text) {
        // Earlier selected items stay selected, which is how the swap tests build a selection of
        // several nodes.
        TTreeNode* node = dialog.TreeTab->FindNode(text);
        // The streamed text puts the missing node's text in the failure message.
        ASSERT_NE(node, nullptr) << text;
        TQtTreeView::Item(node)->setSelected(true);
    }
    // Apply is a real mouse click on the button, so it goes through the button's click handling.
    void Apply() { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); }
    std::string Tree() { return Outline(dialog.TreeTab); }
    // "tab0,tab1*": the pages of the tab control in order, "*" on the visible one.
    std::string Pages() const {
        std::string out;
        for (const Tcomp* page : tabs->Children.Items()) {
            if (!out.empty()) out += ",";
            // For example pages tab0, tab1 and a visible tab2 give "tab0,tab1,tab2*".
            out += page->Name + (page->Visible ? "*" : "");
        }
        return out;
    }
    void MakeThreePages() {
        // Three creates on a fresh control give tab0, tab1 and tab2, with only the last one
        // visible; the tests below rely on these names.
        for (int i = 0; i < 3; ++i) Run(dialog.MenuItem1);
        ASSERT_EQ(Pages(), "tab0,tab1,tab2*");
    }

    Ttabsmanf dialog;
    Tcomp* tabs = nullptr;
};

TEST_F(TabsManagerTest, CreateTabMakesPagesNamedByTheCounter) {
    EXPECT_TRUE(dialog.Panel1->isEnabled());
    EXPECT_EQ(Tree(), "TABCONTROL0[0]");
    // The counter starts at 0 before any page exists, and each created page takes its name and
    // caption from it, so three creates give tab0 to tab2 and leave it at 3.
    ASSERT_EQ(p->TabCounter(), 0);
    MakeThreePages();
    EXPECT_EQ(p->TabCounter(), 3);
    for (const char* name : {"tab0", "tab1", "tab2"}) {
        EXPECT_TRUE(Registered(name));
        const Tcomp* page = tabs->Children.FindByName(name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->GetCaption(), name);
    }
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],tab1[1],tab2[1])");
    EXPECT_EQ(frames.Outline(), "MainWindow(TABCONTROL0(tab0,tab1,tab2))");
    // The page made last is selected in the tree and loaded into the name and caption fields.
    EXPECT_EQ(Shown(dialog.nam), "tab2");
    EXPECT_EQ(Shown(dialog.cap), "tab2");
    EXPECT_EQ(dialog.TreeTab->NodeText(dialog.TreeTab->Selected()), "tab2");
    const Tcomp* page = tabs->Children.FindByName("tab2");
    ASSERT_NE(page, nullptr);
    // A new page spans the tab control's width, sits 20 down and has a white background.
    EXPECT_EQ(page->Width, tabs->Width);
    EXPECT_EQ(page->Top, 20);
    EXPECT_EQ(page->Color, 0xFFFFFF);

    // Shown again, the tree is made from the tab control.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],tab1[1],tab2[1])");
    // Re-showing rebuilds the tree but leaves the fields empty until a node is clicked.
    EXPECT_EQ(Shown(dialog.nam), "");
}

TEST_F(TabsManagerTest, AnythingButOneTabControlDisablesThePanel) {
    Tcomp* button = Place("Button");
    struct Case {
        const char* what;
        std::vector<Tcomp*> selection;
    };
    // A lone button, an empty selection and the tab control together with a button each leave the
    // panel disabled and the tree empty.
    for (const Case& c : {Case{"a button", {button}}, Case{"nothing", {}}, Case{"two controls", {tabs, button}}}) {
        p->Selection.Clear();
        for (Tcomp* control : c.selection) p->Selection.Add(control);
        dialog.hide();
        dialog.show();
        EXPECT_FALSE(dialog.Panel1->isEnabled()) << c.what;
        EXPECT_EQ(Tree(), "") << c.what;
        // With the panel disabled, the create command adds no page.
        Run(dialog.MenuItem1);
        EXPECT_EQ(tabs->Children.Count(), 0) << c.what;
    }
    // The property sheet names its control.
    dialog.Load(tabs);
    EXPECT_TRUE(dialog.Panel1->isEnabled());
    EXPECT_EQ(dialog.TabControl(), tabs);
}

TEST_F(TabsManagerTest, ClickingAPageShowsItsNameAndCaption) {
    MakeThreePages();
    Tcomp* second = tabs->Children.FindByName("tab1");
    ASSERT_NE(second, nullptr);
    // The caption is changed on the model directly, so the caption field must show the page's
    // caption rather than its name.
    second->SetCaption("Second");
    Select("tab1");
    EXPECT_EQ(Shown(dialog.nam), "tab1");
    EXPECT_EQ(Shown(dialog.cap), "Second");
    Select("TABCONTROL0");  // the root node leaves the fields
    EXPECT_EQ(Shown(dialog.nam), "tab1");
}

TEST_F(TabsManagerTest, DeleteTabCanBeUndoneAndLeavesBothTreesInStep) {
    MakeThreePages();
    Select("TABCONTROL0");
    Run(dialog.MenuItem2);  // the root node: nothing
    EXPECT_EQ(Pages(), "tab0,tab1,tab2*");

    Select("tab2");
    Run(dialog.MenuItem2);
    // The visible page gone, the first remaining one is shown.
    EXPECT_EQ(Pages(), "tab0*,tab1");
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],tab1[1])");
    EXPECT_EQ(frames.Outline(), "MainWindow(TABCONTROL0(tab0,tab1))");
    EXPECT_FALSE(Registered("tab2"));
    EXPECT_EQ(Shown(dialog.nam), "");
    EXPECT_EQ(Shown(dialog.cap), "");
    // The delete is recorded as one undo entry of the delete kind; undoing it brings back the
    // page, its visibility, its frames-tree node and its registered name.
    ASSERT_EQ(p->Undo->Count(), 1);
    EXPECT_EQ(p->Undo->Get(0)->Kind, kUndoDelete);

    p->Undo->Undo();
    EXPECT_EQ(Pages(), "tab0,tab1,tab2*");
    EXPECT_EQ(frames.Outline(), "MainWindow(TABCONTROL0(tab0,tab1,tab2))");
    EXPECT_TRUE(Registered("tab2"));
}

TEST_F(TabsManagerTest, DeletingTheVisibleFirstPageShowsTheNextOne) {
    MakeThreePages();
    Select("tab0");
    // Only tab0 is left visible, so deleting it covers the case where the first page is the
    // visible one: tab1 is shown next.
    tabs->HideAllTabs();
    Tcomp* first = tabs->Children.FindByName("tab0");
    ASSERT_NE(first, nullptr);
    first->Visible = true;
    Run(dialog.MenuItem2);
    EXPECT_EQ(Pages(), "tab1*,tab2");
}

TEST_F(TabsManagerTest, SwapTabsExchangesTwoPagesEverywhere) {
    MakeThreePages();
    // A button inside tab0 checks that a page's children move with it in the frames tree.
    Place("Button", "tab0");
    Select("tab0");
    AlsoSelect("tab2");
    Run(dialog.MenuItem3);
    // tab2 and tab0 trade places and tab2 keeps its visible mark, while tab1 stays in the middle.
    EXPECT_EQ(Pages(), "tab2*,tab1,tab0");
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab2[1],tab1[1],tab0[1])");
    EXPECT_EQ(frames.Outline(), "MainWindow(TABCONTROL0(tab2,tab1,tab0(Button0)))");
    EXPECT_TRUE(prompter.messages.empty());
    // A swap adds no undo entry.
    EXPECT_EQ(p->Undo->Count(), 0);

    // The generator numbers the pages in their new order.
    TCodeProject code(p);
    // Building the code project renumbers TabIndex by the pages' current order: 0 for tab2, now
    // first, and 2 for tab0, now last.
    const Tcomp* nowFirst = tabs->Children.FindByName("tab2");
    const Tcomp* nowLast = tabs->Children.FindByName("tab0");
    ASSERT_TRUE(nowFirst && nowLast);
    EXPECT_EQ(nowFirst->TabIndex, 0);
    EXPECT_EQ(nowLast->TabIndex, 2);
}

TEST_F(TabsManagerTest, SwapTabsWantsExactlyTwoPages) {
    MakeThreePages();
    Select("tab0");
    AlsoSelect("tab1");
    AlsoSelect("tab2");
    // Three selected pages are refused with the message and leave the order as it was.
    Run(dialog.MenuItem3);
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{kSwapRefused}));
    EXPECT_EQ(Pages(), "tab0,tab1,tab2*");

    prompter.messages.clear();
    // The root together with one page, and then one page alone, are both ignored without any
    // message.
    Select("TABCONTROL0");
    AlsoSelect("tab1");
    Run(dialog.MenuItem3);
    Select("tab1");
    Run(dialog.MenuItem3);
    EXPECT_EQ(Pages(), "tab0,tab1,tab2*");
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],tab1[1],tab2[1])");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(TabsManagerTest, RefusedNameStillTakesTheCaption) {
    MakeThreePages();
    // A sibling's name, a name starting with a digit and the main window's name are each refused;
    // the page keeps the name tab0, but the caption typed with it is still applied.
    for (const char* name : {"tab1", "2x", "MainWindow"}) {
        prompter.messages.clear();
        Select("tab0");
        Type(dialog.nam, name);
        Type(dialog.cap, std::string("Caption of ") + name);
        Apply();
        EXPECT_EQ(prompter.messages,
                  (std::vector<std::string>{std::string("The ") + name + " its not a valid or is an already existing name"}))
            << name;
        const Tcomp* page = tabs->Children.Get(0);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->Name, "tab0");
        EXPECT_EQ(page->GetCaption(), std::string("Caption of ") + name);
    }
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],tab1[1],tab2[1])");
}

TEST_F(TabsManagerTest, ItsOwnNameChangesOnlyTheCaptionSilently) {
    MakeThreePages();
    // Its own name, in another case or with spaces around it, counts as no rename: the name stays
    // tab1, the caption changes and nothing is reported.
    for (const char* name : {"tab1", "TAB1", " tab1 "}) {
        Select("tab1");
        Type(dialog.nam, name);
        Type(dialog.cap, "Second");
        Apply();
        EXPECT_EQ(tabs->Children.Get(1)->Name, "tab1");
        EXPECT_EQ(tabs->Children.Get(1)->GetCaption(), "Second");
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(TabsManagerTest, RenamedPageTakesItsChildrenAndFramesTreeNodeAlong) {
    MakeThreePages();
    Tcomp* button = Place("Button", "tab1");
    Tcomp* panel = Place("Panel", "tab1");
    // The inner button sits inside the panel, one level below the page.
    Tcomp* inner = Place("Button", panel->Name);
    Select("tab1");
    Type(dialog.nam, "Settings");
    Apply();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(tabs->Children.Get(1)->Name, "Settings");
    // Only the page's direct children are given the new parent name; the inner button keeps the
    // panel as its parent.
    EXPECT_EQ(button->ParentName, "Settings");
    EXPECT_EQ(panel->ParentName, "Settings");
    EXPECT_EQ(inner->ParentName, panel->Name);
    EXPECT_EQ(Tree(), "TABCONTROL0[0](tab0[1],Settings[1],tab2[1])");
    EXPECT_EQ(frames.Outline(), "MainWindow(TABCONTROL0(tab0,Settings(Button0,Panel0(Button1)),tab2))");
    // The old name is unregistered and the new one registered.
    EXPECT_FALSE(Registered("tab1"));
    EXPECT_TRUE(Registered("Settings"));
}

TEST_F(TabsManagerTest, ShowForWorksOnTheControlItIsGiven) {
    dialog.hide();
    // With the selection cleared, an enabled panel can come only from the control passed to
    // ShowFor.
    p->Selection.Clear();
    bool ran = false;
    // ShowFor returns only once the dialog closes, so the checks run from an idle callback that
    // ends by rejecting the dialog; ran shows that the callback actually ran.
    WhenIdle([&] {
        EXPECT_TRUE(dialog.Panel1->isEnabled());
        Run(dialog.MenuItem1);
        ran = true;
        dialog.reject();
    });
    dialog.ShowFor(tabs);
    ASSERT_TRUE(ran);
    EXPECT_EQ(Pages(), "tab0*");
}

}  // namespace
