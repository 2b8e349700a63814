/*
 * Tests the main-menu model, a tree of items below a root. FindMenu looks only at the top level,
 * while FindItem searches every depth in pre-order, and adding, inserting and deleting act by item
 * name. Copying another menu names each item from the frame's name and the project's menu counter.
 * The tests also cover cloning a frame together with its menu, nesting levels and the nesting
 * limit. The MenuTest fixture installs an environment with an in-memory tree and builds the menu
 * File(Open,Exit),Edit, and MenuCopyTest adds a frame Frame2 with an empty main menu.
 */
#include <gtest/gtest.h>


#include "FrameWinClasses.h"
#include "TestSupport.h"

namespace {

// Frames own a design window, so the tests need an application object.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// Makes an item tied to a menu and parent item but not yet placed in the tree; AddItem or
// InsertItem places it. The caption defaults to the item's name.
TWinMenuItem* MakeItem(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name,
                       const std::string& caption = "") {
    auto* item = new TWinMenuItem(menu, parent);
    item->SetName(name);
    item->SetCaption(caption.empty() ? name : caption);
    return item;
}

// "File(Open,Exit),Edit" outline of a menu, by names.
std::string Outline(const TWinMenuItem* item) {
    std::string out;
    for (int32_t i = 0; i < item->ChildCount(); ++i) {
        const TWinMenuItem* child = item->GetChild(i);
        if (i > 0) out += ",";
        out += child->Name;
        // Parentheses appear only where an item has children, so File(Open,Exit) shows two leaves
        // below File.
        if (child->ChildCount() > 0) out += "(" + Outline(child) + ")";
    }
    return out;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        env = new Tenviroment(TViews{.Tree = &tree});
        // The global is pointed at this environment for each test, and the destructor clears it
        // before deleting, so nothing reaches a freed environment through it.
        enviroment = env;
        project = env->Project;
        file = MakeItem(&menu, nullptr, "File");
        // An empty parent name places File at the top level; Open and Exit then name File as their
        // parent.
        menu.AddItem("", file);
        open = MakeItem(&menu, file, "Open");
        menu.AddItem("File", open);
        menu.AddItem("File", MakeItem(&menu, file, "Exit"));
        menu.AddItem("", MakeItem(&menu, nullptr, "Edit"));
    }
    ~MenuTest() override {
        enviroment = nullptr;
        delete env;
    }

    RecordingPrompter prompter;
    MemoryTree tree;
    Tenviroment* env = nullptr;
    TwfProject* project = nullptr;
    // A menu with no frame; the fixture builds its items directly.
    TWinMainMenu menu{nullptr};
    TWinMenuItem* file = nullptr;
    TWinMenuItem* open = nullptr;
};

TEST_F(MenuTest, FindMenuLooksAtTopLevelOnlyFindItemAtAnyDepth) {
    EXPECT_EQ(menu.FindMenu("Open"), nullptr);
    EXPECT_EQ(menu.FindItem("Open"), open);
    EXPECT_EQ(menu.FindItem(" open "), open);
    // Tabs and spaces around the name are ignored, as is letter case.
    EXPECT_EQ(menu.FindMenu("\tfile "), file);
    EXPECT_EQ(menu.FindItem("Nothing"), nullptr);
    // The item searched from is not tested itself.
    EXPECT_EQ(file->FindDeep("File"), nullptr);
}

TEST_F(MenuTest, DeepLookupsWalkInPreOrder) {
    // "Dup" inside File comes before the top-level "Dup" in pre-order.
    TWinMenuItem* nested = MakeItem(&menu, open, "Dup");
    // The parent is found by name at any depth, here the Open item below File.
    menu.AddItem("Open", nested);
    TWinMenuItem* top = MakeItem(&menu, nullptr, "dup");
    menu.AddItem("", top);
    EXPECT_EQ(menu.FindItem("DUP"), nested);
    EXPECT_EQ(menu.FindMenu("DUP"), top);
    EXPECT_EQ(Outline(menu.Root), "File(Open(Dup),Exit),Edit,dup");

    // Insert and delete act on the first match in the same order.
    ASSERT_TRUE(menu.InsertItem("dup", MakeItem(&menu, nullptr, "X"), true));
    // X goes after the first match in pre-order, the nested Dup below Open, and not after the
    // top-level dup.
    EXPECT_EQ(Outline(menu.Root), "File(Open(Dup,X),Exit),Edit,dup");
    ASSERT_TRUE(menu.DeleteItem("dup"));
    EXPECT_EQ(Outline(menu.Root), "File(Open(X),Exit),Edit,dup");
}

