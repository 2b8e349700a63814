// Window procedures: the export variant, the update variant, and the Update
// Code merge into the user's callbacks file.
#include "CodegenFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <chrono>
#include <map>
#include <vector>

namespace {

// The window procedure of frame F; BRUSH stands for the variant's brush line.
const char* kWindowProc = R"(LRESULT CALLBACK Fclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
·
 switch (message)
    {
      case WM_NOTIFY:
             switch (((LPNMHDR)lParam)->code)
              {
                case TCN_SELCHANGING:
                    {
                       return false;
                    }
·
                case TCN_SELCHANGE:
                    {
                      FTabHandler( lParam );
                      break;
                     }
·
              }
              break;
        case WM_CTLCOLORSTATIC:·
              {
                SetBkMode((HDC)wParam,TRANSPARENT);
                BRUSH
                { HWND qvParent = GetParent((HWND)lParam); HDC qvParentDC = GetDC(qvParent); trbrush = CreateSolidBrush(GetPixel(qvParentDC,0,0)); ReleaseDC(qvParent, qvParentDC); }
                return (LRESULT) trbrush;
              }
              break;

        case WM_ACTIVATE:
             if (0 == wParam)
                 hDlgCurrent = NULL;
                 else·
                 hDlgCurrent = hwnd ;
         return false;
       case WM_CREATE:
{
·
                         DWORD dwStyle = GetWindowLongPtr( hwnd, GWL_STYLE ) ;
                         DWORD dwExStyle = GetWindowLongPtr( hwnd, GWL_EXSTYLE ) ;
                         HMENU menu = GetMenu( hwnd ) ;
·
                         RECT rect ;
                         GetWindowRect( hwnd , &rect);
·
                         RECT rc = { 0, 0, rect.right - rect.left, rect.bottom - rect.top };
·
·
                         AdjustWindowRectEx( &rc, dwStyle, menu ? TRUE : FALSE, dwExStyle );
                         SetWindowPos( hwnd, NULL, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOMOVE ) ;
·
 }
            break;
·
       case WM_CONTEXTMENU:
·
            TrackPopUpMenus(  wParam , lParam ,  hwnd );·
·
            break;
·
·
       case WM_DESTROY:
            if ( ProgramMainWindow == hwnd )
            PostQuitMessage(0); /* send a WM_QUIT to the message queue */
            break;
       case WM_CLOSE :
       if ( ProgramMainWindow != hwnd )
            ShowWindow(hwnd , SW_HIDE);
            else
                  DestroyWindow(hwnd);
            break;
            default:                /* for messages that we dont deal with */
                return DefWindowProc(hwnd, message, wParam, lParam);
     }
     return 0;
·
}
·
)";

// The forwarding procedure: a real window procedure that hands back the
// frame procedure's result.
const char* kForwardProc = R"(LRESULT CALLBACK ForwardFMessageProc ( HWND hwnd , UINT uMsg , WPARAM wParam , LPARAM lParam )
{
switch (uMsg)
{
case WM_NOTIFY :
                    return Fclbproc(hwnd, uMsg, wParam, lParam);
      break;

    case WM_COMMAND :
                    return Fclbproc(hwnd, uMsg, wParam, lParam);
      break;
·
    case WM_CONTEXTMENU:
                        TrackPopUpMenus(  wParam , lParam ,  hwnd );
      break;
·
    default:
      return Fclbproc(hwnd, uMsg, wParam, lParam);

      break;
  }
  return 0;
}
)";

std::string WindowProc(const std::string& brush) {
    std::string text = Crlf(kWindowProc);
    return text.replace(text.find("BRUSH"), 5, brush);
}

// Points the project file into a fresh temporary folder. The tests then read every generated file
// from that folder through File(), so no test touches another's output.
class CallbackTest : public GenTest {
protected:
    void SetUp() override {
        GenTest::SetUp();
        project->FileName = (dir.path() / "p.wfpr").string();
    }
    std::filesystem::path File(const std::string& name) const { return dir.path() / name; }
    TempDir dir;
};

