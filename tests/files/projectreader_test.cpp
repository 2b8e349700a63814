/*
 * Builds project files from text pieces, reads them through ReadProjectText or ReadProjectFile
 * into a fresh TestProject, and checks what lands in the model: project attributes and counters,
 * the name registry, the resource script, frames, nested controls with their definitions' defaults
 * and user variables, and popup and main menus. FileParts gives a well-formed file whose sections
 * a test can swap, and Frame, Comps and Comp wrap frame and control markup in the layout the
 * reader expects. A missing or malformed required part must throw ProjectFileError, whose message
 * names the value, attribute, element and file. Softer faults go to the prompter as messages, and
 * reading goes on. Broken XML throws XmlError and leaves the project as it was.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "ProjectReader.h"
#include "ProjectTestSupport.h"
#include "ProjectWriter.h"
#include "TestSupport.h"

namespace {

// The name handed to the reader for the text; error tests expect to find it in ProjectFileError
// messages.
const char* const kFile = "test.wfpr";

// A project file around the given pieces; every piece has a default.
struct FileParts {
    // The root's tabinstance and menuinstance seed the counters. The counter elements below
    // replace them when those elements carry a value.
    std::string root = R"(<project name = "P1" mainfile = "main.cpp" tabinstance = "3" menuinstance = "4" appicon = "app.ico" >)";
    // The writer's blank lines inside <RC> are dropped by the reader, so this default gives an
    // empty script.
    std::string rc = "<RC>\n\n</RC>";
    // These names replace the project's registry exactly as written.
    std::string names = R"(<names><name value = "P1" /><name value = "Frame0" /></names>)";
    // The popup holder must be there with a name attribute, even an empty one. Otherwise the
    // reader prompts and goes on.
    std::string popups = R"(<popupmenu name= "" ></popupmenu>)";
    // Both counter elements are required; leaving one out throws.
    std::string counters = R"(<tabinstance value = "3" /><menuinstance value = "4" />)";
    // Each entry sets the count of the definition it names.
    std::string tools = R"(<tools><tool name = "Button" value = "2" /></tools>)";
    // Empty by default. A file with an empty <frames> reads without error.
    std::string frames;  // inside <frames>
    // Joins the pieces with newlines in the writer's order. An empty piece leaves only a blank
    // line, which lets a test drop a whole section to show it is required.
    std::string Text() const {
        return root + "\n" + rc + "\n" + names + "\n" + popups + "\n" + counters + "\n" + tools + "\n<frames>\n" +
               frames + "\n</frames>\n</project>\n";
    }
};

// An empty attrs gives Frame0, the main frame, with every required attribute plus the colour ones.
// A non-empty attrs replaces the whole set, so the caller must supply every required attribute
// itself.
std::string Frame(const std::string& inner, const std::string& attrs = "") {
    std::string a = attrs.empty() ? R"(name = "Frame0" caption = "Frame0" width = "396" height = "293" top = "10" left = "20" popmenu = "" main = "true" dwExStyle = "0" dwStyle = "WS_OVERLAPPEDWINDOW" color = "$00F0F0F0" colenabled = "false")"
                                  : attrs;
    return "<frame " + a + "  >\n" + inner + "\n</frame>";
}

// The empty-named <mainmenu> and the <components> element that a frame needs. An empty name leaves
// the frame without a main menu.
std::string Comps(const std::string& comps) {
    return "<mainmenu name = \"\"></mainmenu>\n<components>\n" + comps + "\n</components>";
}

// A control carrying every attribute the reader requires, with realparent set to Frame0. The uvars
// and children default to empty elements, both of which the reader requires, and extra is spliced
// into the attribute list.
std::string Comp(const std::string& type, const std::string& name, const std::string& uvars = "<uvars></uvars>",
                 const std::string& children = "", const std::string& extra = "") {
    return "<comp ctype = \"" + type + "\" name = \"" + name +
           "\"  tabcap = \"\"  width = \"75\" height = \"25\" top = \"1\" left = \"2\" visible = \"true\"  popup = \"\" "
           "ToolTip = \"\"  realparent = \"Frame0\" " +
           extra + " >\n" + uvars + "\n<children>" + children + "</children>\n</comp>";
}

// Each test gets a fresh project, plus a prompter whose recorded messages the tests compare.
class ReaderTest : public ::testing::Test {
protected:
    void Read(const std::string& text) { ReadProjectText(p.get(), text, kFile); }
    void Read(const FileParts& parts) { Read(parts.Text()); }
    // Callers must have read at least one frame first.
    TWinFrame* Frame0() const { return p->Frames->List.Get(0); }

    RecordingPrompter prompter;
    TestProject p;
};

// The counter elements are read after the root and win. tabinstance becomes 7 over the root's 3,
// and the empty <menuinstance/> leaves the root's 4.
TEST_F(ReaderTest, ReadsProjectAttributesAndCounters) {
    FileParts f;
    f.counters = R"(<tabinstance value = "7" /><menuinstance />)";
    Read(f);
    EXPECT_EQ(p->Name, "P1");
    EXPECT_EQ(p->MainFile, "main.cpp");
    EXPECT_EQ(p->AppIcon, "app.ico");
    EXPECT_EQ(p->TabCount, 7);   // the element overrides the root
    EXPECT_EQ(p->MenuCount, 4);  // an element without attributes leaves the root's value
    EXPECT_EQ(p->FindDefinition("Button")->Count, 2);
    EXPECT_EQ(p->Names.Items(), (TStringList{"P1", "Frame0"}));
    EXPECT_TRUE(prompter.messages.empty());
}

// A root without mainfile is accepted, and it clears the "old.cpp" left from before rather than
// keeping it.
TEST_F(ReaderTest, MainFileIsOptional) {
    p->MainFile = "old.cpp";
    FileParts f;
    f.root = R"(<project name = "P1" tabinstance = "0" menuinstance = "0" appicon = "" >)";
    Read(f);
    EXPECT_EQ(p->MainFile, "");
}

// Tool names match with case and surrounding spaces ignored, so " panel " finds Panel, and "$10"
// gives 16. An unknown name is skipped, even with a bad value, and an entry without attributes is
// tolerated. Button's later entry of 9 is not applied.
TEST_F(ReaderTest, ToolsEntries) {
    FileParts f;
    f.tools = R"(<tools><tool name = "Mystery" value = "x" /><tool name = " panel " value = "$10" /><tool/><tool name = "Button" value = "9" /></tools>)";
    Read(f);
    EXPECT_EQ(p->FindDefinition("Panel")->Count, 16);
    EXPECT_EQ(p->FindDefinition("Button")->Count, 0);  // after the entry without attributes

    // A bad value on a known tool is not skipped. The error quotes the value, the attribute, the
    // element and the file.
    f.tools = R"(<tools><tool name = "Button" value = "x" /></tools>)";
    TestProject q;
    try {
        ReadProjectText(q.get(), f.Text(), kFile);
        FAIL();
    } catch (const ProjectFileError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("\"x\""), std::string::npos) << m;
        EXPECT_NE(m.find("\"value\""), std::string::npos) << m;
        EXPECT_NE(m.find("<tool>"), std::string::npos) << m;
        EXPECT_NE(m.find(kFile), std::string::npos) << m;
    }
}

// The library's names present beforehand are replaced, not merged. Names differing only in case,
// and a non-identifier, are kept as written, and "B" after the comment is never read.
TEST_F(ReaderTest, NamesReplaceTheRegistryUnchecked) {
    ASSERT_GT(p->Names.Count(), 0);  // the library's variable names
    FileParts f;
    f.names = R"(<names><name value = "A" /><name value = "a" /><name value = "9 not an identifier" /><!-- end --><name value = "B" /></names>)";
    Read(f);
    EXPECT_EQ(p->Names.Items(), (TStringList{"A", "a", "9 not an identifier"}));
}

// Each case pairs an <RC> section with the script the reader must give. Character references are
// decoded, CR LF becomes LF, and one leading and one trailing break are removed, so "\n\nx\n\n"
// gives "\nx\n". An empty or self-closed section gives an empty script. A comment as the first
// child wins over the text after it.
TEST_F(ReaderTest, ResourceScriptLosesOnlyTheWritersBreaks) {
    struct Case {
        std::string rc, script;
    } cases[] = {
        {"<RC>\r\n\r\n</RC>", ""},
        {"<RC>\n</RC>", ""},
        {"<RC></RC>", ""},
        {"<RC/>", ""},
        {"<RC>\r\n#include &#60;windows.h>\r\nA &#38; B\r\n\r\n</RC>", "#include <windows.h>\nA & B\n"},
        {"<RC>x</RC>", "x"},
        {"<RC>\n\nx\n\n</RC>", "\nx\n"},
        {"<RC>\n]]&#62;\n\n</RC>", "]]>\n"},
        {"<RC><!-- c -->text</RC>", " c "},  // the first child node's value
    };
    for (const auto& c : cases) {
        // A script set beforehand shows that the reader replaces it, even with an empty one.
        TestProject q;
        q->ResourceScript = "left over from the project before\n";
        FileParts f;
        f.rc = c.rc;
        ReadProjectText(q.get(), f.Text(), kFile);
        EXPECT_EQ(q->ResourceScript, c.script) << c.rc;
    }
}

// Attribute values are taken once the XML parser has decoded them, never decoded again. So
// "&#38;#60;" stays the text "&#60;", and the tab, CR and LF references become real characters.
TEST_F(ReaderTest, EscapedValuesAreTakenAsDecoded) {
    FileParts f;
    f.frames = Frame(Comps(""), R"(name = "Frame0" caption = "&#38;#60;" width = "1" height = "2" top = "3" left = "4" popmenu = "&#60;" main = "false" dwExStyle = "a&#9;b" dwStyle = "x&#13;&#10;y")");
    Read(f);
    EXPECT_EQ(Frame0()->Caption, "&#60;");
    EXPECT_EQ(Frame0()->PopupName, "<");
    EXPECT_EQ(Frame0()->ExStyle, "a\tb");
    EXPECT_EQ(Frame0()->Style, "x\r\ny");
}

// Attributes are found by name in any order, and "True" or " TRUE " counts as true. A colour may
// be a named constant. The second frame has neither color nor colenabled, so it keeps its created
// values.
TEST_F(ReaderTest, FrameAttributes) {
    FileParts f;
    f.frames = Frame(Comps(""), R"(main = "True" dwStyle = "WS_CAPTION | WS_SYSMENU" left = "-20" colenabled = " TRUE " color = "clWhite" name = "Main" caption = "Hello" width = "320" height = "52" top = "393" popmenu = "PoPMenu1" dwExStyle = "0")") +
               Frame(Comps(""), R"(name = "Second" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")");
    Read(f);
    ASSERT_EQ(p->Frames->List.Count(), 2);
    TWinFrame* a = p->Frames->List.Get(0);
    EXPECT_EQ(a->Name, "Main");
    EXPECT_EQ(a->Caption, "Hello");
    EXPECT_EQ(a->Left, -20);
    EXPECT_EQ(a->Top, 393);
    EXPECT_EQ(a->Width, 320);
    EXPECT_EQ(a->Height, 52);
    EXPECT_EQ(a->PopupName, "PoPMenu1");
    EXPECT_TRUE(a->IsMain);
    EXPECT_EQ(a->Style, "WS_CAPTION | WS_SYSMENU");
    EXPECT_EQ(a->Color, 0xFFFFFF);
    EXPECT_TRUE(a->ColorEnabled);
    TWinFrame* b = p->Frames->List.Get(1);
    EXPECT_FALSE(b->IsMain);
    EXPECT_EQ(b->Color, 0xF0F0F0);  // absent: as created
    EXPECT_FALSE(b->ColorEnabled);
    EXPECT_EQ(p->Frames->List.GetCreated(), 2);
    // Only the main frame's design window is shown, on top.
    ASSERT_NE(WindowOf(a), nullptr);
    EXPECT_TRUE(WindowOf(a)->Visible());
    EXPECT_TRUE(WindowOf(a)->StaysOnTop());
    EXPECT_FALSE(WindowOf(b)->Visible());
}

// A colour may be a colour name, with case ignored ("CLRED"), a "$" hexadecimal number or a
// decimal one. "$FFFFFFFF" gives -1, as the number reader does. An unknown name throws
// ProjectFileError.
TEST_F(ReaderTest, FrameColourForms) {
    struct Case {
        const char* text;
        TColor value;
    } cases[] = {{"clWhite", 0xFFFFFF}, {"CLRED", 0x0000FF}, {"$00FF8000", 0xFF8000}, {"$00A3E732", 0xA3E732},
                 {"10741554", 10741554}, {"$FFFFFFFF", -1}};
    for (const auto& c : cases) {
        TestProject q;
        FileParts f;
        // Each case gets a fresh project, so its frame is the first in the list.
        f.frames = Frame(Comps(""), std::string(R"(name = "F" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0" color = ")") + c.text + "\"");
        ReadProjectText(q.get(), f.Text(), kFile);
        EXPECT_EQ(q->Frames->List.Get(0)->Color, c.value) << c.text;
    }
    FileParts f;
    f.frames = Frame(Comps(""), R"(name = "F" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0" color = "clNowhere")");
    EXPECT_THROW(Read(f), ProjectFileError);
}

// The type keeps the file's spelling, yet "button" still finds Button's definition and its
// defaults such as Color. A control under <children> takes its holder's name as ParentName and the
// same frame. With empty uvars it keeps the definition's variable values.
TEST_F(ReaderTest, ControlsNestAndTakeTheirDefinition) {
    FileParts f;
    const std::string button = Comp("button", "Button0",
                                    R"(<uvars><uvar name = "caption" value = "OK" type = "string" cvalues = "" /></uvars>)");
    const std::string inner = "<comp ctype = \"Button\" name = \"Button1\" tabcap = \"\" width = \"5\" height = \"6\" top = \"7\" left = \"8\" visible = \" TRUE \" popup = \"PoPMenu0\" ><uvars/><children/></comp>";
    f.frames = Frame(Comps(button + Comp("Panel", "Panel0", "<uvars></uvars>", inner)));
    Read(f);
    TWinFrame* fr = Frame0();
    ASSERT_EQ(fr->Comps.Count(), 2);
    Tcomp* b = fr->Comps.Get(0);
    EXPECT_EQ(b->TypeName, "button");  // as the file writes it
    EXPECT_EQ(b->Name, "Button0");
    EXPECT_EQ(b->ParentName, "Frame0");
    EXPECT_EQ(b->RealParent, "Frame0");
    EXPECT_EQ(b->Left, 2);
    EXPECT_EQ(b->Top, 1);
    EXPECT_EQ(b->Width, 75);
    EXPECT_EQ(b->Height, 25);
    EXPECT_EQ(b->Color, 0xE1E1E1);  // from the definition
    EXPECT_EQ(b->Flags, kFlagNone);
    EXPECT_EQ(b->Frame, fr);
    ASSERT_EQ(b->Vars.Count(), 1);
    EXPECT_EQ(b->Vars.Get(0)->Value, "OK");

    Tcomp* panel = fr->Comps.Get(1);
    EXPECT_EQ(panel->Style, 1);
    EXPECT_EQ(panel->ToolTip, "");  // the file's, over the definition's
    ASSERT_EQ(panel->Children.Count(), 1);
    Tcomp* c = panel->Children.Get(0);
    EXPECT_EQ(c->ParentName, "Panel0");
    EXPECT_EQ(c->RealParent, "");      // absent: stays empty
    EXPECT_TRUE(c->Visible);           // " TRUE "
    EXPECT_EQ(c->PopupName, "PoPMenu0");
    EXPECT_EQ(c->Vars.Get(0)->Value, "Button");  // empty uvars: the definition's value
    EXPECT_EQ(c->Frame, fr);
    // The message goes out only when the check fails, and then the list has an entry, so index 0
    // is in range.
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages[0];
}

// Without a ToolTip attribute the control keeps its definition's tooltip, unlike the empty one
// written by Comp in ControlsNestAndTakeTheirDefinition.
TEST_F(ReaderTest, ToolTipAbsentKeepsTheDefinitions) {
    FileParts f;
    f.frames = Frame(Comps(R"(<comp ctype = "Panel" name = "Panel0" tabcap = "" width = "1" height = "1" top = "1" left = "1" visible = "false" popup = "" ><uvars/><children/></comp>)"));
    Read(f);
    EXPECT_EQ(Frame0()->Comps.Get(0)->ToolTip, "a panel");
}

// Under the tab control, "TAB" becomes a page with style 1, white and no variables, while "tab"
// does not. A control of an unknown type is white with no variables, and the reader prompts once
// about its user variables, then reads on.
TEST_F(ReaderTest, TabPagesAndUnknownTypes) {
    FileParts f;
    const std::string pages = Comp("TAB", "tab0", "<uvars></uvars>") + Comp("tab", "tab1", "<uvars></uvars>");
    f.frames = Frame(Comps(Comp("TABCONTROL", "TABCONTROL0", "<uvars></uvars>", pages) +
                           Comp("Mystery", "Mystery0",
                                R"(<uvars><uvar name = "speed" value = "1" type = "string" cvalues = "" /></uvars>)")));
    Read(f);
    Tcomp* tabs = Frame0()->Comps.Get(0);
    ASSERT_EQ(tabs->Children.Count(), 2);
    Tcomp* page = tabs->Children.Get(0);
    EXPECT_EQ(page->Style, 1);
    EXPECT_EQ(page->Color, 0xFFFFFF);
    EXPECT_EQ(page->Vars.Count(), 0);
    EXPECT_EQ(tabs->Children.Get(1)->Style, 0);  // "tab" is no tab page
    Tcomp* unknown = Frame0()->Comps.Get(1);
    EXPECT_EQ(unknown->Color, 0xFFFFFF);
    EXPECT_EQ(unknown->Vars.Count(), 0);
    EXPECT_EQ(prompter.messages, TStringList{"Error while loading UserVars"});
}

// Variables match the definition's by name with case ignored, so "TEXT" sets text. All seven of
// the definition's variables stay, and only those the file names change. The type word sets the
// kind with case ignored, and an unknown word keeps the definition's kind. Checklist cvalues are
// split at commas, with the trailing empty piece dropped. Filelist cvalues are kept as text, but
// their choice list stays empty.
TEST_F(ReaderTest, UserVariables) {
    FileParts f;
    const std::string uvars =
        R"(<uvars><uvar name = "TEXT" value = "new" type = "string" cvalues = "" />)"
        R"(<uvar name = "styles" value = "|B" type = "CHECKLIST" cvalues = "|B,|D," />)"
        R"(<uvar name = "files" value = "f1?f2" type = "filelist" cvalues = "c?d" />)"
        R"(<uvar name = "align" value = "up" type = "no such kind" cvalues = "up,down" />)"
        R"(<uvar name = "enabled" value = "false" type = "stringlist" cvalues = "" /></uvars>)";
    f.frames = Frame(Comps(Comp("Lists", "Lists0", uvars)));
    Read(f);
    const Tcomp* c = Frame0()->Comps.Get(0);
    ASSERT_EQ(c->Vars.Count(), 7);
    const Tvariable* text = c->Vars.FindByName("text");
    const Tvariable* styles = c->Vars.FindByName("styles");
    const Tvariable* files = c->Vars.FindByName("files");
    const Tvariable* align = c->Vars.FindByName("align");
    const Tvariable* enabled = c->Vars.FindByName("enabled");
    ASSERT_TRUE(text && styles && files && align && enabled);
    EXPECT_EQ(text->Value, "new");
    EXPECT_EQ(styles->Kind, kVarCheckList);
    EXPECT_EQ(styles->CValues, "|B,|D,");
    EXPECT_EQ(*styles->Choices, (TStringList{"|B", "|D"}));
    EXPECT_EQ(files->Value, "f1?f2");
    EXPECT_EQ(files->CValues, "c?d");
    ASSERT_TRUE(files->Choices.has_value());
    EXPECT_TRUE(files->Choices->empty());
    // An unknown kind word keeps the definition's kind.
    EXPECT_EQ(align->Kind, kVarValueList);
    EXPECT_EQ(*align->Choices, (TStringList{"up", "down"}));
    EXPECT_EQ(enabled->Kind, kVarStringList);
    ASSERT_TRUE(enabled->Choices.has_value());
    EXPECT_TRUE(prompter.messages.empty());
}

// A variable the file gives as its definition does stays the definition's
// record; any difference, the choices a kind's split would give included,
// makes it the control's own.
TEST_F(ReaderTest, UserVariablesAsTheDefinitionGivesThemStayShared) {
    // Each case gives one uvar, whether the control must keep the definition's own Tvariable
    // record, and the choices it must end with. "|A,|B,|C," splits into the same three choices,
    // but its text and type word differ from the definition's, so the record becomes the control's
    // own. A boollist type on enabled matches the definition and stays shared.
    struct Case {
        std::string uvar;
        bool shared;
        std::optional<TStringList> choices;
    } cases[] = {
        {R"(name = "text" value = "hello" type = "string" cvalues = "")", true, std::nullopt},
        {R"(name = "text" value = "bye" type = "string" cvalues = "")", false, std::nullopt},
        {R"(name = "styles" value = "|A" type = "checklist" cvalues = "|A,|B,|C")", true, TStringList{"|A", "|B", "|C"}},
        {R"(name = "styles" value = "|A" type = "checklist" cvalues = "|A,|B")", false, TStringList{"|A", "|B"}},
        {R"(name = "styles" value = "|A" type = "CHECKLIST" cvalues = "|A,|B,|C,")", false, TStringList{"|A", "|B", "|C"}},
        {R"(name = "align" value = "left" type = "no such kind" cvalues = "left,right,center")", true,
         TStringList{"left", "right", "center"}},
        // The file's choices of these kinds are not split: the list empties.
        {R"(name = "files" value = "a.txt?b.txt" type = "filelist" cvalues = "x?y")", false, TStringList{}},
        {R"(name = "enabled" value = "true" type = "boollist" cvalues = "")", true, std::nullopt},
        {R"(name = "enabled" value = "true" type = "valuelist" cvalues = "")", false, TStringList{}},
    };
    for (const auto& k : cases) {
        TestProject q;
        FileParts f;
        f.frames = Frame(Comps(Comp("Lists", "Lists0", "<uvars><uvar " + k.uvar + " /></uvars>")));
        ReadProjectText(q.get(), f.Text(), kFile);
        // as_const reaches the definition's list only through const access, for comparison.
        const TvariablesList& templates = std::as_const(q->FindDefinition("Lists")->Vars);
        const TvariablesList& vars = q->Frames->List.Get(0)->Comps.Get(0)->Vars;
        ASSERT_EQ(vars.Count(), templates.Count()) << k.uvar;
        // Every case begins with `name = "`, eight characters, so the name runs from index 8 to
        // the next quote. `name = "text"` gives "text".
        const std::string name = k.uvar.substr(8, k.uvar.find('"', 8) - 8);
        const Tvariable* v = vars.FindByName(name);
        ASSERT_NE(v, nullptr) << k.uvar;
        // Identity, not equality: shared means the control's list holds the very pointer the
        // definition's list holds.
        EXPECT_EQ(v == templates.FindByName(name), k.shared) << k.uvar;
        EXPECT_EQ(v->Choices, k.choices) << k.uvar;
        // Every other variable must still be the definition's pointer at the same index. Making
        // one record the control's own leaves the rest shared and in order.
        for (int32_t i = 0; i < vars.Count(); ++i) {
            if (vars.Get(i) != v) {
                EXPECT_EQ(vars.Get(i), templates.Get(i)) << k.uvar;  // untouched ones
            }
        }
    }
}

// Each case breaks the second uvar a different way: an unknown name, a uvar without attributes, a
// comment node, or a missing cvalues. Each must show one message and keep what the first uvar set.
// The later align keeps the definition's value, and the next control is still read.
TEST_F(ReaderTest, UserVariableFailuresStopThatControlsVariables) {
    struct Case {
        std::string uvars, message;
    } cases[] = {
        {R"(<uvars><uvar name = "text" value = "new" type = "string" cvalues = "" /><uvar name = "nope" value = "x" type = "string" cvalues = "" /><uvar name = "align" value = "right" type = "valuelist" cvalues = "" /></uvars>)",
         "Error while loading UserVars"},
        {R"(<uvars><uvar name = "text" value = "new" type = "string" cvalues = "" /><uvar/><uvar name = "align" value = "right" type = "valuelist" cvalues = "" /></uvars>)",
         "ERROR : Attributes missing. At uvar"},
        {R"(<uvars><uvar name = "text" value = "new" type = "string" cvalues = "" /><!--x--><uvar name = "align" value = "right" type = "valuelist" cvalues = "" /></uvars>)",
         "ERROR : Attributes missing. At #comment"},
        {R"(<uvars><uvar name = "text" value = "new" type = "string" cvalues = "" /><uvar name = "align" value = "right" type = "valuelist" /></uvars>)",
         "Error while loading UserVars"},
    };
    for (const auto& c : cases) {
        TestProject q;
        // Messages are checked on the prompter made for this case, not the fixture's.
        RecordingPrompter rec;
        FileParts f;
        f.frames = Frame(Comps(Comp("Lists", "Lists0", c.uvars) + Comp("Button", "Button0")));
        ReadProjectText(q.get(), f.Text(), kFile);
        EXPECT_EQ(rec.messages, TStringList{c.message}) << c.uvars;
        const Tcomp* comp = q->Frames->List.Get(0)->Comps.Get(0);
        const Tvariable* text = comp->Vars.FindByName("text");
        const Tvariable* align = comp->Vars.FindByName("align");
        ASSERT_TRUE(text && align) << c.uvars;
        EXPECT_EQ(text->Value, "new");
        EXPECT_EQ(align->Value, "left");  // the definition's
        EXPECT_EQ(comp->Vars.Count(), 7);
        EXPECT_EQ(q->Frames->List.Get(0)->Comps.Count(), 2);  // reading goes on
    }
    // No <uvars> element at all.
    RecordingPrompter rec;
    TestProject q;
    FileParts f;
    f.frames = Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "1" top = "1" left = "1" visible = "false" popup = "" ><children/></comp>)"));
    ReadProjectText(q.get(), f.Text(), kFile);
    EXPECT_EQ(rec.messages, TStringList{"Error while loading UserVars"});
    EXPECT_EQ(q->Frames->List.Get(0)->Comps.Get(0)->Vars.Count(), 1);
}

// Items nest through <menuitem> children, in both self-closed and closed forms. Top items have no
// parent and point to the menu. A nested item points to the item holding it, and a missing bitmap
// gives an empty one.
TEST_F(ReaderTest, PopupMenus) {
    FileParts f;
    f.popups = R"(<popupmenu name= "coll" ><menuitem name = "PoPMenu0" caption = "" bitmap = "" ><menuitem name = "PopMitm1" caption = "Copy" ><menuitem name = "PopMitm2" caption = "Deep" bitmap = "B" ></menuitem></menuitem></menuitem><menuitem name = "PoPMenu3" caption = "x" bitmap = "" /></popupmenu>)";
    Read(f);
    TWinMainMenu* pm = p->Popups;
    EXPECT_EQ(pm->Name, "coll");
    ASSERT_EQ(pm->ItemCount(), 2);
    TWinMenuItem* m0 = pm->GetItem(0);
    EXPECT_EQ(m0->Name, "PoPMenu0");
    EXPECT_EQ(m0->Parent, nullptr);
    EXPECT_EQ(m0->Menu, pm);
    ASSERT_EQ(m0->ChildCount(), 1);
    TWinMenuItem* i1 = m0->GetChild(0);
    EXPECT_EQ(i1->Caption, "Copy");
    EXPECT_EQ(i1->Bitmap, "");  // absent
    EXPECT_EQ(i1->Parent, m0);
    ASSERT_EQ(i1->ChildCount(), 1);
    EXPECT_EQ(i1->GetChild(0)->Bitmap, "B");
    EXPECT_EQ(i1->GetChild(0)->Parent, i1);
    EXPECT_EQ(pm->GetItem(1)->Caption, "x");
    EXPECT_TRUE(prompter.messages.empty());
}

// Each case breaks the popup holder or a frame's main menu, and gives the one message expected,
// how many popup items survive and that no main menu is made. An item without attributes is kept
// with an empty name and without its children.
TEST_F(ReaderTest, PopupAndMainMenuMessages) {
    struct Case {
        std::string popups, frameInner, message;
        int popupCount;
        bool mainMenu;
    } cases[] = {
        {"", Comps(""), "<popupmenu> missing. Exiting...", 0, false},
        {"<popupmenu><menuitem name = \"a\" caption = \"b\" /></popupmenu>", Comps(""),
         "The <popupmenu> must have attributes.  Exiting...", 0, false},
        {"<popupmenu name= \"\" ><menuitem><menuitem name = \"a\" caption = \"b\" /></menuitem></popupmenu>",
         Comps(""), "The <menuitem> must have attributes.  Exiting...", 1, false},
        {"<popupmenu name= \"\" />", "<components/>", "<mainmenu> missing. Exiting...", 0, false},
        {"<popupmenu name= \"\" />", "<mainmenu><menuitem name = \"a\" caption = \"b\" /></mainmenu><components/>",
         "The <mainmenu> must have attributes.  Exiting...", 0, false},
    };
    for (const auto& c : cases) {
        TestProject q;
        RecordingPrompter rec;
        FileParts f;
        f.popups = c.popups;
        f.frames = Frame(c.frameInner) + Frame(c.frameInner, R"(name = "Frame1" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")");
        ReadProjectText(q.get(), f.Text(), kFile);
        // Shown once per occurrence, and reading goes on.
        const bool perFrame = c.message.find("mainmenu") != std::string::npos;
        const TStringList expected = perFrame ? TStringList{c.message, c.message} : TStringList{c.message};
        EXPECT_EQ(rec.messages, expected) << c.message;
        EXPECT_EQ(q->Popups->ItemCount(), c.popupCount);
        if (c.popupCount) {
            EXPECT_EQ(q->Popups->GetItem(0)->Name, "");
            EXPECT_EQ(q->Popups->GetItem(0)->ChildCount(), 0);
        }
        ASSERT_EQ(q->Frames->List.Count(), 2);
        EXPECT_EQ(q->Frames->List.Get(0)->MainMenu, nullptr);
    }
}

// Captions are decoded once. An empty name gives no main menu, even with items. A named,
// self-closed main menu is made with no items, and each main menu points back to its frame.
TEST_F(ReaderTest, MainMenu) {
    FileParts f;
    f.frames = Frame("<mainmenu name = \"Frame0_MM\" ><menuitem name = \"m1\" caption = \"&#38;File\" bitmap = \"\" ><menuitem name = \"m2\" caption = \"Open\" bitmap = \"\" /></menuitem></mainmenu><components/>") +
               Frame("<mainmenu name = \"\" ><menuitem name = \"lost\" caption = \"x\" /></mainmenu><components/>", R"(name = "Frame1" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")") +
               Frame("<mainmenu name = \"Frame2_MM\" /><components/>", R"(name = "Frame2" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")");
    Read(f);
    TWinMainMenu* mm = Frame0()->MainMenu;
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->Name, "Frame0_MM");
    EXPECT_EQ(mm->Frame, Frame0());
    ASSERT_EQ(mm->ItemCount(), 1);
    EXPECT_EQ(mm->GetItem(0)->Caption, "&File");
    EXPECT_EQ(mm->GetItem(0)->Menu, mm);
    ASSERT_EQ(mm->GetItem(0)->ChildCount(), 1);
    EXPECT_EQ(mm->GetItem(0)->GetChild(0)->Name, "m2");
    EXPECT_EQ(p->Frames->List.Get(1)->MainMenu, nullptr);  // an empty name: no main menu
    ASSERT_NE(p->Frames->List.Get(2)->MainMenu, nullptr);
    EXPECT_EQ(p->Frames->List.Get(2)->MainMenu->ItemCount(), 0);
    EXPECT_TRUE(prompter.messages.empty());
}

// The same content with the root attributes reversed, the sections in another order and the frame
// attributes reversed must describe the same project as the writer's order.
TEST_F(ReaderTest, OrderOfSectionsAndAttributesDoesNotMatter) {
    FileParts f;
    f.frames = Frame(Comps(Comp("Button", "Button0")));
    const std::string normal = f.Text();
    TestProject a;
    ReadProjectText(a.get(), normal, kFile);

    const std::string shuffled =
        R"(<project appicon = "app.ico" menuinstance = "4" tabinstance = "3" mainfile = "main.cpp" name = "P1">)"
        "<frames>" +
        Frame(Comps(Comp("Button", "Button0")),
              R"(colenabled = "false" color = "$00F0F0F0" dwStyle = "WS_OVERLAPPEDWINDOW" dwExStyle = "0" main = "true" popmenu = "" left = "20" top = "10" height = "293" width = "396" caption = "Frame0" name = "Frame0")") +
        "</frames>" + f.tools + R"(<menuinstance value = "4" /><tabinstance value = "3" />)" + f.popups + f.names +
        f.rc + "</project>";
    TestProject b;
    ReadProjectText(b.get(), shuffled, kFile);
    EXPECT_EQ(DescribeProject(a.get()), DescribeProject(b.get()));
}

// Each case lists pieces its ProjectFileError message must all contain: the offending value in
// quotes, the attribute, the element in angle brackets and, in some cases, the file. Counters and
// tool counts must lie from 0 to 2147483647, so "$FFFFFFFF", read as -1, fails. A frame's width
// must lie from -1000000 to 1000000. A comment where a <frame> should be is reported as
// "<#comment>".
TEST_F(ReaderTest, MissingRequiredPartsNameElementAttributeAndFile) {
    FileParts badToolCount;
    badToolCount.tools = R"(<tools><tool name = "Button" value = "-5" /></tools>)";
    FileParts hexCounter;
    hexCounter.counters = R"(<tabinstance value = "3" /><menuinstance value = "$FFFFFFFF" />)";
    struct Case {
        std::string text;
        std::vector<std::string> inMessage;
    };
    auto withFrames = [](const std::string& frames) {
        FileParts f;
        f.frames = frames;
        return f.Text();
    };
    auto withRoot = [](const std::string& root) {
        FileParts f;
        f.root = root;
        return f.Text();
    };
    FileParts noRc;
    noRc.rc = "";
    FileParts noTools;
    noTools.tools = "";
    FileParts noNames;
    noNames.names = "";
    FileParts noCounter;
    noCounter.counters = R"(<tabinstance value = "3" />)";
    FileParts badCounter;
    badCounter.counters = R"(<tabinstance value = "3" /><menuinstance value = "4x" />)";
    FileParts badToolEntry;
    badToolEntry.tools = R"(<tools><tool value = "1" /></tools>)";
    const Case cases[] = {
        {"<other/>", {"<project>", kFile}},
        {withRoot(R"(<project mainfile = "" tabinstance = "0" menuinstance = "0" appicon = "" >)"), {"\"name\"", "<project>", kFile}},
        {withRoot(R"(<project name = "P" tabinstance = "0" menuinstance = "0" >)"), {"\"appicon\"", "<project>"}},
        {withRoot(R"(<project name = "P" tabinstance = "1e3" menuinstance = "0" appicon = "" >)"), {"\"1e3\"", "\"tabinstance\"", "<project>"}},
        {withRoot(R"(<project name = "P" tabinstance = "0" menuinstance = "4294967296" appicon = "" >)"), {"\"4294967296\"", "\"menuinstance\""}},
        // Numbers that convert but lie beyond what the model can count or paint.
        {withRoot(R"(<project name = "P" tabinstance = "-1" menuinstance = "0" appicon = "" >)"), {"\"-1\" is outside the range 0 to 2147483647", "\"tabinstance\"", "<project>"}},
        {badToolCount.Text(), {"\"-5\" is outside the range 0 to 2147483647", "\"value\"", "<tool>"}},
        {hexCounter.Text(), {"\"$FFFFFFFF\" is outside the range 0", "\"value\"", "<menuinstance>"}},
        {withFrames(Frame(Comps(""), R"(name = "F" caption = "" width = "1000001" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")")), {"\"1000001\" is outside the range -1000000 to 1000000", "\"width\"", "<frame>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "-2147483648" height = "1" top = "1" left = "1" visible = "true" popup = "" />)"))), {"\"-2147483648\" is outside the range", "\"width\"", "<comp>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "1" top = "1" left = "-1000001" visible = "true" popup = "" />)"))), {"\"-1000001\"", "\"left\"", "<comp>"}},
        {noRc.Text(), {"<RC>", "<project>", kFile}},
        {noTools.Text(), {"<tools>"}},
        {noNames.Text(), {"<names>"}},
        {noCounter.Text(), {"<menuinstance>"}},
        {badCounter.Text(), {"\"4x\"", "\"value\"", "<menuinstance>"}},
        {badToolEntry.Text(), {"\"name\"", "<tool>"}},
        {R"(<project name = "P" tabinstance = "0" menuinstance = "0" appicon = "" ><RC/><tools/><names/><tabinstance/><menuinstance/><popupmenu name= ""/></project>)", {"<frames>"}},
        {withFrames("<frame/>"), {"\"name\"", "<frame>", kFile}},
        {withFrames("<!-- a comment is an entry too -->"), {"\"name\"", "<#comment>"}},
        {withFrames(Frame(Comps(""), R"(name = "F" caption = "" width = "1" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0")")), {"\"dwStyle\"", "<frame>"}},
        {withFrames(Frame(Comps(""), R"(name = "F" caption = "" width = "wide" height = "2" top = "3" left = "4" popmenu = "" main = "false" dwExStyle = "0" dwStyle = "0")")), {"\"wide\"", "\"width\"", "<frame>", kFile}},
        {withFrames(Frame("<mainmenu name = \"\"/>")), {"<components>", "<frame>"}},
        {withFrames(Frame("<mainmenu x = \"\"/><components/>")), {"\"name\"", "<mainmenu>"}},
        {withFrames(Frame("<mainmenu name = \"M\"><menuitem name = \"a\" /></mainmenu><components/>")), {"\"caption\"", "<menuitem>"}},
        {withFrames(Frame(Comps(R"(<comp name = "B" />)"))), {"\"ctype\"", "<comp>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "1" top = "1" visible = "true" popup = "" />)"))), {"\"left\"", "<comp>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "-" top = "1" left = "1" visible = "true" popup = "" />)"))), {"\"-\"", "\"height\"", "<comp>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "1" top = "1" left = "1" popup = "" />)"))), {"\"visible\"", "<comp>"}},
        {withFrames(Frame(Comps(R"(<comp ctype = "Button" name = "B" tabcap = "" width = "1" height = "1" top = "1" left = "1" visible = "true" popup = "" ><uvars/></comp>)"))), {"<children>", "<comp>"}},
    };
    // Each case reads into a fresh project, and a read that returns without throwing is a failure.
    for (const auto& c : cases) {
        TestProject q;
        RecordingPrompter rec;
        try {
            ReadProjectText(q.get(), c.text, kFile);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ProjectFileError& e) {
            const std::string m = e.what();
            for (const auto& piece : c.inMessage) EXPECT_NE(m.find(piece), std::string::npos) << m << " / " << piece;
        }
    }
}

// A ProjectFileError does not undo what was read. The name, the names and the frame stay. Button2
// is already in the list although its width failed.
TEST_F(ReaderTest, ProjectStaysAsFarAsItWasRead) {
    FileParts f;
    f.frames = Frame(Comps(Comp("Button", "Button0") + Comp("Button", "Button1", "<uvars/>", "", "") +
                           R"(<comp ctype = "Button" name = "Button2" tabcap = "" width = "x" />)"));
    EXPECT_THROW(Read(f), ProjectFileError);
    EXPECT_EQ(p->Name, "P1");
    EXPECT_EQ(p->Names.Count(), 2);
    ASSERT_EQ(p->Frames->List.Count(), 1);
    ASSERT_EQ(Frame0()->Comps.Count(), 3);
    EXPECT_EQ(Frame0()->Comps.Get(1)->Name, "Button1");
    EXPECT_EQ(Frame0()->Comps.Get(2)->Name, "Button2");
}

// An empty text, an unclosed tag and mismatched tags throw XmlError and leave the project, its
// script included, as it was. A file that cannot be opened throws XmlError too.
TEST_F(ReaderTest, BrokenXmlLeavesTheProjectAlone) {
    p->ResourceScript = "kept\n";
    const std::string namesBefore = DescribeProject(p.get());
    for (const std::string& bad : {std::string(""), std::string("<project name = \"x\""), std::string("<project></projekt>")}) {
        EXPECT_THROW(ReadProjectText(p.get(), bad, kFile), XmlError) << bad;
    }
    EXPECT_EQ(DescribeProject(p.get()), namesBefore);
    EXPECT_EQ(p->ResourceScript, "kept\n");
    EXPECT_THROW(ReadProjectFile(p.get(), "/nonexistent/folder/none.wfpr"), XmlError);
}

TEST_F(ReaderTest, NestingTooDeepIsAnError) {
    std::string comps, close;
    // i runs from 0 to kMaxNesting, so there are kMaxNesting + 1 levels, one past the limit.
    for (int i = 0; i <= kMaxNesting; ++i) {
        comps += "<comp ctype = \"Panel\" name = \"P" + std::to_string(i) +
                 "\" tabcap = \"\" width = \"1\" height = \"1\" top = \"0\" left = \"0\" visible = \"false\" popup = \"\" ><uvars/><children>";
        close += "</children></comp>";
    }
    FileParts f;
    f.frames = Frame(Comps(comps + close));
    try {
        Read(f);
        FAIL();
    } catch (const ProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("<comp>"), std::string::npos) << e.what();
    }

    std::string items, itemsClose;
    for (int i = 0; i <= kMaxNesting; ++i) {
        items += "<menuitem name = \"m\" caption = \"\">";
        itemsClose += "</menuitem>";
    }
    TestProject q;
    f.frames.clear();
    f.popups = "<popupmenu name= \"\" >" + items + itemsClose + "</popupmenu>";
    EXPECT_THROW(ReadProjectText(q.get(), f.Text(), kFile), ProjectFileError);

    // One level less is fine.
    TestProject r;
    items = itemsClose = "";
    // Exactly kMaxNesting levels of menu items are accepted.
    for (int i = 0; i < kMaxNesting; ++i) {
        items += "<menuitem name = \"m\" caption = \"\">";
        itemsClose += "</menuitem>";
    }
    f.popups = "<popupmenu name= \"\" >" + items + itemsClose + "</popupmenu>";
    EXPECT_NO_THROW(ReadProjectText(r.get(), f.Text(), kFile));
}

// A file on disk with the writer's CR LF line ends reads as the LF text does, and an error from a
// file on disk names that file.
TEST_F(ReaderTest, ReadsAFileFromDisk) {
    TempDir dir;
    FileParts f;
    f.frames = Frame(Comps(Comp("Button", "Button0")));
    // As the writer leaves it: CR LF line ends.
    std::string text = f.Text();
    std::string crlf;
    // Turns each LF into CR LF and copies every other character as it is.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto path = dir.Write("p.wfpr", crlf);
    ReadProjectFile(p.get(), path.string());
    EXPECT_EQ(Frame0()->Comps.Get(0)->Name, "Button0");
    try {
        FileParts bad;
        bad.frames = "<frame/>";
        auto badPath = dir.Write("bad.wfpr", bad.Text());
        TestProject q;
        ReadProjectFile(q.get(), badPath.string());
        FAIL();
    } catch (const ProjectFileError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.wfpr"), std::string::npos);
    }
}

}  // namespace