TEST_F(MenuTest, ChildAccessOutOfRangeAnswersNone) {
    EXPECT_EQ(menu.ItemCount(), 2);
    EXPECT_EQ(menu.GetItem(1)->Name, "Edit");
    // Both an index equal to ItemCount and a negative index answer null.
    EXPECT_EQ(menu.GetItem(2), nullptr);
    EXPECT_EQ(menu.GetItem(-1), nullptr);
    EXPECT_EQ(file->ChildCount(), 2);
    EXPECT_EQ(file->GetChild(2), nullptr);
    const TWinMenuItem* exit = file->FindChild("exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->Name, "Exit");
    EXPECT_EQ(file->FindChild("Nothing"), nullptr);
}

TEST_F(MenuTest, AddItemFallsBackToTopLevel) {
    // An unknown parent name puts the item at the top level, and "open" finds Open regardless of
    // case.
    menu.AddItem("Nowhere", MakeItem(&menu, nullptr, "A"));
    menu.AddItem("", MakeItem(&menu, nullptr, "B"));
    menu.AddItem("open", MakeItem(&menu, open, "C"));
    EXPECT_EQ(Outline(menu.Root), "File(Open(C),Exit),Edit,A,B");

    // AddChild searches the item's own subtree: the unknown name appends D directly below File,
    // while "C" finds C nested under Open.
    file->AddChild("Nowhere", MakeItem(&menu, file, "D"));
    file->AddChild("C", MakeItem(&menu, nullptr, "E"));
    EXPECT_EQ(Outline(menu.Root), "File(Open(C(E)),Exit,D),Edit,A,B");
}

TEST_F(MenuTest, InsertItemBesideTheNamedItem) {
    EXPECT_TRUE(menu.InsertItem("Open", MakeItem(&menu, file, "After"), true));
    EXPECT_TRUE(menu.InsertItem("Open", MakeItem(&menu, file, "Before"), false));
    // An item inserted after a top-level entry stays at the top level.
    EXPECT_TRUE(menu.InsertItem("Edit", MakeItem(&menu, nullptr, "Last"), true));
    EXPECT_EQ(Outline(menu.Root), "File(Before,Open,After,Exit),Edit,Last");

    // Not placed: the caller still holds the item.
    auto* stray = MakeItem(&menu, nullptr, "Stray");
    EXPECT_FALSE(menu.InsertItem("Nothing", stray, true));
    EXPECT_EQ(Outline(menu.Root), "File(Before,Open,After,Exit),Edit,Last");
    delete stray;
}

TEST_F(MenuTest, DeleteItemTakesTheSubtreeAndLeavesTheRegistry) {
    // Open is registered by hand, so the test can check that deleting the item leaves the name
    // registered.
    project->AddName("Open");
    // Deleting File takes its children Open and Exit with it.
    EXPECT_TRUE(menu.DeleteItem("file"));
    EXPECT_EQ(Outline(menu.Root), "Edit");
    EXPECT_EQ(menu.FindItem("Open"), nullptr);
    EXPECT_EQ(project->CheckName("Open"), 1);
    // File is already gone, so a second deletion finds nothing and fails.
    EXPECT_FALSE(menu.DeleteItem("File"));
    EXPECT_FALSE(menu.DeleteItem("Nothing"));
}

// A frame "Frame2" with an empty main menu, ready to receive a copy.
class MenuCopyTest : public MenuTest {
protected:
    MenuCopyTest() {
        frame = new TWinFrame("Frame2", project);
        frame->MainMenu = new TWinMainMenu(frame);
        open->Bitmap = "IDB_OPEN";
    }
    ~MenuCopyTest() override { delete frame; }

    TWinFrame* frame = nullptr;
};

TEST_F(MenuCopyTest, CopyNamesItemsInPreOrderFromTheMenuCounter) {
    TWinMainMenu source(nullptr);
    TWinMenuItem* srcFile = MakeItem(&source, nullptr, "mFile", "File");
    source.AddItem("", srcFile);
    TWinMenuItem* srcOpen = MakeItem(&source, srcFile, "mOpen", "Open");
    srcOpen->Bitmap = "IDB_OPEN";
    source.AddItem("mFile", srcOpen);
    source.AddItem("mFile", MakeItem(&source, srcFile, "mExit", "Exit"));
    // With the counter at 7, the copied items in pre-order become Frame2mitem7, 8 and 9, and the
    // counter ends at 10.
    project->MenuCount = 7;

    frame->MainMenu->CopyFrom(&source);

    TWinMainMenu* copy = frame->MainMenu;
    EXPECT_EQ(Outline(copy->Root), "Frame2mitem7(Frame2mitem8,Frame2mitem9)");
    EXPECT_EQ(project->MenuCounter(), 10);
    EXPECT_TRUE(prompter.messages.empty());
    TWinMenuItem* f = copy->GetItem(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption, "File");
    // A top-level copy has no parent item; the copied children point to the copied File and to the
    // new menu.
    EXPECT_EQ(f->Parent, nullptr);
    EXPECT_EQ(f->Menu, copy);
    ASSERT_EQ(f->ChildCount(), 2);
    EXPECT_EQ(f->GetChild(0)->Caption, "Open");
    EXPECT_EQ(f->GetChild(0)->Bitmap, "IDB_OPEN");
    EXPECT_EQ(f->GetChild(1)->Caption, "Exit");
    EXPECT_EQ(f->GetChild(0)->Parent, f);
    EXPECT_EQ(f->GetChild(1)->Parent, f);
    EXPECT_EQ(f->GetChild(1)->Menu, copy);
    for (const char* name : {"Frame2mitem7", "Frame2mitem8", "Frame2mitem9"})
        EXPECT_EQ(project->CheckName(name), 1) << name;
    // The source is untouched.
    EXPECT_EQ(Outline(source.Root), "mFile(mOpen,mExit)");
}

TEST_F(MenuCopyTest, TakenNameIsCopiedAsErrorWithoutChildrenAndNumberRetried) {
    TWinMainMenu source(nullptr);
    source.AddItem("", MakeItem(&source, nullptr, "mFile", "File"));
    source.AddItem("mFile", MakeItem(&source, nullptr, "mOpen", "Open"));
    source.AddItem("mOpen", MakeItem(&source, nullptr, "mRecent", "Recent"));
    source.AddItem("", MakeItem(&source, nullptr, "mHelp", "Help"));
    project->MenuCount = 7;
    // Taking Frame2mitem8 in advance makes Open's copy fail. Open is kept under an ERORR name
    // without its child Recent. Because the counter does not advance on a refusal, Help tries 8
    // again and is refused too, leaving the counter at 8 and only Frame2mitem7 registered.
    project->AddName("Frame2mitem8");
    const int32_t registered = project->Names.Count();

    frame->MainMenu->CopyFrom(&source);

    TWinMenuItem* f = frame->MainMenu->GetItem(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, "Frame2mitem7");
    ASSERT_EQ(f->ChildCount(), 1);
    TWinMenuItem* refused = f->GetChild(0);
    EXPECT_EQ(refused->Caption, "Open");
    EXPECT_EQ(refused->ChildCount(), 0);  // "Recent" is not copied
    ASSERT_EQ(refused->Name.rfind("ERORR", 0), 0u) << refused->Name;
    const std::string number = refused->Name.substr(5);
    ASSERT_FALSE(number.empty());
    EXPECT_TRUE(IsAllDigits(number));
    // The number after ERORR is checked to stay within four digits.
    EXPECT_LE(std::stoi(number), 9999);
    EXPECT_EQ(project->CheckName(refused->Name), 0);  // not registered

    // "Help" tries the same number again and is refused as well.
    TWinMenuItem* help = frame->MainMenu->GetItem(1);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Caption, "Help");
    EXPECT_EQ(help->Name.rfind("ERORR", 0), 0u);
    EXPECT_EQ(project->MenuCounter(), 8);
    EXPECT_EQ(project->Names.Count(), registered + 1);  // only Frame2mitem7
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>(2, "The name of the menu item is not valid or already exists. It will not be copied"));
}

