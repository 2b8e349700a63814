// The "Main Menu" and "Available Menus" editors through their widgets: the
// commands of their trees' popup menus, the edit fields and the apply
// button, with the model, the name registry, the menu-bar preview, the saved
// file and the generated code checked.
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>

#include "EditorsFixture.h"
#include "ProjectWriter.h"
#include "QtDesignWindow.h"
#include "mmainudu.h"
#include "popupmen.h"

namespace fs = std::filesystem;

namespace {

// Drives the "Main Menu" editor (Tmmainud) and the popup-menu editor (Tpopmen) the way a user
// would: it triggers their tree commands directly, types into the fields and clicks the apply
// button. Afterwards it compares text outlines of the model, of the editor tree and of the design
// window's menu bar. EditorsTest supplies the project p, the frame, the prompter, the name
// registry and the Select/Type/Shown/Registered helpers. The prompter records messages and
// confirmations and answers each confirmation from confirmAnswers. New items are named from the
// frame name, "mitem" and the project's menu counter, and the tests track that counter.
const char* const kDeleteMenuQuestion =
    "Delete MainMenu|Are you sure that you want to permantly delete the MainMenu? this action cannot be undone!";
// Message the apply button shows for each refused name, whatever the reason for refusing it.
const char* const kNameRefused =
    "The name that you selected is Invalid or already exists. Please choose another one.";

// "File(Open!,Exit)": a menu's items by names; "!" marks an item whose
// parent or menu reference is not what the generated code needs.
std::string ModelOutline(const TWinMainMenu* menu, const TWinMenuItem* item, const TWinMenuItem* parent) {
    // A null node gives "(none)". A menu with no items gives "" because the loop never runs.
    if (!item) return "(none)";
    std::string out;
    for (int32_t i = 0; i < item->ChildCount(); ++i) {
        const TWinMenuItem* child = item->GetChild(i);
        if (i > 0) out += ",";
        out += child->Name;
        // Top-level items are expected to have a null parent, as Model passes it. Sub-items are
        // expected to have the item that holds them as parent. Every item must point at the menu
        // passed in.
        if (child->Parent != parent || child->Menu != menu) out += "!";
        // Each child becomes the expected parent of its own sub-items, so a menu holding mitem0
        // with mitem1 below it reads "MainWindowmitem0(MainWindowmitem1)".
        if (child->ChildCount() > 0) out += "(" + ModelOutline(menu, child, child) + ")";
    }
    return out;
}

class MainMenuEditorTest : public EditorsTest {
protected:
    // The editor is loaded for the fixture frame before it is shown, so every test starts from
    // that frame's state, which has no menu yet.
    void SetUp() override {
        EditorsTest::SetUp();
        editor.Load(frame);
        editor.show();
    }
    // Triggering the QAction runs the command without opening the tree's popup menu.
    void Run(QAction* command) { command->trigger(); }
    void Select(const std::string& text) { EditorsTest::Select(editor.menutree, text); }
    void Apply() { QTest::mouseClick(editor.BitBtn2, Qt::LeftButton); }
    // In the expected strings, "[0]" marks a menu node and "[1]" an item node at any depth, and
    // children are listed in parentheses.
    std::string Tree() { return Outline(editor.menutree); }
    std::string Model() const {
        // Top-level items have no parent item, so the outline starts with nullptr as the expected
        // parent.
        return frame->MainMenu ? ModelOutline(frame->MainMenu, frame->MainMenu->Root, nullptr) : "(none)";
    }
    // The design window's menu bar by captions; "(none)" without a bar.
    std::string Preview() const {
        // The window has no menu entry once the menu is deleted, which gives "(none)". A bar with
        // no items gives "".
        MemoryMenuEntry* bar = WindowOf(frame)->Menu();
        return bar ? bar->Outline() : "(none)";
    }
    // A menu with the items mitem0 and, below it, mitem1.
    void MakeMenuWithASubItem() {
        // In this editor, MenuItem1 creates the menu and MenuItem3 adds an item below the selected
        // node. Selecting mitem0 before the second add nests mitem1 under it.
        Run(editor.MenuItem1);
        Select("MainWindow_MM");
        Run(editor.MenuItem3);
        Select("MainWindowmitem0");
        Run(editor.MenuItem3);
        ASSERT_EQ(Model(), "MainWindowmitem0(MainWindowmitem1)");
    }

