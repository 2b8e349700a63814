// Compile Project and Run Program with stand-in tools in the working
// folder's "mingw": the order of the steps, the arguments and folders they
// get, every byte of their output, failures, a second build, the end of a
// build with the designer.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QCheckBox>
#include <csignal>
#include <deque>
#include <fstream>
#include <functional>
#include <sys/types.h>

#include "EditorFixture.h"
#include "CompilerMessages.h"
#include "Platform.h"
#include "ProjectBuilder.h"
#include "ProjectCommands.h"
#include "Seams.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {
// The closing line of every build's messages; the expected lists below end with an empty line and
// then this.
const char* const kCompleted = "----------Compiling Completed----------";
// The verdict after any windres failure that still lets g++ link, saying why resources.o is left
// out.
const char* const kWithoutResources = "resources.rc has errors: the program is linked without its resources.";
}  // namespace

class BuildTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The scripts write their .args and .pwd files here, outside mingw/bin, so a test can read
        // them after the build.
        record = work.path() / "record";
        fs::create_directories(record);
        project->Name = "Demo";
        // The project file in p/ makes p/ the project folder, where windres runs and Exe is made.
        project->FileName = (work.path() / "p" / "demo.wfpr").string();
        project->MainFile = work.Write("p/main.cpp", "int main() {}\n").string();
        // One ICON statement with CRLF line ends, so the script holds resources and windres is
        // run.
        work.Write("p/resources.rc", "ID_MAIN_ICON ICON \"app.ico\"\r\n");
        // The working folder's header map exists from the start;
        // HeaderMapsAreLookedForAtEveryBuild removes it to see a build without it.
        work.Write("toolchain/include/COMMCTRL.h", "#include <commctrl.h>\n");
        // The folder from which ProgramHeaderMap derives the second header map's place.
        editor->ProgramFolder = work.path() / "program" / "bin";
        editor->show();
    }
    // A stand-in tool in mingw/bin: a shell script that records its arguments
    // (one per line) and its folder in record/<name>.args and .pwd, then runs body.
    void Tool(const std::string& name, const std::string& body, bool executable = true) {
        // printf '%s\n' "$@" writes each argument on its own line, so an argument with spaces
        // stays one line in .args; the record paths are single-quoted inside the script.
        const fs::path file = work.Write("mingw/bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                                              (record / name).string() + ".args'\npwd > '" +
                                                              (record / name).string() + ".pwd'\n" + body + "\n");
        // With executable false only the read and write bits are set, so starting the tool fails
        // (ToolThatCannotStartIsReported).
        fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }
    // A missing file answers an empty list, since the stream then reads nothing.
    Lines Recorded(const std::string& file) const {
        Lines lines;
        std::ifstream in(record / file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Compile Project is SpeedButton7; the build goes on while the event loop turns, so this waits
    // for its end before reading the message window.
    Lines Compile() {
        editor->SpeedButton7Click();
        EXPECT_TRUE(WaitForBuild());
        return MessageLines();
    }
    // With no argument P() is the project folder itself.
    fs::path P(const std::string& relative = "") const { return work.path() / "p" / relative; }
    fs::path record;
};

TEST_F(BuildTest, WindresRunsFirstAndEveryByteReachesTheList) {
    // An old resources.o: the windres script below prints a line if it still exists when windres
    // starts, which would break the count at 729.
    work.Write("p/resources.o", "stale");
    // The pause makes windres end late; the g++ script prints "no resources yet" unless
    // resources.o already holds windres's bytes, so a g++ started early would add a line.
    Tool("windres",
         "[ -e \"$2\" ] && echo 'stale resources.o still there'\n"
         "sleep 0.3\necho 'windres: a note' >&2\nprintf 'RES' > \"$2\"");
    // 30000 equal lines check that long output loses nothing; the last line has no newline and
    // ends in two non-ASCII bytes given as octal escapes.
    Tool("g++",
         "[ -s '" + P("resources.o").string() + "' ] || echo 'no resources yet'\n"
         "yes 'main.cpp:1:1: warning: unused' | head -n 30000\nprintf 'last words \\303\\251'");
    const Lines lines = Compile();
    // One line for windres's stderr note, 30000 warnings, then the unterminated last line, the
    // empty line and kCompleted: 30004, with no stale or no-resources line among them.
    ASSERT_EQ(lines.size(), 1u + 30000u + 3u);
    EXPECT_EQ(lines.front(), "windres: a note");
    EXPECT_EQ(lines[1], "main.cpp:1:1: warning: unused");
    EXPECT_EQ(lines[30000], "main.cpp:1:1: warning: unused");
    // printf's \303\251 arrives as the bytes \xC3\xA9, unchanged, and the line without a newline
    // still counts as one.
    EXPECT_EQ(lines[30001], "last words \xC3\xA9");
    EXPECT_EQ(lines[30002], "");
    EXPECT_EQ(lines[30003], kCompleted);

    // windres gets relative names and runs in the project folder (738), where both names resolve.
    EXPECT_EQ(Recorded("windres.args"), (Lines{"resources.rc", "resources.o"}));
    EXPECT_EQ(Recorded("windres.pwd"), Lines{(work.path() / "p").string()});
    const Lines args = Recorded("g++.args");
    ASSERT_GE(args.size(), 3u);
    // The output path is glued to -o as one argument; the program goes to Exe under the project
    // folder, named after project->Name.
    EXPECT_EQ(args[0], "-o" + P("Exe/Demo.exe").string());
    EXPECT_EQ(args[1], project->MainFile);
    EXPECT_EQ(args[2], P("resources.o").string());
    // g++ runs in the tool folder, which is why its other arguments carry full paths.
    EXPECT_EQ(Recorded("g++.pwd"), Lines{(work.path() / "mingw/bin").string()});
    EXPECT_TRUE(fs::is_directory(P("Exe")));
    // The wait cursor shown during a build is gone once it ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Neither an old resources.o nor what a failing windres left behind.
TEST_F(BuildTest, FailedWindresNeverLinksAnOldResourceFile) {
    // In one case windres only reports an error, in the other it writes half a resources.o before
    // failing; in neither may g++ get resources.o.
    struct Case {
        const char* windres;
        Lines lines;
    } cases[] = {
        {"echo 'resources.rc:1: syntax error'\nexit 1",
         {"resources.rc:1: syntax error", "windres exited with code 1", kWithoutResources, "", kCompleted}},
        {"printf 'half' > \"$2\"\nexit 1", {"windres exited with code 1", kWithoutResources, "", kCompleted}},
    };
    for (const Case& c : cases) {
        // Rewritten before each case so the old bytes are there whichever case runs.
        work.Write("p/resources.o", "old resources");
        Tool("windres", c.windres);
        Tool("g++", "");
        EXPECT_EQ(Compile(), c.lines);
        const Lines args = Recorded("g++.args");
        EXPECT_EQ(std::count(args.begin(), args.end(), P("resources.o").string()), 0) << c.windres;
        // resources.o may be removed or replaced by windres's partial output, but must not keep
        // the old bytes.
        if (fs::exists(P("resources.o"))) {
            EXPECT_NE(ReadFileBytes(P("resources.o")), "old resources");
        }
    }
}

// Only a tool that failed says how it ended; a failed windres has the last
// word.
TEST_F(BuildTest, TheMessagesSayHowEachToolEnded) {
    // A tool that succeeds adds no line; a failure adds "exited with code N", a kill by signal
    // adds "crashed". When both fail, the verdict says no program is built instead of
    // kWithoutResources.
    struct Case {
        const char* windres;
        const char* compiler;
        Lines lines;
    } cases[] = {
        {"", "echo 'main.cpp:1:1: error: x'\nexit 1", {"main.cpp:1:1: error: x", "g++ exited with code 1", "", kCompleted}},
        {"", "printf 'no line end'\nexit 3", {"no line end", "g++ exited with code 3", "", kCompleted}},
        {"", "kill -KILL $$", {"g++ crashed", "", kCompleted}},
        {"kill -SEGV $$", "",
         {"windres crashed", "windres crashed: the program is linked without its resources.", "", kCompleted}},
        {"exit 2", "exit 0", {"windres exited with code 2", kWithoutResources, "", kCompleted}},
        {"exit 1", "echo 'main.cpp:1:1: error: x'\nexit 1",
         {"windres exited with code 1", "main.cpp:1:1: error: x", "g++ exited with code 1",
          "resources.rc has errors and g++ failed: no program is built.", "", kCompleted}},
        {"echo 'windres: a note'", "echo 'a note of g++'", {"windres: a note", "a note of g++", "", kCompleted}},
    };
    // Both scripts are rewritten each case, so the messages belong only to this case's tools.
    for (const Case& c : cases) {
        Tool("windres", c.windres);
        Tool("g++", c.compiler);
        EXPECT_EQ(Compile(), c.lines) << c.windres << " / " << c.compiler;
    }
}

// A project without resources (no icon, an empty Resource window) builds
// without windres, which would refuse the script and read as a failure;
// an old resources.o is not linked.
TEST_F(BuildTest, ScriptWithoutResourcesIsNotCompiled) {
    // A windres that fails if started: a case that starts it would show a failure line and leave
    // windres.args (828).
    Tool("windres", "exit 1");
    Tool("g++", "");
    // Holds the named pipe of the last case; a read of it would wait for a writer, and the watch
    // then opens the other end so the test fails naming the pipe instead of hanging.
    PipeWatch pipes;
    // Each case leaves resources.rc without resources: empty, only blank and comment lines, only
    // preprocessor lines, missing, 64 GiB (64 << 30 bytes, sparse so it takes no disk), or a named
    // pipe; line is the reason given.
    struct Case {
        std::function<void()> script;
        std::string line;
    } cases[] = {
        {[&] { work.Write("p/resources.rc", ""); }, "resources.rc holds no resources"},
        {[&] { work.Write("p/resources.rc", "\r\n// the user's part\r\n"); }, "resources.rc holds no resources"},
        {[&] { work.Write("p/resources.rc", "#include <windows.h>\r\n#define X 1\r\n#pragma code_page(65001)\r\n"); },
         "resources.rc holds no resources"},
        {[&] { fs::remove(P("resources.rc")); }, "There is no resources.rc"},
        {[&] { work.Sparse("p/resources.rc", uint64_t{64} << 30); },
         "Cannot read resources.rc (it is 64 GiB, larger than any source file Quorvel opens (at most 256 MiB))"},
        {[&] {
             // The pipe takes the script's place, so the file has to go first.
             fs::remove(P("resources.rc"));
             pipes.Make(P("resources.rc"));
         },
         "Cannot read resources.rc (it is a named pipe, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.script();
        // An old resources.o each time: 831 requires the build to remove it rather than link it.
        work.Write("p/resources.o", "old resources");
        // So that 828 sees only whether this build started windres.
        fs::remove(record / "windres.args");
        // The reason, then ": the program is linked without resources."; no failure line and
        // nothing from windres.
        EXPECT_EQ(Compile(), (Lines{c.line + ": the program is linked without resources.", "", kCompleted}));
        EXPECT_FALSE(fs::exists(record / "windres.args"));
        const Lines args = Recorded("g++.args");
        EXPECT_EQ(std::count(args.begin(), args.end(), P("resources.o").string()), 0);
        EXPECT_FALSE(fs::exists(P("resources.o")));
    }
}

// windres's own answer, as its last line, that the script holds no
// resources (it names itself as it was started): no failure, whatever the
// script looks like. The same words anywhere else are windres's failure.
TEST_F(BuildTest, WindresSayingNoResourcesIsNoFailure) {
    // The line shown when windres's own no-resources answer is taken as success.
    const std::string none = "resources.rc holds no resources: the program is linked without resources.";
    // $0 in the scripts is the full path of mingw/bin/windres, so this is the line kept when the
    // answer counts as a failure.
    const std::string answer = (work.path() / "mingw/bin/windres").string() + ": no resources";
    // The first four cases count as no resources: exit code 1 with the answer last, even split in
    // two pieces, read before windres ends, or after a warning that is still shown; exit code 2,
    // more output after it, a crash or another program's name make it a failure.
    struct Case {
        const char* windres;
        Lines lines;
    } cases[] = {
        {"echo \"$0: no resources\" >&2\nexit 1", {none, "", kCompleted}},
        // Read in two pieces, or before windres ends.
        {"printf '%s: no ' \"$0\"\nsleep 0.3\nprintf 'resources\\n'\nexit 1", {none, "", kCompleted}},
        {"echo \"$0: no resources\"\nsleep 0.3\nexit 1", {none, "", kCompleted}},
        {"echo 'resources.rc:2: warning: a note'\necho \"windres: no resources\"\nexit 1",
         {"resources.rc:2: warning: a note", none, "", kCompleted}},
        {"echo \"$0: no resources\"\nexit 2", {answer, "windres exited with code 2", kWithoutResources, "", kCompleted}},
        {"echo \"$0: no resources\"\necho 'and more'\nexit 1",
         {answer, "and more", "windres exited with code 1", kWithoutResources, "", kCompleted}},
        {"echo \"$0: no resources\"\nkill -SEGV $$",
         {answer, "windres crashed", "windres crashed: the program is linked without its resources.", "", kCompleted}},
        {"echo 'x86_64-w64-mingw32-windres: no resources'\nexit 1",
         {"x86_64-w64-mingw32-windres: no resources", "windres exited with code 1", kWithoutResources, "", kCompleted}},
    };
    // g++ is the same throughout; only windres changes per case.
    Tool("g++", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windres);
        work.Write("p/resources.o", "old resources");
        Tool("windres", c.windres);
        EXPECT_EQ(Compile(), c.lines);
        const Lines args = Recorded("g++.args");
        EXPECT_EQ(std::count(args.begin(), args.end(), P("resources.o").string()), 0);
        // Built() holds in every case, failure or not, since g++ succeeded each time.
        EXPECT_TRUE(editor->Build()->Built());
    }
}

TEST_F(BuildTest, ToolThatCannotStartIsReported) {
    // Each case makes one of the two tools a file without execute permission.
    struct Case {
        const char* tool;  // the one that is no program
        Lines after;       // the lines after "Cannot start ..."
    } cases[] = {
        {"g++", {"", kCompleted}},
        {"windres", {"windres could not be started: the program is linked without its resources.", "", kCompleted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // When windres can start it writes a non-empty resources.o, so in the g++ case the start
        // failure is the only problem.
        Tool("windres", "printf 'RES' > \"$2\"", c.tool != std::string("windres"));
        Tool("g++", "", c.tool != std::string("g++"));
        const Lines lines = Compile();
        // The "Cannot start" line, then the case's lines; the text after the path and colon is
        // left unchecked.
        ASSERT_EQ(lines.size(), 1 + c.after.size());
        // rfind(prefix, 0) == 0 checks that the line begins with the prefix.
        EXPECT_EQ(lines[0].rfind("Cannot start " + (work.path() / "mingw/bin" / c.tool).string() + ": ", 0), 0u)
            << lines[0];
        EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), c.after);
        // A tool that could not start still ends the build.
        EXPECT_FALSE(editor->BuildRunning());
    }
}

// The maps of mixed-case header names are looked for at every build: the
// working folder's, then the one beside the program, which has what the
// first lacks; with neither, the messages say what to do, and the build goes
// on (a program that includes none of those headers builds).
TEST_F(BuildTest, HeaderMapsAreLookedForAtEveryBuild) {
    Tool("windres", "");
    Tool("g++", "");
    // The -I folders g++ got, in their order, with the -I taken off.
    const auto includes = [this] {
        Lines folders;
        for (const std::string& arg : Recorded("g++.args"))
            if (arg.rfind("-I", 0) == 0) folders.push_back(arg.substr(2));
        return folders;
    };
    const fs::path own = work.path() / "toolchain/include";
    // SetUp made toolchain/include; removing the whole toolchain folder leaves no header map at
    // all.
    fs::remove_all(work.path() / "toolchain");
    const Lines lines = Compile();
    ASSERT_GE(lines.size(), 3u);
    // The first message explains the missing maps; the build still ends with the usual two lines
    // and g++ gets no -I.
    EXPECT_EQ(lines[0].rfind("The Windows headers that the generated code includes under mixed-case names", 0), 0u)
        << lines[0];
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"", kCompleted}));
    EXPECT_EQ(includes(), Lines{});

    // The folder beside the program, derived from editor->ProgramFolder; an empty folder is enough
    // for it to be passed.
    const fs::path beside = ProgramHeaderMap(editor->ProgramFolder);
    fs::create_directories(beside);
    EXPECT_EQ(Compile(), (Lines{"", kCompleted}));
    EXPECT_EQ(includes(), Lines{beside.string()});

    // With both present the working folder's map comes first, so g++ searches it before the one
    // beside the program.
    fs::create_directories(own);
    EXPECT_EQ(Compile(), (Lines{"", kCompleted}));
    EXPECT_EQ(includes(), (Lines{own.string(), beside.string()}));
}

