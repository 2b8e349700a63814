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

// A row the control's code computes with, left empty, would write
// "(LPARAM)()" or "x = ;": refused, naming the control and the row. Where the
// value stands decides, as the definition's code has it.
TEST_F(DesignCheckTest, AFrameWithoutAWindowStyleIsRefused) {
    // A hand-edited file can leave them empty; CreateWindowEx would get no argument.
    for (std::string TWinFrame::*style : {&TWinFrame::Style, &TWinFrame::ExStyle}) {
        const std::string kept = frame->*style;
        frame->*style = " ";
        const std::string refusal = Refusal();
        EXPECT_NE(refusal.find("The frame \"Main\" leaves its \"dw"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("No code was written."), std::string::npos) << refusal;
        frame->*style = kept;
    }
    EXPECT_EQ(Refusal(), "");
}

TEST_F(DesignCheckTest, AnEmptyRowTheCodeComputesWithIsRefusedNamingControlAndRow) {
    Tcntrl* bar = AddDefinition("Bar");
    Tcomp* c = AddComp(frame, nullptr, "Bar1", "Bar");
    Tvariable* max = builder::AddVariable(c->Vars, "Max", kVarString, "");
    const std::string refusal =
        "The control \"Bar1\" of the frame \"Main\" leaves its row \"Max\" empty, where the generated code needs a "
        "value (a number or an expression). No code was written.";
    struct Place {
        const char* code;
        bool refused;
    } places[] = {
        {"SendMessage($name$, PBM_SETRANGE32, 0, (LPARAM)($Max$));", true},  // in a cast
        {"qvInfo.nMax =\n    $Max$;", true},
        {"SetProp($name$, L\"B\", (HANDLE)CreateSolidBrush($Max$));", true},  // an argument
        {"CreateWindowEx(0, L\"X\", L\"\", WS_CHILD | $Max$ | WS_VISIBLE, 0, 0, 1, 1, 0, 0, 0, 0);", true},
        {"if ($Max$) Check();", true},
        {"$Max$ = 1;", true},
        {"Set(0, (int)$Max$);", true},  // after a cast
        {"return $Max$;", true},
        {"SendMessage($name$, WM_CHAR, '(', $Max$);", true},
        {"MessageBox(NULL, L\"(\", L\"$Max$\", 0);", false},  // in a literal
        {"Set(L\"a \\\" (\", 1); // the top is $Max$ (at most)", false},
        {"/* (int)($Max$) */ Set(1);", false},
        {"{\n$Max$\n}", false},  // a statement of its own
        {"Set(1);\n$Max$;", false},
        {"myreturn $Max$;", false},
    };
    for (const Place& k : places) {
        SCOPED_TRACE(k.code);
        bar->CreateProc.Code = k.code;
        EXPECT_EQ(Refusal(), k.refused ? refusal : "");
    }

    // Every part of the code a control gets.
    bar->CreateProc.Code.clear();
    for (auto part : {&Tcntrl::PlainCode, &Tcntrl::ChildrenCode}) {
        bar->*part = "x = $Max$;";
        EXPECT_EQ(Refusal(), refusal);
        bar->*part = "";
    }
    bar->AddInitProc(Tproc{"Set(1);", "void $name$Set(int top = $Max$)", ""});
    EXPECT_EQ(Refusal(), refusal);
    bar->InitProcs.Get(0)->Header = "void $name$Set()";
    bar->InitProcs.Get(0)->Code = "Set(-$Max$);";
    EXPECT_EQ(Refusal(), refusal);

    // Blanks are empty too; a check list left empty is written as 0, and any
    // text is the user's own expression, written as typed.
    struct Value {
        int32_t kind;
        const char* value;
        bool refused;
    } values[] = {
        {kVarString, " \t\r\n", true}, {kVarValueList, "", true},    {kVarBoolList, "", true},
        {kVarCheckList, "", false},    {kVarString, "WM_USER+1", false}, {kVarString, "Limit", false},
    };
    for (const Value& k : values) {
        SCOPED_TRACE(k.value);
        max->Kind = k.kind;
        max->Value = k.value;
        EXPECT_EQ(Refusal(), k.refused ? refusal : "");
    }
    max->Kind = kVarString;
    max->Value = "WM_USER+1";
    ASSERT_EQ(Refusal(), "");
    EXPECT_NE(JoinLines(Output().Code).find("Set(-WM_USER+1);"), std::string::npos);

    // A control without a definition gets no code.
    max->Value.clear();
    c->TypeName = "Gone";
    EXPECT_EQ(Refusal(), "");
}

}  // namespace
