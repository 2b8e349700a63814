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
    // The design exported into a folder of its own and built with the
    // cross tool chain: what the build says, empty when it builds.
    std::string Built() {
        TempDir dir;
        std::filesystem::copy_file(SourceDir() / "sample" / "demoapp.ico", dir.path() / "app.ico");
        project->AppIcon = "app.ico";
        project->FileName = (dir.path() / "design.wfpr").string();
        Generator().ExportAll();
        return BuildProgram(dir.path());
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
    for (const char* bad : {"Edit0", "edit1"}) {
        arrows->Vars.Get(0)->Value = bad;
        EXPECT_NE(Refusal().find("The control \"Arrows\" of the frame \"Main\" names \"" + std::string(bad) +
                                 "\" in its row \"Buddy\""),
                  std::string::npos)
            << bad;
    }
    // White space is no name: the row is said to be empty, not quoted.
    for (const char* blank : {"", "  ", "\t\r\n", "\xC2\xA0"}) {
        arrows->Vars.Get(0)->Value = blank;
        EXPECT_EQ(Refusal(), "The control \"Arrows\" of the frame \"Main\" leaves its row \"Buddy\" empty, where the "
                             "generated code needs a control (choose one, or NULL). No code was written.")
            << blank;
    }
    arrows->Vars.Get(0)->Value = "NULL";

    // Popup bindings: a popup menu, or an item with items, in its own
    // spelling. Of two entries whose names differ only in letter case, the
    // first in the tree's order is the one either name finds.
    TWinMenuItem* menu = builder::NewItem(project->Popups, nullptr, "Context", "");
    TWinMenuItem* sub = builder::NewItem(project->Popups, menu, "More", "More");
    builder::NewItem(project->Popups, sub, "Leaf", "Leaf");
    builder::NewItem(project->Popups, builder::NewItem(project->Popups, menu, "Again", "Again"), "Below", "Below");
    builder::NewItem(project->Popups, nullptr, "again", "");
    for (const char* fine : {"Context", "More", "Again"}) {
        arrows->PopupName = fine;
        EXPECT_EQ(Refusal(), "") << fine;
    }
    for (const char* bad : {"Leaf", "context", "Gone", " Context", "again"}) {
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

// The refusal of one row left empty where the code needs its value.
std::string EmptyRowRefusal(const std::string& control, const std::string& row) {
    return "The control \"" + control + "\" of the frame \"Main\" leaves its row \"" + row +
           "\" empty, where the generated code needs a value (a number or an expression). No code was written.";
}

// A row the control's code computes with, left empty, would write
// "(LPARAM)()" or "x = ;": refused, naming the control and the row. Where the
// value stands decides, as the definition's code has it.
TEST_F(DesignCheckTest, AnEmptyRowTheCodeComputesWithIsRefusedNamingControlAndRow) {
    Tcntrl* bar = AddDefinition("Bar");
    Tcomp* c = AddComp(frame, nullptr, "Bar1", "Bar");
    Tvariable* max = builder::AddVariable(c->Vars, "Max", kVarString, "");
    const std::string refusal = EmptyRowRefusal("Bar1", "Max");

    // Every part of the code a control gets.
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

    // White space is empty too, a tab, a line break and a no-break space
    // among it; a check list left empty is written as 0, and any text is
    // the user's own expression, written as typed.
    struct Value {
        int32_t kind;
        const char* value;
        bool refused;
    } values[] = {
        {kVarString, " \t\r\n", true},    {kVarString, "\xC2\xA0", true},      {kVarString, "\t\xE2\x80\x83", true},
        {kVarValueList, "", true},        {kVarBoolList, "\v\f", true},        {kVarCheckList, "", false},
        {kVarCheckList, "\xC2\xA0", false}, {kVarString, "WM_USER+1", false}, {kVarString, "Limit", false},
        {kVarString, "\xC2\xA0x", false},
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

// Wherever a definition of the user's own puts a row, the row left empty
// (or blank) gives code that compiles or is refused, naming the control and
// the row: judged by the cross compiler. Each template is built with a
// value beside, so that the row's emptiness is what is judged.
TEST_F(DesignCheckTest, EveryPlaceOfARowLeftEmptyCompilesOrIsRefused) {
    // What a row left empty may hold there: nothing, blanks and tabs, line
    // breaks, a no-break space.
    enum : unsigned { kEmpty = 1, kBlanks = 2, kBreaks = 4, kNoBreak = 8 };
    constexpr unsigned kNone = 0;
    constexpr unsigned kStatement = kEmpty | kBlanks | kBreaks;  // a no-break space is a stray character in code
    constexpr unsigned kLine = kEmpty | kBlanks | kNoBreak;      // a line break ends the line the text is on
    constexpr unsigned kAny = kStatement | kNoBreak;
    struct Place {
        const char* what;
        const char* code;    // the row is $V$
        const char* header;  // of an init procedure holding the code; null: the create template
        const char* value;   // a value that compiles there
        unsigned allowed;
    } places[] = {
        {"an initialiser list", "int $name$A[] = { $V$, 1 };\n(void)$name$A;", nullptr, "1", kNone},
        {"the end of an initialiser list", "int $name$A[] = { 1, $V$ };\n(void)$name$A;", nullptr, "1", kNone},
        {"an initialiser of its own", "auto $name$A{ $V$ };\n(void)$name$A;", nullptr, "1", kNone},
        {"an initialiser after =", "int $name$A = { $V$ };\n(void)$name$A;", nullptr, "1", kNone},
        {"a #define", "#define $name$N $V$\nint $name$X = $name$N;\n(void)$name$X;", nullptr, "1", kNone},
        {"a #define carried on", "#define $name$N \\\n$V$\nint $name$X = $name$N;\n(void)$name$X;", nullptr, "1",
         kNone},
        {"a #if", "#if $V$\nSleep(0);\n#endif", nullptr, "1", kNone},
        {"after a cast", "long $name$C = (long) $V$;\n(void)$name$C;", nullptr, "1", kNone},
        {"an argument after a cast", "SendMessage($name$, WM_USER, 0, (LPARAM)$V$);", nullptr, "1", kNone},
        {"a function argument", "Sleep($V$);", nullptr, "1", kNone},
        {"an array size", "int $name$S[$V$];\n(void)$name$S;", nullptr, "1", kNone},
        {"return", "return $V$;", "int $name$Get()", "1", kNone},
        {"a condition", "if ($V$)\n    Sleep(0);", nullptr, "1", kNone},
        {"a loop's condition", "for (int i = 0; $V$; ++i)\n    break;", nullptr, "0", kNone},
        {"a case label", "switch (0)\n{\ncase $V$:\n    break;\n}", nullptr, "1", kNone},
        {"an assignment", "int $name$X;\n$name$X =\n    $V$;\n(void)$name$X;", nullptr, "1", kNone},
        {"an operand", "int $name$X = 1 + $V$;\n(void)$name$X;", nullptr, "1", kNone},
        {"a style's bit-or", "DWORD $name$S = WS_CHILD | $V$ | WS_VISIBLE;\n(void)$name$S;", nullptr, "WS_BORDER",
         kNone},
        {"part of a word", "DWORD $name$S = WS_CHILD$V$;\n(void)$name$S;", nullptr, " | WS_BORDER", kNone},
        {"the left of an assignment", "$V$ = 1;", nullptr, "int qvLocal", kNone},
        {"after a word", "int $name$R = 0;\n$name$R $V$;\n(void)$name$R;", nullptr, "+= 1", kNone},
        {"an argument after a character literal", "SendMessage($name$, WM_CHAR, '(', $V$);", nullptr, "0", kNone},
        {"a statement the next line goes on with", "Sleep(0);\n$V$\n+ 1;", nullptr, "1", kNone},
        {"after a digit separator", "int $name$X = 1'000 + $V$;\n(void)$name$X;", nullptr, "1", kNone},
        {"a character literal", "char $name$C = '$V$';\n(void)$name$C;", nullptr, "1", kNone},
        {"an escape in a literal", "const char* $name$T = \"\\x$V$\";\n(void)$name$T;", nullptr, "41", kNone},
        {"a routine's header", "(void)top;", "void $name$Set($V$ top)", "int", kNone},
        {"a routine's name", "Sleep(0);", "void $name$Set$V$()", "Now", kNone},
        {"a string literal", "const wchar_t* $name$T = L\"($V$\";\n(void)$name$T;", nullptr, "1", kAny},
        {"a literal past an escaped quote", "const char* $name$T = \"a \\\" ( $V$\";\n(void)$name$T;", nullptr, "1",
         kAny},
        {"a literal of an init procedure", "const char* $name$T = \"($V$\";\n(void)$name$T;", "void $name$Run()", "1",
         kLine},
        {"a line comment", "Sleep(0); // at most (int)($V$)", nullptr, "1", kLine},
        {"a block comment", "/* (int)($V$) */ Sleep(0);", nullptr, "1", kAny},
        {"a block", "{\n$V$\n}", nullptr, "Sleep(1);", kNone},
        {"a block after a condition", "if ($name$ != NULL) { $V$ }", nullptr, "Sleep(1);", kNone},
        {"a statement in a block", "if ($name$ != NULL) { Sleep(0); $V$; }", nullptr, "Sleep(1)", kNone},
        {"a statement", "Sleep(0);\n$V$;", nullptr, "Sleep(1)", kStatement},
        {"a statement before a comment", "Sleep(0); $V$ /* ; */ ;", nullptr, "Sleep(1)", kStatement},
        {"the start of the routine", "$V$;\nSleep(0);", nullptr, "Sleep(1)", kStatement},
        {"after a type's definition", "struct $name$P { int a; };\n$V$;", nullptr, "Sleep(1)", kStatement},
        {"an init procedure's body", "$V$;", "void $name$Run()", "Sleep(1)", kStatement},
        {"a line between statements", "Sleep(0);\n$V$\nSleep(0);", nullptr, "Sleep(1);", kNone},
        {"a line of its own at the start", "$V$\nSleep(0);", nullptr, "Sleep(1);", kNone},
        {"the end of the routine", "Sleep(0);\n$V$", nullptr, "Sleep(1);", kNone},
        {"a type alone on its line", "$V$\n$name$X = 1;\n(void)$name$X;", nullptr, "int", kNone},
        {"after a preprocessor line", "#define $name$M 1\n$V$\nSleep($name$M);", nullptr, "Sleep(1);", kNone},
        {"after a preprocessor line ending in ;", "#define $name$M Sleep(0);\n$V$;\n$name$M", nullptr,
         "Sleep(1)", kNone},
        {"an initialiser split by #ifdef",
         "int $name$N =\n#ifdef _WIN64\n$V$;\n#else\n$V$;\n#endif\n(void)$name$N;", nullptr, "1", kNone},
        {"after a block", "if ($name$ == NULL) { Sleep(0); } $V$;", nullptr, "Sleep(1)", kNone},
        {"a type's name after its body", "typedef struct { int a; } $V$;", nullptr, "qvPair", kNone},
        {"after a label", "switch (0)\n{\ncase 0:\n    $V$;\n    break;\n}", nullptr, "Sleep(1)", kNone},
        {"before an else", "if ($name$ == NULL) Sleep(0); $V$; else Sleep(1);", nullptr, "else if (0) Sleep(2)",
         kNone},
        {"before the while of a do", "do Sleep(0); $V$; while (0);", nullptr, "while (0)", kNone},
        {"a statement of a #define",
         "int $name$A = 1, $name$B = 2;\n#define $name$R() $name$A = 0; $V$; $name$B = 0\n$name$R();\n"
         "(void)$name$A; (void)$name$B;",
         nullptr, "Sleep(0)", kNone},
        {"after a raw string", "const char* $name$S = R\"(a\"b)\"; int $name$N = $V$;\n(void)$name$S; (void)$name$N;",
         nullptr, "1", kNone},
        {"a literal after a raw string", "const wchar_t* $name$S = LR\"(a\"b)\" L\"$V$\";\n(void)$name$S;", nullptr,
         "1", kNone},
        {"a universal character's digits", "const wchar_t* $name$T = L\"\\u00$V$\";\n(void)$name$T;", nullptr, "41",
         kNone},
        {"an octal escape's digits", "const char* $name$T = \"\\1$V$\";\n(void)$name$T;", nullptr, "2", kNone},
        {"a literal after a digit separator", "int $name$N = 1'000; const wchar_t* $name$T = L\"$V$\";\n"
         "(void)$name$N; (void)$name$T;", nullptr, "1", kLine},
        {"a block comment an empty row would close", "/* at most *$V$/ */ Sleep(0);", nullptr, "1", kNone},
        {"a block comment a line break would close", "/* at most *\\$V$/ */ Sleep(0);", nullptr, "1", kNone},
        {"after escapes that are complete", "const wchar_t* $name$T = L\"a\\n\\101\\u0041$V$\";\n(void)$name$T;",
         nullptr, "1", kAny},
        {"a file a directive names", "#include \"$V$\"\nSleep(0);", nullptr, "windows.h", kNone},
        {"a line comment a backslash carries on", "// at most \\$V$\nint $name$X = 1;\n(void)$name$X;", nullptr,
         "1", kNone},
    };
    const struct {
        const char* name;
        const char* text;
        unsigned is;
    } empties[] = {{"Empty", "", kEmpty}, {"Blank", " \t\v", kBlanks}, {"Break", " \r\n", kBreaks},
                   {"NoBreak", "\xC2\xA0", kNoBreak}};

    for (size_t i = 0; i < std::size(places); ++i) {
        const Place& k = places[i];
        SCOPED_TRACE(k.what);
        const std::string type = "Place" + std::to_string(i);
        Tcntrl* d = AddDefinition(type, k.header ? "" : k.code);
        if (k.header) d->AddInitProc(Tproc{k.code, k.header, ""});
        AddVar(AddComp(frame, nullptr, type + "Value", type), "V", kVarString, k.value);
        for (const auto& e : empties) {
            const std::string name = type + e.name;
            Tcomp* c = AddComp(frame, nullptr, name, type);
            AddVar(c, "V", kVarString, e.text);
            // What the check lets through is built below.
            const std::string said = Refusal();
            EXPECT_EQ(said, k.allowed & e.is ? "" : EmptyRowRefusal(name, "V")) << e.name;
            if (!said.empty()) {
                frame->Comps.Remove(c);
                delete c;
            }
        }
    }
    // A check list and a string list left empty, as the shipped controls use them.
    AddDefinition("Lists", "DWORD $name$S = WS_CHILD | $Style$;\n(void)$name$S;\n"
                                           "#ifdef $name$Itemslen\nSleep($name$Itemslen);\n#endif");
    Tcomp* c = AddComp(frame, nullptr, "ListsEmpty", "Lists");
    AddVar(c, "Style", kVarCheckList, "");
    AddVar(c, "Items", kVarStringList, "");
    ASSERT_EQ(Refusal(), "");

    if (!HasCrossCompiler()) GTEST_SKIP() << "the cross tool chain is not installed";
    EXPECT_EQ(Built(), "");
}

// One refusal names every row left empty, so that one look shows what to
// mend: all of them up to ten, else the first ten and how many more.
TEST_F(DesignCheckTest, OneRefusalNamesEveryEmptyRow) {
    AddDefinition("Bar", "SendMessage($name$, PBM_SETRANGE32, (WPARAM)($Min$), (LPARAM)($Max$));");
    TWinFrame* other = AddFrame("Other");
    auto place = [&](TWinFrame* f, const std::string& name) {
        Tcomp* c = AddComp(f, nullptr, name, "Bar");
        AddVar(c, "Min", kVarString, "0");
        AddVar(c, "Max", kVarString, "100");
        return c;
    };
    std::vector<Tcomp*> bars;
    for (int i = 1; i <= 6; ++i) bars.push_back(place(i % 2 ? frame : other, "Bar" + std::to_string(i)));
    const std::string head = " rows are left empty where the generated code needs a value (a number or an expression):";
    auto row = [&](int bar, const char* var) {
        return "\nthe control \"Bar" + std::to_string(bar) + "\" of the frame \"" + (bar % 2 ? "Main" : "Other") +
               "\", its row \"" + var + "\"";
    };
    // In the order of the frames, their controls and their rows.
    bars[1]->Vars.Get(1)->Value = "";
    bars[0]->Vars.Get(1)->Value = " ";
    bars[0]->Vars.Get(0)->Value = "\t";
    EXPECT_EQ(Refusal(), "3" + head + row(1, "Min") + ";" + row(1, "Max") + ";" + row(2, "Max") +
                             ". No code was written.");
    for (Tcomp* b : bars) b->Vars.Get(0)->Value = b->Vars.Get(1)->Value = "";
    // Ten named; two more told.
    std::string named;
    for (int bar : {1, 3, 5, 2, 4}) named += row(bar, "Min") + ";" + row(bar, "Max") + ";";
    EXPECT_EQ(Refusal(), "12" + head + named + "\nand 2 more. No code was written.");
    bars[5]->Vars.Get(0)->Value = bars[5]->Vars.Get(1)->Value = "1";
    named.pop_back();
    EXPECT_EQ(Refusal(), "10" + head + named + ". No code was written.");
    // A reference to nothing is among them, in the design's order, and
    // each line says what is wrong with its row.
    auto line = [&](int bar, const char* var) {
        return row(bar, var) + ": left empty where the generated code needs a value (a number or an expression);";
    };
    AddDefinition("UpDown2");
    Tcomp* arrows = AddComp(frame, nullptr, "Arrows", "UpDown2");
    AddVar(arrows, "Buddy", kVarCntrList, "Gone");
    std::string lines;
    for (int bar : {1, 3, 5}) lines += line(bar, "Min") + line(bar, "Max");
    lines += "\nthe control \"Arrows\" of the frame \"Main\", its row \"Buddy\": names \"Gone\", which is no control "
             "of the project (choose one, or NULL);" +
             line(2, "Min") + line(2, "Max") + line(4, "Min");
    lines.pop_back();
    EXPECT_EQ(Refusal(), "11 rows cannot be written into the code:" + lines + ";\nand 1 more. No code was written.");
}

// Every row the check refuses is in the one refusal: the references, the
// popup bindings and the frames' styles among the empty rows.
TEST_F(DesignCheckTest, OneRefusalNamesEveryRowOfEveryKind) {
    AddDefinition("Arrows", "SendMessage($name$, UDM_SETBUDDY, (WPARAM)$Buddy$, (LPARAM)($Min$));");
    for (const char* buddy : {"", "  ", "\t"}) {
        Tcomp* c = AddComp(frame, nullptr, "Up" + std::to_string(frame->Comps.Count() + 1), "Arrows");
        AddVar(c, "Buddy", kVarCntrList, buddy);
        AddVar(c, "Min", kVarString, "");
    }
    TWinFrame* third = AddFrame("Third");
    third->Style = " ";
    third->PopupName = "Gone";
    const std::string said = Refusal();
    auto up = [](int n) {
        const std::string control = "\nthe control \"Up" + std::to_string(n) + "\" of the frame \"Main\", its row ";
        return control + "\"Buddy\": left empty where the generated code needs a control (choose one, or NULL);" +
               control + "\"Min\": left empty where the generated code needs a value (a number or an expression);";
    };
    EXPECT_EQ(said, "8 rows cannot be written into the code:" + up(1) + up(2) + up(3) +
                        "\nthe frame \"Third\", its row \"PopMenu\": names \"Gone\", which is no popup menu of the "
                        "project (a popup item is one only while it has items of its own);"
                        "\nthe frame \"Third\", its row \"dwStyle\": left empty where the generated code needs a "
                        "window style (such as NULL). No code was written.");
    // Alone, each keeps the words it has always had.
    third->PopupName.clear();
    for (Tcomp* c : frame->Comps.Items()) {
        c->Vars.Get(0)->Value = "NULL";
        c->Vars.Get(1)->Value = "0";
    }
    EXPECT_EQ(Refusal(), "The frame \"Third\" leaves its \"dwStyle\" empty, where the generated code needs a window "
                         "style (such as NULL). No code was written.");
}

// An invisible character of Unicode's format category in a row the code
// reads as code compiles as a stray name the compiler's message cannot
// show: refused, naming the row and the character. Inside a literal or a
// comment it is content, and the program builds.
TEST_F(DesignCheckTest, AnInvisibleCharacterInCodeIsRefusedNamingIt) {
    AddDefinition("Mark", "int $name$N = 1 $Code$;\n(void)$name$N;\n"
                          "const wchar_t* $name$T = L\"$Text$\";\n(void)$name$T;\n// $Note$\n"
                          "SendMessage($name$, WM_USER, (WPARAM)$Buddy$, 0);")
        ->PlainCode = "const char* $name$P = \"$Plain$\";\n(void)$name$P;";
    struct Row {
        const char* row;
        int32_t kind;
        const char* fine;
    } rows[] = {{"Code", kVarString, "+ 1"},       {"Text", kVarString, "x"}, {"Note", kVarString, "x"},
                {"Buddy", kVarCntrList, "NULL"},   {"Plain", kVarString, "x"}};
    struct Mark {
        const char* text;
        const char* named;
    } marks[] = {{"\u200B", "U+200B ZERO WIDTH SPACE"},       {"\u200F", "U+200F RIGHT-TO-LEFT MARK"},
                 {"\u2060", "U+2060 WORD JOINER"},            {"\u2064", "U+2064 INVISIBLE PLUS"},
                 {"\uFEFF", "U+FEFF ZERO WIDTH NO-BREAK SPACE"}, {"\u00AD", "U+00AD SOFT HYPHEN"},
                 {"\U000E0041", "U+E0041 TAG LATIN CAPITAL LETTER A"}};
    Tcomp* c = AddComp(frame, nullptr, "Mark1", "Mark");
    for (const Row& r : rows) AddVar(c, r.row, r.kind, r.fine);
    ASSERT_EQ(Refusal(), "");
    for (const Mark& m : marks)
        for (size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE(std::string(rows[i].row) + " " + m.named);
            Tvariable* v = c->Vars.Get(static_cast<int32_t>(i));
            // In code: as the whole row, and inside an expression of the user's own.
            for (const std::string& typed : {std::string(m.text), std::string(rows[i].fine) + m.text}) {
                v->Value = typed;
                const bool code = std::string(rows[i].row) == "Code" || std::string(rows[i].row) == "Buddy";
                EXPECT_EQ(Refusal(), code ? "The control \"Mark1\" of the frame \"Main\" holds the invisible character " +
                                                std::string(m.named) + " in its row \"" + rows[i].row +
                                                "\", which is written into the code, where the compiler cannot read it "
                                                "(delete the character). No code was written."
                                          : "");
            }
            v->Value = rows[i].fine;
        }
    // A frame's style is code as well.
    const std::string style = frame->ExStyle;
    frame->ExStyle = style + "\u200B";
    EXPECT_NE(Refusal().find("The frame \"Main\" holds the invisible character U+200B ZERO WIDTH SPACE in its row "
                             "\"dwExStyle\""),
              std::string::npos);
    frame->ExStyle = style;

    // What is let through builds: every mark in the literals and the comment.
    for (const char* row : {"Text", "Note", "Plain"}) {
        std::string all;
        for (const Mark& m : marks) all += m.text;
        for (int32_t i = 0; i < c->Vars.Count(); ++i)
            if (c->Vars.Get(i)->Name == row) c->Vars.Get(i)->Value = "a" + all + "b";
    }
    ASSERT_EQ(Refusal(), "");
    if (!HasCrossCompiler()) GTEST_SKIP() << "the cross tool chain is not installed";
    EXPECT_EQ(Built(), "");
}

}  // namespace