    Tmmainud editor;
};

// The QAction order must match the captions of the tree's popup menu.
TEST_F(MainMenuEditorTest, CommandsStandInTheirMenuOrder) {
    std::vector<std::string> captions;
    for (QAction* action : editor.menutree->actions()) captions.push_back(action->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"CreateMenu", "Add Item", "Insert Item (before)",
                                                  "Insert Item (after)", "Delete Item", "DeleteMenu"}));
    // The ID field only displays a value derived from the name, "ID_" plus the name, so the user
    // cannot edit it.
    EXPECT_TRUE(editor.mid->isReadOnly());
}

TEST_F(MainMenuEditorTest, TwoItemsOnANewMenuAreNamedByTheFrameAndTheCounter) {
    // The counter starts at 0 for a fresh project, and the menu takes the frame name plus "_MM".
    ASSERT_EQ(p->MenuCounter(), 0);
    Run(editor.MenuItem1);
    ASSERT_NE(frame->MainMenu, nullptr);
    EXPECT_EQ(frame->MainMenu->Name, "MainWindow_MM");
    EXPECT_TRUE(Registered("MainWindow_MM"));
    EXPECT_EQ(Tree(), "MainWindow_MM[0]");
    // An empty menu still has a bar, so its outline is "" rather than "(none)".
    EXPECT_EQ(Preview(), "");

    // The root is selected again before the second add so that both items become top-level rather
    // than nested.
    Select("MainWindow_MM");
    Run(editor.MenuItem3);
    Select("MainWindow_MM");
    Run(editor.MenuItem3);
    EXPECT_EQ(Model(), "MainWindowmitem0,MainWindowmitem1");
    const TWinMenuItem* second = frame->MainMenu->FindItem("MainWindowmitem1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Caption, "MainWindowmitem1");
    // Each created item advances the counter once: mitem0 used 0 and mitem1 used 1.
    EXPECT_EQ(p->MenuCounter(), 2);
    EXPECT_TRUE(Registered("MainWindowmitem0"));
    EXPECT_TRUE(Registered("MainWindowmitem1"));
    EXPECT_EQ(Tree(), "MainWindow_MM[0](MainWindowmitem0[1],MainWindowmitem1[1])");
    EXPECT_EQ(Preview(), "MainWindowmitem0,MainWindowmitem1");

    // The frame already has a menu, so a second create only shows the message.
    Run(editor.MenuItem1);
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{"This frame already have a main menu "}));
}

TEST_F(MainMenuEditorTest, AddBelowAnItemAndInsertBeforeAndAfterIt) {
    // Counter trace from 2: inserting before mitem1 makes mitem2, inserting after it makes mitem3,
    // and inserting after the top-level mitem0 makes a top-level mitem4. That leaves the counter
    // at 5.
    MakeMenuWithASubItem();
    Select("MainWindowmitem1");
    Run(editor.MenuItem5);  // before
    Select("MainWindowmitem1");
    Run(editor.MenuItem6);  // after
    Select("MainWindowmitem0");
    Run(editor.MenuItem6);  // after a top-level item: a top-level item
    EXPECT_EQ(Model(), "MainWindowmitem0(MainWindowmitem2,MainWindowmitem1,MainWindowmitem3),MainWindowmitem4");
    EXPECT_EQ(Tree(),
              "MainWindow_MM[0](MainWindowmitem0[1](MainWindowmitem2[1],MainWindowmitem1[1],MainWindowmitem3[1]),"
              "MainWindowmitem4[1])");
    EXPECT_EQ(Preview(), "MainWindowmitem0(MainWindowmitem2,MainWindowmitem1,MainWindowmitem3),MainWindowmitem4");

    // The root node takes no insertion.
    Select("MainWindow_MM");
    Run(editor.MenuItem5);
    Run(editor.MenuItem6);
    // Both insertions on the root were ignored, because the counter did not move past 5.
    EXPECT_EQ(p->MenuCounter(), 5);
}