// Exporting one frame F gives a callbacks text built in this order: the InitCode stub with the
// trbrush global, one blank line, F's window procedure with the unguarded DeleteObject, the
// forwarding procedure, and one closing CR LF. The header must declare both procedures, and the
// code must carry the marker line for F.
TEST_F(CallbackTest, ExportVariant) {
    AddFrame("F");
    Generator().Generate();
    const std::string stub = Crlf("void InitCode()\n{\n// Put your own initialization code here\n}\n·\nHBRUSH trbrush = NULL ;\n");
    EXPECT_EQ(JoinLines(Output().Callbacks),
              stub + Crlf("·\n") + WindowProc("DeleteObject(trbrush);") + Crlf(kForwardProc) + "\r\n");

    const TStringList& header = Output().Header;
    EXPECT_NE(IndexOf(header, "LRESULT CALLBACK Fclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);"),
              std::string::npos);
    EXPECT_NE(IndexOf(header, "LRESULT CALLBACK ForwardFMessageProc ( HWND hwnd , UINT uMsg , WPARAM wParam , LPARAM "
                              "lParam );"),
              std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "//================================================= CallBack for F"), std::string::npos);
}

// WriteCallbackInto gives the form that is appended when merging. It starts with a shorter marker
// rule and two blank lines, uses the NULL-guarded DeleteObject, and ends right after the
// forwarding procedure with no extra CR LF.
TEST_F(CallbackTest, UpdateVariant) {
    TWinFrame* f = AddFrame("F");
    TStringList lines;
    WriteCallbackInto(lines, f);
    EXPECT_EQ(JoinLines(lines), Crlf("//==========================CallBack for F\n·\n·\n") +
                                    WindowProc("if(trbrush != NULL) DeleteObject(trbrush);") + Crlf(kForwardProc));
}

// The user text contains "keptCLBPROC". Matched with letter case ignored, that counts as
// Keptclbproc, so only Alpha and Beta are missing and the count is 2. The user's bytes stay as
// they are, BOM and LF endings included. One CR LF is added because the text lacks a final line
// break, and then Alpha and Beta follow in project order.
TEST_F(CallbackTest, MergeKeepsTheUsersBytesAndAppendsInProjectOrder) {
    TWinFrame* a = AddFrame("Alpha");
    AddFrame("Kept");
    TWinFrame* b = AddFrame("Beta");
    // A BOM, LF line ends, no line break at the end.
    const std::string user = "\xEF\xBB\xBFvoid InitCode()\n{\n  mine();  // keptCLBPROC\n}";
    std::string content = user;
    EXPECT_EQ(AddMissingCallbacks(content, File("wfCallbacks.h"), project.get()), 2);
    TStringList alpha, beta;
    WriteCallbackInto(alpha, a);
    WriteCallbackInto(beta, b);
    const std::string expected = user + "\r\n" + JoinLines(alpha) + JoinLines(beta);
    EXPECT_EQ(content, expected);
    // The merge writes the file to disk as well as changing the string, and both must match byte
    // for byte.
    EXPECT_EQ(ReadFileBytes(File("wfCallbacks.h")), expected);
    // The file now ends with the forwarding procedure's brace and its line break.
    EXPECT_EQ(expected.substr(expected.size() - 3), "}\r\n");
}

// A frame counts as present when the file holds its window procedure's name
// as a whole identifier, letter case ignored, unless that name is exactly
// another frame's procedure.
struct MergeCase {
    // Label for the case, also turned into the test's name.
    const char* what;
    // Frame names in the order they are added to the project.
    std::vector<std::string> frames;
    std::string content;
    // Frames whose callbacks must be appended, in the order expected.
    std::vector<std::string> appended;
};

class MergeSearch : public GenTest, public ::testing::WithParamInterface<MergeCase> {
protected:
    TempDir dir;
};

// Every case checks three things: the returned count equals the number of appended frames, the
// original content survives as an unchanged prefix, and the full result equals that content
// followed by each appended frame's WriteCallbackInto text.
TEST_P(MergeSearch, FindsWholeProcedureNames) {
    const MergeCase& c = GetParam();
    // Added as a project file can hold them: frames differing only in case too.
    std::map<std::string, TWinFrame*> frames;
    for (const std::string& name : c.frames) {
        // Frames are constructed and listed directly rather than through AddFrame. That way the
        // case list decides exactly which names exist.
        frames[name] = new TWinFrame(name, project.get());
        project->Frames->List.Add(frames[name]);
    }
    std::string content = c.content;
    EXPECT_EQ(AddMissingCallbacks(content, dir.path() / "wfCallbacks.h", project.get()),
              static_cast<int32_t>(c.appended.size()));
    EXPECT_EQ(content.compare(0, c.content.size(), c.content), 0);
    std::string expected = c.content;
    for (const std::string& name : c.appended) {
        TStringList lines;
        WriteCallbackInto(lines, frames.at(name));
        expected += JoinLines(lines);
    }
    EXPECT_EQ(content, expected);
}

