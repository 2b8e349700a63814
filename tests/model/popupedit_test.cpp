/*
 * Drives the popup-menu editing routines through an in-memory tree view and checks three things
 * after each step: the tree's outline with image indexes, the project's popup collection as a name
 * outline, and the project's name registry and menu counter. Each fixture builds a fresh
 * environment and installs it as the global `enviroment`, which the routines read. A
 * `RecordingPrompter` captures every message and confirmation question and supplies scripted
 * answers, so refusals can be checked by their exact wording. Most steps act on the node currently
 * selected in the tree, so tests call `Select` before each operation.
 */
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "TestSupport.h"

namespace {

// Registered during static initialisation, so Qt is set up once before any test in the binary
// runs; gtest takes ownership of the environment.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// "PoPMenu0[0](PopMitm1[1])": texts with image indexes, nested as the tree.
std::string TreeOutline(const MemoryTree& tree) { return tree.ImageOutline(); }

// The collection by names, with each item's parent reference checked.
std::string ModelOutline(const TWinMenuItem* item, const TWinMenuItem* expectedParent) {
    // A "!" after a name marks a child whose `Parent` is not `expectedParent`. Top-level menus are
    // expected to have a null parent (`Model` passes nullptr); nested items are expected to point
    // at the entry that holds them.
    std::string out;
    for (int32_t i = 0; i < item->ChildCount(); ++i) {
        const TWinMenuItem* child = item->GetChild(i);
        if (i > 0) out += ",";
        out += child->Name;
        if (child->Parent != expectedParent) out += "!";
        if (child->ChildCount() > 0) out += "(" + ModelOutline(child, child) + ")";
    }
    return out;
}

TTreeNode* Node(MemoryTree& tree, const std::string& text) { return tree.FindNode(text); }

class PopupTest : public ::testing::Test {
protected:
    // The global `enviroment` must be set before any popup routine runs, since they find the
    // project through it.
    PopupTest() {
        env = new Tenviroment(TViews{.Tree = &frames});
        enviroment = env;
        project = env->Project;
        popups = project->Popups;
    }
    // The global is cleared before the environment is deleted, so it never points at freed memory
    // between tests.
    ~PopupTest() override {
        enviroment = nullptr;
        delete env;
    }

    std::string Model() const { return ModelOutline(popups->Root, nullptr); }
    // The ASSERT only leaves this helper, not the test; the caller goes on, with whatever
    // selection was there before.
    void Select(const std::string& text) {
        TTreeNode* node = Node(tree, text);
        ASSERT_NE(node, nullptr) << text;
        tree.Select(node);
    }
    // Two popup menus: PoPMenu0 holding PopMitm2 (holding PopMitm3), PoPMenu1.
    void MakeTwoMenus() {
        // Menus and items draw their numbers from one project counter, so after two menus the
        // first item is PopMitm2 and the next PopMitm3.
        PopupCreateMenu(&tree);
        PopupCreateMenu(&tree);
        Select("PoPMenu0");
        PopupAddItem(&tree);
        Select("PopMitm2");
        PopupAddItem(&tree);
        ASSERT_EQ(Model(), "PoPMenu0(PopMitm2(PopMitm3)),PoPMenu1");
    }