TEST_F(MainMenuEditorTest, TakenAutomaticNamesAreRefusedWithTheirMessages) {
    Run(editor.MenuItem1);
    Select("MainWindow_MM");
    Run(editor.MenuItem3);
    // The next automatic name is registered by hand so that it clashes. Each of the three creating
    // commands is expected to report its own exact wording.
    p->AddName("MainWindowmitem1");
    struct Case {
        QAction* command;
        const char* message;
    };
    for (const Case& c : {Case{editor.MenuItem3, "Invalid Name the item will not be create"},
                          Case{editor.MenuItem5, "Invalid Name the item will be not created"},
                          Case{editor.MenuItem6, "Invalid Name the item will not be create"}}) {
        prompter.messages.clear();
        Select("MainWindowmitem0");
        Run(c.command);
        EXPECT_EQ(prompter.messages, (std::vector<std::string>{c.message})) << c.command->text().toStdString();
        EXPECT_EQ(Model(), "MainWindowmitem0");
        // A refused creation does not advance the counter, so each command in turn meets the same
        // taken name.
        EXPECT_EQ(p->MenuCounter(), 1);
    }
    EXPECT_EQ(Tree(), "MainWindow_MM[0](MainWindowmitem0[1])");
}

TEST_F(MainMenuEditorTest, CommandsWithoutWhatTheyNeedDoNothing) {
    // MenuItem3 and MenuItem2 run before any menu exists. MenuItem1 then creates one, and clearing
    // the selection leaves the add and both delete commands without a node.
    Run(editor.MenuItem3);  // no menu
    Run(editor.MenuItem2);
    Run(editor.MenuItem1);
    editor.menutree->Select(nullptr);
    Run(editor.MenuItem3);  // no node selected
    Run(editor.MenuItem2);
    Run(editor.MenuItem4);
    // The menu exists but has no items, so the outline is "" and not "(none)".
    EXPECT_EQ(Model(), "");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.confirmations.empty());
}

TEST_F(MainMenuEditorTest, AddingBelowTheDeepestLevelIsRefused) {
    Run(editor.MenuItem1);
    TWinMenuItem* parent = nullptr;
    // The chain kMaxNesting levels deep is built straight in the model, bypassing the editor, so
    // the counter stays 0. The first level goes into the menu and each deeper level into the level
    // above it.
    for (int level = 1; level <= kMaxNesting; ++level) {
        auto* item = new TWinMenuItem(frame->MainMenu, parent);
        item->SetName("Deep" + std::to_string(level));
        item->SetCaption("Deep");
        if (parent)
            parent->AddChild("", item);
        else
            frame->MainMenu->AddItem("", item);
        parent = item;
    }
    // Reloading is needed because the model changed without going through the editor's tree.
    editor.Load(frame);
    Select("Deep" + std::to_string(kMaxNesting));
    Run(editor.MenuItem3);
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{kMenuNestingMessage}));
    // The refused add leaves the deepest item childless and consumes no counter value.
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(p->MenuCounter(), 0);
}

TEST_F(MainMenuEditorTest, DeleteItemTakesItsSubItemsAndKeepsTheirNames) {
    MakeMenuWithASubItem();
    Select("MainWindow_MM");
    // In this editor MenuItem4 deletes an item. The root node is not an item, so nothing is
    // removed.
    Run(editor.MenuItem4);  // the root node: nothing
    EXPECT_EQ(Model(), "MainWindowmitem0(MainWindowmitem1)");

    Select("MainWindowmitem0");
    Run(editor.MenuItem4);
    EXPECT_EQ(Model(), "");
    EXPECT_EQ(Tree(), "MainWindow_MM[0]");
    EXPECT_EQ(Preview(), "");
    // Deleting an item removes its whole subtree but leaves the removed names registered.
    EXPECT_TRUE(Registered("MainWindowmitem0"));
    EXPECT_TRUE(Registered("MainWindowmitem1"));
}

TEST_F(MainMenuEditorTest, DeleteMenuAsksAndLeavesNoMenuBarBehind) {
    MakeMenuWithASubItem();
    Select("MainWindowmitem0");
    // In this editor MenuItem2 deletes the menu. It only asks when the menu's root node is
    // selected.
    Run(editor.MenuItem2);  // an item node: not even asked
    EXPECT_TRUE(prompter.confirmations.empty());

    Select("MainWindow_MM");
    // A "no" answer keeps the whole menu.
    prompter.confirmAnswers = {false};
    Run(editor.MenuItem2);
    EXPECT_EQ(prompter.confirmations, (std::vector<std::string>{kDeleteMenuQuestion}));
    EXPECT_EQ(Model(), "MainWindowmitem0(MainWindowmitem1)");

    prompter.confirmAnswers = {true};
    Run(editor.MenuItem2);
    EXPECT_EQ(frame->MainMenu, nullptr);
    EXPECT_EQ(Preview(), "(none)");
    EXPECT_EQ(Tree(), "");
    // Only the menu's own name is released. The item names stay registered, as they do when items
    // are deleted.
    EXPECT_FALSE(Registered("MainWindow_MM"));
    EXPECT_TRUE(Registered("MainWindowmitem0"));

    // Made again, the menu takes the same name; its items go on counting.
    Run(editor.MenuItem1);
    Select("MainWindow_MM");
    Run(editor.MenuItem3);
    EXPECT_EQ(frame->MainMenu->Name, "MainWindow_MM");
    EXPECT_EQ(Model(), "MainWindowmitem2");
    EXPECT_EQ(Preview(), "MainWindowmitem2");
}

