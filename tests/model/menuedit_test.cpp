// The menu editors' commands on both kinds of menu, through an in-memory
// tree: the same script on a frame's main menu and on the popup menus must
// give the same shape, with the references the generated code follows
// (each item's parent item and menu), the registry and the counter.
#include <gtest/gtest.h>

#include "MenuEdit.h"
#include "ModelFixture.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// "A(B!,C)": the items below item by names; "!" marks an item whose parent
// item is not the one it hangs below (none at the menu's top level) or whose
// menu is not menu.
std::string ModelOutline(const TWinMainMenu* menu, const TWinMenuItem* item) {
    std::string out;
    for (int32_t i = 0; i < item->ChildCount(); ++i) {
        const TWinMenuItem* child = item->GetChild(i);
        if (i > 0) out += ",";
        out += child->Name;
        if (child->Parent != (item == menu->Root ? nullptr : item) || child->Menu != menu) out += "!";
        if (child->ChildCount() > 0) out += "(" + ModelOutline(menu, child) + ")";
    }
    return out;
}

// The two kinds with what differs between them: the root node a new menu
// gets, the names of the items the script makes, and the confirmation.
struct Kind {
    const char* label;
    bool popups;
    const char* menuNode;
    const char* names[5];  // A, B, C, D, E in the order the script makes them
    const char* question;
};

const Kind kKinds[] = {
    {"MainMenu", false, "Frame0_MM",
     {"Frame0mitem0", "Frame0mitem1", "Frame0mitem2", "Frame0mitem3", "Frame0mitem4"},
     "Delete MainMenu|Are you sure that you want to permantly delete the MainMenu? this action cannot be undone!"},
    {"Popups", true, "PoPMenu0", {"PopMitm1", "PopMitm2", "PopMitm3", "PopMitm4", "PopMitm5"},
     "Delete PopUpMenu|Are you sure that you want to permantly delete this PopUpMenu? this action cannot be undone!"},
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.label; }

class MenuEditTest : public FrameModelTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        FrameModelTest::SetUp();
        ASSERT_EQ(frame->Name, "Frame0");
    }
    TMenuEdit Edit() const { return GetParam().popups ? TMenuEdit::PopupsOf(p) : TMenuEdit::MainMenuOf(frame); }
    // What the tree shows: the popup menus' root nodes stand below the
    // collection, a main menu's below the menu.
    std::string Model() const {
        const TWinMainMenu* menu = Edit().Menu();
        return menu ? ModelOutline(menu, menu->Root) : "(none)";
    }
    std::string Tree() const { return menus.ImageOutline(); }
    void Select(const std::string& text) {
        TTreeNode* node = menus.FindNode(text);
        ASSERT_NE(node, nullptr) << text;
        menus.Select(node);
    }
    std::string Name(int i) const { return GetParam().names[i]; }
    std::string Preview() const {
        MemoryMenuEntry* bar = WindowOf(frame)->Menu();
        return bar ? bar->Outline() : "(none)";
    }

    MemoryTree menus;
};

TEST_P(MenuEditTest, OneScriptGivesTheSameShapeOnBothKinds) {
    const Kind& kind = GetParam();
    const std::string root = kind.menuNode;
    const std::string A = Name(0), B = Name(1), C = Name(2), D = Name(3), E = Name(4);
    TMenuEdit edit = Edit();

    edit.CreateMenu(&menus);
    EXPECT_EQ(Tree(), root + "[0]");
    EXPECT_TRUE(Registered(root));
    Select(root);
    edit.AddItem(&menus);  // A
    Select(A);
    edit.AddItem(&menus);  // B below A
    Select(B);
    edit.InsertItem(&menus, false);  // C before B
    Select(B);
    edit.InsertItem(&menus, true);  // D after B
    Select(A);
    edit.InsertItem(&menus, true);  // E after A

    const std::string shape = A + "(" + C + "," + B + "," + D + ")," + E;
    EXPECT_EQ(Model(), kind.popups ? root + "(" + shape + ")" : shape);
    EXPECT_EQ(Tree(), root + "[0](" + A + "[1](" + C + "[1]," + B + "[1]," + D + "[1])," + E + "[1])");
    EXPECT_EQ(p->MenuCounter(), kind.popups ? 6 : 5);
    for (const std::string& name : {A, B, C, D, E}) {
        EXPECT_TRUE(Registered(name)) << name;
        EXPECT_EQ(edit.Menu()->FindItem(name)->Caption, name);
    }
    EXPECT_TRUE(prompter.messages.empty());
    // The preview is the main menu's only.
    EXPECT_EQ(Preview(), kind.popups ? "(none)" : shape);

    // Filled from the model, a popup entry with items shows the menu image;
    // main-menu items all show the item image.
    edit.FillTree(&menus);
    EXPECT_EQ(Tree(), root + "[0](" + A + (kind.popups ? "[0](" : "[1](") + C + "[1]," + B + "[1]," + D + "[1]),"
                          + E + "[1])");

    Select(A);
    EXPECT_EQ(edit.EntryOf(&menus, menus.Selected()), edit.Menu()->FindItem(A));
    EXPECT_EQ(edit.Apply(&menus, "FileMenu", "&File", "IDB_FILE"), TMenuEdit::TApply::Applied);
    const TWinMenuItem* file = edit.Menu()->FindItem("FileMenu");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Caption, "&File");
    EXPECT_EQ(file->Bitmap, "IDB_FILE");
    EXPECT_FALSE(Registered(A));
    EXPECT_TRUE(Registered("FileMenu"));
    EXPECT_NE(menus.FindNode("FileMenu"), nullptr);
    if (!kind.popups) {
        EXPECT_EQ(Preview(), "&File(" + C + "," + B + "," + D + ")," + E);
    }

    Select("FileMenu");
    edit.DeleteItem(&menus);
    EXPECT_EQ(Model(), kind.popups ? root + "(" + E + ")" : E);
    EXPECT_EQ(Tree(), root + "[0](" + E + "[1])");
    for (const std::string& name : {B, C, D}) EXPECT_TRUE(Registered(name)) << name;
    if (!kind.popups) {
        EXPECT_EQ(Preview(), E);
    }

    // Deleting the menu answers whether it went, so the editor knows to
    // empty its fields.
    Select(E);
    EXPECT_FALSE(edit.DeleteMenu(&menus));
    Select(root);
    prompter.confirmAnswers = {false, true};
    EXPECT_FALSE(edit.DeleteMenu(&menus));
    EXPECT_TRUE(edit.DeleteMenu(&menus));
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>(2, kind.question));
    EXPECT_EQ(Tree(), "");
    EXPECT_EQ(Model(), kind.popups ? "" : "(none)");
    EXPECT_FALSE(Registered(root));
    EXPECT_TRUE(Registered(E));
    if (!kind.popups) {
        EXPECT_EQ(Preview(), "(none)");
    }
}