    // The prompter records `messages` and `confirmations`; `confirmAnswers` is filled by tests
    // before a question is expected.
    RecordingPrompter prompter;
    MemoryTree frames;
    MemoryTree tree;
    Tenviroment* env = nullptr;
    TwfProject* project = nullptr;
    TWinMainMenu* popups = nullptr;
};

// A new menu gets an empty caption, while a new item takes its name as caption. The counter reads
// 3 after three creations, and each name is registered exactly once.
TEST_F(PopupTest, CreateMenusAndAddAnItem) {
    PopupCreateMenu(&tree);
    PopupCreateMenu(&tree);
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0],PoPMenu1[0]");
    const TWinMenuItem* second = popups->FindMenu("PoPMenu1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Caption, "");

    Select("PoPMenu1");
    PopupAddItem(&tree);
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0],PoPMenu1[0](PopMitm2[1])");
    EXPECT_EQ(Model(), "PoPMenu0,PoPMenu1(PopMitm2)");
    TWinMenuItem* item = popups->FindItem("PopMitm2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption, "PopMitm2");
    EXPECT_EQ(item->Menu, popups);
    EXPECT_EQ(project->MenuCounter(), 3);
    for (const char* name : {"PoPMenu0", "PoPMenu1", "PopMitm2"}) EXPECT_EQ(project->CheckName(name), 1) << name;
    EXPECT_TRUE(prompter.messages.empty());
}

// A refused creation does not advance the counter, so the second attempt tries PoPMenu0 again and
// is refused the same way. Once the name is freed, the same call succeeds.
TEST_F(PopupTest, TakenMenuNameIsRefusedUntilFree) {
    project->AddName("PoPMenu0");
    PopupCreateMenu(&tree);
    PopupCreateMenu(&tree);
    EXPECT_EQ(prompter.messages, std::vector<std::string>(2, "The name PoPMenu0 already exists. Menu will not be created"));
    EXPECT_EQ(tree.ChildCount(nullptr), 0);
    EXPECT_EQ(popups->ItemCount(), 0);
    EXPECT_EQ(project->MenuCounter(), 0);

    project->RemoveName("PoPMenu0");
    PopupCreateMenu(&tree);
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0]");
}

// PopMitm2 keeps image 1 although it now has children, because images are only recomputed by
// `PopupFillTree`.
TEST_F(PopupTest, AddItemGoesUnderTheSelectedEntry) {
    MakeTwoMenus();
    // Node images change only on a refill.
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0](PopMitm2[1](PopMitm3[1])),PoPMenu1[0]");
    Select("PopMitm2");
    PopupAddItem(&tree);
    EXPECT_EQ(Model(), "PoPMenu0(PopMitm2(PopMitm3,PopMitm4)),PoPMenu1");
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0](PopMitm2[1](PopMitm3[1],PopMitm4[1])),PoPMenu1[0]");
}

// With no selection, all four editing routines return without prompting, asking or consuming a
// number.
TEST_F(PopupTest, AddItemWithoutSelectionDoesNothing) {
    PopupCreateMenu(&tree);
    tree.Select(nullptr);
    PopupAddItem(&tree);
    PopupInsertItem(&tree, true);
    PopupDeleteItem(&tree);
    PopupDeleteMenu(&tree);
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0]");
    EXPECT_EQ(project->MenuCounter(), 1);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.confirmations.empty());
}

// Both refusals leave the counter at 1, unlike the parentless case below. The two messages are
// pinned word for word, including their different wording.
TEST_F(PopupTest, RefusalsLeaveModelAndTreeAlone) {
    PopupCreateMenu(&tree);
    project->AddName("PopMitm1");
    Select("PoPMenu0");
    PopupAddItem(&tree);
    PopupInsertItem(&tree, true);
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{"Invalid Name the item will not be create",
                                                           "Invalid Name the item will be not created"}));
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0]");
    EXPECT_EQ(Model(), "PoPMenu0");
    EXPECT_EQ(project->MenuCounter(), 1);
}

// A root node that is not a popup menu makes add, insert and delete all report the same message.
// The stray nodes stay in the tree.
TEST_F(PopupTest, SelectionOutsideAnyPopupMenuIsReported) {
    PopupCreateMenu(&tree);
    TTreeNode* stray = tree.AddNode(nullptr, "Stray", 0);
    tree.AddNode(stray, "StrayChild", 0);
    Select("StrayChild");
    PopupAddItem(&tree);
    PopupInsertItem(&tree, false);
    PopupDeleteItem(&tree);
    EXPECT_EQ(prompter.messages, std::vector<std::string>(3, "Cannot find specified menu!"));
    EXPECT_EQ(Model(), "PoPMenu0");
    EXPECT_EQ(project->MenuCounter(), 1);
    EXPECT_NE(Node(tree, "StrayChild"), nullptr);
}

