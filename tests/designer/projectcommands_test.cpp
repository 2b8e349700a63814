// The project commands with in-memory views, the scripted file chooser and
// the shipped control library: their steps, questions, captions and errors.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>

#include "ProjectBuilder.h"
#include "ProjectCommands.h"
#include "ProjectWriter.h"
#include "WidgetTest.h"

namespace fs = std::filesystem;

namespace {

// The question text in the form the recording prompter stores it: the title, a bar, then the
// question.
const char* const kExportQuestion =
    "Export All Code|Are you sure that you want to export all the Code Files? Any user changes that are made in "
    "the .cpp files will be lost!";
const char* const kNewQuestion =
    "New Project|Are you sure that you want to create a new Project? Any unsaved changes will be lost!";
// The four files an export writes beside the project; tests expect all of them after a write and
// none after a refusal or a No.
const char* const kGenerated[] = {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc"};

// Records each shell call as one string, in order, so a test can compare the exact sequence a
// command produced.
class RecordingShell : public IProjectShell {
public:
    void HideProjectWindows() override { calls.push_back("hide"); }
    void SetCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
    void ChangeWidth(int delta) override { calls.push_back("width " + std::to_string(delta)); }
    void SaveAllSources() override { calls.push_back("save all"); }
    void ShowNotice(const std::string& text) override { calls.push_back("notice " + text); }
    std::vector<std::string> calls;
};

class ProjectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp changes the working folder, so the previous one is kept for TearDown to restore.
        previous = fs::current_path();
        // Definitions load their pictures below the working folder.
        fs::current_path(SourceDir());
        // The commands work on in-memory views, palette and shell, so the tests read their effects
        // without real windows.
        TViews views;
        views.Tree = &tree;
        views.Windows = &windows;
        commands = std::make_unique<TProjectCommands>(SourceDir().string(), views, &palette, &shell);
        commands->Start();
        // Start's own shell calls are dropped so each test sees only those of the commands it
        // runs.
        shell.calls.clear();
        // The sample project is copied into the temporary folder, so saves and exports write
        // beside the copy and never into the source tree.
        fs::copy_file(SourceDir() / "sample" / "demoapp.wfpr", sample);
    }
    void TearDown() override {
        // The commands are destroyed before the working folder is put back.
        commands.reset();
        fs::current_path(previous);
    }
    // Read anew each time, since opening a file or making a new project replaces the project the
    // commands hold.
    TwfProject* Project() const { return commands->Project(); }
    bool Generated(const char* name) const { return fs::exists(dir.path() / name); }
    // Why the export refused, empty when it wrote; a refused one writes nothing.
    std::string Refusal(TProjectCommands::TExport what) {
        try {
            commands->ExportCode(what);
        } catch (const CodeGenError& e) {
            for (const char* name : kGenerated) EXPECT_FALSE(Generated(name)) << name;
            return e.what();
        }
        return std::string();
    }

    fs::path previous;
    TempDir dir;
    // Declared after dir because its initializer reads dir.path(); swapping the two would read a
    // folder not yet made.
    const fs::path sample = dir.path() / "demoapp.wfpr";
    // Tests script the answers of the prompter and chooser and read back the questions, messages
    // and file requests they recorded.
    RecordingPrompter prompter;
    ScriptedChooser chooser;
    MemoryTree tree;
    MemoryWindowFactory windows;
    MemoryPalette palette;
    RecordingShell shell;
    // Declared last, so it is destroyed first, before the tree, windows, palette and shell it was
    // given.
    std::unique_ptr<TProjectCommands> commands;
};

TEST_F(ProjectCommandsTest, StartMakesANamedProjectWithTheLibraryAndTheGenerator) {
    ASSERT_NE(Project(), nullptr);
    EXPECT_EQ(enviroment, commands->Environment());
    // The name is "WinFrameProject" followed by one to four digits.
    EXPECT_TRUE(std::regex_match(Project()->Name, std::regex("WinFrameProject[0-9]{1,4}"))) << Project()->Name;
    EXPECT_EQ(Project()->CheckName(Project()->Name), 1);
    EXPECT_GT(Project()->Cntrls->Count(), 0);
    EXPECT_GT(palette.PageCount(), 0);
    ASSERT_NE(commands->CodeProject(), nullptr);
    EXPECT_EQ(commands->CodeProject()->project, Project());
    // With no file the caption is the bare program name.
    EXPECT_EQ(commands->Caption(), "Quorvel");

    // The generator is never seeded: every run names its first project alike.
    TProjectCommands other(SourceDir().string(), TViews{}, nullptr, nullptr);
    other.Start();
    EXPECT_EQ(other.Project()->Name, Project()->Name);
    // Starting the other commands may have pointed the global enviroment at its environment; it is
    // pointed back here before the other commands go out of scope.
    enviroment = commands->Environment();
}

