// Frame code: the creation routine, its placeholders, the parent line and
// the initialisation routine.
#include "CodegenFixture.h"

namespace {

class FrameTest : public GenTest {
protected:
    // Builds a frame whose values reappear in the expected creation routine: Left 915, Top 393,
    // Width 320 and Height 52, and Color 0xA3E732 written as its decimal value 10741554. The frame
    // is both flagged IsMain and set as the project's main frame, so its parent line is
    // HWND_DESKTOP.
    TWinFrame* SampleFrame() {
        TWinFrame* f = AddFrame("MainWindow");
        f->IsMain = true;
        f->Left = 915;
        f->Top = 393;
        f->Width = 320;
        f->Height = 52;
        f->Color = 0xA3E732;
        f->ColorEnabled = true;
        f->Style = "WS_CAPTION | WS_SYSMENU";
        project->MainFrame = f;
        return f;
    }

    // The creation routine: the one code item that starts with "void Create<frame>(){".
    std::string CreationItem(const std::string& frame) {
        // Scans the code items in order and returns the first one that begins with the exact
        // header, braces included. An empty string comes back when no frame of that name was
        // generated, so a later find on it gives npos and the test fails.
        for (const auto& item : Output().Code)
            if (item.starts_with("void Create" + frame + "(){")) return std::string(item);
        return {};
    }
};

TEST_F(FrameTest, CreationRoutineOfTheSampleFrame) {
    SampleFrame();
    Generator().Generate();
    // The whole routine is one code item with CRLF line ends. The class variable is the frame name
    // plus "wcl", the class name string the frame name plus "wclstr", and the window procedure the
    // frame name plus "clbproc". The title is the frame name, since Caption is not set here.
    EXPECT_EQ(CreationItem("MainWindow"), Crlf(R"(void CreateMainWindow(){
MainWindowwcl.hInstance = (HINSTANCE)GetModuleHandle(NULL);
MainWindowwcl.lpszClassName = MainWindowwclstr;
MainWindowwcl.lpfnWndProc = MainWindowclbproc; /* This function is called by windows */
MainWindowwcl.style = CS_DBLCLKS; /* Catch double-clicks */
MainWindowwcl.cbSize = sizeof (WNDCLASSEX);

/* Use default icon and mouse-pointer */
MainWindowwcl.hIcon = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),
MAKEINTRESOURCE(ID_MAIN_ICON),
IMAGE_ICON,
GetSystemMetrics(SM_CXSMICON),
GetSystemMetrics(SM_CYSMICON),
LR_DEFAULTCOLOR);

MainWindowwcl.hIconSm = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),
MAKEINTRESOURCE(ID_MAIN_ICON),
IMAGE_ICON,
GetSystemMetrics(SM_CXSMICON),
GetSystemMetrics(SM_CYSMICON),
LR_DEFAULTCOLOR);


MainWindowwcl.hCursor = LoadCursor (NULL, IDC_ARROW);
MainWindowwcl.lpszMenuName = NULL; /* No menu */
MainWindowwcl.cbClsExtra = 0; /* No extra bytes after the window class */
MainWindowwcl.cbWndExtra = 0; /* structure or the window instance */
/* Use Windows default colour as the background of the window */
MainWindowwcl.hbrBackground = (HBRUSH) CreateSolidBrush(10741554);

/* Register the window class, and if it fails quit the program */
RegisterClassEx (& MainWindowwcl);


MainWindow = CreateWindowEx (
0, /* Extended possibilites for variation */
MainWindowwclstr, /* Classname */
L"MainWindow", /* Title Text */
WS_CAPTION | WS_SYSMENU, /* default window */
915,·
393, /* where the window ends up on the screen */
320, /* The programs width */
52, /* and height in pixels */
HWND_DESKTOP, /* The window is a child-window to desktop */
NULL, /* No menu */
(HINSTANCE)GetModuleHandle(NULL), /* Program Instance handler */
NULL /* No Window Creation data */
);
}
)"));
}