// The tree node exists but has no collection entry, so the parent lookup fails after the name
// PopMitm1 was already registered and the counter bumped to 2; neither is rolled back.
TEST_F(PopupTest, AddItemBelowANodeWithoutEntry) {
    PopupCreateMenu(&tree);
    TTreeNode* ghost = tree.AddNode(tree.FirstNode(), "Ghost", 0);
    Select("Ghost");
    PopupAddItem(&tree);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"The parent does not exist. The child will not be create"});
    EXPECT_EQ(Model(), "PoPMenu0");
    EXPECT_TRUE(ghost->children.empty());
    // The identifier was taken before the parent was sought, and stays so.
    EXPECT_EQ(project->CheckName("PopMitm1"), 1);
    EXPECT_EQ(project->MenuCounter(), 2);
}

// Trace from counter 4: true inserts after the selection (PopMitm4 after PopMitm2), and false
// inserts before it (PopMitm5 at the front). True on PopMitm3 adds PopMitm6 after it, inside
// PopMitm2.
TEST_F(PopupTest, InsertItemBesideTheSelectedEntry) {
    MakeTwoMenus();
    Select("PopMitm2");
    PopupInsertItem(&tree, true);  // last item of PoPMenu0: appended, parent PoPMenu0
    Select("PopMitm2");
    PopupInsertItem(&tree, false);
    Select("PopMitm3");
    PopupInsertItem(&tree, true);
    EXPECT_EQ(Model(), "PoPMenu0(PopMitm5,PopMitm2(PopMitm3,PopMitm6),PopMitm4),PoPMenu1");
    const TWinMenuItem* last = popups->FindItem("PopMitm4");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Parent, popups->FindMenu("PoPMenu0"));
    EXPECT_EQ(TreeOutline(tree),
              "PoPMenu0[0](PopMitm5[1],PopMitm2[1](PopMitm3[1],PopMitm6[1]),PopMitm4[1]),PoPMenu1[0]");
}

// Inserting beside a top-level menu makes a new top-level entry, found by `FindMenu`. Unlike
// `PopupCreateMenu`, it gets its name as caption and image 1 in the tree.
TEST_F(PopupTest, InsertBesideAPopupMenuMakesANewPopupMenu) {
    MakeTwoMenus();
    Select("PoPMenu0");
    PopupInsertItem(&tree, true);
    Select("PoPMenu0");
    PopupInsertItem(&tree, false);
    EXPECT_EQ(Model(), "PopMitm5,PoPMenu0(PopMitm2(PopMitm3)),PopMitm4,PoPMenu1");
    EXPECT_EQ(TreeOutline(tree), "PopMitm5[1],PoPMenu0[0](PopMitm2[1](PopMitm3[1])),PopMitm4[1],PoPMenu1[0]");
    const TWinMenuItem* made = popups->FindMenu("PopMitm4");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Caption, "PopMitm4");
}

// Root nodes are ignored by item deletion. Deleting PopMitm2 also removes PopMitm3 from both the
// model and the tree, yet both names stay registered.
TEST_F(PopupTest, DeleteItemTakesItsSubtreeAndKeepsNames) {
    MakeTwoMenus();
    Select("PoPMenu0");
    PopupDeleteItem(&tree);  // a root node: nothing
    EXPECT_EQ(Model(), "PoPMenu0(PopMitm2(PopMitm3)),PoPMenu1");

    Select("PopMitm2");
    PopupDeleteItem(&tree);
    EXPECT_EQ(Model(), "PoPMenu0,PoPMenu1");
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0],PoPMenu1[0]");
    EXPECT_EQ(project->CheckName("PopMitm2"), 1);
    EXPECT_EQ(project->CheckName("PopMitm3"), 1);
}

