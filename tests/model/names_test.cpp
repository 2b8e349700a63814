// The name check refuses, as a name is given, what the generated program
// would not compile with: reserved words, names the generator makes from
// other names, and names whose own derived names are taken or reserved.
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

TEST(ReservedWords, TheLanguageTheHeadersAndTheGeneratedProgram) {
    for (const char* word : {"int", "class", "new", "this", "main", "typeof", "WinMain", "MessageBox", "NULL", "TRUE",
                             "HWND", "DWORD", "UNICODE", "near", "far", "errno", "CreateWindow", "TabCtrl_InsertItem",
                             "ProgramMainWindow", "hDlgCurrent", "InitProgram", "popcontrols", "popmenucount",
                             "WINDOWS", "COMMCTRL", "WINDOWSX", "WINUSER", "qvBuddy", "_x", "_", "__y"})
        EXPECT_TRUE(IsReservedWord(word)) << word;
    // Letter case counts; members, parameters and design names are free.
    for (const char* free : {"Int", "winmain", "Main", "cbSize", "hWnd", "Button0", "MainWindow", "File", "x", "a__b"})
        EXPECT_FALSE(IsReservedWord(free)) << free;
}

TEST(ReservedWords, TemplateFormsAreWhatStandsAroundTheName) {
    std::vector<TNameForm> forms;
    AddTemplateForms("void Create$name$() { $name$ = 0; }\n#ifdef $name$Itemslen\nL\"$name$\" x$name$$Style$", forms);
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0].Prefix + "|" + forms[0].Suffix, "Create|");
    EXPECT_EQ(forms[1].Prefix + "|" + forms[1].Suffix, "|Itemslen");
    EXPECT_EQ(forms[2].Prefix + "|" + forms[2].Suffix, "x|");
}

class NamesTest : public FrameModelTest {
protected:
    void SetUp() override {
        FrameModelTest::SetUp();
        ASSERT_EQ(p->RenameFrame(frame, "Main"), 0);
        Tcntrl* list = Def("ListBox");
        list->AddVariable("Items", kVarStringList, "", "", p);
        list->AddInitProc(Tproc{"return 0;", "int $name$GetSelection()", ""});
        ASSERT_EQ(p->RenameComp(Place("Button"), "Bt"), 0);
        ASSERT_EQ(p->RenameComp(Place("ListBox"), "Lb"), 0);
        Tcomp* tabControl = Place("TabControl");
        ASSERT_EQ(p->RenameComp(tabControl->Children.FindByName(tabControl->AddTab()), "pg"), 0);
    }
};

TEST_F(NamesTest, NamesTheGeneratorMakesFromOthersAreRefused) {
    for (const char* name : {"Mainwcl", "Mainwclstr", "Mainclbproc", "ForwardMainMessageProc",
                             "InitializeMain", "CreateMain", "MainTabControls", "pgGroupBox", "ID_pgGroupBox",
                             "Bttooltip", "CreateBt", "ID_Bt", "LbItems", "LbItemslen", "LbGetSelection"})
        for (TNameKind kind : {TNameKind::Control, TNameKind::Frame, TNameKind::TabPage, TNameKind::MenuEntry}) {
            EXPECT_EQ(p->CheckName(name, kind), 3) << name;
            EXPECT_NE(p->NameRefusal(name, kind).find("makes from"), std::string::npos) << name;
        }
}

// Only what a name stands for makes forms: a frame has no group box, a
// button no item list, a page no tooltip.
TEST_F(NamesTest, FormsAreThoseOfWhatTheNameStandsFor) {
    for (const char* name : {"MainGroupBox", "MainItems", "BtItems", "BtGetSelection", "pgtooltip", "ID_Main"})
        EXPECT_EQ(p->CheckName(name, TNameKind::Control), 0) << name << ": " << p->NameRefusal(name, TNameKind::Control);
    // A registered name that stands for no part (the project's) makes none.
    ASSERT_EQ(p->AddName("Store"), 0);
    EXPECT_EQ(p->CheckName("Storewcl", TNameKind::Control), 0);
}