TEST_F(ProjectCommandsTest, NewProjectAsksAndStartsAfresh) {
    commands->Environment()->NewFrame("Keep");
    Project()->ResourceScript = "1 ICON \"x.ico\"";
    // With no scripted answer the prompter answers No: the question is asked once, the frame and
    // resource script stay, and the shell is not touched.
    EXPECT_FALSE(commands->NewProject());
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kNewQuestion});
    EXPECT_EQ(Project()->Frames->Count(), 1);
    EXPECT_FALSE(Project()->ResourceScript.empty());
    EXPECT_TRUE(shell.calls.empty());

    prompter.confirmAnswers = {true};
    const int definitions = Project()->Cntrls->Count();
    EXPECT_TRUE(commands->NewProject());
    EXPECT_EQ(Project()->Frames->Count(), 0);
    EXPECT_TRUE(Project()->ResourceScript.empty());
    // The tree outline is empty, so no node of the freed project is left behind.
    EXPECT_EQ(tree.Outline(), "");  // no node of the freed project stays
    // The control definitions are kept across a new project, while undo history is emptied.
    EXPECT_EQ(Project()->Cntrls->Count(), definitions);
    EXPECT_EQ(Project()->Undo->Count(), 0);
    EXPECT_EQ(enviroment, commands->Environment());
    // The width changes by 10 and back by 10, leaving it as it was, before the caption is reset.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"hide", "width 10", "width -10", "caption Quorvel"}));
}

TEST_F(ProjectCommandsTest, OpenProjectFileReadsIntoAFreshProject) {
    commands->Environment()->NewFrame("Old");
    // Opening replaces the project: the frame made before is gone and only the file's frames
    // remain.
    commands->OpenProjectFile(sample.string());
    TwfProject* p = Project();
    EXPECT_EQ(p->FileName, sample.string());
    ASSERT_NE(p->Frames->FindFrame("MainWindow"), nullptr);
    EXPECT_EQ(p->Frames->FindFrame("Old"), nullptr);
    EXPECT_EQ(p->MainFrame, p->Frames->FindFrame("MainWindow"));
    EXPECT_EQ(commands->CodeProject()->project, p);
    EXPECT_EQ(commands->Caption(), "Quorvel- " + sample.string());
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"hide", "width 10", "width -10",
                                                     "caption Quorvel- " + sample.string()}));
    // The main frame's window is shown after the open.
    EXPECT_TRUE(WindowOf(p->MainFrame)->visible);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProjectCommandsTest, AFileThatCannotBeReadLeavesTheFreshProjectAndTheCaption) {
    commands->OpenProjectFile(sample.string());
    const std::string caption = commands->Caption();
    // A missing file throws, yet the project has already been replaced by a fresh one: no frames,
    // no file name and no main frame, while the caption keeps the earlier file's name.
    EXPECT_ANY_THROW(commands->OpenProjectFile((dir.path() / "missing.wfpr").string()));
    EXPECT_EQ(commands->Caption(), caption);
    EXPECT_EQ(Project()->Frames->Count(), 0);
    EXPECT_TRUE(Project()->FileName.empty());
    EXPECT_EQ(Project()->MainFrame, nullptr);
}

TEST_F(ProjectCommandsTest, OpenProjectAsksForTheFile) {
    // The chooser has no answer scripted, so the dialog counts as cancelled and OpenProject
    // returns false without a shell call.
    EXPECT_FALSE(commands->OpenProject());  // cancelled
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_FALSE(chooser.requests[0].save);
    EXPECT_FALSE(chooser.requests[0].multiple);
    EXPECT_EQ(chooser.requests[0].dialog.Filter, "Trellane Project|*.wfpr");
    EXPECT_EQ(chooser.requests[0].dialog.DefaultExt, ".wfpr");
    EXPECT_TRUE(shell.calls.empty());

    chooser.answers = {{sample.string()}};
    // Once answered, the chosen file is read into the project.
    EXPECT_TRUE(commands->OpenProject());
    EXPECT_EQ(Project()->FileName, sample.string());
}