TEST_F(MenuCopyTest, EmptyOrMissingSourceChangesNothing) {
    TWinMainMenu empty(nullptr);
    project->MenuCount = 3;
    const int32_t registered = project->Names.Count();
    // Neither an empty source nor a null source adds items, moves the counter or registers names.
    frame->MainMenu->CopyFrom(&empty);
    frame->MainMenu->CopyFrom(nullptr);
    EXPECT_EQ(frame->MainMenu->ItemCount(), 0);
    EXPECT_EQ(project->MenuCounter(), 3);
    EXPECT_EQ(project->Names.Count(), registered);
}

TEST_F(MenuTest, CloningAFrameCopiesItsMenuUnderTheNewFramesName) {
    env->NewFrame("");  // Frame0
    TWinFrame* source = project->Frames->Current;
    ASSERT_NE(source, nullptr);
    source->MainMenu = new TWinMainMenu(source);
    source->MainMenu->SetName("Frame0_MM");
    TWinMenuItem* srcFile = MakeItem(source->MainMenu, nullptr, "Frame0mitem0", "File");
    source->MainMenu->AddItem("", srcFile);
    source->MainMenu->AddItem("Frame0mitem0", MakeItem(source->MainMenu, srcFile, "Frame0mitem1", "Open"));
    source->MainMenu->AddItem("Frame0mitem0", MakeItem(source->MainMenu, srcFile, "Frame0mitem2", "Exit"));
    env->NewFrame("");  // Frame1
    // Current is set back to Frame0 so that cloning copies Frame0's menu rather than the newer
    // Frame1.
    project->Frames->Current = source;
    project->MenuCount = 7;

    env->CloneCurrentFrame();

    // The clone takes the next frame name, Frame2, after Frame0 and Frame1.
    TWinFrame* clone = project->Frames->FindFrame("Frame2");
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->MainMenu, nullptr);
    // The cloned menu is named after the new frame with _MM and registered, while its items draw
    // names 7 to 9 from the counter.
    EXPECT_EQ(clone->MainMenu->GetName(), "Frame2_MM");
    EXPECT_EQ(project->CheckName("Frame2_MM"), 1);
    EXPECT_EQ(Outline(clone->MainMenu->Root), "Frame2mitem7(Frame2mitem8,Frame2mitem9)");
    EXPECT_EQ(project->MenuCounter(), 10);
}

TEST_F(MenuTest, LevelOfCountsFromTheTopLevel) {
    // Top-level items are at level 1 and their children at level 2.
    EXPECT_EQ(menu.LevelOf(file), 1);
    EXPECT_EQ(menu.LevelOf(open), 2);
    EXPECT_EQ(menu.LevelOf(menu.FindItem("Edit")), 1);
    TWinMenuItem stray(&menu, nullptr);
    // An item that is not in the tree answers 0, as a null item does.
    EXPECT_EQ(menu.LevelOf(&stray), 0);
    EXPECT_EQ(menu.LevelOf(nullptr), 0);
}

TEST_F(MenuTest, NestingBeyondTheLimitIsRefusedWithItsMessage) {
    // The limit itself is allowed silently; one level beyond it is refused, and
    // kMenuNestingMessage is shown exactly once.
    EXPECT_TRUE(MenuNestingAllowed(kMaxNesting));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(MenuNestingAllowed(kMaxNesting + 1));
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{kMenuNestingMessage}));
}

}  // namespace