// After a build the list shows its last lines, the verdict among them, and
// keeps them in sight as its scroll bars come; a message of the designer's
// own is broken into lines that fit the window, a compiler's line stays
// whole. Whether the window is shown during the build or after it.
TEST_F(BuildTest, MessagesWindowShowsTheEndAndOwnMessagesFit) {
    // Without either header map the designer gives its longest message of its own, which must be
    // broken to fit.
    fs::remove_all(work.path() / "toolchain");  // the designer's longest message
    const fs::path own = work.path() / "toolchain/include", beside = ProgramHeaderMap(editor->ProgramFolder);
    // The whole message; the pieces in the list, joined with single spaces (967), must equal it.
    const std::string noMap = "The Windows headers that the generated code includes under mixed-case names (such as "
                              "\"COMMCTRL.h\") cannot be found: neither " + own.string() + " nor " + beside.string() +
                              " exists. Copy the folder toolchain/include of Quorvel's sources to " + own.string() + ".";
    // Each of these 40 compiler lines is wider than the window, brings the horizontal scroll bar,
    // and must stay one line.
    const std::string wide = "main.cpp:1:1: note: " + std::string(400, 'w');
    Tool("windres", "exit 1");
    Tool("g++", "i=0\nwhile [ $i -lt 40 ]; do echo '" + wide + "'; i=$((i+1)); done");
    // First a messages window never shown before the build, then the fixture's window shown before
    // building.
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "shown during the build" : "shown after it");
        if (shownFirst) {
            messages->show();
        } else {
            // One that was never shown: its list was never laid out.
            messages = std::make_unique<Tcompoutputf>();
            // The new window is connected to the editor as SetUp connected the first one.
            ConnectBuildWindows(*editor, *messages);
        }
        const Lines lines = Compile();
        // The build does not show the window by itself.
        ASSERT_EQ(messages->isVisible(), shownFirst);
        messages->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(messages.get()));
        TMessageListBox* list = messages->listbox;
        // The wide lines bring the horizontal scroll bar, which takes room
        // from the lines.
        EXPECT_TRUE(WaitFor([&] { return list->horizontalScrollBar()->isVisible(); }));
        QApplication::processEvents();

        // windres's failure line splits the list: before it the pieces of the designer's message,
        // after it the 40 wide lines.
        const auto windres = std::find(lines.begin(), lines.end(), "windres exited with code 1");
        ASSERT_NE(windres, lines.end());
        EXPECT_EQ(Lines(windres + 1, windres + 41), Lines(40, wide));
        const Lines pieces(lines.begin(), windres);
        // More than one piece shows the message was broken.
        EXPECT_GT(pieces.size(), 1u);
        std::string joined;
        for (const std::string& piece : pieces) {
            joined += (joined.empty() ? "" : " ") + piece;
            // Each piece's width plus 4 pixels fits the list's viewport.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(QString::fromStdString(piece)) + 4, list->viewport()->width())
                << piece;
        }
        EXPECT_EQ(joined, noMap);
        EXPECT_EQ(Lines(windres + 41, lines.end()), (Lines{kWithoutResources, "", kCompleted}));

        const QScrollBar* bar = list->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        // The list ends scrolled to its bottom.
        EXPECT_EQ(bar->value(), bar->maximum());
        // The last item lies wholly inside the viewport, even with the horizontal bar taking room.
        const QRect last = list->ItemRect(list->Count() - 1);
        EXPECT_GE(last.top(), 0);
        EXPECT_LT(last.bottom(), list->viewport()->height());
    }
    // Once the user has scrolled, the list stays where it was put.
    TMessageListBox* list = messages->listbox;
    // Moving to the top counts as the user's scroll; the resize after it must not bring the list
    // back to its end.
    list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    messages->resize(990, 200);
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(BuildTest, NeverSavedProjectBuildsInTheWorkingFolder) {
    // With no file name the working folder takes the project folder's place for windres, its
    // folder and Exe.
    project->FileName.clear();
    // The script goes in the working folder, since that is where windres now runs.
    work.Write("resources.rc", "ID_MAIN_ICON ICON \"app.ico\"\r\n");
    Tool("windres", "");
    Tool("g++", "");
    Compile();
    EXPECT_EQ(Recorded("windres.args"), (Lines{"resources.rc", "resources.o"}));
    EXPECT_EQ(Recorded("windres.pwd"), Lines{work.path().string()});
    EXPECT_EQ(Recorded("g++.args").at(0), "-o" + (work.path() / "Exe/Demo.exe").string());
    EXPECT_TRUE(fs::is_directory(work.path() / "Exe"));
}