TEST_F(ProjectCommandsTest, SaveProjectAsksOnlyWhileTheProjectHasNoFile) {
    const fs::path file = dir.path() / "mine.wfpr";
    // Cancelling the save dialog still ends with the editor's Save all, but no project file and no
    // caption change.
    commands->SaveProject();  // cancelled: nothing written, the editor still saves
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Project()->FileName.empty());
    EXPECT_EQ(shell.calls, std::vector<std::string>{"save all"});
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].save);
    EXPECT_EQ(chooser.requests[0].dialog.Filter, "Trellane Project|*.wfpr");

    shell.calls.clear();
    chooser.answers = {{file.string()}};
    commands->SaveProject();
    // The written bytes equal what ProjectFileText makes of the project, and the caption is set
    // before the editor's Save all.
    EXPECT_EQ(ReadFileBytes(file), ProjectFileText(Project()));
    EXPECT_EQ(Project()->FileName, file.string());
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"caption Quorvel - " + file.string(), "save all"}));

    shell.calls.clear();
    commands->Environment()->NewFrame("Later");
    commands->SaveProject();  // to its file, no question, the caption kept
    // Still two requests: with a file name set, the save asks nothing and writes straight to it.
    EXPECT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(ReadFileBytes(file), ProjectFileText(Project()));
    EXPECT_EQ(shell.calls, std::vector<std::string>{"save all"});
}

TEST_F(ProjectCommandsTest, ASaveNameWithADoubleQuoteIsRefusedWithAMessage) {
    const fs::path quoted = dir.path() / "my\"q.wfpr";
    chooser.answers = {{quoted.string()}};
    commands->SaveProject();
    // A double quote in the chosen name is refused with a message before any write, and the
    // project keeps no file name.
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"A file name cannot hold a double quote (\"): " + quoted.string()});
    EXPECT_TRUE(Project()->FileName.empty());
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) files.push_back(entry.path().filename().string());
    // Only the copied sample is in the folder, so nothing was written for the refused name.
    EXPECT_EQ(files, std::vector<std::string>{"demoapp.wfpr"});  // nothing written
}

TEST_F(ProjectCommandsTest, SaveProjectAsAlwaysAsks) {
    commands->OpenProjectFile(sample.string());
    shell.calls.clear();
    const fs::path other = dir.path() / "copy.wfpr";
    chooser.answers = {{other.string()}};
    commands->SaveProjectAs();
    // Save Project As asks even though the project already has a file.
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(Project()->FileName, other.string());
    // Reading the sample and writing it back gives the same bytes.
    EXPECT_EQ(ReadFileBytes(other), ReadFileBytes(sample));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"caption Quorvel - " + other.string(), "save all"}));
}

TEST_F(ProjectCommandsTest, AWriteThatFailsStopsTheCommand) {
    chooser.answers = {{(dir.path() / "no" / "such" / "folder" / "p.wfpr").string()}};
    // The path's folders do not exist, so the write throws; the project keeps no file name.
    EXPECT_ANY_THROW(commands->SaveProject());
    EXPECT_TRUE(Project()->FileName.empty());
    // The failure stops the command before the caption and the editor's Save all.
    EXPECT_TRUE(shell.calls.empty());  // not even the editor's Save all
}

