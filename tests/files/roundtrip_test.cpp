// Write -> read -> write: the same bytes, and the read project equals the
// written one in everything the file stores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "ControlLibrary.h"
#include "ProjectReader.h"
#include "ProjectTestSupport.h"
#include "ProjectWriter.h"
#include "TestSupport.h"

namespace {

class Rng {
public:
    explicit Rng(uint32_t seed) : gen_(seed) {}
    // Returns a value from 0 to n - 1 inclusive, so n must be at least 1; every table lookup below
    // passes the table's length.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
    // True for 'percent' of the 100 equally likely values; for example, Chance(30) holds when
    // Below(100) gives 0 to 29.
    bool Chance(int percent) { return Below(100) < percent; }
    // Positions and sizes, the model's limits included.
    int32_t Coordinate() {
        // Six equal cases: each limit one sixth of the time, zero down to -999 one sixth, and 0 to
        // 1999 for the other three cases.
        switch (Below(6)) {
        case 0: return -kMaxCoordinate;
        case 1: return kMaxCoordinate;
        case 2: return -Below(1000);
        default: return Below(2000);
        }
    }
    // Counters of automatic names, the largest included.
    int32_t Counter() {
        // A quarter each for the largest counter and for zero, and half for 0 to 1999.
        switch (Below(4)) {
        case 0: return kMaxCounter;
        case 1: return 0;
        default: return Below(2000);
        }
    }
    // The generator's full 32-bit output, so negative and very large values both occur.
    int32_t AnyInt() { return static_cast<int32_t>(gen_()); }

