// The export's last word on names and references: a design whose code
// would not compile is refused with a message that names the part, and
// nothing is written.
#include <gtest/gtest.h>

#include "CodegenFixture.h"

namespace {

class DesignCheckTest : public GenTest {
protected:
    void SetUp() override {
        GenTest::SetUp();
        frame = AddFrame("Main");
        AddDefinition("Button");
        Tcntrl* list = AddDefinition("ListBox");
        list->AddInitProc(Tproc{"return 0;", "int $name$GetSelection()", ""});
        AddDefinition("UpDown");
    }
    // The refusal's text, empty when the design is written.
    std::string Refusal() {
        try {
            Generator().Generate();
        } catch (const CodeGenError& e) {
            return e.what();
        }
        return std::string();
    }
    TWinFrame* frame = nullptr;
};

TEST_F(DesignCheckTest, NamesThatWouldNotCompileAreRefusedWithWhy) {
    struct Case {
        const char* what;
        const char* name;  // a button on the frame
        const char* said;  // in the message
    } cases[] = {
        {"a word of C++", "int", "\"int\" of the control \"int\" of the frame \"Main\" will not compile: it is a word of C++"},
        {"a header's macro", "TRUE", "it is a word of C++ or a name that the Windows headers"},
        {"the generator's own", "popcontrols", "it is a word of C++ or a name that the Windows headers"},
        {"the compiler's", "_Button", "it is a name of the compiler's own"},
        {"a derived name the headers define", "Menu", "makes \"CreateMenu\" from it"},
        {"a frame's derived name", "Mainwcl", "the frame \"Main\" and the control \"Mainwcl\" of the frame \"Main\" will not compile together"},
        {"a frame's routine", "InitializeMain", "makes \"InitializeMain\" from both"},
        {"not an identifier", "a b", "it is no identifier"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tcomp* c = AddComp(frame, nullptr, k.name, "Button");
        const std::string refusal = Refusal();
        EXPECT_NE(refusal.find(k.said), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("No code was written."), std::string::npos) << refusal;
        frame->Comps.Remove(c);
        delete c;
    }
    EXPECT_EQ(Refusal(), "");
}

TEST_F(DesignCheckTest, NamesMadeForTwoPartsAreRefused) {
    // A list's arrays, a definition's routine and a tooltip.
    Tcomp* lb = AddComp(frame, nullptr, "Lb", "ListBox");
    AddVar(lb, "Items", kVarStringList, "one`two");
    Tcomp* clash = AddComp(frame, nullptr, "LbItemslen", "Button");
    EXPECT_NE(Refusal().find("makes \"LbItemslen\" from both"), std::string::npos);
    clash->Name = "LbGetSelection";
    EXPECT_NE(Refusal().find("makes \"LbGetSelection\" from both"), std::string::npos);
    clash->Name = "Lbtooltip";
    EXPECT_EQ(Refusal(), "");  // no tooltip, no tooltip window
    lb->HasToolTip = true;
    lb->ToolTip = "Tip";
    EXPECT_NE(Refusal().find("makes \"Lbtooltip\" from both"), std::string::npos);
    lb->Vars.Get(0)->Value.clear();  // an empty list makes no arrays
    clash->Name = "LbItems";
    EXPECT_EQ(Refusal(), "");
}

TEST_F(DesignCheckTest, MenuEntriesGetAHandleOnlyWithEntriesOfTheirOwn) {
    TWinMainMenu* menu = builder::NewMainMenu(frame);
    TWinMenuItem* file = builder::NewItem(menu, nullptr, "File", "&File");
    TWinMenuItem* leaf = builder::NewItem(menu, file, "TRUE", "Leaf");  // only ID_TRUE
    EXPECT_EQ(Refusal(), "");
    builder::NewItem(menu, leaf, "Below", "Below");
    EXPECT_NE(Refusal().find("\"TRUE\" of the menu item \"TRUE\""), std::string::npos);
}

TEST_F(DesignCheckTest, ClashesAreFoundAmongThousandsOfNames) {
    // Far more popup entries than controls: the names seen first must still
    // be found once the table of names has grown many times.
    TWinMenuItem* context = builder::NewItem(project->Popups, nullptr, "Context", "");
    for (int i = 0; i < 3000; ++i) builder::NewItem(project->Popups, context, "Pick" + std::to_string(i), "Pick");
    EXPECT_EQ(Refusal(), "");
    Tcomp* c = AddComp(frame, nullptr, "Context", "Button");
    EXPECT_NE(Refusal().find("The names of the menu item \"Context\" and the control \"Context\" of the frame "
                             "\"Main\" will not compile together: the generated code makes \"Context\" from both."),
              std::string::npos)
        << Refusal();
    c->Name = "Pick2999";
    EXPECT_NE(Refusal().find("makes \"ID_Pick2999\" from both"), std::string::npos) << Refusal();
}

TEST_F(DesignCheckTest, ReferencesToNothingAreRefusedNamingControlAndRow) {
    Tcomp* arrows = AddComp(frame, nullptr, "Arrows", "UpDown");
    AddVar(arrows, "Buddy", kVarCntrList, "NULL");
    AddComp(frame, nullptr, "Edit1", "Button");
    for (const char* fine : {"NULL", "Edit1", "Main", "GetDlgItem(Main, 5)", "HWND_DESKTOP"}) {
        arrows->Vars.Get(0)->Value = fine;
        EXPECT_EQ(Refusal(), "") << fine;
    }
    for (const char* bad : {"Edit0", "edit1", ""}) {
        arrows->Vars.Get(0)->Value = bad;
        EXPECT_NE(Refusal().find("The control \"Arrows\" of the frame \"Main\" names \"" + std::string(bad) +
                                 "\" in its row \"Buddy\""),
                  std::string::npos)
            << bad;
    }
    arrows->Vars.Get(0)->Value = "NULL";

    // Popup bindings: a popup menu, or an item with items, in its own spelling.
    TWinMenuItem* menu = builder::NewItem(project->Popups, nullptr, "Context", "");
    TWinMenuItem* sub = builder::NewItem(project->Popups, menu, "More", "More");
    builder::NewItem(project->Popups, sub, "Leaf", "Leaf");
    for (const char* fine : {"Context", "More"}) {
        arrows->PopupName = fine;
        EXPECT_EQ(Refusal(), "") << fine;
    }
    for (const char* bad : {"Leaf", "context", "Gone"}) {
        arrows->PopupName = bad;
        EXPECT_NE(Refusal().find("The control \"Arrows\" of the frame \"Main\" names \"" + std::string(bad) +
                                 "\" in its row \"PopMenu\""),
                  std::string::npos)
            << bad;
    }
    arrows->PopupName.clear();
    frame->PopupName = "Leaf";
    EXPECT_NE(Refusal().find("The frame \"Main\" names \"Leaf\""), std::string::npos);
}

}  // namespace