// A folder that takes no new file (root's, to another user) refuses the
// save, leaves the file as it was and points to Save Project As.
TEST_F(ProjectCommandsTest, AFolderThatTakesNoNewFileSuggestsSaveProjectAs) {
    // Only root can make a file owned by another user in a folder that user cannot write to.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a folder another user cannot write";
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // The temporary folder is opened to traversal so the other user can reach the locked folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path file = dir.Write("locked/p.wfpr", "old");
    // The file goes to the other user while the locked folder stays root's, so a new file cannot
    // be made beside it.
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    Project()->FileName = file.string();
    // An empty answer means the save threw, its message names the folder and points to Save
    // Project As, and the old file still holds "old".
    const std::string answer = InChild(
        [&] {
            try {
                commands->SaveProject();
            } catch (const std::exception& e) {
                const std::string text = e.what();
                if (text.find("its folder \"" + locked.string() + "\" takes no new file") == std::string::npos ||
                    text.find("Save the project in another folder with Save Project As.") == std::string::npos)
                    return "message: " + text;
                return ReadFileBytes(file) == "old" ? std::string() : std::string("file changed");
            }
            return std::string("saved");
        },
        true);
    // An answer beginning with "skip:" becomes a skipped test instead of a failure.
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

TEST_F(ProjectCommandsTest, SaveAndExportWritesThenAsksToExport) {
    // With no file and the dialog cancelled, nothing is saved, so the export question is never
    // asked; only the editor's Save all runs.
    commands->SaveAndExport();  // no file, dialog cancelled: no question either
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(shell.calls, std::vector<std::string>{"save all"});

    shell.calls.clear();
    const fs::path file = dir.path() / "saved.wfpr";
    chooser.answers = {{file.string()}};
    // The save goes through, then No to the question writes no code.
    commands->SaveAndExport();  // answered No
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Project()->FileName, file.string());
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kExportQuestion});
    for (const char* name : kGenerated) EXPECT_FALSE(Generated(name)) << name;
    // Unlike Save Project, this path records no caption change.
    EXPECT_EQ(shell.calls, std::vector<std::string>{"save all"});  // the caption is not changed

    prompter.confirmAnswers = {true};
    commands->SaveAndExport();
    // Yes writes all four generated files beside the saved project.
    for (const char* name : kGenerated) EXPECT_TRUE(Generated(name)) << name;
}

TEST_F(ProjectCommandsTest, ExportAllCodeAsksAndWritesBesideTheProject) {
    commands->OpenProjectFile(sample.string());
    // No returns false and writes nothing.
    EXPECT_FALSE(commands->ExportAllCode());
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kExportQuestion});
    for (const char* name : kGenerated) EXPECT_FALSE(Generated(name)) << name;

    prompter.confirmAnswers = {true};
    EXPECT_TRUE(commands->ExportAllCode());
    // Yes writes each generated file byte for byte like the one kept beside the sample.
    for (const char* name : kGenerated)
        EXPECT_EQ(ReadFileBytes(dir.path() / name), ReadFileBytes(SourceDir() / "sample" / name)) << name;
}

// A name the check now refuses, in a file written before: the project opens
// with it and saves it again, and the export says which name will not
// compile instead of writing code that does not build.
TEST_F(ProjectCommandsTest, AFileWithANameThatWouldNotCompileOpensAndExportSaysWhich) {
    std::string text = ReadFileBytes(sample);
    // Each quoted "Button1" (9 characters) becomes "int"; searching again from the same spot finds
    // the next one, since the shorter text cannot match itself.
    for (size_t at = text.find("\"Button1\""); at != std::string::npos; at = text.find("\"Button1\"", at))
        text.replace(at, 9, "\"int\"");
    const fs::path file = dir.Write("old.wfpr", text);
    commands->OpenProjectFile(file.string());
    ASSERT_NE(Project()->FindComp("int"), nullptr);
    // The export names the control and frame and writes no file, as Refusal checks.
    EXPECT_EQ(Refusal(TProjectCommands::TExport::All),
              "The name \"int\" of the control \"int\" of the frame \"MainWindow\" will not compile: it is a word of "
              "C++ or a name that the Windows headers or the generated program define. No code was written.");
    commands->SaveProject();
    // The refused name is saved back unchanged, so reopening keeps it.
    EXPECT_NE(ReadFileBytes(file).find("name = \"int\""), std::string::npos);
}