    // Texts with everything the file must carry: markup characters,
    // references as plain text, white space at the ends, line breaks,
    // tabs, the control characters XML allows and multi-byte characters.
    std::string Text(int maxPieces = 6) {
        static const char* const pieces[] = {
            "a",   "Z",     "0",     "_",     " ",     "  ",   "&",     "<",      ">",    "\"",   "'",
            "\t",  "\r",    "\n",    "\r\n",  "]]>",   "&#60;", "&amp;", "&#38;#60;", "$", "`",  "?",
            ",",   "|",     "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x7F", "\xC2\x85", "\xEF\xBF\xBD", "=",
            "/>",  "<!--",  "-->",   "<![CDATA[", "%",  "\\",   "#",     "Button", "Frame0", ";"};
        std::string s;
        // From zero to maxPieces pieces, so the empty string is a regular result.
        int n = Below(maxPieces + 1);
        // The element count comes from sizeof, so a piece can be added to the table without
        // changing this line.
        for (int i = 0; i < n; ++i) s += pieces[Below(sizeof pieces / sizeof *pieces)];
        return s;
    }
    // A head from the table plus a number below 100000; Below(7) must match the seven heads.
    std::string Ident() {
        static const char* const heads[] = {"Button", "x", "Frame", "tab", "PoPMenu", "_m", "Item"};
        return heads[Below(7)] + std::to_string(Below(100000));
    }
    // Seventy percent identifiers; the rest are arbitrary texts, which may be empty.
    std::string NameOrText() { return Chance(70) ? Ident() : Text(); }

private:
    std::mt19937 gen_;
};

// Eight entries, looked up with Below(8) at component creation; a change in length must change
// that call too.
const char* const kTypes[] = {"Button", "Panel", "TABCONTROL", "Lists", "TAB", "tab", "Mystery", "button"};

void RandomItems(Rng& r, TWinMainMenu* menu, TWinMenuItem* parent, int depth) {
    // No items below depth 12; otherwise up to three at the top and up to two below it.
    int n = depth > 12 ? 0 : r.Below(depth == 0 ? 4 : 3);
    if (depth < 12 && r.Chance(5)) n = 1;  // now and then a long chain
    for (int i = 0; i < n; ++i) {
        TWinMenuItem* item = AddTestItem(menu, parent, r.NameOrText(), r.Text(), r.Chance(20) ? r.Text() : "");
        // Each item gets its own random subtree before its next sibling is added.
        RandomItems(r, menu, item, depth + 1);
    }
}

// Only changes the variables the component already holds; it adds none.
void RandomVars(Rng& r, Tcomp* c) {
    for (int32_t i = 0; i < c->Vars.Count(); ++i) {
        Tvariable* v = c->Vars.Get(i);
        if (r.Chance(60)) v->Value = r.Text();
        // The kind may change before the list test on the next line, so a variable can become a
        // list kind and get choices.
        if (r.Chance(15)) v->Kind = r.Below(7);
        if (v->Kind == kVarCheckList || v->Kind == kVarValueList) {
            // Choices as a definition gives them: split at ",", so no piece
            // holds a comma.
            if (r.Chance(70)) {
                TStringList choices;
                int n = r.Below(4);
                // One piece in five is empty, and commas become ';'; for example, a text ",a"
                // yields the piece ";a".
                for (int k = 0; k < n; ++k) choices.push_back(r.Chance(20) ? "" : ReplaceChar(r.Text(3), ',', ';'));
                // When the 70 percent roll fails, the existing choices are left as they were.
                v->Choices = choices;
            }
        } else if (r.Chance(40)) {
            // CValues are set only for kinds other than the two list kinds.
            v->CValues = r.Text();
        }
    }
}

// 'budget' is shared by reference across the whole recursion of one frame and drops by one after
// each component, which stops the random tree from growing large.
void RandomComps(Rng& r, TwfProject* p, TWinFrame* f, Tcomp* parent, int depth, int& budget) {
    int n = depth > 20 ? 0 : r.Below(depth == 0 ? 4 : 3);
    // Now and then at least one child, so deep nesting appears despite the two-in-three odds of
    // zero to two children.
    if (depth <= 20 && r.Chance(8)) n = std::max(n, 1);
    for (int i = 0; i < n && budget > 0; ++i, --budget) {
        // The type is picked from kTypes, and the name is either an identifier or arbitrary text.
        Tcomp* c = AddTestComp(p, f, parent, kTypes[r.Below(8)], r.NameOrText());
        c->Left = r.Coordinate();
        c->Top = r.Coordinate();
        c->Width = r.Coordinate();
        c->Height = r.Coordinate();
        c->SetCaption(r.Chance(50) ? r.Text() : "");
        c->Visible = r.Chance(50);
        if (r.Chance(30)) c->PopupName = r.NameOrText();
        if (r.Chance(30)) c->ToolTip = r.Text();
        // When set, half the time to the empty string and otherwise to arbitrary text.
        if (r.Chance(30)) c->RealParent = r.Chance(50) ? "" : r.Text();
        RandomVars(r, c);
        RandomComps(r, p, f, c, depth + 1, budget);
    }
}

TColor RandomColour(Rng& r) {
    static const TColor named[] = {0xFFFFFF, 0x000000, 0xFF0000, 0xC0DCC0, 0xF0F0F0, 0xA3E732};
    // Forty percent from the fixed table, otherwise any 32-bit value, including ones with the top
    // byte set.
    return r.Chance(40) ? named[r.Below(6)] : r.AnyInt();
}

// Zero to five lines, joined by a break style chosen per line, so one script can mix "\n", "\r\n"
// and "\r".
std::string RandomScript(Rng& r) {
    static const char* const breaks[] = {"\n", "\r\n", "\r"};
    std::string s;
    int lines = r.Below(6);
    for (int i = 0; i < lines; ++i) {
        std::string line = r.Text(5);
        for (char& ch : line)
            if (ch == '\r' || ch == '\n') ch = ' ';
        // Zero to two spaces, giving empty lines and lines of only white space.
        if (r.Chance(20)) line = std::string(r.Below(3), ' ');  // blank lines too
        s += line;
        // Every line but the last gets a break; the last gets one 60 percent of the time, so
        // scripts both with and without a final break occur.
        if (i + 1 < lines || r.Chance(60)) s += breaks[r.Below(3)];
    }
    return s;
}

void BuildRandomProject(Rng& r, TwfProject* p) {
    p->Name = r.NameOrText();
    p->MainFile = r.Chance(50) ? r.Text() : "";
    p->AppIcon = r.Chance(50) ? r.Text() : "";
    p->TabCount = r.Counter();
    p->MenuCount = r.Counter();
    p->ResourceScript = RandomScript(r);
    // Every entry of Cntrls gets a counter, including zero and the largest value.
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i) p->Cntrls->Get(i)->Count = r.Counter();
    int names = r.Below(8);
    for (int i = 0; i < names; ++i) p->Names.Add(r.NameOrText());
    if (r.Chance(30)) p->Popups->Name = r.NameOrText();
    RandomItems(r, p->Popups, nullptr, 0);