TEST_F(NamesTest, ANamesOwnDerivedNamesMustBeFreeForItsKind) {
    struct Case {
        const char* name;
        TNameKind kind;
        int32_t code;
        const char* said;
    } cases[] = {
        {"Menu", TNameKind::Control, 3, "\"CreateMenu\", a word of C++"},
        {"Window", TNameKind::Frame, 3, "\"CreateWindow\""},
        {"File", TNameKind::Control, 3, "\"CreateFile\""},
        {"File", TNameKind::MenuEntry, 0, ""},  // a menu item gives only ID_File
        {"Window", TNameKind::MenuEntry, 0, ""},
        {"Mainw", TNameKind::Control, 0, ""},
        // The frame's menu routine CreateMainMainMenu is what a control would give.
        {"MainMainMenu", TNameKind::Control, 3, "\"CreateMainMainMenu\", which it also makes from \"Main\""},
        {"MainMainMenu", TNameKind::MenuEntry, 0, ""},
        {"B", TNameKind::Frame, 0, ""},
        {"Bt", TNameKind::Control, 1, ""},
        {"int", TNameKind::Other, 3, "a word of C++"},
        {"_Bt", TNameKind::MenuEntry, 3, "underscore"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(p->CheckName(k.name, k.kind), k.code) << k.name;
        EXPECT_NE(p->NameRefusal(k.name, k.kind).find(k.said), std::string::npos)
            << k.name << ": " << p->NameRefusal(k.name, k.kind);
    }
    // Named so, a frame would clash with what is already there.
    Tcomp* clash = Place("Button");
    ASSERT_EQ(p->RenameComp(clash, "Shopwcl"), 0);
    EXPECT_EQ(p->CheckName("Shop", TNameKind::Frame), 3);
    EXPECT_EQ(p->CheckName("Shop", TNameKind::Control), 0);
    // Derived from derived: frame CreateA gives CreateAclbproc, as a control Aclbproc does.
    ASSERT_EQ(p->RenameComp(clash, "Aclbproc"), 0);
    EXPECT_EQ(p->CheckName("CreateA", TNameKind::Frame), 3);
}

TEST_F(NamesTest, ARenameMayTakeANameMadeFromTheNameItReplaces) {
    Tcomp* bt = p->FindComp("Bt");
    EXPECT_EQ(p->RenameComp(bt, "Bttooltip"), 0);
    // The name it gave up would now give a tooltip window named as the button.
    EXPECT_EQ(p->RenameComp(p->FindComp("Lb"), "Bt"), 3);
    EXPECT_EQ(p->RenameFrame(frame, "MainWindow"), 0);
    EXPECT_EQ(p->RenameFrame(frame, "MainWindowwcl"), 0);
}

TEST_F(NamesTest, EveryEditorsPathRefusesAReservedName) {
    Tcomp* bt = p->FindComp("Bt");
    EXPECT_EQ(p->RenameComp(bt, "DWORD"), 3);
    EXPECT_EQ(bt->Name, "Bt");
    EXPECT_EQ(p->RenameFrame(frame, "HWND"), 3);
    EXPECT_EQ(frame->Name, "Main");
    EXPECT_FALSE(p->AcceptsName("Bt", "NULL", TNameKind::MenuEntry));
    EXPECT_EQ(Current()->AddControl("WinMain", "Button", "", p), nullptr);
    EXPECT_EQ(p->Frames->AddFrame("UNICODE", p), 3);
    EXPECT_EQ(p->RefusalText("UNICODE", TNameKind::Frame, "", "otherwise").find("\"UNICODE\" is a word of C++"), 0u);
    EXPECT_EQ(p->RefusalText("Bt", TNameKind::Frame, "", "otherwise"), "otherwise");
}

// An automatic name the check refuses is passed over, as a taken one is.
TEST_F(NamesTest, AutomaticNamesSkipWhatWouldNotCompile) {
    ASSERT_EQ(p->RenameFrame(frame, "CreateButton2"), 0);  // Button2 would give CreateButton2
    Tcomp* copy = Place("Panel");
    Tcomp* inner = Current()->AddControl("", "Button", copy->Name, p);
    ASSERT_NE(inner, nullptr);
    p->Clipboard.Clear();
    p->Clipboard.Add(copy);
    p->Selection.Clear();
    p->Paste();
    Tcomp* pasted = Current()->Comps.Get(Current()->Comps.Count() - 1);
    ASSERT_NE(pasted, copy);
    ASSERT_EQ(pasted->Children.Count(), 1);
    EXPECT_NE(pasted->Children.Get(0)->Name, "Button2");
}

}  // namespace
