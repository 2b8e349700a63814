/*
 * Drives ReadControlDefinition with control definitions assembled as XML text, and checks both the
 * status string it returns and what it leaves in the project. Sections builds a valid definition
 * whose parts each case swaps out, and Read and Only run the reader against the fixture's project
 * and fetch the single control it added. A "NO_ERROR" status appends one Tcntrl to project.Cntrls,
 * and any other status adds nothing; duplicate names and some proc faults go to the prompter
 * instead. Cases that each add another "Btn" use a fresh TwfProject, since a second "Btn" in one
 * project is left out as a duplicate. One test changes the current directory so that pictures
 * resolve below a "controls" folder there.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <climits>

#include <filesystem>
#include <map>
#include <string>

#include "DefinitionReader.h"
#include "FrameWinClasses.h"
#include "TestSupport.h"
#include "XmlReader.h"

namespace {

// A valid definition made of replaceable sections; an absent key keeps the
// default, an empty value leaves the section out.
struct Sections {
    // The type "Btn" is the name the duplicate check and the proc error message quote; style is
    // matched without regard to case, so "NORMAL" passes.
    std::string basics = R"(<basics type="Btn" style="NORMAL" icon="btn.bmp">Text</basics>)";
    // Empty by default, so the definition has no codevars section unless a case sets one.
    std::string codevars;
    // One STRING variable with a value, the smallest uservars section that reads without error.
    std::string uservars = R"(<uservars><caption type="STRING" value="Ok"/></uservars>)";
    // A frame with every attribute the reader requires, const included, and a custom section
    // holding one plain element.
    std::string drawing =
        R"(<drawing><controlframe width="75" height="25" bgcolor="F0F0F0" linecolor="0" border="1" const="none"/>)"
        R"(<custom>)" +
        Element("") + R"(</custom></drawing>)";
    // One create proc carrying both header and call; dropping either gives the proc error that
    // names the type.
    std::string code =
        R"~(<code><create><proc header="void C()" call="C();">body</proc></create></code>)~";

    // Builds an element with every attribute the reader needs; extra is spliced in before the
    // closing bracket and text becomes its content, so cases can add pic or Visibleif, or blank
    // out an attribute with ReplaceFirst.
    static std::string Element(const std::string& extra, const std::string& text = "") {
        return R"(<element x="1" y="2" width="3" height="4" bgcolor="FF" linecolor="00FF00" border="1" )"
               R"(transparent="false" autosize="false" valign="top" halign="left" style="rect" )" +
               extra + ">" + text + "</element>";
    }
    // Joins the sections in a fixed order under one control root; an empty member simply drops
    // out, which is how cases remove a section.
    std::string Xml() const {
        return "<control>" + basics + codevars + uservars + drawing + code + "</control>";
    }
};

// Wraps frame attributes and a custom section in a drawing section; the default empty custom is
// valid and gives no elements.
std::string Drawing(const std::string& frameAttributes, const std::string& custom = "<custom/>") {
    return "<drawing><controlframe " + frameAttributes + "/>" + custom + "</drawing>";
}

// Frame attributes that pass every check, for cases that vary only the custom part.
const std::string kFrame = R"(width="75" height="25" bgcolor="0" linecolor="0" border="1" const="none")";

// One project is shared across a test body, so successive Read calls accumulate controls and
// registered names.
class DefinitionReaderTest : public ::testing::Test {
protected:
    // Collects the messages the reader shows instead of returning, such as duplicate names and bad
    // procs.
    RecordingPrompter prompter;
    TwfProject project{nullptr};

    // Parses the text as a document named def.xml and returns the reader's status for the fixture
    // project.
    std::string Read(const std::string& xml) {
        auto document = XmlDocument::LoadString(xml, "def.xml");
        return ReadControlDefinition(*document, &project);
    }
    // Expects exactly one control so far and returns it.
    Tcntrl* Only() {
        EXPECT_EQ(project.Cntrls->Count(), 1);
        return project.Cntrls->Get(0);
    }
};

// ------------------------------------------------------------ statuses

struct StatusCase {
    // Names the case in failure output, since several statuses repeat across cases.
    const char* label;
    Sections sections;
    // Expected status; several faults share the bare "RET_ERROR", among them a missing required
    // attribute and a maxchildren that is not a number.
    std::string status;
};

// Starts from the valid defaults and applies one change, so each case differs from a good
// definition in one place only.
Sections With(void (*change)(Sections&)) {
    Sections s;
    change(s);
    return s;
}

std::vector<StatusCase> StatusCases() {
    // The two spaces before "are" are part of the text the reader returns, so the string must
    // match exactly.
    const std::string style =
        "Only the values of \"normal\" and \"container\"  are valid for the style property";
    const std::string frameAttrs = "ERROR : <controlframe> tag must have the correct attributes.";
    const std::string arithmetic = "Error in <element> tag. Some arithmetic values are not correct";
    // The order of checks shows in several cases: an unknown style is reported before a missing
    // icon, a bad number before a missing attribute, and a bad frame value always quotes the width
    // text even when another attribute is at fault.
    std::vector<StatusCase> cases = {
        {"valid", Sections(), "NO_ERROR"},
        {"no basics", With([](Sections& s) { s.basics = ""; }), "basics tag missing or malformed"},
        {"basics in other case", With([](Sections& s) { s.basics = R"(<Basics type="a" style="normal" icon="i"/>)"; }),
         "basics tag missing or malformed"},
        {"no type", With([](Sections& s) { s.basics = R"(<basics style="normal" icon="i"/>)"; }), "RET_ERROR"},
        {"no style", With([](Sections& s) { s.basics = R"(<basics type="a" icon="i"/>)"; }), "RET_ERROR"},
        {"no icon", With([](Sections& s) { s.basics = R"(<basics type="a" style="normal"/>)"; }), "RET_ERROR"},
        {"style padded", With([](Sections& s) { s.basics = R"(<basics type="a" style=" CONTAINER" icon="i"/>)"; }),
         style},
        {"style unknown before missing icon", With([](Sections& s) { s.basics = R"(<basics type="a" style="big"/>)"; }),
         style},
        {"maxchildren not a number",
         With([](Sections& s) { s.basics = R"(<basics type="a" style="normal" icon="i" maxchildren="many"/>)"; }),
         "RET_ERROR"},
        {"no uservars", With([](Sections& s) { s.uservars = ""; }), "RET_ERROR"},
        {"variable without attributes", With([](Sections& s) { s.uservars = "<uservars><caption/></uservars>"; }),
         "ERROR : All User Variables must have the \"type\" attribute. At caption"},
        {"variable without type",
         With([](Sections& s) { s.uservars = R"(<uservars><caption value="x"/></uservars>)"; }),
         "ERROR : All User Variables must have the \"type\" attribute. At caption"},
        {"comment among variables",
         With([](Sections& s) { s.uservars = "<uservars><!-- note --></uservars>"; }),
         "ERROR : All User Variables must have the \"type\" attribute. At #comment"},
        {"text among variables", With([](Sections& s) { s.uservars = "<uservars>words</uservars>"; }),
         "ERROR : All User Variables must have the \"type\" attribute. At #text"},
        {"variable without value",
         With([](Sections& s) { s.uservars = R"(<uservars><caption type="STRING"/></uservars>)"; }), "RET_ERROR"},
        {"variable of unknown kind",
         With([](Sections& s) { s.uservars = R"(<uservars><caption type="INT" value=""/></uservars>)"; }),
         "Unrecognizable value for the \"type\" property. Variable name :caption"},
        {"no drawing", With([](Sections& s) { s.drawing = ""; }), "drawing tag not existing or invalid"},
        {"no controlframe", With([](Sections& s) { s.drawing = "<drawing><custom/></drawing>"; }),
         "<controlframe> tag not existing or invalid"},
        {"controlframe bare", With([](Sections& s) { s.drawing = "<drawing><controlframe/><custom/></drawing>"; }),
         frameAttrs},
        {"controlframe without const",
         With([](Sections& s) { s.drawing = Drawing(R"(width="1" height="1" bgcolor="0" linecolor="0" border="1")"); }),
         frameAttrs},
        {"controlframe without width",
         With([](Sections& s) { s.drawing = Drawing(R"(height="1" bgcolor="0" linecolor="0" border="1" const="")"); }),
         frameAttrs},
        {"controlframe width bad",
         With([](Sections& s) {
             s.drawing = Drawing(R"(width="7x" height="1" bgcolor="0" linecolor="0" border="1" const="")");
         }),
         "<controlframe> tag value are invalid. In 7x"},
        {"controlframe colour bad names the width",
         With([](Sections& s) {
             // linecolor ZZ is what fails, yet the message quotes the width 75.
             s.drawing = Drawing(R"(width="75" height="1" bgcolor="0" linecolor="ZZ" border="1" const="")");
         }),
         "<controlframe> tag value are invalid. In 75"},
        {"controlframe bad value before missing one",
         With([](Sections& s) { s.drawing = Drawing(R"(width="75" height="1.5")"); }),
         "<controlframe> tag value are invalid. In 75"},
        {"no custom", With([](Sections& s) { s.drawing = "<drawing><controlframe " + kFrame + "/></drawing>"; }),
         "<custom> tag not existing or invalid"},
        {"custom with another element",
         With([](Sections& s) { s.drawing = Drawing(kFrame, "<custom><rect/></custom>"); }),
         "Invalid KeyWord inside <custom> tag rect"},
        {"custom with a comment",
         With([](Sections& s) { s.drawing = Drawing(kFrame, "<custom><!--x--></custom>"); }),
         "Invalid KeyWord inside <custom> tag #comment"},
        {"element colour bad",
         With([](Sections& s) {
             // Changes bgcolor from FF to GG, which is not hexadecimal.
             s.drawing = Drawing(kFrame, "<custom>" + ReplaceFirst(Sections::Element(""), "\"FF\"", "\"GG\"") +
                                             "</custom>");
         }),
         arithmetic},
        {"element number bad",
         With([](Sections& s) {
             // A trailing space makes x fail to convert, which counts as an arithmetic error
             // rather than a missing attribute.
             s.drawing = Drawing(kFrame, "<custom>" + ReplaceFirst(Sections::Element(""), "x=\"1\"", "x=\"1 \"") +
                                             "</custom>");
         }),
         arithmetic},
        {"element without style",
         With([](Sections& s) {
             s.drawing = Drawing(kFrame, "<custom>" + ReplaceFirst(Sections::Element(""), "style=\"rect\"", "") +
                                             "</custom>");
         }),
         "RET_ERROR"},
        {"element without attributes", With([](Sections& s) { s.drawing = Drawing(kFrame, "<custom><element/></custom>"); }),
         "RET_ERROR"},
        {"element bad number before missing attribute",
         With([](Sections& s) { s.drawing = Drawing(kFrame, R"(<custom><element x="a"/></custom>)"); }),
         arithmetic},
        {"no code", With([](Sections& s) { s.code = ""; }), "The tag <code> is missing."},
        {"no create", With([](Sections& s) { s.code = "<code><extracode/></code>"; }), "The tag <create> is missing."},
        {"create with another element",
         With([](Sections& s) { s.code = "<code><create><function/></create></code>"; }),
         "Invalid KeyWord inside <create> tag function"},
        {"create with text", With([](Sections& s) { s.code = "<code><create>x</create></code>"; }),
         "Invalid KeyWord inside <create> tag #text"},
        {"create proc without call",
         With([](Sections& s) { s.code = R"(<code><create><proc header="h">b</proc></create></code>)"; }),
         "Error in <proc> tag. Component Name : Btn"},
        {"create proc without header",
         With([](Sections& s) { s.code = R"(<code><create><proc call="c">b</proc></create></code>)"; }),
         "Error in <proc> tag. Component Name : Btn"},
        {"empty create", With([](Sections& s) { s.code = "<code><create/></code>"; }), "NO_ERROR"},
        {"root with other elements only", With([](Sections& s) { s = Sections(); s.basics = "<other/>"; }),
         "basics tag missing or malformed"},
    };
    return cases;
}

TEST_F(DefinitionReaderTest, EachMalformedDefinitionGetsItsStatus) {
    for (const StatusCase& c : StatusCases()) {
        // Each case reuses type "Btn", so in a shared project every valid case after the first
        // would be left out as a duplicate.
        TwfProject fresh(nullptr);
        auto document = XmlDocument::LoadString(c.sections.Xml(), "def.xml");
        EXPECT_EQ(ReadControlDefinition(*document, &fresh), c.status) << c.label;
        // Only a "NO_ERROR" read adds a control; every refused definition leaves the list empty.
        EXPECT_EQ(fresh.Cntrls->Count(), c.status == "NO_ERROR" ? 1 : 0) << c.label;
    }
    // None of these statuses is also shown through the prompter.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(DefinitionReaderTest, SectionsAreFoundAmongTheRootsDirectChildrenOnly) {
    Sections s;
    // A basics nested one level down is not found, so sections must be direct children of the
    // root.
    s.basics = "<wrap>" + s.basics + "</wrap>";
    EXPECT_EQ(Read(s.Xml()), "basics tag missing or malformed");
    // The first of two sections counts.
    Sections twice;
    twice.code = twice.code + "<code/>";
    // This second basics would fail on its style if it were read; "NO_ERROR" shows only the first
    // is used, and the trailing empty code section is likewise ignored.
    twice.basics = twice.basics + R"(<basics type="Other" style="bad" icon="i"/>)";
    EXPECT_EQ(Read(twice.Xml()), "NO_ERROR");
    EXPECT_EQ(Only()->TypeName, "Btn");
}

// ---------------------------------------------------------------- basics

TEST_F(DefinitionReaderTest, BasicsFillTheDefinition) {
    Sections s;
    // An empty tooltip still turns HasToolTip on; maxchildren " -$A" passes because leading blanks
    // are skipped and $ marks hexadecimal after the sign, giving -10.
    s.basics = R"(<basics type="Panel" style="container" icon="p.bmp" tooltip="" maxchildren=" -$A" )"
               R"(noparent="true" childtype="Button" parenttype="frame" proc="CUSTOM"> A panel
holds </basics>)";
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    Tcntrl* d = Only();
    EXPECT_EQ(d->TypeName, "Panel");
    EXPECT_EQ(d->Style, 1);
    EXPECT_EQ(d->Icon, "p.bmp");
    EXPECT_TRUE(d->HasToolTip);
    EXPECT_EQ(d->ToolTip, "");
    EXPECT_EQ(d->MaxChildren, -10);
    EXPECT_TRUE(d->NoParent);
    EXPECT_EQ(d->ChildType, "Button");
    EXPECT_EQ(d->ParentType, "frame");
    EXPECT_TRUE(d->CustomProc);
    // The element text is kept as it stands, with its outer spaces and line break.
    EXPECT_EQ(d->Description, " A panel\nholds ");
    // Count, Top and Left start at zero for a freshly read definition.
    EXPECT_EQ(d->Count, 0);
    EXPECT_EQ(d->Top, 0);
    EXPECT_EQ(d->Left, 0);
}

TEST_F(DefinitionReaderTest, BasicsDefaults) {
    Sections s;
    // Style is matched without regard to case, so "Normal" gives 0; proc is not CUSTOM here, so
    // CustomProc stays false.
    s.basics = R"(<basics type="B" style="Normal" icon="b.bmp" noparent="TRUE" proc="forward"/>)";
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    Tcntrl* d = Only();
    EXPECT_EQ(d->Style, 0);
    EXPECT_FALSE(d->HasToolTip);
    // Without maxchildren the limit is -1.
    EXPECT_EQ(d->MaxChildren, -1);
    EXPECT_FALSE(d->NoParent);  // only exactly "true"
    EXPECT_EQ(d->ChildType, "");
    EXPECT_EQ(d->ParentType, "");
    EXPECT_FALSE(d->CustomProc);
    EXPECT_EQ(d->Description, "");
}

// ----------------------------------------------------- numbers and flags

TEST(DefinitionValues, ParseConstFlags) {
    // "absolute" counts only as the whole text in any case, so " absolute" and "absolute top" do
    // not get 1; other keywords are case-sensitive substrings, so "topleft" combines two flags and
    // "TOP" matches none; text with no keyword, empty included, gives 256, as does "none", which
    // "top none" adds to top's 2.
    const std::pair<const char*, int32_t> cases[] = {
        {"absolute", 1},   {"Absolute", 1},       {"absolute top", 2}, {"top width", 66},
        {"topleft", 10},   {"TOP", 256},          {"", 256},           {"left height", 136},
        {"none", 256},     {"bottom right", 20},  {"dimensions", 32}, {" absolute", 256},
        {"top none", 258}, {"widthheight", 192},
    };
    for (const auto& [text, flags] : cases) EXPECT_EQ(ParseConstFlags(text), flags) << '"' << text << '"';
}

TEST(DefinitionValues, Keywords) {
    // SameKeyword ignores case but not padding or extra characters; IsTrue accepts "true" in any
    // case and nothing else; ContainsKeyword is a case-sensitive substring test.
    EXPECT_TRUE(SameKeyword("container", "CONTAINER"));
    EXPECT_FALSE(SameKeyword(" CONTAINER", "CONTAINER"));
    EXPECT_FALSE(SameKeyword("CONTAINERS", "CONTAINER"));
    EXPECT_TRUE(IsTrue("True"));
    EXPECT_FALSE(IsTrue("yes"));
    EXPECT_FALSE(IsTrue(""));
    EXPECT_TRUE(ContainsKeyword("xtopx", "top"));
    EXPECT_FALSE(ContainsKeyword("TOP", "top"));
}

TEST_F(DefinitionReaderTest, ControlFrameNumbersAndColours) {
    // Colours are hexadecimal with or without $, so "FF" and "$FF" both give 255, while sizes are
    // decimal unless $ leads; blanks, a tab and a sign may come first, as in " +7" and "-$1".
    // $F4240 is 1000000, the largest size kept, and $FFFFFFFF fills all 32 bits, reading back as
    // -1.
    struct Case {
        const char* attrs;
        int32_t width, height;
        TColor bg, line;
        int32_t border;
        // Read by IsTrue rules, so "TRUE" sets it and "yes" leaves it false, unlike element
        // transparency.
        bool transparent;
    } cases[] = {
        {R"(width="75" height="25" bgcolor="FF" linecolor="$FF" border="1" const="" transparent="TRUE")", 75, 25,
         255, 255, 1, true},
        {R"(width=" 	+7" height="-3" bgcolor="0000FF" linecolor="FF0000" border="$10")", 7, -3, 255, 0xFF0000, 16,
         false},
        // Sizes at the model's limits; colours use all 32 bits.
        {R"(width="$F4240" height="-1000000" bgcolor="$FFFFFFFF" linecolor=" $a" border="-$1" transparent="yes")",
         kMaxCoordinate, -kMaxCoordinate, -1, 10, -1, false},
    };
    for (const Case& c : cases) {
        // As in the status test, each case is another "Btn" and needs its own project.
        TwfProject fresh(nullptr);
        Sections s;
        std::string attrs = c.attrs;
        // The frame is refused without const, so cases that leave it out get "none" appended.
        if (attrs.find("const=") == std::string::npos) attrs += R"( const="none")";
        s.drawing = Drawing(attrs);
        auto document = XmlDocument::LoadString(s.Xml(), "def.xml");
        ASSERT_EQ(ReadControlDefinition(*document, &fresh), "NO_ERROR") << c.attrs;
        Tcntrl* d = fresh.Cntrls->Get(0);
        EXPECT_EQ(d->Width, c.width) << c.attrs;
        EXPECT_EQ(d->Height, c.height) << c.attrs;
        EXPECT_EQ(d->BgColor, c.bg) << c.attrs;
        EXPECT_EQ(d->LineColor, c.line) << c.attrs;
        EXPECT_EQ(d->Border, c.border) << c.attrs;
        EXPECT_EQ(d->Transparent, c.transparent) << c.attrs;
    }
}

// Refused: trailing blanks, a lone sign or $, a sign after $, exponent and 0x forms, a full-width
// digit, values past 32 bits, and sizes past 1000000 either way, -2147483648 included; the empty
// text is quoted as nothing after "In ".
TEST_F(DefinitionReaderTest, NumbersThatDoNotConvert) {
    // Each stands in the width, so the message names it.
    for (const char* bad : {"", " ", "1 ", "+", "-", "$", "$-1", "1e3", "0x10", "2147483648", "$100000000", "１",
                            // beyond what the model can paint without overflow
                            "1000001", "-1000001", "$7fffffff", "-2147483648"}) {
        TwfProject fresh(nullptr);
        Sections s;
        s.drawing = Drawing(std::string("width=\"") + bad + R"(" height="1" bgcolor="0" linecolor="0" border="0" const="")");
        auto document = XmlDocument::LoadString(s.Xml(), "def.xml");
        EXPECT_EQ(ReadControlDefinition(*document, &fresh), std::string("<controlframe> tag value are invalid. In ") + bad)
            << '"' << bad << '"';
    }
    // Bad colours: a non-hex letter, a leading blank or sign on a bare colour, a trailing or lone
    // $, and empty text; the message still quotes the width "9".
    for (const char* bad : {"GG", " FF", "FF$", "-FF", "$", ""}) {
        TwfProject fresh(nullptr);
        Sections s;
        s.drawing = Drawing(std::string(R"(width="9" height="1" bgcolor=")") + bad +
                            R"(" linecolor="0" border="0" const="")");
        auto document = XmlDocument::LoadString(s.Xml(), "def.xml");
        EXPECT_EQ(ReadControlDefinition(*document, &fresh), "<controlframe> tag value are invalid. In 9")
            << '"' << bad << '"';
    }
}

// ------------------------------------------------------------- uservars

TEST_F(DefinitionReaderTest, UserVariablesOfEveryKind) {
    // type is matched without regard to case; cvalues is split into Choices at the kind's
    // separator, a backquote, comma or question mark, and the empty piece after the last comma of
    // "|WS_CHILD,|WS_BORDER," is dropped, giving two items.
    Sections s;
    s.uservars = R"(<uservars>
        <caption type="stringlist" value="a`b" cvalues="a`b"/>
        <styles type="CheckList" value="WS_CHILD" cvalues="|WS_CHILD,|WS_BORDER,"/>
        <files type="FILELIST" value="" cvalues="x.bmp?y.bmp"/>
        <pick type="VALUELIST" value="" cvalues=""/>
        <plain type="STRING" value="" cvalues="ignored"/>
        <flag type="BOOLLIST" value="true"/>
        <buddy type="CNTRLIST" value="" cvalues="*"/>
    </uservars>)";
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    const TvariablesList& vars = Only()->Vars;
    ASSERT_EQ(vars.Count(), 7);
    const std::pair<const char*, int32_t> expected[] = {{"caption", 3}, {"styles", 1}, {"files", 2}, {"pick", 4},
                                                        {"plain", 0},   {"flag", 5},   {"buddy", 6}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(vars.Get(i)->Name, expected[i].first);
        EXPECT_EQ(vars.Get(i)->Kind, expected[i].second);
    }
    EXPECT_EQ(*vars.Get(0)->Choices, (TStringList{"a", "b"}));
    // Value keeps its separators; only Choices is split.
    EXPECT_EQ(vars.Get(0)->Value, "a`b");
    EXPECT_EQ(*vars.Get(1)->Choices, (TStringList{"|WS_CHILD", "|WS_BORDER"}));
    EXPECT_EQ(*vars.Get(2)->Choices, (TStringList{"x.bmp", "y.bmp"}));
    // An empty cvalues on a list kind gives a present but empty list.
    EXPECT_TRUE(vars.Get(3)->Choices->empty());
    EXPECT_EQ(vars.Get(4)->CValues, "ignored");
    // A STRING keeps its cvalues text yet has no Choices at all.
    EXPECT_FALSE(vars.Get(4)->Choices.has_value());
    EXPECT_EQ(vars.Get(5)->Value, "true");
    // A missing cvalues reads as empty.
    EXPECT_EQ(vars.Get(5)->CValues, "");
    EXPECT_EQ(vars.Get(6)->CValues, "*");
}

TEST_F(DefinitionReaderTest, EmptyUserVarsGiveNoVariables) {
    Sections s;
    // Whitespace alone inside uservars gives no variables, whereas non-blank text is an error.
    s.uservars = "<uservars>\n  </uservars>";
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    EXPECT_EQ(Only()->Vars.Count(), 0);
}

TEST_F(DefinitionReaderTest, VariableNamesAreRegisteredOnceAndStayAfterARefusal) {
    // Names already in the project are not added again.
    project.AddName("Proj");
    Sections first;
    first.uservars = R"(<uservars><caption type="STRING" value=""/><my-var type="STRING" value=""/>)"
                     R"(<Proj type="STRING" value=""/></uservars>)";
    ASSERT_EQ(Read(first.Xml()), "NO_ERROR");
    Sections second;
    second.basics = R"(<basics type="Other" style="normal" icon="o.bmp"/>)";
    second.uservars = R"(<uservars><Caption type="STRING" value=""/><extra type="STRING" value=""/></uservars>)";
    // The refusal comes after uservars, so names registered by this read stay in the project
    // though the control is dropped.
    second.drawing = "";  // fails after the variables were read
    EXPECT_EQ(Read(second.Xml()), "drawing tag not existing or invalid");
    // "Caption" matches the registered "caption" regardless of case, so only "extra" is new.
    EXPECT_EQ(project.Names.Items(), (TStringList{"Proj", "caption", "extra"}));
    ASSERT_EQ(project.Cntrls->Count(), 1);
    EXPECT_EQ(Only()->Vars.Count(), 3);  // unregistered names stay in the definition

    Sections third;
    third.basics = R"(<basics type="Third" style="normal" icon="t.bmp"/>)";
    // Another spelling of a registered name is stored as written in the variable, yet the name
    // count stays at three.
    third.uservars = R"(<uservars><CAPTION type="STRING" value=""/></uservars>)";
    ASSERT_EQ(Read(third.Xml()), "NO_ERROR");
    EXPECT_EQ(project.Cntrls->Get(1)->Vars.Get(0)->Name, "CAPTION");
    EXPECT_EQ(project.Names.Count(), 3);
}

// ---------------------------------------------------------------- custom

TEST_F(DefinitionReaderTest, DrawingElementsInOrder) {
    Sections s;
    // The second element is written ELEMENT, showing tag names are matched without regard to case.
    s.drawing = Drawing(kFrame,
                        "<custom>\n  " +
                            Sections::Element(R"(Visibleif="$a$=1")", "$caption$") +
                            R"(<ELEMENT x="-1" y="$10" width="-5" height="0" bgcolor="$FF00" linecolor="a" border="0" )"
                            R"(transparent="yes" autosize="FALSE" valign="center" halign="none" style="IMAGE"/>)"
                            R"(<element x="0" y="0" width="0" height="0" bgcolor="0" linecolor="0" border="2" )"
                            R"(transparent="False" autosize="" valign="" halign="" style="line"><![CDATA[<b>]]></element>)"
                            "\n</custom>");
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    const TDrelementList& e = Only()->Elements;
    ASSERT_EQ(e.Count(), 3);
    EXPECT_EQ(e.Get(0)->X, 1);
    EXPECT_EQ(e.Get(0)->Y, 2);
    EXPECT_EQ(e.Get(0)->W, 3);
    EXPECT_EQ(e.Get(0)->H, 4);
    EXPECT_EQ(e.Get(0)->BgColor, 255);
    EXPECT_EQ(e.Get(0)->LineColor, 0x00FF00);
    EXPECT_EQ(e.Get(0)->Style, 1);
    // Element flags are false only for "false" in any case: "yes" and an empty autosize give true,
    // while "FALSE" and "False" give false.
    EXPECT_FALSE(e.Get(0)->Transparent);
    EXPECT_FALSE(e.Get(0)->AutoSize);
    EXPECT_EQ(e.Get(0)->VAlign, "top");
    EXPECT_EQ(e.Get(0)->HAlign, "left");
    EXPECT_EQ(e.Get(0)->VisibleIf, "$a$=1");
    EXPECT_EQ(e.Get(0)->Text, "$caption$");
    // Without pic there is no file name and no loaded picture.
    EXPECT_EQ(e.Get(0)->Pic, "");
    EXPECT_EQ(e.Get(0)->Picture, nullptr);

    EXPECT_EQ(e.Get(1)->X, -1);
    // "$10" is hexadecimal 16, and "a" as a bare colour is 10.
    EXPECT_EQ(e.Get(1)->Y, 16);
    EXPECT_EQ(e.Get(1)->W, -5);
    EXPECT_EQ(e.Get(1)->BgColor, 0xFF00);
    EXPECT_EQ(e.Get(1)->LineColor, 10);
    EXPECT_EQ(e.Get(1)->Style, 2);
    EXPECT_TRUE(e.Get(1)->Transparent);
    EXPECT_FALSE(e.Get(1)->AutoSize);
    EXPECT_EQ(e.Get(1)->VisibleIf, "");
    EXPECT_EQ(e.Get(1)->Text, "");

    EXPECT_EQ(e.Get(2)->Style, 0);
    EXPECT_FALSE(e.Get(2)->Transparent);
    EXPECT_TRUE(e.Get(2)->AutoSize);
    // CDATA content becomes the text unescaped.
    EXPECT_EQ(e.Get(2)->Text, "<b>");
}

TEST_F(DefinitionReaderTest, PicturesLoadBelowTheControlsFolderAndFailuresRaise) {
    TempDir dir;
    // The directory is saved and restored at the end because pictures resolve relative to it.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // pic names a path below controls, so the file goes under controls/basic.
    std::filesystem::create_directories(dir.path() / "controls" / "basic");
    ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "controls" / "basic" / "face.png").string())));

    Sections s;
    s.drawing = Drawing(kFrame, "<custom>" + Sections::Element(R"(pic="basic/face.png")") + Sections::Element("") +
                                    "</custom>");
    EXPECT_EQ(Read(s.Xml()), "NO_ERROR");
    ASSERT_EQ(project.Cntrls->Count(), 1);
    const TDrelementList& e = project.Cntrls->Get(0)->Elements;
    ASSERT_EQ(e.Count(), 2);
    EXPECT_NE(e.Get(0)->Picture, nullptr);
    EXPECT_EQ(e.Get(1)->Picture, nullptr);  // the second names no picture

    Sections missing;
    // A different type name keeps the duplicate check from hiding the failure.
    missing.basics = R"(<basics type="Other" style="normal" icon="o.bmp"/>)";
    missing.drawing = Drawing(kFrame, "<custom>" + Sections::Element(R"(pic="basic/none.png")") + "</custom>");
    // A picture that fails to load throws rather than returning a status, and the control is not
    // added.
    EXPECT_THROW(Read(missing.Xml()), std::runtime_error);
    EXPECT_EQ(project.Cntrls->Count(), 1);
    std::filesystem::current_path(previous);
}

// ------------------------------------------------------------------ code

TEST_F(DefinitionReaderTest, CodeSections) {
    Sections s;
    // The codevars text is stored as it stands, trailing line break included.
    s.codevars = "<codevars>int shared;\n</codevars>";
    s.code = R"(<code>
      <create>
        <proc header="h1" call="c1">first</proc>
        <PROC header="h2" call="c2"/>
      </create>
      <extracode>
        <proc header="e1">one</proc>
        <proc header="e2"><![CDATA[two & <more>]]></proc>
      </extracode>
      <initcode>
        <procs><proc header="i1">init</proc></procs>
        <plaincode>plain();</plaincode>
        <children>kids($child$);</children>
      </initcode>
    </code>)";
    ASSERT_EQ(Read(s.Xml()), "NO_ERROR");
    Tcntrl* d = Only();
    EXPECT_EQ(d->CodeVars, "int shared;\n");
    // create holds two procs; the second, written PROC, replaces the first, so proc tags match
    // regardless of case.
    EXPECT_EQ(d->CreateProc.Header, "h2");
    EXPECT_EQ(d->CreateProc.Call, "c2");
    EXPECT_EQ(d->CreateProc.Code, "");  // the last proc counts, even without text
    // extracode procs keep their order; call is optional there and stays empty.
    ASSERT_EQ(d->ExtraProcs.Count(), 2);
    EXPECT_EQ(d->ExtraProcs.Get(1)->Header, "e2");
    EXPECT_EQ(d->ExtraProcs.Get(1)->Code, "two & <more>");
    EXPECT_EQ(d->ExtraProcs.Get(1)->Call, "");
    // initcode fills three fields: procs from its procs child, and the plaincode and children
    // texts as they stand.
    ASSERT_EQ(d->InitProcs.Count(), 1);
    EXPECT_EQ(d->InitProcs.Get(0)->Code, "init");
    EXPECT_EQ(d->PlainCode, "plain();");
    EXPECT_EQ(d->ChildrenCode, "kids($child$);");
    EXPECT_TRUE(prompter.messages.empty());
}

// A proc list ends at the first child that is not a proc with both header and text; what came
// before is kept and the status stays "NO_ERROR". Only a missing header is reported, once per
// list, and the header is checked before the text.
TEST_F(DefinitionReaderTest, ProcedureListsStopQuietly) {
    struct Case {
        const char* label;
        const char* extracode;
        int count;
        bool message;
    } cases[] = {
        {"comment second", R"(<proc header="a">1</proc><!--x--><proc header="b">2</proc>)", 1, false},
        {"other element", R"(<proc header="a">1</proc><func header="b">2</func>)", 1, false},
        {"proc without text", R"(<proc header="a">1</proc><proc header="b"/><proc header="c">3</proc>)", 1, false},
        {"proc without header", R"(<proc header="a">1</proc><proc>2</proc><proc header="c">3</proc>)", 1, true},
        {"header checked before text", R"(<proc/>)", 0, true},
    };
    for (const Case& c : cases) {
        TwfProject fresh(nullptr);
        // The fixture's prompter spans the loop, so messages are cleared for each case.
        prompter.messages.clear();
        Sections s;
        // The same fragment goes into extracode and into initcode procs, so both lists must stop
        // alike and each sends its own message.
        s.code = std::string(R"(<code><create/><extracode>)") + c.extracode +
                 R"(</extracode><initcode><procs>)" + c.extracode + "</procs></initcode></code>";
        auto document = XmlDocument::LoadString(s.Xml(), "def.xml");
        ASSERT_EQ(ReadControlDefinition(*document, &fresh), "NO_ERROR") << c.label;
        Tcntrl* d = fresh.Cntrls->Get(0);
        EXPECT_EQ(d->ExtraProcs.Count(), c.count) << c.label;
        EXPECT_EQ(d->InitProcs.Count(), c.count) << c.label;
        if (c.message)
            EXPECT_EQ(prompter.messages, (std::vector<std::string>(2, "Error in <proc> tag. Component Name : Btn")))
                << c.label;
        else
            EXPECT_TRUE(prompter.messages.empty()) << c.label;
    }
}

TEST_F(DefinitionReaderTest, ExtraCodeIsReadAfterAFailingCreate) {
    Sections s;
    // The extracode is well formed, yet the create error becomes the status and no control is
    // added.
    s.code = R"(<code><create><x/></create><extracode><proc header="h">b</proc></extracode></code>)";
    EXPECT_EQ(Read(s.Xml()), "Invalid KeyWord inside <create> tag x");
    EXPECT_EQ(project.Cntrls->Count(), 0);
}

// ------------------------------------------------------------ duplicates

TEST_F(DefinitionReaderTest, DuplicateTypeNameIsLeftOut) {
    ASSERT_EQ(Read(Sections().Xml()), "NO_ERROR");
    Sections again;
    // The type is compared after trimming and without regard to case, so " btn " matches "Btn";
    // the second definition is dropped with a prompter message quoting the name as written, and
    // the status stays "NO_ERROR".
    again.basics = R"(<basics type=" btn " style="container" icon="other.bmp"/>)";
    EXPECT_EQ(Read(again.Xml()), "NO_ERROR");
    EXPECT_EQ(prompter.messages, (std::vector<std::string>{"This control name already exists. Name :  btn "}));
    ASSERT_EQ(project.Cntrls->Count(), 1);
    // The first definition's icon shows the original was kept.
    EXPECT_EQ(Only()->Icon, "btn.bmp");
}

// -------------------------------------------------------- fuzz findings

// Every seed and regression input of the fuzz target reads without a crash.
TEST_F(DefinitionReaderTest, FuzzInputsGiveAStatusOrAnXmlError) {
    // Inputs lie below the source tree's tests/fuzz directory.
    const auto root = SourceDir() / "tests" / "fuzz";
    int inputs = 0;
    for (const char* sub : {"seeds/definition", "regressions/definition"}) {
        // A missing folder sets ec and yields no entries instead of throwing; the count check
        // below then fails.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / sub, ec)) {
            if (!entry.is_regular_file()) continue;
            ++inputs;
            TwfProject fresh(nullptr);
            try {
                auto document = XmlDocument::LoadString(ReadFileBytes(entry.path()), entry.path().string());
                // Any status is accepted as long as it is not empty.
                EXPECT_FALSE(ReadControlDefinition(*document, &fresh).empty()) << entry.path();
            } catch (const XmlError&) {
            } catch (const std::runtime_error&) {
                // a picture that does not load
            }
        }
    }
    // Guards against absent or empty folders, which would let the loop pass without reading
    // anything.
    EXPECT_GT(inputs, 0);
}

}  // namespace