// Only root nodes reach the question. A false answer keeps everything; a true answer removes the
// whole menu but unregisters only the menu's own name, not its items' names.
TEST_F(PopupTest, DeleteMenuAsksAndUnregistersOnlyTheMenu) {
    MakeTwoMenus();
    const std::string question =
        "Delete PopUpMenu|Are you sure that you want to permantly delete this PopUpMenu? this action cannot be undone!";

    Select("PopMitm2");
    PopupDeleteMenu(&tree);  // an item: not even asked
    EXPECT_TRUE(prompter.confirmations.empty());

    Select("PoPMenu0");
    prompter.confirmAnswers = {false};
    PopupDeleteMenu(&tree);
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{question});
    EXPECT_EQ(Model(), "PoPMenu0(PopMitm2(PopMitm3)),PoPMenu1");

    Select("PoPMenu0");
    prompter.confirmAnswers = {true};
    PopupDeleteMenu(&tree);
    EXPECT_EQ(prompter.confirmations.size(), 2u);
    EXPECT_EQ(Model(), "PoPMenu1");
    EXPECT_EQ(TreeOutline(tree), "PoPMenu1[0]");
    EXPECT_EQ(project->CheckName("PoPMenu0"), 0);
    EXPECT_EQ(project->CheckName("PopMitm2"), 1);
    EXPECT_EQ(project->CheckName("PopMitm3"), 1);
}

// A frame bound to PoPMenu1, a control to PopMitm3 and its child to
// PoPMenu0: deleting an entry drops exactly the bindings to what is gone,
// so the generated code never names a menu that no longer exists.
TEST_F(PopupTest, DeletionsDropTheBindingsToWhatIsGone) {
    // The box's binding is written in lower case, so bindings match names case-insensitively. The
    // inner control is nested under the box, yet only its own binding is compared, and it keeps
    // PoPMenu0.
    MakeTwoMenus();
    env->NewFrame("");
    TWinFrame* frame = project->Frames->Current;
    frame->PopupName = "PoPMenu1";
    auto* box = new Tcomp(frame, project);
    box->Name = "Box";
    box->PopupName = "popmitm3";
    frame->Comps.Add(box);
    auto* inner = new Tcomp(frame, project);
    inner->Name = "Inner";
    inner->PopupName = "PoPMenu0";
    box->Children.Add(inner);

    Select("PopMitm2");
    PopupDeleteItem(&tree);
    EXPECT_EQ(box->PopupName, "");
    EXPECT_EQ(inner->PopupName, "PoPMenu0");
    EXPECT_EQ(frame->PopupName, "PoPMenu1");

    Select("PoPMenu1");
    prompter.confirmAnswers = {true};
    PopupDeleteMenu(&tree);
    EXPECT_EQ(frame->PopupName, "");
    EXPECT_EQ(inner->PopupName, "PoPMenu0");
}

// The chain is built by hand: the menu is level 1, followed by Deep2 to Deep`kMaxNesting`. Adding
// under the deepest entry is refused without using a number. Adding under the level above
// succeeds, so that entry ends with two children: the deepest one and the new item.
TEST_F(PopupTest, AddItemRefusesNestingDeeperThanTheLimit) {
    PopupCreateMenu(&tree);
    TWinMenuItem* parent = popups->FindMenu("PoPMenu0");
    ASSERT_NE(parent, nullptr);
    for (int level = 2; level <= kMaxNesting; ++level) {
        auto* item = new TWinMenuItem(popups, parent);
        item->SetName("Deep" + std::to_string(level));
        parent->AddChild("", item);
        parent = item;
    }
    // Hand-built entries have no tree nodes until the tree is refilled from the collection.
    PopupFillTree(&tree);
    const int32_t counter = project->MenuCounter();
    Select("Deep" + std::to_string(kMaxNesting));
    PopupAddItem(&tree);
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{kMenuNestingMessage}));
    EXPECT_EQ(project->MenuCounter(), counter);
    EXPECT_EQ(parent->ChildCount(), 0);

    Select("Deep" + std::to_string(kMaxNesting - 1));
    PopupAddItem(&tree);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(parent->Parent->ChildCount(), 2);
}