TEST_F(MainMenuEditorTest, AMenuNameTakenByAnotherGetsAFreeOne) {
    // A placed component holding the default menu name makes the editor append a number, giving
    // "MainWindow_MM1".
    Place("Button")->Name = "MainWindow_MM";
    p->AddName("MainWindow_MM");
    Run(editor.MenuItem1);
    ASSERT_NE(frame->MainMenu, nullptr);
    EXPECT_EQ(frame->MainMenu->Name, "MainWindow_MM1");
    EXPECT_TRUE(Registered("MainWindow_MM1"));
    EXPECT_EQ(Tree(), "MainWindow_MM1[0]");
}

TEST_F(MainMenuEditorTest, SelectingANodeFillsTheFields) {
    MakeMenuWithASubItem();
    TWinMenuItem* item = frame->MainMenu->FindItem("MainWindowmitem1");
    ASSERT_NE(item, nullptr);
    // The caption and bitmap are set on the model directly. Selecting the node must read them back
    // into the fields.
    item->SetCaption("&Open");
    item->Bitmap = "IDB_OPEN";
    Select("MainWindowmitem1");
    EXPECT_EQ(Shown(editor.n1), "MainWindowmitem1");
    EXPECT_EQ(Shown(editor.c1), "&Open");
    EXPECT_EQ(Shown(editor.bit), "IDB_OPEN");
    EXPECT_EQ(Shown(editor.mid), "ID_MainWindowmitem1");

    // A menu node has no caption, bitmap or ID, so all four fields are emptied.
    Select("MainWindow_MM");
    for (QLineEdit* field : {editor.n1, editor.c1, editor.bit, editor.mid}) EXPECT_EQ(Shown(field), "");

    // Showing again empties the fields but the bitmap's.
    Select("MainWindowmitem1");
    // Load clears the name, caption and ID fields but leaves the bitmap field's text in place.
    editor.Load(frame);
    EXPECT_EQ(Shown(editor.n1), "");
    EXPECT_EQ(Shown(editor.c1), "");
    EXPECT_EQ(Shown(editor.mid), "");
    EXPECT_EQ(Shown(editor.bit), "IDB_OPEN");
    EXPECT_EQ(Tree(), "MainWindow_MM[0](MainWindowmitem0[1](MainWindowmitem1[1]))");
}

