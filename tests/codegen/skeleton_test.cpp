// The program skeleton: string functions, InitProgram, SpecialInitControls,
// the InitCode stub and "main.cpp", byte for byte.
#include "CodegenFixture.h"

namespace {

// demoapp's committed files hold the fixed pieces byte for byte.
std::string SampleBytes(const char* name) { return ReadFileBytes(SourceDir() / "sample" / name); }

class SkeletonTest : public GenTest {};

TEST_F(SkeletonTest, StringFunctionsFollowTheFirstTwoHeaderLinesOnce) {
    Generator().Generate();
    const TStringList& header = Output().Header;
    const TStringList sample = SplitLines(SampleBytes("WinFrames.h"));
    ASSERT_GE(header.size(), 161u);
    ASSERT_GE(sample.size(), 161u);
    EXPECT_EQ(header[0], "#define ID_MAIN_ICON 201");
    EXPECT_EQ(header[1], "HWND ProgramMainWindow = NULL ;");
    EXPECT_EQ(header[3], "//helping functions");
    EXPECT_EQ(Slice(header, 2, 159), Slice(sample, 2, 159));
    EXPECT_EQ(IndexOf(header, "//helping functions", 4), std::string::npos);
}

TEST_F(SkeletonTest, MainCppIsTheFixedFile) {
    const TStringList lines = MainCppLines();
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(JoinLines(lines), SampleBytes("main.cpp"));
    EXPECT_EQ(lines[12].rfind("#if defined(_WIN32_WINNT) &&", 0), 0u);
}

TEST_F(SkeletonTest, InitProgramWithFramesAndMainFrame) {
    AddFrame("MainWindow");
    TWinFrame* second = AddFrame("Second");
    project->MainFrame = second;
    Generator().Generate();

    const TStringList& header = Output().Header;
    const size_t h = IndexOf(header, "//================================================= InitProgram");
    ASSERT_NE(h, std::string::npos);
    EXPECT_EQ(Slice(header, h, 7), Crlf(R"(//================================================= InitProgram
HWND hDlgCurrent = NULL;
void InitProgram();
//================================================= InitCode
void InitCode();
//================================================= SpecialInitControls
void SpecialInitControls();
)"));
    EXPECT_EQ(h + 7, header.size());  // the last lines of the header list

    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void InitProgram()");
    ASSERT_NE(c, std::string::npos);
    // Frames are created and initialised in list order. ProgramMainWindow is set to the project's
    // main frame, which is Second here and not the first frame, and InitCode is called last.
    EXPECT_EQ(Slice(code, c, code.size() - c), Crlf(R"(void InitProgram()
{
·
InitCommonControls();
·
CreatePopUpMenus();
·
CreateMainWindow();
InitializeMainWindow();
CreateSecond();
InitializeSecond();
·
CreatePopUpMenus();
·
FillPopMenuStruct(popcontrols);
·
SpecialInitControls();·
·
ProgramMainWindow = Second ;
·
InitCode();
·
}
·
)"));
}

// Without a main frame nothing ends the program when its frames close: it
// watches its frames from the end of InitProgram on, and ends once none is
// shown (at once when none is shown after InitCode).
TEST_F(SkeletonTest, WithoutMainFrameTheProgramWatchesItsFrames) {
    AddFrame("Tools");
    AddFrame("Log");
    Generator().Generate();

    const TStringList& header = Output().Header;
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(Slice(header, header.size() - 2, 2), Crlf(R"(//================================================= QvWatchFrames
void QvWatchFrames();
)"));
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "InitCode();");
    ASSERT_NE(c, std::string::npos);
    // With no main frame, QvWatchFrames runs after InitCode, and its arrays are sized by the frame
    // count of 2. It swaps each existing frame's window procedure for a watcher. The watcher calls
    // the saved procedure, then posts quit on close or destroy once no frame is visible.
    EXPECT_EQ(Slice(code, c, code.size() - c), Crlf(R"(InitCode();
·
QvWatchFrames();
·
}
·
// No main frame: the program ends once no frame is shown.
#define QvFrameCount 2
HWND QvFrameWindow[QvFrameCount];
WNDPROC QvFrameProc[QvFrameCount];
·
bool QvFrameShown()
{
for (int i = 0; i < QvFrameCount; i++)
    if (IsWindow(QvFrameWindow[i]) && IsWindowVisible(QvFrameWindow[i])) return true;
return false;
}
·
LRESULT CALLBACK QvFrameWatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
WNDPROC qvProc = DefWindowProc;
for (int i = 0; i < QvFrameCount; i++)
    if (QvFrameWindow[i] == hwnd) qvProc = QvFrameProc[i];
LRESULT qvResult = CallWindowProc(qvProc, hwnd, message, wParam, lParam);
if ((message == WM_CLOSE || message == WM_DESTROY) && ProgramMainWindow == NULL && !QvFrameShown())
    PostQuitMessage(0);
return qvResult;
}
·
void QvWatchFrames()
{
QvFrameWindow[0] = Tools;
QvFrameWindow[1] = Log;
for (int i = 0; i < QvFrameCount; i++)
    if (QvFrameWindow[i] != NULL)
        QvFrameProc[i] = (WNDPROC)SetWindowLongPtr(QvFrameWindow[i], GWLP_WNDPROC, (LONG_PTR)QvFrameWatchProc);
if (ProgramMainWindow == NULL && !QvFrameShown())
    PostQuitMessage(0);
}
·
)"));
    // The callbacks file is the one a main frame gives.
    const std::string callbacks = JoinLines(Output().Callbacks);
    // Setting a main frame afterwards and generating again must leave the callbacks list
    // unchanged.
    project->MainFrame = project->Frames->FindFrame("Tools");
    Generator().Generate();
    EXPECT_EQ(JoinLines(Output().Callbacks), callbacks);
}

TEST_F(SkeletonTest, WithoutFramesTheProgramEndsAtOnce) {
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "InitCode();");
    ASSERT_NE(c, std::string::npos);
    // With no frames, the watch routine keeps only the check on ProgramMainWindow, so the program
    // quits right after InitCode.
    EXPECT_EQ(Slice(code, c, code.size() - c), Crlf(R"(InitCode();
·
QvWatchFrames();
·
}
·
void QvWatchFrames()
{
if (ProgramMainWindow == NULL)
    PostQuitMessage(0);
}
·
)"));
}

TEST_F(SkeletonTest, InitProgramWithoutFramesOrMainFrame) {
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void InitProgram()");
    ASSERT_NE(c, std::string::npos);
    // Only blank lines stand where the frame create and initialise calls would go.
    EXPECT_EQ(Slice(code, c, 12), Crlf(R"(void InitProgram()
{
·
InitCommonControls();
·
CreatePopUpMenus();
·
·
CreatePopUpMenus();
·
FillPopMenuStruct(popcontrols);
·
)"));
    EXPECT_NE(IndexOf(code, "ProgramMainWindow = NULL ;", c), std::string::npos);
}

TEST_F(SkeletonTest, MainFrameUnsetGivesNullEvenWithFrames) {
    AddFrame("Frame0")->IsMain = true;  // flagged, but not the project's main frame
    Generator().Generate();
    // The IsMain flag alone does not set ProgramMainWindow, yet Frame0 is still used as the owner
    // window for parent lines.
    EXPECT_NE(IndexOf(Output().Code, "ProgramMainWindow = NULL ;"), std::string::npos);
    EXPECT_EQ(Output().OwnerWindow, "Frame0");
}

TEST_F(SkeletonTest, EmptySpecialInitListGivesSevenItems) {
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t s = IndexOf(code, "void SpecialInitControls()");
    ASSERT_NE(s, std::string::npos);
    // With an empty list, the middle item at index 3 is an empty string.
    const TStringList expected = {"void SpecialInitControls()", "{", "", "", "", "}", ""};
    EXPECT_EQ(TStringList(code.begin() + s, code.begin() + s + 7), expected);
}

TEST_F(SkeletonTest, SpecialInitItemEndsEachLineWithCrLf) {
    TStringList special = {"a();", "b();"};
    // Writes the routine directly. The list is joined into the single item at index 3, with each
    // line ending in CRLF.
    Generator().WriteSpecialInit(special);
    const TStringList& code = Output().Code;
    ASSERT_EQ(code.size(), 7u);
    EXPECT_EQ(code[3], "a();\r\nb();\r\n");
}

TEST_F(SkeletonTest, CallbacksOfAProjectWithoutFramesHoldOnlyTheStub) {
    Generator().Generate();
    // With no frames, the callbacks hold only the InitCode stub and the brush, the header declares
    // no tab structure, and the owner window stays HWND_DESKTOP.
    EXPECT_EQ(JoinLines(Output().Callbacks), Crlf(R"(void InitCode()
{
// Put your own initialization code here
}
·
HBRUSH trbrush = NULL ;
)"));
    EXPECT_EQ(IndexOf(Output().Header, "struct TabControlStruct"), std::string::npos);
    EXPECT_EQ(Output().OwnerWindow, "HWND_DESKTOP");
}

}  // namespace