// A number row left empty, as the sheet takes it, in a saved file: the
// project opens with it and saves it again, and Export and Update Code say
// which row of which control is empty instead of writing "(LPARAM)()".
TEST_F(ProjectCommandsTest, AFileWithAnEmptyNumberRowOpensAndExportSaysWhichRow) {
    commands->OpenProjectFile(sample.string());
    Tcomp* bar = builder::Place(Project(), Project()->Frames->FindFrame("MainWindow"), nullptr, "ProgressBar", "Bar",
                                10, 100, 150, 17);
    ASSERT_NE(bar, nullptr);
    // The Max row is left empty, as the sheet leaves it, and the project is saved over the sample
    // copy and read again.
    builder::SetVar(bar, "Max", "");
    commands->SaveProject();
    commands->OpenProjectFile(sample.string());
    bar = Project()->FindComp("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Vars.FindByName("Max")->Value, "");
    // Both a full export and an update refuse with the same message, naming the control, frame and
    // empty row.
    for (TProjectCommands::TExport what : {TProjectCommands::TExport::All, TProjectCommands::TExport::Update})
        EXPECT_EQ(Refusal(what),
                  "The control \"Bar\" of the frame \"MainWindow\" leaves its row \"Max\" empty, where the generated "
                  "code needs a value (a number or an expression). No code was written.");
    commands->SaveProject();
    // The saved file keeps the row with an empty value and string type.
    EXPECT_NE(ReadFileBytes(sample).find("<uvar name = \"Max\" value = \"\" type = \"string\""), std::string::npos);
}

// Export All Code and Save And Export say, without a box, that a project
// whose frames include no main frame shows only the frames whose style makes
// them visible; a project with a main frame, or with no frame at all, and
// Update Code say nothing.
TEST_F(ProjectCommandsTest, ExportsSayWhenNoFrameIsTheMainFrame) {
    // RecordingShell stores a notice as "notice " plus its text, so the expected call is built the
    // same way.
    const std::string notice = std::string("notice ") + kNoMainFrameNotice;
    // Collects only the notice calls and clears the log, so each check sees just the last command.
    auto notices = [&] {
        std::vector<std::string> said;
        for (const std::string& call : shell.calls)
            if (call.rfind("notice ", 0) == 0) said.push_back(call);
        shell.calls.clear();
        return said;
    };
    auto exportAll = [&] {
        prompter.confirmAnswers = {true};
        EXPECT_TRUE(commands->ExportAllCode());
    };
    auto saveAndExport = [&] {
        prompter.confirmAnswers = {true};
        commands->SaveAndExport();
    };

    commands->OpenProjectFile(sample.string());
    exportAll();
    // The sample has a main frame, so no notice.
    EXPECT_TRUE(notices().empty());

    commands->Environment()->NewFrame("Second");
    commands->Environment()->DeleteFrame("MainWindow");
    // Deleting MainWindow after adding Second leaves frames but no main frame.
    ASSERT_EQ(Project()->MainFrame, nullptr);
    for (const auto& command : {std::function<void()>(exportAll), std::function<void()>(saveAndExport)}) {
        // Each of the two exporting commands gives exactly one notice.
        command();
        EXPECT_EQ(notices(), std::vector<std::string>{notice});
    }
    commands->UpdateCode();
    // Update Code gives no notice even without a main frame.
    EXPECT_TRUE(notices().empty());

    commands->Environment()->DeleteFrame("Second");
    exportAll();
    // With no frame at all there is no notice, and no message box was raised at any step.
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProjectCommandsTest, UpdateCodeAsksNothingAndLeavesTheMainFile) {
    commands->OpenProjectFile(sample.string());
    commands->ExportCode(TProjectCommands::TExport::All);
    dir.Write("main.cpp", "// the user's own");
    dir.Write("WinFrames.h", "stale");
    // Update Code asks nothing, leaves the user's main.cpp alone and rewrites the other generated
    // files, so the stale header matches the sample's again.
    commands->UpdateCode();
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(ReadFileBytes(dir.path() / "main.cpp"), "// the user's own");
    EXPECT_EQ(ReadFileBytes(dir.path() / "WinFrames.h"), ReadFileBytes(SourceDir() / "sample" / "WinFrames.h"));
}

TEST(ExportProjectFile, RejectedLibraryAndUnreadableProjectRaise) {
    RecordingPrompter prompter;
    const fs::path previous = fs::current_path();
    TempDir work;
    // A definition with style "huge" is placed in the library under the work folder.
    work.Write("controls/a/bad.xml", "<control><basics type=\"Bad\" style=\"huge\" icon=\"i.png\"/></control>");
    const fs::path project = work.Write("p.wfpr", ReadFileBytes(SourceDir() / "sample" / "demoapp.wfpr"));
    try {
        // The export fails with a message saying the library was rejected, and no main.cpp is
        // written.
        ExportProjectFile(project.string(), work.path().string(), TProjectCommands::TExport::All);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("was rejected"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(work.path() / "main.cpp"));
    // The working folder is put back after each call so later steps and tests start from the same
    // one.
    fs::current_path(previous);
    // A project file that does not exist also throws.
    EXPECT_ANY_THROW(ExportProjectFile((work.path() / "none.wfpr").string(), SourceDir().string(),
                                       TProjectCommands::TExport::All));
    fs::current_path(previous);
    ResetQuitRequest();
}

}  // namespace