TEST_F(MainMenuEditorTest, ApplyRenamesRecaptionsAndSetsTheBitmap) {
    MakeMenuWithASubItem();
    Select("MainWindowmitem1");
    // Apply renames the item, moves the registry entry from the old name to the new one,
    // recomputes the ID field and rebuilds the preview from the new caption.
    Type(editor.n1, "OpenItem");
    Type(editor.c1, "&Open");
    Type(editor.bit, "IDB_OPEN");
    Apply();
    const TWinMenuItem* item = frame->MainMenu->FindItem("OpenItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption, "&Open");
    EXPECT_EQ(item->Bitmap, "IDB_OPEN");
    EXPECT_EQ(Shown(editor.mid), "ID_OpenItem");
    EXPECT_EQ(Tree(), "MainWindow_MM[0](MainWindowmitem0[1](OpenItem[1]))");
    EXPECT_EQ(Preview(), "MainWindowmitem0(&Open)");
    EXPECT_FALSE(Registered("MainWindowmitem1"));
    EXPECT_TRUE(Registered("OpenItem"));
    EXPECT_TRUE(prompter.messages.empty());

    // Its own name in other letter case needs no check.
    Type(editor.n1, "OPENITEM");
    Apply();
    EXPECT_EQ(item->Name, "OPENITEM");
    EXPECT_EQ(Tree(), "MainWindow_MM[0](MainWindowmitem0[1](OPENITEM[1]))");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainMenuEditorTest, RefusedNamesChangeNothing) {
    MakeMenuWithASubItem();
    // The refused names are another item's name, the frame's name, a name starting with a digit, a
    // name with surrounding spaces, and an empty name. In every case the caption typed alongside
    // is not applied either, and the field keeps the typed text.
    for (const char* name : {"MainWindowmitem0", "MainWindow", "2x", " MainWindowmitem1 ", ""}) {
        prompter.messages.clear();
        Select("MainWindowmitem1");
        Type(editor.n1, name);
        Type(editor.c1, "Changed");
        Apply();
        EXPECT_EQ(prompter.messages, (std::vector<std::string>{kNameRefused})) << '"' << name << '"';
        EXPECT_EQ(Shown(editor.n1), name);
        const TWinMenuItem* item = frame->MainMenu->FindItem("MainWindowmitem1");
        ASSERT_NE(item, nullptr) << '"' << name << '"';
        EXPECT_EQ(item->Caption, "MainWindowmitem1");
        EXPECT_EQ(Preview(), "MainWindowmitem0(MainWindowmitem1)");
        EXPECT_TRUE(Registered("MainWindowmitem1"));
    }
}

// Entries are rebuilt from the model, never found by caption: the item
// edited is the one whose entry changes, and an item whose caption was
// cleared can still be named and captioned.
TEST_F(MainMenuEditorTest, PreviewFollowsTheItemsNotTheirCaptions) {
    // Two top-level items are given the same caption, and then only the second is recaptioned.
    Run(editor.MenuItem1);
    for (int i = 0; i < 2; ++i) {
        Select("MainWindow_MM");
        Run(editor.MenuItem3);
    }
    for (const char* name : {"MainWindowmitem0", "MainWindowmitem1"}) {
        Select(name);
        Type(editor.c1, "Same");
        Apply();
    }
    Select("MainWindowmitem1");
    Type(editor.c1, "Other");
    Apply();
    EXPECT_EQ(Preview(), "Same,Other");

    // Without a caption the item has no entry; its sub-items move up.
    Select("MainWindowmitem1");
    Run(editor.MenuItem3);
    Select("MainWindowmitem1");
    Type(editor.c1, "");
    Apply();
    EXPECT_EQ(Preview(), "Same,MainWindowmitem2");
    Type(editor.n1, "Back");
    Type(editor.c1, "Back");
    Apply();
    EXPECT_EQ(Model(), "MainWindowmitem0,Back(MainWindowmitem2)");
    EXPECT_EQ(Preview(), "Same,Back(MainWindowmitem2)");
}

TEST_F(MainMenuEditorTest, WorksOnTheFrameItWasShownFor) {
    // The editor is hidden first so that ShowFor shows it for the fixture frame. The idle callback
    // runs while ShowFor has not yet returned, and reject closes the editor, as ran confirms
    // afterwards.
    editor.hide();
    env->NewFrame("Other");
    TWinFrame* other = p->Frames->Current;
    ASSERT_NE(other, frame);
    bool ran = false;
    WhenIdle([&] {
        // Another frame becomes current while the editor is open.
        p->Frames->Current = other;
        Run(editor.MenuItem1);
        Select("MainWindow_MM");
        Run(editor.MenuItem3);
        ran = true;
        editor.reject();
    });
    editor.ShowFor(frame);
    ASSERT_TRUE(ran);
    // The commands acted on the frame the editor was shown for, not on the frame made current
    // meanwhile.
    EXPECT_EQ(other->MainMenu, nullptr);
    ASSERT_NE(frame->MainMenu, nullptr);
    EXPECT_EQ(Model(), "MainWindowmitem0");

    // Shown without a frame, it edits the current one.
    editor.show();
    EXPECT_EQ(editor.Frame(), other);
    EXPECT_EQ(Tree(), "");
}

TEST_F(MainMenuEditorTest, EditedMenuReachesTheSavedFileAndTheGeneratedCode) {
    MakeMenuWithASubItem();
    Select("MainWindowmitem0");
    Type(editor.n1, "FileMenu");
    Type(editor.c1, "&File");
    Apply();
    Select("MainWindowmitem1");
    Type(editor.n1, "OpenItem");
    Type(editor.c1, "&Open");
    Type(editor.bit, "IDB_OPEN");
    Apply();

    TempDir dir;
    // The project file is placed in the temporary directory, and the exported WinFrames.h is read
    // from that same directory.
    p->FileName = (dir.path() / "menus.wfpr").string();
    WriteProjectFile(p, p->FileName);
    const std::string saved = ReadFileBytes(p->FileName);
    EXPECT_NE(saved.find("<mainmenu name = \"MainWindow_MM\" >"), std::string::npos) << saved;
    // Captions are compared in their XML-escaped form, since "&" is escaped in attributes.
    for (const std::string& line :
         {"<menuitem name = \"FileMenu\" caption = \"" + XmlEscapeAttr("&File") + "\" bitmap = \"\" >",
          "<menuitem name = \"OpenItem\" caption = \"" + XmlEscapeAttr("&Open") + "\" bitmap = \"IDB_OPEN\" >"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;

    commands->ExportCode(TProjectCommands::TExport::All);
    const std::string code = ReadFileBytes(dir.path() / "WinFrames.h");
    // The generated code creates the menu, appends FileMenu to the bar as a popup and OpenItem to
    // FileMenu with its ID, loads the bitmap resource and attaches the menu to the window.
    for (const char* line : {"MainWindow_MM = (HWND)CreateMenu();",
                             "AppendMenu((HMENU)MainWindow_MM, MF_POPUP , (UINT_PTR) FileMenu, L\"&File\");",
                             "AppendMenu((HMENU)FileMenu, MF_STRING, ID_OpenItem , L\"&Open\");",
                             "MAKEINTRESOURCE(IDB_OPEN)", "SetMenu(MainWindow, (HMENU)MainWindow_MM);"})
        EXPECT_NE(code.find(line), std::string::npos) << line;
}

// The real menu bar of a Qt design window.
class QtPreviewTest : public MainMenuEditorTest {
protected:
    // The Qt factory makes the frame's form a TQtDesignWindow, and the static_cast in Bar relies
    // on that.
    IDesignWindowFactory* Windows() override { return &qtWindows; }
    QMenuBar* Bar() const { return static_cast<TQtDesignWindow*>(frame->GetForm())->QtMenuBar(); }
    TQtDesignWindowFactory qtWindows;
};

TEST_F(QtPreviewTest, MenuBarShowsTheCaptionsAndGoesWithTheMenu) {
    MakeMenuWithASubItem();
    Select("MainWindowmitem1");
    Type(editor.c1, "&Open");
    Apply();
    ASSERT_NE(Bar(), nullptr);
    const QList<QAction*> top = Bar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0]->text(), "MainWindowmitem0");
    ASSERT_NE(top[0]->menu(), nullptr);
    ASSERT_EQ(top[0]->menu()->actions().size(), 1);
    EXPECT_EQ(top[0]->menu()->actions()[0]->text(), "&Open");

    Select("MainWindow_MM");
    prompter.confirmAnswers = {true};
    // Deleting the menu must remove both the QMenuBar and the form's menu bar. Recreating the menu
    // gives a bar with no actions.
    Run(editor.MenuItem2);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(frame->GetForm()->MenuBar(), nullptr);
    Run(editor.MenuItem1);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->actions().isEmpty());
}