TEST_F(FrameTest, FrameDeclarationsInOrder) {
    SampleFrame();
    Generator().Generate();
    const TStringList& header = Output().Header;
    // The frame's block starts at its banner. The ten lines from the banner give this order:
    // window handle, creation prototype, tab control count (0, as the frame has no tab control)
    // and its table, tab handler, window class, class name string, and callback prototype.
    const size_t b = IndexOf(header, "//================================================= MainWindow");
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(Slice(header, b, 10), Crlf(R"(//================================================= MainWindow
HWND MainWindow ;
void CreateMainWindow();
#define MainWindowtccount 0
TabControlStruct MainWindowTabControls[MainWindowtccount];
void MainWindowTabHandler( LPARAM lParam ) ;
WNDCLASSEX MainWindowwcl ;
WCHAR MainWindowwclstr[] = L"MainWindowWin" ;
·
LRESULT CALLBACK MainWindowclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
)"));
}

// Window class names compare without case, so frames whose names differ
// only in case (a project file can hold them) each get a class of their own.
TEST_F(FrameTest, ClassNamesDifferBeyondLetterCase) {
    // Each pair is a frame name and the class name the test expects. "win" would match "WinWin"
    // when case is ignored, so it gets the suffix 2, and "WIN" gets 3. "winWin2" keeps the plain
    // "winWin2Win", because that name matches no earlier class name.
    const std::pair<std::string, std::string> frames[] = {
        {"Win", "WinWin"}, {"win", "winWin2"}, {"Other", "OtherWin"}, {"WIN", "WINWin3"}, {"winWin2", "winWin2Win"}};
    for (const auto& [name, className] : frames) project->Frames->List.Add(new TWinFrame(name, project.get()));
    Generator().Generate();
    for (const auto& [name, className] : frames)
        EXPECT_NE(IndexOf(Output().Header, "WCHAR " + name + "wclstr[] = L\"" + className + "\" ;"), std::string::npos)
            << name;
}

// ColorEnabled is left unset, so the Color set here is ignored and the brush is taken from the
// system button face colour.
TEST_F(FrameTest, ColourSwitchedOffUsesTheButtonFace) {
    TWinFrame* f = AddFrame("Frame0");
    f->Color = 0xA3E732;
    Generator().Generate();
    EXPECT_NE(CreationItem("Frame0").find("CreateSolidBrush(GetSysColor(COLOR_BTNFACE));"), std::string::npos);
}

// Traced: 240*65536 + 240*256 + 240 = 15790320, the number the brush call must carry.
TEST_F(FrameTest, ColourIsWrittenAsSignedDecimal) {
    TWinFrame* f = AddFrame("Frame0");
    f->ColorEnabled = true;
    f->Color = static_cast<TColor>(0xF0F0F0);
    Generator().Generate();
    EXPECT_NE(CreationItem("Frame0").find("CreateSolidBrush(15790320);"), std::string::npos);
}

// Each placeholder is replaced with one of the frame's own values: $w$ becomes Width 99 in the
// caption, and $x$ becomes Left 7 in the style. The double quote in the caption comes out escaped
// inside the wide string literal.
TEST_F(FrameTest, PlaceholdersInCaptionAndStyleAreExpanded) {
    TWinFrame* f = AddFrame("Frame0");
    f->Caption = "W=$w$ \"q";
    f->Style = "WS_CHILD|$x$";
    f->Left = 7;
    f->Width = 99;
    Generator().Generate();
    const std::string item = CreationItem("Frame0");
    EXPECT_NE(item.find("L\"W=99 \\\"q\", /* Title Text */\r\n"), std::string::npos);
    EXPECT_NE(item.find("WS_CHILD|7, /* default window */\r\n"), std::string::npos);
}

// Tool is not flagged main, so its parent is the first frame flagged IsMain in list order, here
// First, even though Tool was added before it. Every flagged frame, Second included, keeps
// HWND_DESKTOP. project->MainFrame is never set in this test.
TEST_F(FrameTest, ParentLineFollowsTheFirstMainFrame) {
    AddFrame("Tool");
    AddFrame("First")->IsMain = true;
    AddFrame("Second")->IsMain = true;
    Generator().Generate();
    const std::string desktop = "HWND_DESKTOP, /* The window is a child-window to desktop */\r\n";
    EXPECT_NE(CreationItem("First").find(desktop), std::string::npos);
    EXPECT_NE(CreationItem("Second").find(desktop), std::string::npos);
    EXPECT_NE(CreationItem("Tool").find("\r\nFirst, /* The window is a child-window to desktop */\r\n"),
              std::string::npos);
}

// When no frame is flagged main, each frame's parent line falls back to HWND_DESKTOP.
TEST_F(FrameTest, EveryFrameIsOwnedByTheDesktopWithoutAMainFrame) {
    AddFrame("A");
    AddFrame("B");
    Generator().Generate();
    const std::string desktop = "HWND_DESKTOP, /* The window is a child-window to desktop */\r\n";
    EXPECT_NE(CreationItem("A").find(desktop), std::string::npos);
    EXPECT_NE(CreationItem("B").find(desktop), std::string::npos);
}

TEST_F(FrameTest, EmptyFrameEndsWithCallbackBannerAndBareInitialize) {
    AddFrame("Frame0");
    Generator().Generate();
    const TStringList& code = Output().Code;
    size_t c = 0;
    while (c < code.size() && code[c].rfind("void CreateFrame0(){", 0) != 0) ++c;
    ASSERT_LT(c, code.size());
    // Once the creation item is found by its prefix, the callback banner and the bare
    // initialisation routine must be the very next items.
    EXPECT_EQ(Slice(code, c + 1, 8), Crlf(R"(//================================================= CallBack for Frame0
void InitializeFrame0()
{
·
·
·
}
·
)"));
}

// Button and TABCONTROL get definitions but TAB does not, and the page still gets its own create
// call.
TEST_F(FrameTest, InitializeCallsControlsTabsAndMenu) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("Button", "make();");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    AddDefinition("TABCONTROL", "tabs();");
    Tcomp* page = AddComp(f, tabs, "tab0", "TAB");
    AddComp(f, page, "B1", "Button");
    f->MainMenu = new TWinMainMenu(f);
    f->MainMenu->SetName("F_MM");
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t i = IndexOf(code, "void InitializeF()");
    ASSERT_NE(i, std::string::npos);
    // InitializeF calls the create routines in tree order: the tab control, its page, then the
    // button on the page. The tab structure initialisation follows, then the menu routine. The
    // menu routine's name is built from the frame name, not from the menu's name F_MM.
    EXPECT_EQ(Slice(code, i, 13), Crlf(R"(void InitializeF()
{
·
CreateTabs();
Createtab0();
CreateB1();
·
FTabcStructInitialization();
·
CreateFMainMenu();
·
}
·
)"));
}

}  // namespace