    // Zero to three frames, so a project without frames is tested too.
    int frames = r.Below(4);
    for (int i = 0; i < frames; ++i) {
        TWinFrame* f = AddTestFrame(p, r.NameOrText());
        f->Caption = r.Text();
        f->Left = r.Coordinate();
        f->Top = r.Coordinate();
        // The design window's back buffer takes the frame's size.
        f->Width = r.Below(3000) - 100;
        f->Height = r.Below(3000) - 100;
        f->PopupName = r.Chance(30) ? r.NameOrText() : "";
        f->IsMain = r.Chance(40);
        f->ExStyle = r.Chance(70) ? "0" : r.Text();
        f->Style = r.Chance(50) ? "WS_OVERLAPPEDWINDOW" : r.Text();
        f->Color = RandomColour(r);
        f->ColorEnabled = r.Chance(50);
        if (r.Chance(50)) {
            f->MainMenu = new TWinMainMenu(f);
            // The reader gives no main menu for an empty name.
            std::string name = r.NameOrText();
            // An empty random name is replaced by "M"; otherwise the written menu would not come
            // back, and the descriptions would differ.
            f->MainMenu->Name = name.empty() ? "M" : name;
            RandomItems(r, f->MainMenu, nullptr, 0);
        }
        // A new budget for each frame.
        int budget = 60;
        RandomComps(r, p, f, nullptr, 0, budget);
    }
}

class RoundTripTest : public ::testing::Test {
protected:
    // Writes p, reads it into a fresh project, and checks both properties.
    // With QUORVEL_WRITE_FUZZ_SEEDS set to a folder, the first file of each
    // check is kept there as a seed of the project-reader fuzz target.
    void CheckRoundTrip(TwfProject* p, const std::string& label) {
        // The first text is kept for three uses: as a seed file, as input to the reader and as the
        // bytes the second write must match.
        const std::string first = ProjectFileText(p);
        // seedsWritten_ is static, so the limit of 16 files counts across all tests of the
        // process.
        if (const char* seeds = std::getenv("QUORVEL_WRITE_FUZZ_SEEDS"); seeds && seedsWritten_ < 16) {
            std::string stem = label;
            // Spaces become dashes; for example, the label "seed 7" becomes the file
            // "seed-7.wfpr".
            for (char& ch : stem)
                if (ch == ' ') ch = '-';
            // Binary mode writes the text unchanged; the temporary stream closes at the end of the
            // statement.
            std::ofstream(std::filesystem::path(seeds) / (stem + ".wfpr"), std::ios::binary) << first;
            ++seedsWritten_;
        }
        // The description is taken before reading, from the project as it was written.
        const std::string written = DescribeProject(p);
        TestProject q;
        RecordingPrompter rec;
        try {
            ReadProjectText(q.get(), first, label);
        } catch (const std::exception& e) {
            // FAIL() returns from this method, so the comparisons below are skipped when reading
            // throws.
            FAIL() << label << ": " << e.what() << "\n" << first;
        }
        // Streamed text is evaluated only when the check fails, so messages[0] is read only when
        // there is at least one message.
        EXPECT_TRUE(rec.messages.empty()) << label << ": " << rec.messages[0];
        EXPECT_EQ(DescribeProject(q.get()), written) << label;
        const std::string second = ProjectFileText(q.get());
        // The second write must give the same bytes as the first.
        EXPECT_EQ(second, first) << label;
    }
    inline static int seedsWritten_ = 0;
};