TEST_F(BuildTest, SettingsOfTheDialogShapeTheArguments) {
    Tool("windres", "");
    Tool("g++", "");
    // Split as a shell would: the single quotes keep "a b" in one argument and are removed, the
    // double quotes inside stay.
    settings->extracommands->setText("-O0 -DTITLE='\"a b\"'");
    // Empty and blank lines are dropped; each library name becomes a path in mingw/lib.
    settings->linklibrs->setPlainText("libuser32.a\n\n   \nlibgdi32.a");
    // Static linking off: the expected arguments carry no option for it.
    settings->statlink->setChecked(false);
    Compile();
    // Order: output, main file, libraries, extra options, then the header map; this windres writes
    // no resources.o and none is passed.
    EXPECT_EQ(Recorded("g++.args"), (Lines{"-o" + P("Exe/Demo.exe").string(), project->MainFile,
                                           (work.path() / "mingw/lib/libuser32.a").string(),
                                           (work.path() / "mingw/lib/libgdi32.a").string(), "-O0",
                                           "-DTITLE=\"a b\"", "-I" + (work.path() / "toolchain/include").string()}));
}

TEST_F(BuildTest, NameThatIsNoIdentifierBuildsAndRunsUnderARandomName) {
    Tool("windres", "");
    Tool("g++", "");
    // The space makes the name no identifier, so the output becomes Exe/exe, digits, then .exe.
    project->Name = "my prog";
    Compile();
    const std::string output = Recorded("g++.args").at(0);
    const std::string prefix = "-o" + P("Exe/exe").string();
    ASSERT_EQ(output.rfind(prefix, 0), 0u) << output;
    // The digits lie between the prefix and the four characters of ".exe".
    const std::string digits = output.substr(prefix.size(), output.size() - prefix.size() - 4);
    EXPECT_FALSE(digits.empty());
    EXPECT_TRUE(IsAllDigits(digits)) << output;
    EXPECT_EQ(output.substr(output.size() - 4), ".exe");

    // Run Program runs that program.
    std::ofstream(output.substr(2)) << "MZ";
    // An empty executable named wine in a folder that is the whole PATH, so the check for it
    // succeeds; the recorder below receives the start instead.
    work.Write("path/wine", "");
    fs::permissions(work.path() / "path/wine", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (work.path() / "path").c_str(), 1);
    // Records each start as the program, its arguments and its folder.
    struct Recorder : IDetachedStarter {
        // Keeps the program first, then its arguments, then the folder, so one list shows all
        // three.
        bool Start(const std::string& program, const std::vector<std::string>& args,
                   const std::string& folder) override {
            started = args;
            started.insert(started.begin(), program);
            started.push_back(folder);
            return true;
        }
        std::vector<std::string> started;
    } recorder;
    std::vector<std::string>& started = recorder.started;
    Tenviroment::Seams().SetDetachedStarter(&recorder);
    // Single quotes keep "two words" as one argument.
    settings->prparams->setText("one 'two words'");
    editor->SpeedButton6Click();
    // The program itself is started, with its Exe folder as working folder.
    EXPECT_EQ(started, (Lines{output.substr(2), "one", "two words", P("Exe").string()}));
    // The help file goes to Wine's help viewer.
    work.Write("win32.chm", "ITSF");
    // Help opens the working folder's win32.chm with hh.exe, in the working folder.
    editor->SpeedButton10Click();
    EXPECT_EQ(started, (Lines{"hh.exe", (work.path() / "win32.chm").string(), work.path().string()}));
    // Both the seam and PATH are put back for later tests.
    Tenviroment::Seams().SetDetachedStarter(nullptr);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(prompter.messages.empty());
}

