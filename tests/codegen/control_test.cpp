// Control code: identifiers, handles, prototypes, creation routines from
// definition templates, tab pages, tooltips, init code and special code.
#include "CodegenFixture.h"

namespace {

class ControlTest : public GenTest {
protected:
    TWinFrame* frame = nullptr;
    void SetUp() override {
        GenTest::SetUp();
        frame = AddFrame("MainWindow");
    }
    // The creation routine item of a control (its expanded template).
    std::string ItemAfter(const std::string& line, size_t skip = 3) {
        // Looks up the first Code item equal to line and returns the item skip places after it, or
        // an empty string when the line is absent or the target lies past the end. With the
        // default skip of 3, the item after "void CreateE1()" is reached past "{" and the spacer
        // item, so it is the expanded creation template.
        const TStringList& code = Output().Code;
        size_t i = IndexOf(code, line);
        // The npos test must come first: npos + skip would wrap around, and the short circuit
        // keeps it from being used as an index.
        return i == std::string::npos || i + skip >= code.size() ? std::string() : code[i + skip];
    }
};

// Identifiers are numbered from 300 in the order the controls are added, so Button0 gets 300 and
// Button1 gets 301. Each control gets three header items, in this order: its define, its HWND and
// its prototype.
TEST_F(ControlTest, ButtonOnAFrameGetsNameParentAndIdentifier) {
    // For a control placed directly on the frame, both $parent$ and $frame$ expand to MainWindow,
    // and $CID$ expands to ID_ followed by the control's name.
    AddDefinition("Button", "$name$ = make($parent$, $CID$, $left$, $top$, $width$, $height$, $frame$);");
    AddComp(frame, nullptr, "Button0", "Button", 166, 25, 75, 25);
    AddComp(frame, nullptr, "Button1", "Button", 242, 25, 75, 25);
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t b = IndexOf(header, "#define ID_Button0 300");
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(Slice(header, b, 6), Crlf(R"(#define ID_Button0 300
HWND Button0 ;
void CreateButton0();
#define ID_Button1 301
HWND Button1 ;
void CreateButton1();
)"));
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "//================================================= Button0");
    ASSERT_NE(c, std::string::npos);
    // The slice starts one item before the separator, so the spacer item in front of each creation
    // routine is checked too.
    EXPECT_EQ(Slice(code, c - 1, 10), Crlf(R"(·
//================================================= Button0
·
void CreateButton0()
{
·
Button0 = make(MainWindow, ID_Button0, 166, 25, 75, 25, MainWindow);
·
}
·
)"));
    // The two buttons share one definition, and a definition is counted once however many controls
    // use it.
    EXPECT_EQ(Output().UsedDefinitions.Count(), 1);
}

// When RealParent is empty, $realparent$ falls back to ParentName, so B expands to Frame1|Frame1.
TEST_F(ControlTest, RealParentAndParent) {
    AddDefinition("Panel", "");
    AddDefinition("Edit", "$realparent$|$parent$");
    Tcomp* panel = AddComp(frame, nullptr, "Panel1", "Panel");
    Tcomp* a = AddComp(frame, panel, "A", "Edit");
    a->ParentName = "Frame1";
    a->RealParent = "Panel1";
    Tcomp* b = AddComp(frame, panel, "B", "Edit");
    b->ParentName = "Frame1";
    b->RealParent = "";
    EXPECT_EQ(ExpandPlaceholders(a, "$realparent$|$parent$", false), "Panel1|Frame1");
    EXPECT_EQ(ExpandPlaceholders(b, "$realparent$|$parent$", false), "Frame1|Frame1");
    // B has no children, so $firstchild$ gives NULL. Its width was not passed to AddComp, and it
    // comes out as 10.
    EXPECT_EQ(ExpandPlaceholders(b, "$firstchild$ $width$", false), "NULL 10");
    // The panel's first child is A, the first control added under it.
    EXPECT_EQ(ExpandPlaceholders(panel, "$firstchild$", false), "A");
}

// For a control that sits directly on a tab page, both parent placeholders in the create template
// become the page's group box. A grandchild such as E2 keeps its own container, P1. The init
// procedure's header and body use the page's name, tab3, instead.
TEST_F(ControlTest, ChildOfATabPageUsesTheGroupBoxInItsCreateTemplateOnly) {
    AddDefinition("TABCONTROL", "");
    AddDefinition("Panel", "panel($parent$,$realparent$);");
    Tcntrl* edit = AddDefinition("Edit", "edit($parent$,$realparent$);");
    edit->AddInitProc(Tproc{"body($parent$);", "void $name$Init($parent$)", ""});
    Tcomp* tabs = AddComp(frame, nullptr, "Tabs", "TABCONTROL");
    // No definition is added for TAB; the generator writes the page's routine itself.
    Tcomp* page = AddComp(frame, tabs, "tab3", "TAB");
    AddComp(frame, page, "E1", "Edit");
    Tcomp* panel = AddComp(frame, page, "P1", "Panel");
    AddComp(frame, panel, "E2", "Edit");
    Generator().Generate();
    EXPECT_EQ(ItemAfter("void CreateE1()", 3), "edit(tab3GroupBox,tab3GroupBox);");
    EXPECT_EQ(ItemAfter("void CreateP1()", 3), "panel(tab3GroupBox,tab3GroupBox);");
    EXPECT_EQ(ItemAfter("void CreateE2()", 3), "edit(P1,P1);");
    // A header prototype is the procedure header with ";" appended.
    EXPECT_NE(IndexOf(Output().Header, "void E1Init(tab3);"), std::string::npos);
    EXPECT_EQ(ItemAfter("void E1Init(tab3)", 3), "body(tab3);");
}

// Placeholders are expanded before user variables, and user variables are expanded once each in
// list order. So "$left$" inside first's value survives, while $second$ becomes two. In third,
// $first$ stays, because first was already handled. $Second$ is left alone because names match
// case-sensitively.
TEST_F(ControlTest, UserVariablesAfterPlaceholdersInListOrder) {
    Tcomp* c = AddComp(frame, nullptr, "C", "X", 4);
    AddVar(c, "first", kVarString, "$left$ $second$");
    AddVar(c, "second", kVarString, "two");
    AddVar(c, "third", kVarString, "$first$ \\n");
    EXPECT_EQ(ExpandTemplate(c, "[$first$][$third$][$Second$]", false), "[$left$ two][$first$ \\n][$Second$]");
}

// No option chosen is the empty bit-or expression: 0, wherever the value is
// written. Other kinds and chosen options keep their text.
TEST_F(ControlTest, EmptyCheckListIsZero) {
    Tcntrl* d = AddDefinition("Edit", "make(WS_CHILD | $Style$, $Ex$, L\"$Text$\", $More$);");
    d->AddInitProc(Tproc{"return $Style$;", "int $name$Style()", ""});
    d->PlainCode = "set($Style$);";
    Tcomp* c = AddComp(frame, nullptr, "E1", "Edit");
    AddVar(c, "Style", kVarCheckList, "");
    // A check list holding only blanks and tabs counts as empty and becomes 0 as well.
    AddVar(c, "Ex", kVarCheckList, " \t ");
    // An empty string row stays empty, which gives L"" here.
    AddVar(c, "Text", kVarString, "");
    AddVar(c, "More", kVarCheckList, "WS_BORDER|WS_GROUP");
    Generator().Generate();
    EXPECT_EQ(ItemAfter("void CreateE1()"), "make(WS_CHILD | 0, 0, L\"\", WS_BORDER|WS_GROUP);");
    EXPECT_EQ(ItemAfter("int E1Style()"), "return 0;");
    // The definition's PlainCode is written into SpecialInit, and the 0 replaces the empty check
    // list there too.
    EXPECT_NE(IndexOf(Output().SpecialInit, "set(0);"), std::string::npos);
    EXPECT_EQ(ExpandUserVariables(c, "$Style$|$Text$"), "0|");
    // The substitution happens only in the output; the stored value stays empty.
    EXPECT_EQ(c->Vars.FindByName("Style")->Value, "");
}

// A file list is split at '?' and a string list at '`'. Each entry becomes a wide literal, with
// its backslashes doubled. The arrays follow the control's prototype, each preceded by a len
// define holding the entry count.
TEST_F(ControlTest, ListVariablesBecomeArrays) {
    AddDefinition("List", "");
    Tcomp* c = AddComp(frame, nullptr, "List1", "List");
    AddVar(c, "files", kVarFileList, "C:\\a\\b.txt?D:\\c.txt");
    // "one`two``" gives three entries: one, two and an empty one.
    AddVar(c, "items", kVarStringList, "one`two``");
    AddVar(c, "none", kVarFileList, "");
    AddVar(c, "plain", kVarString, "a?b");
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t p = IndexOf(header, "void CreateList1();");
    ASSERT_NE(p, std::string::npos);
    EXPECT_EQ(Slice(header, p + 1, 13), Crlf(R"(#define List1fileslen 2
WCHAR *List1files[] =·
{
L"C:\\a\\b.txt",
L"D:\\c.txt"
};
#define List1itemslen 3
WCHAR *List1items[] =·
{
L"one",
L"two",
L""
};
)"));
    // An empty list produces neither an array nor a length define.
    EXPECT_EQ(IndexOf(header, "#define List1nonelen 0"), std::string::npos);
    // A plain string row is not split at '?', even when it contains one.
    EXPECT_EQ(IndexOf(header, "#define List1plainlen 2"), std::string::npos);
}

// The tab control gets only a create prototype in the header: no ID define and no HWND. Each page
// gets an HWND plus two prototypes, one of them ending in " ;".
TEST_F(ControlTest, TabControlAndItsPages) {
    AddDefinition("TABCONTROL", "$name$ = tabs($parent$);");
    Tcomp* tabs = AddComp(frame, nullptr, "Tabs", "TABCONTROL", 10, 20, 200, 120);
    Tcomp* page0 = AddComp(frame, tabs, "tab0", "TAB", 0, 20, 200, 100);
    page0->SetCaption("First");
    Tcomp* page1 = AddComp(frame, tabs, "tab1", "TAB", 0, 20, 200, 100);
    page1->SetCaption("Second");
    page1->Visible = true;
    Generator().Generate();

    const TStringList& header = Output().Header;
    EXPECT_EQ(IndexOf(header, "#define ID_Tabs 300"), std::string::npos);
    EXPECT_EQ(IndexOf(header, "HWND Tabs ;"), std::string::npos);
    EXPECT_NE(IndexOf(header, "void CreateTabs();"), std::string::npos);
    EXPECT_NE(IndexOf(header, "HWND tab0 ;"), std::string::npos);
    EXPECT_NE(IndexOf(header, "void Createtab0();"), std::string::npos);
    EXPECT_NE(IndexOf(header, "void Createtab0() ;"), std::string::npos);

    const TStringList& code = Output().Code;
    const size_t t = IndexOf(code, "void CreateTabs()");
    ASSERT_NE(t, std::string::npos);
    // The tab control's handle is stored in slot 0 of MainWindowTabControls, since it is the
    // frame's first tab control.
    EXPECT_EQ(Slice(code, t, 10), Crlf(R"(void CreateTabs()
{
·
Tabs = tabs(MainWindow);
·
MainWindowTabControls[0].handle = Tabs;
·
·
}
·
)"));

    const size_t p = IndexOf(code, "//================================================= tab1");
    ASSERT_NE(p, std::string::npos);
    // The group box is inset from the page's rectangle (0, 20, 200, 100): x = 0+1, y = 20+1, width
    // = 200-5, height = 100-5. Because tab1 is visible, its box is shown and the tab control
    // selects index 1. The box's handle is stored in gbox[1].
    EXPECT_EQ(Slice(code, p, 18), Crlf(R"(//================================================= tab1
·
void Createtab1()·
{
·
TCITEM tie;
tie.mask = TCIF_TEXT | TCIF_IMAGE;
tie.iImage = -1;
tie.pszText = L"Second";·
TabCtrl_InsertItem(Tabs, ID_tab1 , &tie) ;

·
tab1GroupBox = CreateWindowEx(WS_EX_CONTROLPARENT,
L"STATIC", // Predefined class; Unicode assumed
L"", // Button text
WS_CHILD | WS_GROUP | SS_WHITERECT , // Styles for groupbox
1, // x position
21, // y position
195, //  width
95, //  height
Tabs, // Parent window
(HMENU) ID_tab1GroupBox, //ID
(HINSTANCE)GetModuleHandle(NULL),
NULL); // Pointer not needed.

SetWindowLongPtr(tab1GroupBox , GWLP_WNDPROC , (LONG_PTR)ForwardMainWindowMessageProc );
ShowWindow(tab1GroupBox, SW_SHOWNORMAL);
TabCtrl_SetCurSel(Tabs, 1 );

·
MainWindowTabControls[0].gbox[1] = tab1GroupBox;
·
}
·
)"));
    const size_t p0 = IndexOf(code, "//================================================= tab0");
    ASSERT_NE(p0, std::string::npos);
    // tab0 was never marked visible, so its item carries neither the ShowWindow nor the selection
    // call.
    EXPECT_EQ(code[p0 + 12].find("ShowWindow"), std::string::npos);
    EXPECT_EQ(code[p0 + 12].find("TabCtrl_SetCurSel"), std::string::npos);
    // A tab page never joins the used definitions.
    EXPECT_EQ(Output().UsedDefinitions.Count(), 1);
}

// Forwarding is written only when the definition has CustomProc and the control's own Style is a
// container. Flat lacks the style, Other lacks CustomProc, and Tabs is a TABCONTROL, so Box is the
// only match.
TEST_F(ControlTest, ForwardingOnlyForCustomContainers) {
    Tcntrl* custom = AddDefinition("Custom", "c();");
    custom->CustomProc = true;
    custom->Style = kStyleContainer;
    AddDefinition("Plain", "p();");
    Tcntrl* tabDef = AddDefinition("TABCONTROL", "t();");
    tabDef->CustomProc = true;
    AddComp(frame, nullptr, "Box", "Custom")->Style = kStyleContainer;
    AddComp(frame, nullptr, "Flat", "Custom");  // same definition, not a container
    AddComp(frame, nullptr, "Other", "Plain")->Style = kStyleContainer;
    AddComp(frame, nullptr, "Tabs", "TABCONTROL")->Style = kStyleContainer;
    Generator().Generate();
    const TStringList& code = Output().Code;
    const std::string line = "SetWindowLongPtr(Box , GWLP_WNDPROC , (LONG_PTR)ForwardMainWindowMessageProc );";
    const size_t box = IndexOf(code, "void CreateBox()");
    ASSERT_NE(box, std::string::npos);
    // Item 4 after the routine header is the one following "{", the spacer and the template c();.
    EXPECT_EQ(code[box + 4], line);
    int forwards = 0;
    for (const auto& item : code)
        if (item.find("GWLP_WNDPROC , (LONG_PTR)Forward") != std::string::npos) ++forwards;
    EXPECT_EQ(forwards, 1);
}

// A tooltip needs both the flag and non-empty text. No has the flag but no text, so it gets no
// tooltip window and no HWND.
TEST_F(ControlTest, TooltipNeedsFlagAndText) {
    AddDefinition("Button", "b();");
    Tcomp* with = AddComp(frame, nullptr, "Ok", "Button");
    with->HasToolTip = true;
    with->ToolTip = "Press \\ me";
    Tcomp* empty = AddComp(frame, nullptr, "No", "Button");
    empty->HasToolTip = true;
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t t = IndexOf(code, "Oktooltip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL,");
    ASSERT_NE(t, std::string::npos);
    // The tooltip's owner is the frame, and the tool is identified by the control's handle. The
    // single backslash in the text is written doubled inside the literal.
    EXPECT_EQ(Slice(code, t, 16), Crlf(R"(Oktooltip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL,
                              WS_POPUP |TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT,
                              MainWindow, NULL,·
                              (HINSTANCE)GetModuleHandle(NULL), NULL);
    // Associate the tooltip with the tool.
    TOOLINFO toolInfo = { 0 };
    toolInfo.cbSize = sizeof(toolInfo);
    toolInfo.hwnd = MainWindow;
    toolInfo.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    toolInfo.uId = (UINT_PTR)Ok;
    toolInfo.lpszText = L"Press \\ me";
    SendMessage(Oktooltip, TTM_ADDTOOL, 0, (LPARAM)&toolInfo);
}
·
)"));
    EXPECT_EQ(IndexOf(code, "Notooltip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, NULL,"), std::string::npos);
    const TStringList& header = Output().Header;
    const size_t h = IndexOf(header, "HWND Oktooltip ;");
    ASSERT_NE(h, std::string::npos);
    // Tooltip handles are declared after their own separator item.
    EXPECT_EQ(header[h - 1], "//================================================= tooltip");
    EXPECT_EQ(IndexOf(header, "HWND Notooltip ;"), std::string::npos);
}

// A control whose type has no definition keeps its header declarations and the call to its
// creation routine, but no routine body is written. Its child Inner still gets a creation routine.
TEST_F(ControlTest, MissingDefinitionKeepsOnlyDeclarationsAndCall) {
    Tcntrl* def = AddDefinition("Known", "k();");
    def->PlainCode = "plain($name$);";
    Tcomp* ghost = AddComp(frame, nullptr, "Ghost", "Unknown");
    AddComp(frame, ghost, "Inner", "Known");
    Generator().Generate();
    const TStringList& header = Output().Header;
    EXPECT_NE(IndexOf(header, "#define ID_Ghost 300"), std::string::npos);
    EXPECT_NE(IndexOf(header, "HWND Ghost ;"), std::string::npos);
    EXPECT_NE(IndexOf(header, "void CreateGhost();"), std::string::npos);
    const TStringList& code = Output().Code;
    EXPECT_EQ(IndexOf(code, "void CreateGhost()"), std::string::npos);
    EXPECT_NE(IndexOf(code, "void CreateInner()"), std::string::npos);
    EXPECT_NE(IndexOf(code, "CreateGhost();"), std::string::npos);
    // The descendants of a control without definition get no special code.
    EXPECT_EQ(IndexOf(code, "//plaincode for Inner\r\n \r\nplain(Inner);\r\n"), std::string::npos);
    for (const auto& item : code) EXPECT_EQ(item.find("plain(Inner)"), std::string::npos);
}

// PlainCode is expanded with the control's user variables, so $value$ becomes 7. ChildrenCode is
// expanded once per child, in order, with $child$ set to that child's name. All of it lands in one
// item of SpecialInitControls.
TEST_F(ControlTest, SpecialCodeGoesToSpecialInitControls) {
    Tcntrl* list = AddDefinition("Group", "g();");
    list->PlainCode = "init($name$,$value$);";
    list->ChildrenCode = "add($name$,$child$);";
    AddDefinition("Item", "i();");
    AddDefinition("TABCONTROL", "");
    Tcomp* group = AddComp(frame, nullptr, "G1", "Group");
    AddVar(group, "value", kVarString, "7");
    AddComp(frame, group, "I1", "Item");
    AddComp(frame, group, "I2", "Item");
    Tcomp* tabs = AddComp(frame, nullptr, "Tabs", "TABCONTROL");
    Tcomp* page = AddComp(frame, tabs, "tab0", "TAB");
    // G2 sits inside a tab page, so it contributes nothing to SpecialInitControls.
    AddComp(frame, page, "G2", "Group");  // inside a tab page: no special code
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t s = IndexOf(code, "void SpecialInitControls()");
    ASSERT_NE(s, std::string::npos);
    EXPECT_EQ(code[s + 3], Crlf(R"(//plaincode for G1
·
init(G1,7);
//children code for G1
·
add(G1,I1);
//children code for G1
·
add(G1,I2);
)"));
}

// Init procedures are written in the order they were added. In the header, they follow their own
// separator as prototypes ending in ";". In the code, they come right after the control's creation
// routine, whose closing "}" sits two items before the separator.
TEST_F(ControlTest, InitCodeProceduresFollowTheCreationRoutine) {
    Tcntrl* def = AddDefinition("Edit", "e();");
    def->AddInitProc(Tproc{"one($name$);", "void $name$One()", ""});
    def->AddInitProc(Tproc{"two();", "void $name$Two()", ""});
    AddComp(frame, nullptr, "E", "Edit");
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t h = IndexOf(header, "//================================================= E InitCode Procedures ");
    ASSERT_NE(h, std::string::npos);
    EXPECT_EQ(Slice(header, h + 1, 2), Crlf("void EOne();\nvoid ETwo();\n"));
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "//================================================= E InitCode Procedures ");
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(code[c - 2], "}");
    EXPECT_EQ(Slice(code, c + 1, 12), Crlf(R"(void EOne()
{
·
one(E);
·
}
void ETwo()
{
·
two();
·
}
)"));
}

// The code of a definition is written once, in the order the types are first used, so Beta comes
// before Alpha even though A1 uses Alpha twice. CodeVars is copied unexpanded, so $name$ stays as
// written. Gamma is used but has nothing to write, so it gets no separator.
TEST_F(ControlTest, DefinitionCodeIsWrittenOncePerUsedType) {
    Tcntrl* a = AddDefinition("Alpha", "a();");
    a->CodeVars = "int alpha;\nint $name$;";
    a->AddExtraProc(Tproc{"return 1;", "int AlphaHelp()", ""});
    Tcntrl* b = AddDefinition("Beta", "b();");
    b->CodeVars = "int beta;";
    AddDefinition("Gamma", "c();");
    AddComp(frame, nullptr, "B0", "Beta");
    AddComp(frame, nullptr, "A0", "Alpha");
    AddComp(frame, nullptr, "A1", "Alpha");
    AddComp(frame, nullptr, "G0", "Gamma");
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t beta = IndexOf(header, "//================================================= Beta");
    ASSERT_NE(beta, std::string::npos);
    // The codevars text is one item: its own line break (LF, as read) stays inside it.
    EXPECT_EQ(Slice(header, beta, 5), "//================================================= Beta\r\n"
                                      "int beta;\r\n"
                                      "//================================================= Alpha\r\n"
                                      "int alpha;\nint $name$;\r\n"
                                      "int AlphaHelp() ;\r\n");
    EXPECT_EQ(IndexOf(header, "//================================================= Gamma"), std::string::npos);
    const TStringList& code = Output().Code;
    const size_t help = IndexOf(code, "int AlphaHelp()");
    ASSERT_NE(help, std::string::npos);
    // The extra procedure's body is written directly before SpecialInitControls.
    EXPECT_EQ(Slice(code, help, 8), Crlf("int AlphaHelp()\n{\n·\nreturn 1;\n·\n}\n·\nvoid SpecialInitControls()\n"));
    // Searching again from the item after the first match finds no second copy, even though two
    // controls use Alpha.
    EXPECT_EQ(IndexOf(code, "int AlphaHelp()", help + 1), std::string::npos);
}

}  // namespace