// ------------------------------------------------------------ popup menus

class PopupEditorTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        editor.show();
    }
    void Run(QAction* command) { command->trigger(); }
    void Select(const std::string& text) { EditorsTest::Select(editor.mentree, text); }
    std::string Tree() { return Outline(editor.mentree); }
    // The popup collection's root holds the popup menus, which have no parent item.
    std::string Model() const { return ModelOutline(p->Popups, p->Popups->Root, nullptr); }
    void Apply() { QTest::mouseClick(editor.BitBtn2, Qt::LeftButton); }

    Tpopmen editor;
};

TEST_F(PopupEditorTest, CommandsStandInTheirMenuOrderAndCallThePopupOperations) {
    std::vector<std::string> captions;
    for (QAction* action : editor.mentree->actions()) captions.push_back(action->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Create Menu", "Add Item", "Insert Item(before)",
                                                  "Insert Item(after)", "Delete Item", "Delete Menu"}));

    // In this editor MenuItem2 adds an item, MenuItem3 deletes an item and MenuItem4 deletes a
    // menu. Menus and items draw on one counter: PoPMenu0 uses 0, PoPMenu1 uses 1, the added
    // PopMitm2 uses 2, the insert before makes PopMitm3 and the insert after makes PopMitm4.
    Run(editor.MenuItem1);
    Run(editor.MenuItem1);
    Select("PoPMenu1");
    Run(editor.MenuItem2);
    Select("PopMitm2");
    Run(editor.MenuItem5);
    Select("PopMitm2");
    Run(editor.MenuItem6);
    EXPECT_EQ(Tree(), "PoPMenu0[0],PoPMenu1[0](PopMitm3[1],PopMitm2[1],PopMitm4[1])");
    // Popup items hang below their popup menu, which has no parent item.
    EXPECT_EQ(ModelOutline(p->Popups, p->Popups->FindMenu("PoPMenu1"), p->Popups->FindMenu("PoPMenu1")),
              "PopMitm3,PopMitm2,PopMitm4");

    Select("PopMitm2");
    Run(editor.MenuItem3);
    EXPECT_EQ(Tree(), "PoPMenu0[0],PoPMenu1[0](PopMitm3[1],PopMitm4[1])");

    Select("PoPMenu0");
    prompter.confirmAnswers = {true};
    Run(editor.MenuItem4);
    EXPECT_EQ(prompter.confirmations.size(), 1u);
    EXPECT_EQ(Tree(), "PoPMenu1[0](PopMitm3[1],PopMitm4[1])");
    EXPECT_FALSE(Registered("PoPMenu0"));

    // Shown again, the tree is made from the collection.
    editor.hide();
    editor.show();
    EXPECT_EQ(Tree(), "PoPMenu1[0](PopMitm3[1],PopMitm4[1])");
}