// After a build that made no program, what Exe holds is an earlier
// build's: Run Program asks first. A build that made its program, or none
// in this run, runs it without a word.
TEST_F(BuildTest, RunProgramAsksAfterAFailedBuild) {
    // Only the program is kept: the question is whether anything was started.
    struct Recorder : IDetachedStarter {
        bool Start(const std::string& program, const std::vector<std::string>&, const std::string&) override {
            started.push_back(program);
            return true;
        }
        Lines started;
    } recorder;
    Tenviroment::Seams().SetDetachedStarter(&recorder);
    work.Write("path/wine", "");
    fs::permissions(work.path() / "path/wine", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (work.path() / "path").c_str(), 1);
    const std::string exe = P("Exe/Demo.exe").string();
    // The question as the prompter records it, caption and text joined by |.
    const std::string question =
        "Run Program|The last build failed, so Demo.exe is the program of an earlier build. Run it anyway?";
    // A program already in Exe before any build of this test.
    std::ofstream(exe) << "MZ";
    // windres succeeds in every case unless a case rewrites it.
    Tool("windres", "");
    // The cases run in order and build on each other: "the same, Yes" has no build of its own and
    // is asked again because the failed build before it is still the last. Each build is a comma
    // expression: scripts written, then Compile.
    struct Case {
        const char* step;
        std::function<void()> build;  // what comes before Run Program
        bool asked;
        std::deque<bool> answer;
        Lines started;
    } cases[] = {
        {"no build in this run", [] {}, false, {}, {exe}},
        {"g++ failed, No", [&] { Tool("g++", "exit 1"), Compile(); }, true, {false}, {}},
        {"the same, Yes", [] {}, true, {true}, {exe}},
        {"windres failed, g++ built", [&] { Tool("windres", "exit 1"), Tool("g++", ""), Compile(); }, false, {}, {exe}},
        {"g++ crashed", [&] { Tool("g++", "kill -KILL $$"), Compile(); }, true, {false}, {}},
        {"g++ built", [&] { Tool("g++", ""), Compile(); }, false, {}, {exe}},
        {"no tool chain", [&] { fs::remove_all(work.path() / "mingw"), Compile(); }, true, {false}, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.step);
        c.build();
        prompter.confirmations.clear();
        // The answer to the one question if asked; with nothing queued the prompter answers No.
        prompter.confirmAnswers = c.answer;
        recorder.started.clear();
        editor->SpeedButton6Click();
        // When asked and answered No, nothing is started.
        EXPECT_EQ(prompter.confirmations, c.asked ? Lines{question} : Lines{});
        EXPECT_EQ(recorder.started, c.started);
    }
    // With no program there, nothing to ask about: the user is told so.
    fs::remove(exe);
    // With the program removed the user gets a message, not the question.
    prompter.confirmations.clear();
    editor->SpeedButton6Click();
    EXPECT_EQ(prompter.confirmations, Lines{});
    EXPECT_EQ(prompter.messages, Lines{"The file \"" + exe + "\" does not exist."});
    Tenviroment::Seams().SetDetachedStarter(nullptr);
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(BuildTest, RunProgramAndHelpSayWhatIsMissing) {
    // No Exe/Demo.exe yet: the first message.
    editor->SpeedButton6Click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], "The file \"" + P("Exe/Demo.exe").string() + "\" does not exist.");

    std::ofstream(P("Exe/Demo.exe")) << "MZ";
    work.Write("win32.chm", "ITSF");
    const std::string oldPath = std::getenv("PATH");
    // An empty folder as the whole PATH, so no wine is found.
    TempDir noWine;
    setenv("PATH", noWine.path().c_str(), 1);
    editor->SpeedButton6Click();
    editor->SpeedButton10Click();
    setenv("PATH", oldPath.c_str(), 1);
    // Run and help both need wine, one message each.
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[1], "Wine is not installed, so \"" + P("Exe/Demo.exe").string() +
                                        "\" cannot be run. Please install Wine.");
    EXPECT_EQ(prompter.messages[2], "Wine is not installed, so \"" + (work.path() / "win32.chm").string() +
                                        "\" cannot be opened. Please install Wine.");
}