// Covers markup characters in names and captions, nested popups with three arguments, a main menu,
// nested tab pages, list choices and a zero-width second frame.
TEST_F(RoundTripTest, HandMadeProjectWithEveryFeature) {
    TestProject p;
    p->Name = "Demo & <Co> \"Quoted\"";
    p->AddName("Demo");
    p->MainFile = "C:\\src\\main.cpp";
    p->AppIcon = "icons/app.ico";
    p->TabCount = 4;
    p->MenuCount = 9;
    p->FindDefinition("Button")->Count = 3;
    // CRLF breaks and quotes inside the script.
    p->ResourceScript = "#include <windows.h>\r\n1 24 \"app.manifest\"\r\nIDR_MENU MENU { MENUITEM \"&File\", 1 }\r\n";

    p->Popups->Name = "popups";
    TWinMenuItem* pm = AddTestItem(p->Popups, nullptr, "PoPMenu0", "");
    TWinMenuItem* cut = AddTestItem(p->Popups, pm, "PopMitm1", "Cu&t\tCtrl+X", "IDB_CUT");
    AddTestItem(p->Popups, cut, "PopMitm2", "deeper");
    AddTestItem(p->Popups, nullptr, "PoPMenu3", "");

    TWinFrame* f = AddTestFrame(p.get(), "MainWindow");
    f->Caption = "Main \"window\" <1>";
    f->IsMain = true;
    f->Color = 0xA3E732;
    f->ColorEnabled = true;
    f->Style = "WS_CAPTION | WS_SYSMENU";
    f->PopupName = "PoPMenu0";
    f->MainMenu = new TWinMainMenu(f);
    f->MainMenu->Name = "MainWindow_MM";
    TWinMenuItem* file = AddTestItem(f->MainMenu, nullptr, "MainWindowmitem5", "&File");
    AddTestItem(f->MainMenu, file, "MainWindowmitem6", "E&xit");

    Tcomp* b = AddTestComp(p.get(), f, nullptr, "Button", "Button0");
    b->Vars.FindByName("caption")->Value = "OK & go";
    b->ToolTip = "Press \"me\"\nnow";
    b->PopupName = "PoPMenu3";
    Tcomp* panel = AddTestComp(p.get(), f, nullptr, "Panel", "Panel0");
    Tcomp* tabs = AddTestComp(p.get(), f, panel, "TABCONTROL", "TABCONTROL0");
    Tcomp* page0 = AddTestComp(p.get(), f, tabs, "TAB", "tab0");
    page0->SetCaption("First & <one>");
    page0->Visible = true;
    page0->RealParent = "";
    Tcomp* page1 = AddTestComp(p.get(), f, tabs, "TAB", "tab1");
    page1->SetCaption("Second");
    page1->RealParent = "";
    Tcomp* lists = AddTestComp(p.get(), f, page1, "Lists", "Lists0");
    lists->RealParent = "";
    lists->Vars.FindByName("styles")->Choices = TStringList{"|WS_A", "|WS_B"};
    lists->Vars.FindByName("items")->Value = "one`two`three";
    // The last type, nested in the list and given a negative left edge, tests a type outside the
    // common ones.
    AddTestComp(p.get(), f, lists, "Mystery", "Mystery0")->Left = -12;

    TWinFrame* second = AddTestFrame(p.get(), "Frame1");
    second->Color = 0xFFFFFF;
    second->Width = 0;
    CheckRoundTrip(p.get(), "hand-made");
}