// Worked cases. "LRESULT MainWinclbproc();" holds Winclbproc only after "Main", so MainWin is
// found and Win is appended. "Winclbproc_old" fails because an identifier character follows. With
// frames Win and win, "Winclbproc" is exactly Win's procedure, so it does not count for win, which
// gets appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeSearch,
    ::testing::Values(
        MergeCase{"case ignored", {"MainWindow"}, "// mainwindowclbproc\r\n", {}},
        MergeCase{"inside a longer name", {"Win", "MainWin"}, "LRESULT MainWinclbproc();\r\n", {"Win"}},
        MergeCase{"followed by identifier characters", {"Win"}, "Winclbproc_old Winclbproc2\r\n", {"Win"}},
        MergeCase{"between other characters", {"Win"}, "(Winclbproc)\r\n", {}},
        MergeCase{"at the very end", {"Win"}, "x Winclbproc", {}},
        MergeCase{"frames differing in case", {"Win", "win"}, "Winclbproc\r\n", {"win"}},
        MergeCase{"both of them present", {"Win", "win"}, "Winclbproc winclbproc\r\n", {}},
        MergeCase{"two missing, in project order", {"B", "A"}, "\r\n", {"B", "A"}}),
    [](const auto& info) {
        // Turns the label into a test name by replacing each non-alphanumeric character with an
        // underscore, so "case ignored" becomes "case_ignored".
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// F's procedure already appears in the file, so Update Code with merging must neither write the
// file nor touch it. The write time is set back one day first, so any rewrite would show as a
// changed time even if it wrote identical bytes.
TEST_F(CallbackTest, CompleteFileIsNotRewritten) {
    AddFrame("F");
    const auto path = File("wfCallbacks.h");
    const std::string user = "x Fclbproc\r\n";
    dir.Write("wfCallbacks.h", user);
    const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(24);
    std::filesystem::last_write_time(path, old);
    Generator().SaveFrameFiles(true, true);
    EXPECT_EQ(ReadFileBytes(path), user);
    EXPECT_EQ(std::filesystem::last_write_time(path), old);
}

// The flow is export, user edit, a new frame, then update. The merged file must start with the
// edited bytes and continue with exactly Third's appended callbacks. main.cpp must keep the user's
// text, and WinFrames.h must be regenerated with Third's creation routine.
TEST_F(CallbackTest, UpdateCodeAppendsOnlyTheMissingFrame) {
    AddFrame("Old");
    AddFrame("New");
    project->ResourceScript = "1 24 \"app.manifest\"";
    Generator().ExportAll();
    const std::string exported = ReadFileBytes(File("wfCallbacks.h"));
    const std::string edited = exported + "// my own code\r\n";
    dir.Write("wfCallbacks.h", edited);
    dir.Write("main.cpp", "user main");
    AddFrame("Third");

    Generator().SaveResourceFile();
    Generator().SaveFrameFiles(true, true);
    const std::string merged = ReadFileBytes(File("wfCallbacks.h"));
    ASSERT_EQ(merged.compare(0, edited.size(), edited), 0);
    TStringList third;
    WriteCallbackInto(third, project->Frames->FindFrame("Third"));
    EXPECT_EQ(merged.substr(edited.size()), JoinLines(third));
    EXPECT_EQ(ReadFileBytes(File("main.cpp")), "user main");
    // Both brush forms now stand in the file.
    EXPECT_NE(merged.find("                DeleteObject(trbrush);"), std::string::npos);
    EXPECT_NE(merged.find("if(trbrush != NULL) DeleteObject(trbrush);"), std::string::npos);
    EXPECT_NE(ReadFileBytes(File("WinFrames.h")).find("void CreateThird();"), std::string::npos);
}

// Update Code reads the callbacks file before it writes anything: a file it
// cannot merge leaves every file of the folder as it was, and the refusal
// says so.
struct UnmergeableCase {
    // Label for the case, also turned into the test's name.
    const char* what;
    // Puts something that cannot be read where the callbacks file stands.
    std::function<void(const TempDir&, const std::filesystem::path&, PipeWatch&)> make;
    // The expected error is "Unable to read file", the quoted path, a colon, this reason, and then
    // ". No code was written."
    std::string reason;  // the message after the file's name
};

class UpdateRefusal : public CallbackTest, public ::testing::WithParamInterface<UnmergeableCase> {};

// After an export, the callbacks file is replaced by the case's unreadable entry. The test then
// snapshots three generated files, the sorted folder listing, and the entry's own type. Adding a
// frame and changing the resource script guarantees that a run which did write would be caught.
TEST_P(UpdateRefusal, LeavesEveryFileAsItWas) {
    AddFrame("F");
    project->ResourceScript = "1 24 \"app.manifest\"";
    Generator().ExportAll();
    const std::filesystem::path callbacks = File("wfCallbacks.h");
    std::filesystem::remove(callbacks);
    PipeWatch pipes;
    GetParam().make(dir, callbacks, pipes);
    std::map<std::string, std::string> before;
    for (const char* name : {"WinFrames.h", "resources.rc", "main.cpp"}) before[name] = ReadFileBytes(File(name));
    const auto entries = [&] {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto listed = entries();
    // symlink_status reports the entry itself without following a link, so the type check compares
    // the very entry that was put there.
    const auto status = std::filesystem::symlink_status(callbacks);
    // A size is recorded only for regular files. Folders, pipes and absent entries use 0, and
    // their size is never compared.
    const uint64_t size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(callbacks) : 0;

    // The update would change both files it rewrites.
    AddFrame("Second");
    project->ResourceScript = "// changed";
    // UpdateAll must throw CodeGenError. Returning normally means the file was merged, and the
    // test fails.
    try {
        Generator().UpdateAll();
        FAIL() << "merged";
    } catch (const CodeGenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to read file \"" + callbacks.string() + "\": " + GetParam().reason + ". No code was written.");
    }
    // Each snapshotted file must be unchanged, the listing must gain or lose no entry, and the
    // callbacks entry must keep its type and, for a regular file, its size.
    for (const auto& [name, bytes] : before) EXPECT_TRUE(ReadFileBytes(File(name)) == bytes) << name << " was rewritten";
    EXPECT_EQ(entries(), listed);
    EXPECT_EQ(std::filesystem::symlink_status(callbacks).type(), status.type());
    if (std::filesystem::is_regular_file(status)) {
        EXPECT_EQ(std::filesystem::file_size(callbacks), size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRefusal,
    ::testing::Values(
        UnmergeableCase{"over its bound",
                        [](const TempDir& dir, const std::filesystem::path&, PipeWatch&) {
                            // uint64_t{64} << 30 is 68,719,476,736 bytes, which is the 64 GiB
                            // named in the expected reason.
                            dir.Sparse("wfCallbacks.h", uint64_t{64} << 30, "void InitCode()");
                        },
                        "it is 64 GiB, larger than any source file Quorvel opens (at most 256 MiB)"},
        UnmergeableCase{"missing", [](const TempDir&, const std::filesystem::path&, PipeWatch&) {},
                        "it does not exist"},
        UnmergeableCase{"a folder",
                        [](const TempDir&, const std::filesystem::path& file, PipeWatch&) {
                            // A directory takes the file's path, so opening it as a file must be
                            // refused.
                            std::filesystem::create_directory(file);
                        },
                        "it is a folder, not a file"},
        UnmergeableCase{"a named pipe",
                        [](const TempDir&, const std::filesystem::path& file, PipeWatch& pipes) { pipes.Make(file); },
                        "it is a named pipe, not a file"}),
    [](const auto& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A callbacks file far larger than any source is refused at once, named with
// its size, and left as it is.
TEST_F(CallbackTest, UpdateCodeRefusesACallbacksFileLargerThanAnySource) {
    AddFrame("F");
    constexpr uint64_t kHuge = uint64_t{64} << 30;
    const std::filesystem::path callbacks = dir.Sparse("wfCallbacks.h", kHuge);
    try {
        Generator().SaveFrameFiles(true, true);
        FAIL() << "merged";
    } catch (const CodeGenError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to read file \"" + callbacks.string() +
                                             "\": it is 64 GiB, larger than any source file Quorvel opens (at most "
                                             "256 MiB). No code was written.");
    }
    EXPECT_EQ(std::filesystem::file_size(callbacks), kHuge);
    EXPECT_FALSE(std::filesystem::exists(File("WinFrames.h")));
}

// The false second argument to SaveFrameFiles turns merging off. The callbacks file lacks
// Fclbproc, yet it must still read "nothing" afterwards.
TEST_F(CallbackTest, UpdateWithoutMergeLeavesTheCallbacksAlone) {
    AddFrame("F");
    dir.Write("wfCallbacks.h", "nothing");
    Generator().SaveFrameFiles(true, false);
    EXPECT_EQ(ReadFileBytes(File("wfCallbacks.h")), "nothing");
}

}  // namespace