// A refill drops nodes that have no collection entry and recomputes images from the current
// children.
TEST_F(PopupTest, FillTreeMirrorsTheCollection) {
    MakeTwoMenus();
    tree.AddNode(nullptr, "Stale", 0);
    PopupFillTree(&tree);
    // Entries with children show image 0, leaves image 1.
    EXPECT_EQ(TreeOutline(tree), "PoPMenu0[0](PopMitm2[0](PopMitm3[1])),PoPMenu1[1]");
}

// The lookup trims spaces, ignores case and searches nested items too; an empty name never
// matches.
TEST_F(PopupTest, NameExistsAtAnyDepth) {
    MakeTwoMenus();
    EXPECT_TRUE(PopupNameExists("PoPMenu1"));
    EXPECT_TRUE(PopupNameExists(" popmitm3 "));
    EXPECT_FALSE(PopupNameExists("PopMitm9"));
    EXPECT_FALSE(PopupNameExists(""));
}

// Null gives null, a root node gives itself, and any deeper node gives its top-level ancestor.
TEST_F(PopupTest, TopNodeIsTheRootAncestor) {
    MakeTwoMenus();
    EXPECT_EQ(TopNode(&tree, nullptr), nullptr);
    EXPECT_EQ(TopNode(&tree, Node(tree, "PoPMenu0")), Node(tree, "PoPMenu0"));
    EXPECT_EQ(TopNode(&tree, Node(tree, "PopMitm3")), Node(tree, "PoPMenu0"));
}

// The search is depth-first in preorder, with names trimmed and compared case-insensitively. Under
// File, the children are New, Recent (holding Open) and Open, so the Open inside Recent is found
// before File's own Open. `Index` is the hit's position within `Parent`.
TEST(FindLclMenuItem, FirstMatchDepthFirst) {
    MemoryMenuEntry bar;
    IMenuEntry* fileMenu = bar.Add("File");
    fileMenu->Add("New");
    IMenuEntry* recent = fileMenu->Add("Recent");
    IMenuEntry* deepOpen = recent->Add("Open");
    fileMenu->Add("Open");
    IMenuEntry* editMenu = bar.Add("Edit");
    editMenu->Add("Open");

    LclMenuHit hit;
    FindLclMenuItem(&bar, " open ", hit);
    EXPECT_EQ(hit.Parent, recent);
    EXPECT_EQ(hit.Item, deepOpen);
    EXPECT_EQ(hit.Index, 0);

    FindLclMenuItem(&bar, "EDIT", hit);
    EXPECT_EQ(hit.Parent, &bar);
    EXPECT_EQ(hit.Item, editMenu);
    EXPECT_EQ(hit.Index, 1);

    FindLclMenuItem(fileMenu, "Recent", hit);
    EXPECT_EQ(hit.Parent, fileMenu);
    EXPECT_EQ(hit.Item, recent);
    EXPECT_EQ(hit.Index, 1);

    // No match: both references cleared, the index kept.
    FindLclMenuItem(&bar, "Close", hit);
    EXPECT_EQ(hit.Parent, nullptr);
    EXPECT_EQ(hit.Item, nullptr);
    EXPECT_EQ(hit.Index, 1);

    // `Item` is set to non-null first, so the check proves that a null root clears it.
    hit.Item = deepOpen;
    FindLclMenuItem(nullptr, "Open", hit);
    EXPECT_EQ(hit.Item, nullptr);
}

}  // namespace