// Five rounds per script: read, write over the same path, compare, so an error that builds up over
// repeated saves shows.
TEST_F(RoundTripTest, ManySavesAndReopensKeepTheProject) {
    TestProject p;
    TWinFrame* f = AddTestFrame(p.get(), "Frame0");
    AddTestComp(p.get(), f, nullptr, "Lists", "Lists0");
    // An empty script, scripts with and without final breaks, and scripts of only blank or
    // white-space lines.
    const std::string scripts[] = {"", "1 24 \"x.manifest\"\n", "\n\nlast\n\n", "  \n\t\n", "\n"};
    TempDir dir;
    const std::string path = (dir.path() / "p.wfpr").string();
    for (const std::string& script : scripts) {
        p->ResourceScript = script;
        // The expected lines come from the script before any write; the script is compared as
        // lines, not as the raw string.
        const TStringList lines = ResourceScriptLines(script);
        WriteProjectFile(p.get(), path);
        const std::string bytes = ReadFileBytes(path);
        // Taken after the first write, from the project that was written.
        std::string description = DescribeProject(p.get());
        for (int round = 0; round < 5; ++round) {
            TestProject q;
            ReadProjectFile(q.get(), path);
            EXPECT_EQ(ResourceScriptLines(q->ResourceScript), lines) << script << " round " << round;
            EXPECT_EQ(DescribeProject(q.get()), description);
            // Each round's output is the next round's input.
            WriteProjectFile(q.get(), path);
            EXPECT_EQ(ReadFileBytes(path), bytes) << script << " round " << round;
        }
    }
}

TEST_F(RoundTripTest, RandomProjects) {
    // Fixed seeds from 1 to 400, so a reported seed rebuilds the same project.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        Rng r(seed);
        TestProject p;
        BuildRandomProject(r, p.get());
        CheckRoundTrip(p.get(), "seed " + std::to_string(seed));
        if (HasFailure()) break;  // one reported seed is enough to reproduce
    }
}

// The sample program's project (demoapp): built through the model from the
// shipped control library and written by the writer. Run with
// QUORVEL_WRITE_SAMPLE=1 to write sample/demoapp.wfpr anew; every run checks
// that the file in the tree reads back to that project.
class SampleProjectTest : public RoundTripTest {
protected:
    // The global environment and the working folder are saved here and put back in TearDown.
    void SetUp() override {
        RoundTripTest::SetUp();
        EnsureQtApp();
        // NewDesignerProject points the global at an environment the test owns; restoring it keeps
        // the global from pointing at a destroyed object after the test.
        savedEnv_ = enviroment;
        savedDir_ = std::filesystem::current_path();
        // Pictures of the definitions are found below the working folder.
        std::filesystem::current_path(SourceDir());
    }
    void TearDown() override {
        std::filesystem::current_path(savedDir_);
        enviroment = savedEnv_;
        RoundTripTest::TearDown();
    }
    // A project as the designer starts one: named, registered, library loaded.
    std::unique_ptr<Tenviroment> NewDesignerProject() {
        // tree_ is a member, so the tree outlives this call.
        TViews views;
        views.Tree = &tree_;
        auto env = std::make_unique<Tenviroment>(views);
        enviroment = env.get();
        env->Project->Name = "demoapp";
        env->Project->AddName("demoapp");
        // The definitions come from the control library in the source tree, so the read has the
        // same types the writer had.
        LoadControlLibrary((SourceDir() / "controls").string(), env->Project, &pages_);
        return env;
    }
    const std::filesystem::path file_ = SourceDir() / "sample" / "demoapp.wfpr";

private:
    MemoryTree tree_;
    MemoryPalette pages_;
    Tenviroment* savedEnv_ = nullptr;
    std::filesystem::path savedDir_;
};