// Whether this process has no child left (the watcher of Run Program is one).
bool NoChildLeft() {
    // Each thread of the process lists its child processes in its children file; any pid read
    // there means a child is left, the watcher of Run Program among them.
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        std::string pids;
        if (in >> pids) return false;
    }
    return true;
}

TEST_F(BuildTest, RunProgramSaysWhenTheProgramEndsAtOnceWithAnError) {
    const fs::path exe = P("Exe/Demo.exe");
    std::ofstream(exe) << "MZ";
    const fs::path ran = work.path() / "ran";
    // wine here is the script that starts the program; each case notes its pid in ran, then ends
    // as given.
    struct Case {
        std::string wine;     // the stand-in for Wine, after it has noted its run
        std::string message;  // what the user is told, or nothing
    } cases[] = {
        {"exit 53", "The program \"" + exe.string() + "\" ended at once with exit code 53. A library (DLL) the "
                    "program needs was not found: check \"Static Linking\" in Compiler settings (the editor's "
                    "Configuration button) and compile the project again."},
        {"exit 3", "The program \"" + exe.string() + "\" ended at once with exit code 3."},
        {"kill -TERM $$", "The program \"" + exe.string() + "\" ended at once on signal 15."},
        {"exit 0", ""},
        // Still running when the watch ends: it is left alone.
        {"exec sleep 30", ""},
    };
    const std::string oldPath = std::getenv("PATH");
    // The script folder goes before the rest of PATH, so sleep and the other commands the script
    // uses are still found.
    setenv("PATH", ((work.path() / "path").string() + ":" + oldPath).c_str(), 1);
    // The watch lasts 1000 ms: programs that end within it are reported, the sleep of the last
    // case outlives it.
    editor->RunWatchMs = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wine);
        fs::remove(ran);
        // $$ is the script's pid; exec keeps it for the sleep, so 1174 can end that process.
        work.Write("path/wine", "#!/bin/sh\necho $$ > '" + ran.string() + "'\n" + c.wine + "\n");
        fs::permissions(work.path() / "path/wine", fs::perms::owner_all);
        prompter.messages.clear();
        editor->SpeedButton6Click();
        // Returns at once; the message comes from the event loop.
        EXPECT_TRUE(prompter.messages.empty());
        // Waits until the script has run and the watcher, a child process, is gone.
        ASSERT_TRUE(WaitFor([&] { return fs::exists(ran) && NoChildLeft(); }, 60000));
        QApplication::processEvents();
        // Exit code 53 gets the DLL hint, other codes and signals a plain message, exit 0 and a
        // program still running at the watch's end nothing.
        EXPECT_EQ(prompter.messages, c.message.empty() ? Lines{} : Lines{c.message});
        std::string pid;
        std::ifstream(ran) >> pid;
        // Ends the sleep of the last case, which the designer leaves running; for the others the
        // pid is already gone.
        if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), SIGKILL);
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(BuildTest, NoMainFileNoBuild) {
    Tool("windres", "");
    Tool("g++", "");
    // With no main file the build does not start: one message, no windres run, nothing running.
    project->MainFile.clear();
    editor->SpeedButton7Click();
    EXPECT_EQ(prompter.messages,
              Lines{"The project main file is not beign set. Please go to Settings->Set Project Main File and set the "
                    "main file of the project ( Hint : look at the folder of the project and set the main.cpp file "
                    "as the main file )"});
    EXPECT_FALSE(editor->BuildRunning());
    EXPECT_FALSE(fs::exists(record / "windres.args"));
}