// A node that names no entry (the tree left behind by the model): adding
// below it takes the automatic name and then says the parent is missing;
// inserting beside it and applying to it change nothing at all.
TEST_P(MenuEditTest, ANodeWithoutEntry) {
    const std::string root = GetParam().menuNode;
    TMenuEdit edit = Edit();
    edit.CreateMenu(&menus);
    menus.AddNode(menus.FindNode(root), "Ghost", kImageMenuItem);
    const int32_t counter = p->MenuCounter();
    const std::string before = Model();

    Select("Ghost");
    EXPECT_EQ(edit.EntryOf(&menus, menus.Selected()), nullptr);
    edit.InsertItem(&menus, true);
    edit.InsertItem(&menus, false);
    EXPECT_EQ(edit.Apply(&menus, "Renamed", "Renamed", ""), TMenuEdit::TApply::Nothing);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(p->MenuCounter(), counter);
    EXPECT_FALSE(Registered("Renamed"));

    edit.AddItem(&menus);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"The parent does not exist. The child will not be create"});
    EXPECT_EQ(p->MenuCounter(), counter + 1);
    EXPECT_TRUE(Registered(GetParam().popups ? "PopMitm1" : "Frame0mitem0"));
    EXPECT_EQ(Model(), before);
    EXPECT_EQ(Tree(), root + "[0](Ghost[1])");
}

// Inserting before and after refuse a taken name with the messages each
// editor always gave (the popup editor's after is worded as its before).
TEST_P(MenuEditTest, RefusedItemsTakeNothing) {
    TMenuEdit edit = Edit();
    edit.CreateMenu(&menus);
    Select(GetParam().menuNode);
    edit.AddItem(&menus);
    const std::string taken = GetParam().popups ? "PopMitm2" : "Frame0mitem1";
    p->AddName(taken);
    const std::string before = Model(), tree = Tree();
    const int32_t counter = p->MenuCounter();

    Select(Name(0));
    edit.AddItem(&menus);
    edit.InsertItem(&menus, false);
    edit.InsertItem(&menus, true);
    EXPECT_EQ(prompter.messages,
              (std::vector<std::string>{"Invalid Name the item will not be create",
                                        "Invalid Name the item will be not created",
                                        GetParam().popups ? "Invalid Name the item will be not created"
                                                          : "Invalid Name the item will not be create"}));
    EXPECT_EQ(Model(), before);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(p->MenuCounter(), counter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuEditTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.label); });

// Without a frame, a project or a menu every command does nothing and says
// nothing, whatever the tree shows.
TEST_F(FrameModelTest, MenuEditWithoutAMenuDoesNothing) {
    MemoryTree menus;
    TTreeNode* node = menus.AddNode(nullptr, "Frame0_MM", kImageMenu);
    menus.AddNode(node, "Item", kImageMenuItem);
    struct Case {
        const char* label;
        TMenuEdit edit;
    };
    for (const Case& c : {Case{"no frame", TMenuEdit::MainMenuOf(nullptr)},
                          Case{"no project", TMenuEdit::PopupsOf(nullptr)},
                          Case{"no main menu", TMenuEdit::MainMenuOf(frame)}}) {
        TMenuEdit edit = c.edit;
        EXPECT_EQ(edit.Menu(), nullptr) << c.label;
        for (const char* text : {"Frame0_MM", "Item"}) {
            menus.Select(menus.FindNode(text));
            edit.AddItem(&menus);
            edit.InsertItem(&menus, true);
            edit.DeleteItem(&menus);
            EXPECT_FALSE(edit.DeleteMenu(&menus)) << c.label;
            EXPECT_EQ(edit.Apply(&menus, "Other", "Other", ""), TMenuEdit::TApply::Nothing) << c.label;
            EXPECT_EQ(edit.EntryOf(&menus, menus.Selected()), nullptr) << c.label;
        }
        EXPECT_EQ(menus.Outline(), "Frame0_MM(Item)") << c.label;
    }
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(p->MenuCounter(), 0);
    EXPECT_EQ(frame->MainMenu, nullptr);
}

}  // namespace