TEST_F(PopupEditorTest, SelectionFillsOrEmptiesTheFields) {
    Run(editor.MenuItem1);
    Select("PoPMenu0");
    Run(editor.MenuItem2);
    // The item's caption defaults to its name, and only the bitmap is set by hand.
    TWinMenuItem* item = p->Popups->FindItem("PopMitm1");
    ASSERT_NE(item, nullptr);
    item->Bitmap = "IDB_CUT";
    Select("PopMitm1");
    EXPECT_EQ(Shown(editor.n1), "PopMitm1");
    EXPECT_EQ(Shown(editor.c1), "PopMitm1");
    EXPECT_EQ(Shown(editor.bit), "IDB_CUT");
    EXPECT_EQ(Shown(editor.mid), "ID_PopMitm1");
    Select("PoPMenu0");
    // A menu node shows its name but has no caption.
    EXPECT_EQ(Shown(editor.n1), "PoPMenu0");
    EXPECT_EQ(Shown(editor.c1), "");
    // With no node selected, all four fields are emptied.
    editor.mentree->Select(nullptr);
    for (QLineEdit* field : {editor.n1, editor.c1, editor.bit, editor.mid}) EXPECT_EQ(Shown(field), "");
}

TEST_F(PopupEditorTest, ApplyRenamesAndTheBindingsFollow) {
    Run(editor.MenuItem1);
    Select("PoPMenu0");
    Run(editor.MenuItem2);
    // Both the frame and a button refer to popup names, the button to an item's name. A rename
    // must carry over to both.
    frame->PopupName = "PoPMenu0";
    Tcomp* button = Place("Button");
    button->PopupName = "PopMitm1";

    Select("PoPMenu0");
    Type(editor.n1, "Context");
    Apply();
    Select("PopMitm1");
    Type(editor.n1, "CutItem");
    Type(editor.c1, "Cu&t");
    Type(editor.bit, "IDB_CUT");
    Apply();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(Tree(), "Context[0](CutItem[1])");
    EXPECT_EQ(Model(), "Context(CutItem)");
    const TWinMenuItem* item = p->Popups->FindItem("CutItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption, "Cu&t");
    EXPECT_EQ(item->Bitmap, "IDB_CUT");
    EXPECT_EQ(Shown(editor.mid), "ID_CutItem");
    EXPECT_FALSE(Registered("PoPMenu0"));
    EXPECT_TRUE(Registered("Context"));
    EXPECT_EQ(frame->PopupName, "Context");
    EXPECT_EQ(button->PopupName, "CutItem");

    Select("CutItem");
    // "Context" is taken by the menu, so renaming the item to it is refused and the button's
    // binding stays as it was.
    Type(editor.n1, "Context");
    Apply();
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{kNameRefused}));
    EXPECT_EQ(Model(), "Context(CutItem)");
    EXPECT_EQ(button->PopupName, "CutItem");
}

}  // namespace