TEST_F(SampleProjectTest, SampleFileHoldsTheDemoProject) {
    // Only with the variable set is the file in the tree rewritten; the read check below runs in
    // every case.
    if (std::getenv("QUORVEL_WRITE_SAMPLE")) {
        auto env = NewDesignerProject();
        TwfProject* p = env->Project;
        env->NewFrame("MainWindow");
        TWinFrame* f = p->Frames->Current;
        ASSERT_NE(f, nullptr);
        f->Left = 915;
        f->Top = 393;
        f->Width = 320;
        f->Height = 52;
        f->Color = 10741554;  // $A3E732
        f->ColorEnabled = true;
        f->Style = "WS_CAPTION | WS_SYSMENU";
        const struct {
            const char* caption;
            int left;
        } buttons[] = {{"OK", 166}, {"Cancel", 242}};
        for (const auto& b : buttons) {
            // An empty name; the checks below expect the names Button0 and Button1 and a Button
            // count of 2.
            Tcomp* c = f->AddControl("", "Button", "", p);
            ASSERT_NE(c, nullptr);
            c->SetBounds(b.left, 25, 75, 25);
            ASSERT_NE(c->Vars.FindByName("Caption"), nullptr);
            c->Vars.FindByName("Caption")->Value = b.caption;
        }
        p->AppIcon = "demoapp.ico";
        p->ResourceScript = "1 24 \"demoapp.manifest\"\n";
        WriteProjectFile(p, file_.string());
    }

    ASSERT_TRUE(std::filesystem::exists(file_)) << file_;
    // Reading goes into a fresh designer project with the library loaded, as the designer would
    // open it.
    auto env = NewDesignerProject();
    TwfProject* p = env->Project;
    RecordingPrompter rec;
    ReadProjectFile(p, file_.string());
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(p->Name, "demoapp");
    EXPECT_EQ(p->AppIcon, "demoapp.ico");
    EXPECT_EQ(p->ResourceScript, "1 24 \"demoapp.manifest\"\n");
    EXPECT_EQ(p->FindDefinition("Button")->Count, 2);
    EXPECT_EQ(p->Popups->ItemCount(), 0);
    ASSERT_EQ(p->Frames->Count(), 1);
    const TWinFrame* f = p->Frames->GetFrame(0);
    EXPECT_EQ(f->Name, "MainWindow");
    // The caption was never set, yet it is expected to equal the frame's name.
    EXPECT_EQ(f->Caption, "MainWindow");
    EXPECT_TRUE(f->IsMain);
    EXPECT_EQ(f->Left, 915);
    EXPECT_EQ(f->Top, 393);
    EXPECT_EQ(f->Width, 320);
    EXPECT_EQ(f->Height, 52);
    EXPECT_EQ(f->Color, 0xA3E732);
    EXPECT_TRUE(f->ColorEnabled);
    EXPECT_EQ(f->Style, "WS_CAPTION | WS_SYSMENU");
    EXPECT_EQ(f->ExStyle, "0");
    EXPECT_EQ(f->PopupName, "");
    EXPECT_EQ(f->MainMenu, nullptr);
    ASSERT_EQ(f->Comps.Count(), 2);
    const char* names[] = {"Button0", "Button1"};
    const char* captions[] = {"OK", "Cancel"};
    const int lefts[] = {166, 242};
    for (int i = 0; i < 2; ++i) {
        const Tcomp* c = f->Comps.Get(i);
        EXPECT_EQ(c->Name, names[i]);
        EXPECT_EQ(c->TypeName, "Button");
        EXPECT_EQ(c->Left, lefts[i]);
        EXPECT_EQ(c->Top, 25);
        EXPECT_EQ(c->Width, 75);
        EXPECT_EQ(c->Height, 25);
        // The parent is expected to be the frame, though it was never set.
        EXPECT_EQ(c->RealParent, "MainWindow");
        EXPECT_EQ(c->PopupName, "");
        EXPECT_EQ(c->Children.Count(), 0);
        ASSERT_NE(c->Vars.FindByName("Caption"), nullptr);
        EXPECT_EQ(c->Vars.FindByName("Caption")->Value, captions[i]);
    }
    // Each name of the project, frame and buttons must be registered after reading.
    for (const char* n : {"demoapp", "MainWindow", "Button0", "Button1"}) EXPECT_TRUE(p->Names.Has(n)) << n;
    // The icon and the manifest the resource script names stand beside it.
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / "sample" / "demoapp.ico"));
    EXPECT_TRUE(std::filesystem::exists(SourceDir() / "sample" / "demoapp.manifest"));
}

}  // namespace