TEST_F(BuildTest, SecondBuildIsRefusedAndClosingEndsTheBuild) {
    Tool("windres", "");
    // g++ notes its pid and then becomes a 30-second sleep with the same pid, so the build stays
    // running.
    Tool("g++", "echo $$ > '" + (record / "pid").string() + "'\necho started\nexec sleep 30");
    editor->SpeedButton7Click();
    // The pid file shows g++ has started.
    ASSERT_TRUE(WaitFor([this] { return fs::exists(record / "pid"); }, 10000));
    ASSERT_TRUE(editor->BuildRunning());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A second Compile while the first runs only gets a message.
    editor->SpeedButton7Click();
    EXPECT_EQ(prompter.messages, Lines{"A build is already running. Please wait until it has finished."});

    std::string pidText;
    std::ifstream(record / "pid") >> pidText;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // kill with signal 0 only checks that the process exists.
    ASSERT_EQ(kill(pid, 0), 0);
    // Destroying the editor ends the running build's process and restores the cursor.
    editor.reset();  // the designer closes
    EXPECT_NE(kill(pid, 0), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A project with frames but no main frame: the messages say first what the
// program will show.
TEST_F(BuildTest, NoMainFrameIsSaidFirst) {
    Tool("windres", "");
    Tool("g++", "");
    // A frame exists but project->MainFrame is not set, so the notice comes first.
    builder::NewFrame(project, "Tools");
    EXPECT_EQ(Compile(), (Lines{kNoMainFrameNotice, "", kCompleted}));
    // Once it is set the notice goes; neither build shows a box.
    project->MainFrame = project->Frames->FindFrame("Tools");
    EXPECT_EQ(Compile(), (Lines{"", kCompleted}));
    EXPECT_TRUE(prompter.messages.empty());
}
