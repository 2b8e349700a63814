/*
 * Tests the project writer: the tagged text it builds for a project, its frames, controls,
 * variables, menus and resource script; the helpers that escape text and convert booleans,
 * variable kinds and colours; and the file save that replaces a project on disk. Most tests build
 * a small project through the TestProject fixture and the AddTest* helpers, then compare the
 * writer's lines or whole text with exact expected strings, each line ending in CR LF. The file
 * tests run in a temporary folder. They check that a failed or refused save leaves the old bytes
 * and no extra file behind, and that saved text read back by the reader writes out the same text
 * again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <utility>

#include "ProjectTestSupport.h"
#include "ProjectReader.h"
#include "ProjectWriter.h"
#include "SafeFile.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Joins the given lines into one file text and ends every line, the last one included, with CR LF,
// as the writer does; an empty list gives an empty string.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The lines of the file between two marker lines (both excluded).
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    // The marker is searched together with its CR LF, so it only matches a whole line and not the
    // start of a longer one; a missing marker is reported as a test failure.
    size_t a = text.find(from + "\r\n");
    EXPECT_NE(a, std::string::npos) << from;
    // Skips the marker and its CR LF so the result starts on the next line, and the end marker is
    // searched only from there; for "<RC>\r\n\r\n</RC>\r\n" the result is "\r\n".
    a += from.size() + 2;
    size_t b = text.find(to + "\r\n", a);
    EXPECT_NE(b, std::string::npos) << to;
    return text.substr(a, b - a);
}

// Each test gets a fresh TestProject, used through -> and get() as the project model; the expected
// texts below show it is named NewProject1 and already holds eight names and the Button, Panel,
// TABCONTROL and Lists definitions.
class WriterTest : public ::testing::Test {
protected:
    TestProject p;
};

// Pins the whole text of the smallest project: the header line with both counters, an empty RC
// block, the names block, popup and counter lines, one tool line per definition with its placed
// count, and a frame whose unset fields come out as width 396, height 293 and colour $00F0F0F0.
TEST_F(WriterTest, NewProjectWithOneEmptyFrame) {
    p->Name = "WinFrameProject42";
    // The names block lists the registered names in order, so the project and frame names follow
    // the eight the fresh project starts with.
    p->AddName("WinFrameProject42");
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    p->AddName("Frame0");
    f->IsMain = true;
    f->Top = 394;
    f->Left = 762;
    // Definition 0 is Button, as the tools block shows; its Count is written as that tool's value,
    // here 2.
    p->Cntrls->Get(0)->Count = 2;

    const std::string expected = Lines({
        "<project name = \"WinFrameProject42\" mainfile = \"\" tabinstance = \"0\" menuinstance = \"0\" appicon = \"\" >",
        "<RC>",
        "",
        "</RC>",
        "<names>",
        "<name value = \"caption\" />",
        "<name value = \"text\" />",
        "<name value = \"styles\" />",
        "<name value = \"files\" />",
        "<name value = \"items\" />",
        "<name value = \"align\" />",
        "<name value = \"enabled\" />",
        "<name value = \"buddy\" />",
        "<name value = \"WinFrameProject42\" />",
        "<name value = \"Frame0\" />",
        "</names>",
        "<popupmenu name= \"\" >",
        "</popupmenu>",
        "<tabinstance value = \"0\" />",
        "<menuinstance value = \"0\" />",
        "<tools>",
        "<tool name = \"Button\" value = \"2\" />",
        "<tool name = \"Panel\" value = \"0\" />",
        "<tool name = \"TABCONTROL\" value = \"0\" />",
        "<tool name = \"Lists\" value = \"0\" />",
        "</tools>",
        "<frames>",
        "<frame name = \"Frame0\" caption = \"Frame0\" width = \"396\" height = \"293\" top = \"394\" left = \"762\" "
        "popmenu = \"\" main = \"true\" dwExStyle = \"0\" dwStyle = \"WS_OVERLAPPEDWINDOW\" color = \"$00F0F0F0\" "
        "colenabled = \"false\"  >",
        "<mainmenu name = \"\"></mainmenu>",
        "<components>",
        "</components>",
        "</frame>",
        "</frames>",
        "</project>",
    });
    EXPECT_EQ(ProjectFileText(p.get()), expected);
}

// Each counter is written twice: as an attribute of the project line and as its own tabinstance or
// menuinstance line after the popup menu. kMaxCounter is written in full as 2147483647.
TEST_F(WriterTest, CountersStandInTheProjectLineAndTheirOwnLines) {
    p->TabCount = 3;
    p->MenuCount = kMaxCounter;  // counters are never negative
    std::string text = ProjectFileText(p.get());
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "<project name = \"NewProject1\" mainfile = \"\" tabinstance = \"3\" menuinstance = \"2147483647\" appicon = \"\" >");
    EXPECT_NE(text.find("\r\n<tabinstance value = \"3\" />\r\n<menuinstance value = \"2147483647\" />\r\n"), std::string::npos);
    // The standalone line helpers format any value the same way the project text does.
    EXPECT_EQ(TabInstanceLine(12), "<tabinstance value = \"12\" />");
    EXPECT_EQ(MenuInstanceLine(0), "<menuinstance value = \"0\" />");
}

// Each input goes through both escapers. XmlEscape changes only &, < and ", while XmlEscapeAttr
// also turns tab, CR and LF into character references, so an attribute value keeps them. > and '
// are left as they are, an existing reference is escaped again (&#60; becomes &#38;#60;),
// non-ASCII bytes pass unchanged, and ]]> is left alone by both.
TEST(XmlEscapeTest, EscapesInOrder) {
    struct Case {
        std::string in, escaped, attr;
    } cases[] = {
        {"", "", ""},
        {"plain > text's", "plain > text's", "plain > text's"},
        {"A & B < C \"D\"", "A &#38; B &#60; C &#34;D&#34;", "A &#38; B &#60; C &#34;D&#34;"},
        {"&#60;", "&#38;#60;", "&#38;#60;"},
        {"&&<<", "&#38;&#38;&#60;&#60;", "&#38;&#38;&#60;&#60;"},
        {"a\tb\r\nc", "a\tb\r\nc", "a&#9;b&#13;&#10;c"},
        {"]]>", "]]>", "]]>"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlEscape(c.in), c.escaped) << c.in;
        EXPECT_EQ(XmlEscapeAttr(c.in), c.attr) << c.in;
    }
    // XmlAttr ends with a space, so attributes written one after another are separated by single
    // spaces.
    EXPECT_EQ(XmlAttr("width", "75"), "width = \"75\" ");
}

// Booleans are written as lower-case words. Reading ignores case and surrounding white space, and
// any other text, including "1", "yes" and an empty string, reads as false.
TEST(ConversionTest, BooleansAndKinds) {
    EXPECT_EQ(BoolToText(true), "true");
    EXPECT_EQ(BoolToText(false), "false");
    for (const char* t : {"true", "TRUE", " True ", "\ttrue\n"}) EXPECT_TRUE(TextToBool(t)) << t;
    for (const char* t : {"", "false", "1", "yes", "truee"}) EXPECT_FALSE(TextToBool(t)) << t;

    // The seven kinds are numbered 0 to 6 in this order, so the array index is the kind value.
    // Each word reads back as written, and also upper-cased with spaces around it.
    const char* words[] = {"string", "checklist", "filelist", "stringlist", "valuelist", "boollist", "cntrlist"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(VarKindToText(k), words[k]);
        EXPECT_EQ(TextToVarKind(words[k]), k);
        EXPECT_EQ(TextToVarKind(" " + AsciiUpper(words[k]) + " "), k);
    }
    // An unknown or empty word gives the fallback argument, which is kVarString when none is
    // passed; a kind outside 0 to 6 is written as "string".
    EXPECT_EQ(TextToVarKind("list"), kVarString);
    EXPECT_EQ(TextToVarKind("list", kVarValueList), kVarValueList);
    EXPECT_EQ(TextToVarKind("", kVarBoolList), kVarBoolList);
    EXPECT_EQ(VarKindToText(7), "string");
    EXPECT_EQ(VarKindToText(-1), "string");
}

// Red is held in the low byte, so 0x0000FF is clRed and 0xFF0000 is clBlue. The twenty named
// values are written by name; any other value is written as $ and eight upper-case hex digits, so
// -1 becomes $FFFFFFFF.
TEST(ConversionTest, ColourNames) {
    struct Case {
        TColor value;
        const char* text;
    } cases[] = {
        {0x000000, "clBlack"},  {0x000080, "clMaroon"},   {0x008000, "clGreen"},      {0x008080, "clOlive"},
        {0x800000, "clNavy"},   {0x800080, "clPurple"},   {0x808000, "clTeal"},       {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},      {0x00FF00, "clLime"},       {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"},  {0xFFFF00, "clAqua"},       {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
        {0xF0F0F0, "$00F0F0F0"}, {0xFF8000, "$00FF8000"}, {0xA3E732, "$00A3E732"}, {0x1FFFFFFF, "$1FFFFFFF"},
        {-1, "$FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToText(c.value), c.text);
        // back starts at 12345 so a found name is seen to overwrite it; texts starting with $ are
        // not names, so ColorFromName refuses them.
        TColor back = 12345;
        if (c.text[0] == 'c') {
            EXPECT_TRUE(ColorFromName(c.text, back));
            EXPECT_EQ(back, c.value);
        } else {
            EXPECT_FALSE(ColorFromName(c.text, back));
        }
    }
    TColor v = 0;
    // Name lookup ignores case; clNone is not among the twenty names and is refused.
    EXPECT_TRUE(ColorFromName("CLWHITE", v));
    EXPECT_EQ(v, 0xFFFFFF);
    EXPECT_FALSE(ColorFromName("clNone", v));
}

// The frame's opening line escapes the caption with the attribute escaper, writes a named colour
// by its name, and writes fields as held, a negative width included; the unset top and left come
// out as 100 and 200.
TEST_F(WriterTest, FrameLineEscapesCaptionAndNamesColour) {
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    f->Caption = "Save & \"Load\" <all>";
    f->Color = 0xFFFFFF;
    f->ColorEnabled = true;
    f->Style = "WS_CAPTION | WS_SYSMENU";
    f->ExStyle = "WS_EX_TOOLWINDOW";
    f->PopupName = "PoPMenu0";
    f->Width = -5;
    TStringList lines;
    WriteFrameTag(f, lines);
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "<frame name = \"Frame0\" caption = \"Save &#38; &#34;Load&#34; &#60;all>\" width = \"-5\" "
              "height = \"293\" top = \"100\" left = \"200\" popmenu = \"PoPMenu0\" main = \"false\" "
              "dwExStyle = \"WS_EX_TOOLWINDOW\" dwStyle = \"WS_CAPTION | WS_SYSMENU\" color = \"clWhite\" "
              "colenabled = \"true\"  >");
}

// Tab pages are written as components. The visible page carries its caption in tabcap and its
// geometry, and the hidden page keeps its popup and escaped tooltip. The expected strings pin the
// spacing exactly: two spaces after visible = "true" but one after visible = "false".
TEST_F(WriterTest, ControlLinesVisibleAndHidden) {
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* tabs = AddTestComp(p.get(), f, nullptr, "TABCONTROL", "TABCONTROL0");
    Tcomp* shown = AddTestComp(p.get(), f, tabs, "TAB", "tab0");
    shown->Visible = true;
    // With RealParent cleared, both lines end with an empty realparent attribute.
    shown->RealParent = "";
    shown->SetCaption("First");
    shown->Left = 0;
    shown->Top = 20;
    shown->Width = 200;
    shown->Height = 130;
    Tcomp* hidden = AddTestComp(p.get(), f, tabs, "TAB", "tab1");
    hidden->Visible = false;
    hidden->RealParent = "";
    hidden->ToolTip = "tip \"1\"";
    hidden->PopupName = "PoPMenu3";

    TStringList lines;
    // A control with no variables and no children writes six lines: its opening line, an empty
    // uvars pair, an empty children pair and the closing tag.
    WriteCompTag(shown, lines);
    EXPECT_EQ(lines, (TStringList{
                         "<comp ctype = \"TAB\" name = \"tab0\"  tabcap = \"First\"  width = \"200\" height = \"130\" "
                         "top = \"20\" left = \"0\" visible = \"true\"  popup = \"\" ToolTip = \"\"  realparent = \"\"  >",
                         "<uvars>", "</uvars>", "<children>", "</children>", "</comp>"}));
    lines.clear();
    WriteCompTag(hidden, lines);
    EXPECT_EQ(lines[0],
              "<comp ctype = \"TAB\" name = \"tab1\"  tabcap = \"\"  width = \"0\" height = \"0\" top = \"0\" "
              "left = \"0\" visible = \"false\" popup = \"PoPMenu3\" ToolTip = \"tip &#34;1&#34;\"  realparent = \"\"  >");

    // The tab control's block nests its pages inside <children>.
    lines.clear();
    WriteCompTag(tabs, lines);
    // 18 = opening line, empty uvars pair (2), children open, two six-line pages (12), children
    // close and closing tag: 1 + 2 + 1 + 12 + 1 + 1.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[3], "<children>");
    // Pages come out in the order they were added. Only the first 35 characters are compared,
    // because the two page lines differ after the name.
    EXPECT_EQ(lines[4].substr(0, 35), "<comp ctype = \"TAB\" name = \"tab0\"  ");
    EXPECT_EQ(lines[10].substr(0, 35), "<comp ctype = \"TAB\" name = \"tab1\"  ");
    EXPECT_EQ(lines[16], "</children>");
    EXPECT_EQ(lines[17], "</comp>");
}

// The Lists definition gives a control one variable of each kind, in kind order, and each is
// written as a uvar line through the attribute escaper. Checklist and value-list variables get
// cvalues rebuilt from their Choices, joined by commas and empty when there are none, and that
// text is stored back on the variable; the other kinds write the cvalues they hold.
TEST_F(WriterTest, VariablesAndChoicesText) {
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* c = AddTestComp(p.get(), f, nullptr, "Lists", "Lists0");
    Tvariable* styles = c->Vars.FindByName("styles");
    ASSERT_NE(styles, nullptr);
    // The checklist's stale cvalues is replaced by "|A,|B" built from these choices.
    styles->Choices = TStringList{"|A", "|B"};
    styles->CValues = "stale";
    Tvariable* align = c->Vars.FindByName("align");
    align->Choices.reset();  // a value list without choices writes an empty text
    align->CValues = "stale";
    Tvariable* files = c->Vars.FindByName("files");
    // For a file list the choices are not used; the held cvalues "x?y" is written as it is.
    files->Choices = TStringList{"ignored"};
    // The tab becomes &#9; in the attribute, so the value keeps it.
    c->Vars.FindByName("text")->Value = "say \"hi\" & <bye>\tnow";

    TStringList lines;
    WriteUvarsTag(c, lines);
    EXPECT_EQ(lines, (TStringList{
                         "<uvars>",
                         "<uvar name = \"text\" value = \"say &#34;hi&#34; &#38; &#60;bye>&#9;now\" type = \"string\" cvalues = \"\" />",
                         "<uvar name = \"styles\" value = \"|A\" type = \"checklist\" cvalues = \"|A,|B\" />",
                         "<uvar name = \"files\" value = \"a.txt?b.txt\" type = \"filelist\" cvalues = \"x?y\" />",
                         "<uvar name = \"items\" value = \"one`two\" type = \"stringlist\" cvalues = \"p`q\" />",
                         "<uvar name = \"align\" value = \"left\" type = \"valuelist\" cvalues = \"\" />",
                         "<uvar name = \"enabled\" value = \"true\" type = \"boollist\" cvalues = \"\" />",
                         "<uvar name = \"buddy\" value = \"\" type = \"cntrlist\" cvalues = \"Button\" />",
                         "</uvars>",
                     }));
    // Saving updates the model's choices text.
    EXPECT_EQ(styles->CValues, "|A,|B");
    // align had no choices, so its stale text is cleared rather than kept.
    EXPECT_EQ(align->CValues, "");
    EXPECT_EQ(files->CValues, "x?y");

    // An empty last choice survives the reader's split.
    struct Case {
        TStringList choices;
        std::string cvalues;
    } cases[] = {{{}, ""}, {{""}, ","}, {{"|A", ""}, "|A,,"}, {{"", "|A"}, ",|A"}, {{"|A", "", "|B"}, "|A,,|B"}};
    // When the last choice is empty, one more comma is written so the split gives it back: {"|A",
    // ""} writes "|A,,", a single empty choice writes ",", and no choices writes "". Each text
    // must split back to the list it came from.
    for (const auto& k : cases) {
        styles->Choices = k.choices;
        lines.clear();
        WriteUvarsTag(c, lines);
        EXPECT_EQ(styles->CValues, k.cvalues);
        TStringList back;
        SplitString(',', back, styles->CValues);
        EXPECT_EQ(back, k.choices) << k.cvalues;
    }
}

// A placed control shares the variable objects of its definition until saving needs a different
// choices text. Then only that variable is replaced by a copy holding the new cvalues, and the
// definition keeps its own. Here the template's "|X," splits to {"|X"}, which is written as "|X",
// so only marks is copied.
TEST_F(WriterTest, SavingCopiesOnlyVariablesWhoseChoicesTextChanges) {
    Tcntrl* lists = p->FindDefinition("Lists");
    lists->AddVariable("marks", kVarCheckList, "", "|X,", p.get());  // the split drops the last ","
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* c = AddTestComp(p.get(), f, nullptr, "Lists", "Lists0");
    TStringList lines;
    WriteUvarsTag(c, lines);
    const TvariablesList& templates = std::as_const(lists->Vars);
    const TvariablesList& vars = c->Vars;
    ASSERT_EQ(vars.Count(), 8);
    // Compared as pointers: the first seven are still the definition's own objects.
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(vars.Get(i), templates.Get(i)) << vars.Get(i)->Name;
    // The eighth, marks, was swapped for a copy whose cvalues differs from the template's.
    EXPECT_NE(vars.Get(7), templates.Get(7));
    EXPECT_EQ(vars.Get(7)->CValues, "|X");
    EXPECT_EQ(templates.Get(7)->CValues, "|X,");
    // Index 8 is the line after <uvars> and the seven variables before marks.
    EXPECT_EQ(lines[8], "<uvar name = \"marks\" value = \"\" type = \"checklist\" cvalues = \"|X\" />");
}

// A control whose type has no definition keeps the variables it holds. Its block is seven lines:
// opening line, uvars open, the one variable, uvars close, an empty children pair and the closing
// tag.
TEST_F(WriterTest, ControlOfUnknownTypeIsWrittenAsHeld) {
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* c = AddTestComp(p.get(), f, nullptr, "Gadget", "Gadget0");
    auto* v = new Tvariable;
    v->Name = "speed";
    v->Kind = kVarValueList;
    v->Value = "fast";
    v->CValues = "slow,fast";
    c->Vars.Add(v);
    TStringList lines;
    WriteCompTag(c, lines);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].substr(0, 44), "<comp ctype = \"Gadget\" name = \"Gadget0\"  tab");
    // Without a choices list the joined text is empty.
    EXPECT_EQ(lines[2], "<uvar name = \"speed\" value = \"fast\" type = \"valuelist\" cvalues = \"\" />");
}

// Menus are written depth first: each item opens, its sub-items follow in order, and it closes
// before its next sibling, so closing tags pile up after the deepest item. The popup collection
// stands between the names block and the counter lines, and a frame's main menu is written by
// WriteMainMenuTag.
TEST_F(WriterTest, MenusNestInFileOrder) {
    p->Popups->Name = "pops";
    TWinMenuItem* pm = AddTestItem(p->Popups, nullptr, "PoPMenu0", "");
    // The bitmap name goes to the bitmap attribute, and the & in the caption is escaped.
    AddTestItem(p->Popups, pm, "PopMitm1", "Copy & paste", "IDB_COPY");
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    f->MainMenu = new TWinMainMenu(f);
    f->MainMenu->Name = "Frame0_MM";
    TWinMenuItem* file = AddTestItem(f->MainMenu, nullptr, "Frame0mitem2", "&File");
    TWinMenuItem* open = AddTestItem(f->MainMenu, file, "Frame0mitem3", "Open...");
    AddTestItem(f->MainMenu, open, "Frame0mitem4", "Recent <1>");
    AddTestItem(f->MainMenu, nullptr, "Frame0mitem5", "Help");

    std::string text = ProjectFileText(p.get());
    EXPECT_EQ(Between(text, "</names>", "<tabinstance value = \"0\" />"),
              Lines({"<popupmenu name= \"pops\" >",
                     "<menuitem name = \"PoPMenu0\" caption = \"\" bitmap = \"\" >",
                     "<menuitem name = \"PopMitm1\" caption = \"Copy &#38; paste\" bitmap = \"IDB_COPY\" >",
                     "</menuitem>", "</menuitem>", "</popupmenu>"}));
    TStringList lines;
    WriteMainMenuTag(f->MainMenu, lines);
    EXPECT_EQ(lines, (TStringList{
                         "<mainmenu name = \"Frame0_MM\" >",
                         "<menuitem name = \"Frame0mitem2\" caption = \"&#38;File\" bitmap = \"\" >",
                         "<menuitem name = \"Frame0mitem3\" caption = \"Open...\" bitmap = \"\" >",
                         "<menuitem name = \"Frame0mitem4\" caption = \"Recent &#60;1>\" bitmap = \"\" >",
                         "</menuitem>", "</menuitem>", "</menuitem>",
                         "<menuitem name = \"Frame0mitem5\" caption = \"Help\" bitmap = \"\" >",
                         "</menuitem>", "</mainmenu>"}));
}

// With no popup collection the writer gives one fixed line, spaced differently from the opening
// line it writes for a collection that is present.
TEST_F(WriterTest, ProjectWithoutPopupCollectionWritesTheEmptyLine) {
    delete p->Popups;
    p->Popups = nullptr;
    TStringList lines;
    WritePopupMenuTag(p.get(), lines);
    EXPECT_EQ(lines, TStringList{"<popupmenu name = \"\"> </popupmenu>"});
}

// The RC block holds the script escaped as element text, each line ending in CR LF, plus one empty
// line. A script of only white space gets its first character as a reference: "\n\n" becomes
// "\r\n\r\n", its first CR is written as &#13;, giving "&#13;\n\r\n", and then the extra "\r\n"
// follows.
TEST_F(WriterTest, ResourceScriptKeepsItsLines) {
    struct Case {
        std::string script, block;
    } cases[] = {
        {"", "\r\n"},
        {"#include <windows.h>\n1 24 \"manifest.xml\"\n",
         "#include &#60;windows.h>\r\n1 24 &#34;manifest.xml&#34;\r\n\r\n"},
        // Any line break is written as CR LF; a last line without one gets it.
        {"MENUITEM \"&File\"\r\nEND", "MENUITEM &#34;&#38;File&#34;\r\nEND\r\n\r\n"},
        {"a\rb\n\nc\n", "a\r\nb\r\n\r\nc\r\n\r\n"},
        // "]]>" may not stand in element text.
        {"x ]]> y > z", "x ]]&#62; y > z\r\n\r\n"},
        // White space alone would not be kept by the reader.
        {"   \n", "&#32;  \r\n\r\n"},
        {"\n\n", "&#13;\n\r\n\r\n"},
        {"\tx\n", "\tx\r\n\r\n"},
    };
    for (const auto& c : cases) {
        p->ResourceScript = c.script;
        EXPECT_EQ(Between(ProjectFileText(p.get()), "<RC>", "</RC>"), c.block) << c.script;
    }
}

// MergeDefinitionVars appends copies of the definition variables a control lacks, in definition
// order, after the control's own. Names match with case ignored and surrounding spaces trimmed, so
// " ALIGN " counts as align and 1 + 6 = 7 variables result. Choices are copied, names are not
// registered, and a type without a definition adds nothing.
TEST_F(WriterTest, MergeDefinitionVarsAddsOnlyMissing) {
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* c = AddTestComp(p.get(), f, nullptr, "Lists", "Lists0");
    c->Vars.Clear();
    auto* own = new Tvariable;
    own->Name = " ALIGN ";
    own->Value = "right";
    c->Vars.Add(own);
    const int32_t names = p->Names.Count();
    MergeDefinitionVars(c);
    ASSERT_EQ(c->Vars.Count(), 7);
    EXPECT_EQ(c->Vars.Get(0), own);
    EXPECT_EQ(c->Vars.Get(1)->Name, "text");
    Tvariable* styles = c->Vars.FindByName("styles");
    ASSERT_TRUE(styles->Choices.has_value());
    EXPECT_EQ(*styles->Choices, (TStringList{"|A", "|B", "|C"}));
    // A copy, not the definition's own list.
    styles->Choices->push_back("|D");
    // Pushing onto the control's copy left the definition's list at three entries.
    EXPECT_EQ(p->FindDefinition("Lists")->Vars.FindByName("styles")->Choices->size(), 3u);
    const Tvariable* enabled = c->Vars.FindByName("enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_FALSE(enabled->Choices.has_value());
    EXPECT_EQ(p->Names.Count(), names);

    Tcomp* bare = AddTestComp(p.get(), f, nullptr, "Gadget", "Gadget0");
    MergeDefinitionVars(bare);
    EXPECT_EQ(bare->Vars.Count(), 0);
}

// Adds a temporary folder for each test; FilesIn counts its entries, so a test can see that no
// temporary file is left beside the target.
class WriteFileTest : public WriterTest {
protected:
    TempDir dir;
    int FilesIn(const fs::path& d) {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) ++n;
        return n;
    }
};

// Replacing an existing file keeps its permission bits and leaves exactly the project text in it,
// with no temporary file left beside it.
TEST_F(WriteFileTest, WritesTheBytesAndReplacesTheOldFile) {
    const fs::path file = dir.path() / "proj.wfpr";
    dir.Write("proj.wfpr", "old contents");
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, perms);
    AddTestFrame(p.get(), "Frame0");
    WriteProjectFile(p.get(), file.string());
    EXPECT_EQ(fs::status(file).permissions(), perms);
    const std::string bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes, ProjectFileText(p.get()));
    EXPECT_EQ(bytes.substr(0, 9), "<project ");  // no byte-order mark, no declaration
    // 12 is the length of "</project>" plus CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 12), "</project>\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file left
}

TEST_F(WriteFileTest, FailedSaveKeepsTheOldFileAndReports) {
    // The target is a folder: the rename fails after the new contents were written.
    const fs::path target = dir.path() / "taken.wfpr";
    fs::create_directory(target);
    dir.Write("taken.wfpr/inside", "x");
    try {
        WriteProjectFile(p.get(), target.string());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The error message names the target path.
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(target));
    // Whatever was written before the failed rename has been removed; only the folder remains.
    EXPECT_EQ(FilesIn(dir.path()), 1);

    // A folder that does not exist: nothing can be created.
    const fs::path missing = dir.path() / "no" / "such" / "p.wfpr";
    EXPECT_THROW(WriteProjectFile(p.get(), missing.string()), std::runtime_error);
}

// What the reader would refuse is refused at saving, naming its owner and
// field, before the file is touched.
TEST_F(WriteFileTest, ValuesAFileCannotCarryAreRefused) {
    const fs::path file = dir.Write("p.wfpr", "old");
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* b = AddTestComp(p.get(), f, nullptr, "Button", "Button0");
    TWinMenuItem* item = AddTestItem(p->Popups, nullptr, "PoPMenu0", "");
    // Each case puts a value into one field and gives the start of how the message names that
    // field. put("") must make the field savable again, which is why the caption keeps a leading
    // "a" and an empty control name falls back to Button0.
    struct Case {
        std::function<void(const std::string&)> put;
        std::string owner;  // "the <field> of <owner>"
    } cases[] = {
        {[&](const std::string& v) { f->Caption = "a" + v; }, "caption of the frame \"Frame0\""},
        {[&](const std::string& v) { f->Style = v; }, "style of the frame \"Frame0\""},
        {[&](const std::string& v) { b->ToolTip = v; }, "tooltip of the control \"Button0\""},
        {[&](const std::string& v) { b->Vars.Get(0)->Value = v; },
         "value of the variable \"caption\" of the control \"Button0\""},
        {[&](const std::string& v) { b->Name = v.empty() ? "Button0" : "B" + v; }, "name of the control \"B"},
        {[&](const std::string& v) { item->Caption = v; }, "caption of the menu item \"PoPMenu0\""},
        {[&](const std::string& v) { p->ResourceScript = "1 ICON " + v; }, "resource script of the project"},
        {[&](const std::string& v) {
             p->Names.Clear();
             if (!v.empty()) p->Names.Add(v);
         },
         "registered name \""},
    };
    // Every value is tried in every field: a NUL, three byte sequences that are not valid UTF-8,
    // and two characters XML forbids. Each must be refused with a message that starts with the
    // field and its owner and says what was found and where.
    const std::pair<std::string, std::string> values[] = {
        {std::string(1, '\0'), "a NUL character"},
        {"\xFF", "a byte that is not UTF-8"},
        {"\xC0\x80", "a byte that is not UTF-8"},      // an overlong NUL
        {"\xED\xA0\x80", "a byte that is not UTF-8"},  // a surrogate
        {"\x01", "the character U+0001, which XML does not allow"},
        {"\xEF\xBF\xBF", "the character U+FFFF, which XML does not allow"},
    };
    for (const Case& c : cases) {
        for (const auto& [value, what] : values) {
            c.put(value);
            try {
                WriteProjectFile(p.get(), file.string());
                ADD_FAILURE() << c.owner << " " << what;
            } catch (const ProjectSaveError& e) {
                const std::string m = e.what();
                // rfind at 0 checks that the message starts with this text.
                EXPECT_EQ(m.rfind("The project cannot be saved: the " + c.owner, 0), 0u) << m;
                EXPECT_NE(m.find(" holds " + what + " at position "), std::string::npos) << m;
            }
            c.put("");  // a savable value again
        }
    }
    // No refusal touched the file or left another file beside it.
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(FilesIn(dir.path()), 1);

    // Positions count from 1: in "a\0b" the NUL is the second byte, so the message says position
    // 2.
    f->Caption = std::string("a\0b", 3);
    // Building the text alone already refuses, so the check runs before any file is opened.
    EXPECT_THROW(ProjectFileText(p.get()), ProjectSaveError);
    try {
        WriteProjectFile(p.get(), file.string());
    } catch (const ProjectSaveError& e) {
        EXPECT_STREQ(e.what(), "The project cannot be saved: the caption of the frame \"Frame0\" holds a NUL character at position 2.");
    }
    f->Caption = "Frame0";

    // Numbers beyond what the reader takes.
    struct Number {
        std::function<void(int32_t)> put;
        int32_t bad, good;
        const char* message;
    } numbers[] = {
        {[&](int32_t v) { b->Width = v; }, kMaxCoordinate + 1, 75, "the width of the control \"Button0\" is 1000001, outside the range -1000000 to 1000000."},
        {[&](int32_t v) { f->Top = v; }, INT32_MIN, 0, "the top of the frame \"Frame0\" is -2147483648, outside the range"},
        {[&](int32_t v) { p->TabCount = v; }, -1, 0, "the tab counter of the project is -1, outside the range 0 to 2147483647."},
        {[&](int32_t v) { p->FindDefinition("Panel")->Count = v; }, -3, 0, "the count of placed controls of the control definition \"Panel\" is -3"},
    };
    // Coordinates must lie within plus or minus kMaxCoordinate (1000000 per the message) and
    // counters within 0 to 2147483647. After each case, good puts a value in range back so the
    // next case fails only on its own field.
    for (const Number& n : numbers) {
        n.put(n.bad);
        try {
            WriteProjectFile(p.get(), file.string());
            ADD_FAILURE() << n.message;
        } catch (const ProjectSaveError& e) {
            EXPECT_NE(std::string(e.what()).find(n.message), std::string::npos) << e.what();
        }
        n.put(n.good);
    }
    EXPECT_EQ(ReadFileBytes(file), "old");
    // Succeeds only if every case has put its field back in range.
    WriteProjectFile(p.get(), file.string());  // once every value is savable again
}

// As deep as the model places controls and menu items, a project saves and
// reopens; one level deeper (made behind the model's back) is not saved.
TEST_F(WriteFileTest, DeepestNestingSavesAndReopens) {
    // Builds a chain of kMaxNesting panels and popup items: the first comes from the helpers, and
    // each next one is the child of the last. The save must read back to the same text.
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    Tcomp* deepest = AddTestComp(p.get(), f, nullptr, "Panel", "P1");
    TWinMenuItem* item = AddTestItem(p->Popups, nullptr, "M1", "");
    for (int level = 2; level <= kMaxNesting; ++level) {
        auto* c = new Tcomp(f, p.get());
        c->InitFromDefinition(p->FindDefinition("Panel"));
        c->Name = "P" + std::to_string(level);
        c->ParentName = deepest->Name;
        deepest->Children.Add(c);
        deepest = c;
        auto* sub = new TWinMenuItem(p->Popups, item);
        sub->Name = "M" + std::to_string(level);
        item->Items.push_back(sub);
        item = sub;
    }
    const fs::path file = dir.path() / "deep.wfpr";
    WriteProjectFile(p.get(), file.string());
    {
        TestProject q;
        ReadProjectFile(q.get(), file.string());
        // Reading the file and writing it again gives the same bytes, so nothing in the deep
        // chains was lost or reordered.
        EXPECT_EQ(ProjectFileText(q.get()), ReadFileBytes(file));
    }
    const std::string saved = ReadFileBytes(file);
    // Adding one level below either chain must be refused with a message giving 256 as the limit,
    // and the file saved before must stay unchanged.
    for (const std::string what : {"control", "menu item"}) {
        if (what == "control") {
            auto* c = new Tcomp(f, p.get());
            c->Name = "TooDeep";
            deepest->Children.Add(c);
        } else {
            // For the menu case the extra control is removed first, so only the menu item is too
            // deep.
            Tcomp* extra = deepest->Children.Get(0);
            deepest->Children.Clear();
            delete extra;
            auto* sub = new TWinMenuItem(p->Popups, item);
            sub->Name = "TooDeep";
            item->Items.push_back(sub);
        }
        try {
            WriteProjectFile(p.get(), file.string());
            ADD_FAILURE() << what;
        } catch (const ProjectSaveError& e) {
            EXPECT_STREQ(e.what(), ("The project cannot be saved: the " + what +
                                    " \"TooDeep\" is nested more than 256 levels deep.").c_str());
        }
        EXPECT_EQ(ReadFileBytes(file), saved);
    }
}

// Saving goes through the safe writer: through a link, never over a
// read-only project, and never in place in a folder that takes no new file
// (a torn project could not be told from a saved one); what was saved opens
// again.
TEST_F(WriteFileTest, SavesThatReplaceSafelyReopen) {
    // Checks three targets. Through a link, the real file gets the new text and the link stays a
    // link. A read-only target raises FileWriteError and keeps its bytes. In a folder the saving
    // user cannot add files to, the save is refused with a message naming the folder and is not
    // done in place.
    AddTestFrame(p.get(), "Frame0");
    AddTestComp(p.get(), p->Frames->List.Get(0), nullptr, "Button", "Button0");
    const std::string text = ProjectFileText(p.get());
    // A save counts as good only if reading it back and writing again gives the text the original
    // project gives.
    auto reopens = [&](const fs::path& file) {
        TestProject q;
        ReadProjectFile(q.get(), file.string());
        return ProjectFileText(q.get()) == text;
    };

    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.Write("real/p.wfpr", "old");
    fs::create_symlink("real/p.wfpr", dir.path() / "link.wfpr");
    WriteProjectFile(p.get(), (dir.path() / "link.wfpr").string());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.wfpr"));
    EXPECT_EQ(ReadFileBytes(real), text);
    EXPECT_TRUE(reopens(dir.path() / "link.wfpr"));

    const fs::path readOnly = dir.Write("ro.wfpr", "precious");
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_THROW(WriteProjectFile(p.get(), readOnly.string()), FileWriteError);
    EXPECT_EQ(ReadFileBytes(readOnly), "precious");

    // A folder the saving user cannot add files to, holding that user's project.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder another user cannot write";
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // The test folder and locked are writable only by their owner, so the other user can reach and
    // read the project but cannot add a file beside it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path inLocked = dir.Write("locked/p.wfpr", "old project");
    // The project now belongs to the other user, so that user could write it in place; the save
    // must still be refused.
    ASSERT_EQ(::chown(inLocked.c_str(), kOtherUser, kOtherGroup), 0);
    const std::string answer = InChild(
        [&] {
            try {
                WriteProjectFile(p.get(), inLocked.string());
            } catch (const std::exception& e) {
                return std::string(e.what());
            }
            return std::string("saved in place");
        },
        true);
    // An answer beginning with "skip:" is taken as a reason to skip the test rather than as a
    // result.
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_NE(answer.find("its folder \"" + locked.string() + "\" takes no new file"), std::string::npos) << answer;
    // The refused save left the project untouched.
    EXPECT_EQ(ReadFileBytes(inLocked), "old project");
}

}  // namespace
