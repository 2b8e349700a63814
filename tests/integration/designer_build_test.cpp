// Compile Project and Run Program of the designer with the real cross tool
// chain (and Wine): demoapp's generated files build into "Exe", a syntax
// error leads to its place, an odd project folder builds and runs nothing
// else, and the built program runs under Wine in its folder with the run
// parameters.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "../designer/EditorFixture.h"
#include "CompilerSettings.h"
#include "CompilerMessages.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

class DesignerBuild : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        fs::copy(SourceDir() / "toolchain", work.path() / "toolchain", fs::copy_options::recursive);
    }
    // demoapp's generated files in a project folder of that name.
    fs::path Project(const std::string& folderName) {
        const fs::path folder = work.path() / folderName;
        fs::create_directories(folder);
        for (const char* f : {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc", "demoapp.ico", "demoapp.manifest"})
            fs::copy_file(SourceDir() / "sample" / f, folder / f);
        project->Name = "demoapp";
        project->FileName = (folder / "demoapp.wfpr").string();
        project->MainFile = (folder / "main.cpp").string();
        return folder;
    }
    // A project of that name in its own folder whose main file is mainCpp.
    fs::path OwnProject(const std::string& folderName, const std::string& name, const std::string& mainCpp) {
        const fs::path folder = work.path() / folderName;
        fs::create_directories(folder);
        std::ofstream(folder / "main.cpp") << mainCpp;
        std::ofstream(folder / "resources.rc") << "";
        project->Name = name;
        project->FileName = (folder / (name + ".wfpr")).string();
        project->MainFile = (folder / "main.cpp").string();
        return folder;
    }
    static bool UnderWine() { return std::getenv("DISPLAY") && std::getenv("WINEPREFIX"); }
    Lines Compile() {
        editor->show();
        editor->SpeedButton7Click();
        EXPECT_TRUE(WaitForBuild(300000));
        return MessageLines();
    }
    static std::string Joined(const Lines& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

}  // namespace

TEST_F(DesignerBuild, DemoappBuildsIntoExe) {
    const fs::path folder = Project("demo");
    const Lines lines = Compile();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), kCompilingCompleted);
    EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
    EXPECT_GT(fs::file_size(folder / "resources.o"), 0u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("exited with code"), std::string::npos) << line;
    }
}

// demoapp without its icon and manifest, as a newcomer's first project is
// exported, or with a script of preprocessor lines alone, which windres would
// refuse, so it is not run; or with a script whose resources the
// preprocessor takes away, which windres itself finds empty. Nothing reads
// as failed.
TEST_F(DesignerBuild, ProjectWithoutResourcesBuildsWithoutAWordOfFailure) {
    const char* const icon = "ID_MAIN_ICON ICON \"demoapp.ico\"\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"#include <windows.h>\r\n#define X 1\r\n#pragma code_page(65001)\r\n", ""},
        {std::string("#define ID_MAIN_ICON 201\r\n#if 0\r\n") + icon + "#endif\r\n", ""},
        {std::string("#define ID_MAIN_ICON 201\r\n#ifdef USE_ICON\r\n") + icon + "#endif\r\n", ""},
        {"#include \"empty.rc\"\r\n", "// nothing yet\r\n#define ID_MAIN_ICON 201\r\n"},
    };
    for (const auto& [script, included] : cases) {
        SCOPED_TRACE(script);
        const fs::path folder = Project("plain");
        std::ofstream(folder / "resources.rc", std::ios::trunc) << script;
        std::ofstream(folder / "empty.rc") << included;
        const Lines lines = Compile();
        EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.front(), "resources.rc holds no resources: the program is linked without resources.");
        EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"", kCompilingCompleted}));
        for (const auto& line : lines)
            for (const char* failure : {"windres", "error", "exited with code"})
                EXPECT_EQ(line.find(failure), std::string::npos) << line;
        EXPECT_TRUE(editor->Build()->Built());
        fs::remove_all(folder);
    }
}

// A script that windres refuses: the build goes on without it, and the last
// line says so.
TEST_F(DesignerBuild, ScriptWithErrorsLinksTheProgramWithoutItsResources) {
    const fs::path folder = Project("bad script");
    std::ofstream(folder / "resources.rc", std::ios::app) << "THIS IS NO RESOURCE\r\n";
    const Lines lines = Compile();
    EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
    EXPECT_FALSE(fs::exists(folder / "resources.o"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{"resources.rc has errors: the program is linked without its resources.", "", kCompilingCompleted}))
        << Joined(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "windres exited with code 1"), lines.end()) << Joined(lines);
}

// A working folder that holds the control library alone: the map of
// mixed-case header names comes from beside the designer, where the build
// put it. Without one there either, the messages say what to do before
// g++ misses the header.
TEST_F(DesignerBuild, WorkingFolderWithoutTheHeaderMapTakesTheProgramsOwn) {
    fs::remove_all(work.path() / "toolchain");
    const fs::path folder = Project("beside");
    editor->ProgramFolder = QUORVEL_DESIGNER_FOLDER;
    Lines lines = Compile();
    EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
    for (const auto& line : lines) EXPECT_EQ(line.find("exited with code"), std::string::npos) << line;

    fs::remove_all(folder / "Exe");
    TempDir elsewhere;
    editor->ProgramFolder = elsewhere.path();
    lines = Compile();
    EXPECT_FALSE(fs::exists(folder / "Exe" / "demoapp.exe"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("The Windows headers that the generated code includes under mixed-case names", 0), 0u)
        << lines.front();
    EXPECT_NE(Joined(lines).find("COMMCTRL.h: No such file or directory"), std::string::npos) << Joined(lines);
}

// A map of the working folder's own that lacks a header: g++ finds it in
// the program's map, and takes the user's first for the others.
TEST_F(DesignerBuild, UsersHeaderMapFallsBackToTheProgramsOwn) {
    fs::remove(work.path() / "toolchain/include/Winuser.h");
    std::ofstream(work.path() / "toolchain/include/Windowsx.h", std::ios::app) << "#define USERS_WINDOWSX 1\n";
    const fs::path folder = Project("fallback");
    std::ofstream(folder / "main.cpp", std::ios::app) << "#ifndef USERS_WINDOWSX\n#error not the users map\n#endif\n";
    editor->ProgramFolder = QUORVEL_DESIGNER_FOLDER;
    const Lines lines = Compile();
    EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("exited with code"), std::string::npos) << line;
    }
}

TEST_F(DesignerBuild, SyntaxErrorLeadsToItsLineAndColumn) {
    const fs::path folder = Project("broken");
    std::ofstream(folder / "main.cpp", std::ios::app) << "void Broken() {\n\tint x = ;\n}\n";
    const int brokenLine = static_cast<int>(SplitLines(ReadFileBytes(folder / "main.cpp")).size()) - 1;
    const Lines lines = Compile();
    EXPECT_FALSE(fs::exists(folder / "Exe" / "demoapp.exe"));
    const std::string prefix = (folder / "main.cpp").string() + ":" + std::to_string(brokenLine) + ":";
    const auto error = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(prefix, 0) == 0 && l.find("error:") != std::string::npos;
    });
    ASSERT_NE(error, lines.end()) << Joined(lines);
    messages->Select(static_cast<int>(error - lines.begin()));
    messages->listboxDblClick();
    int line = -1, index = -1;
    editor->SynEdit->getCursorPosition(&line, &index);
    EXPECT_EQ(line, brokenLine - 1);
    EXPECT_EQ(editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCHARAT,
                                              editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)),
              ';')
        << *error;
}

TEST_F(DesignerBuild, OddProjectFolderBuildsAndRunsNothingElse) {
    const fs::path folder = Project("it's \"odd\"; touch INJECTED & $(touch INJECTED2) `touch INJECTED3`");
    settings->extracommands->setText("-Wall -mwindows -O3 -DTITLE=\"a; touch INJECTED4\"");
    const Lines lines = Compile();
    EXPECT_TRUE(fs::is_regular_file(folder / "Exe" / "demoapp.exe")) << Joined(lines);
    // The commands in the names would have made files in some tool's folder.
    for (const auto& entry : fs::recursive_directory_iterator(work.path()))
        EXPECT_NE(entry.path().filename().string().rfind("INJECTED", 0), 0u) << entry.path();
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_NE(entry.path().filename().string().rfind("INJECTED", 0), 0u) << entry.path();
}

// Runs inside tests/integration/run_wine.sh --exec (a private display and
// the shared Wine prefix).
TEST_F(DesignerBuild, WineRunsTheProgramInItsFolderWithItsParameters) {
    if (!UnderWine()) GTEST_SKIP() << "needs run_wine.sh --exec";
    const fs::path folder = OwnProject("run me", "runner",
                                       "#include <windows.h>\n#include <cstdio>\n"
                                       "int main(int argc, char** argv) {\n"
                                       "  char dir[MAX_PATH];\n  GetCurrentDirectoryA(MAX_PATH, dir);\n"
                                       "  FILE* f = fopen(\"ran.txt\", \"w\");\n  fprintf(f, \"%s\\n\", dir);\n"
                                       "  for (int i = 1; i < argc; ++i) fprintf(f, \"%s\\n\", argv[i]);\n"
                                       "  fclose(f);\n  return 0;\n}\n");
    const Lines lines = Compile();
    ASSERT_TRUE(fs::is_regular_file(folder / "Exe" / "runner.exe")) << Joined(lines);

    settings->prparams->setText("one 'two words' \"it's\"");
    editor->SpeedButton6Click();
    EXPECT_TRUE(prompter.messages.empty());
    const fs::path ran = folder / "Exe" / "ran.txt";
    Lines written;
    WaitFor(
        [&] {
            written = SplitLines(fs::exists(ran) ? ReadFileBytes(ran) : std::string());
            return written.size() >= 4;
        },
        120000);
    ASSERT_EQ(written.size(), 4u) << "the program did not run";
    EXPECT_EQ(written[0].substr(written[0].size() - 4), "\\Exe") << written[0];
    EXPECT_EQ(written[1], "one");
    EXPECT_EQ(written[2], "two words");
    EXPECT_EQ(written[3], "it's");
}

// Runs inside tests/integration/run_wine.sh --exec. Built without static
// linking, the program needs the tool chain's C++ libraries, which Wine does
// not find: it ends at once, and Run Program says so.
TEST_F(DesignerBuild, WineRunOfAProgramThatCannotStartIsReported) {
    if (!UnderWine()) GTEST_SKIP() << "needs run_wine.sh --exec";
    const fs::path folder = OwnProject("dynamic", "dynamic",
                                       "#include <windows.h>\n#include <string>\n"
                                       "int main() {\n  std::string title(\"never shown\");\n"
                                       "  MessageBoxA(nullptr, title.c_str(), title.c_str(), MB_OK);\n  return 0;\n}\n");
    editor->show();  // its showing fills the settings from the file
    settings->statlink->setChecked(false);
    const Lines lines = Compile();
    ASSERT_TRUE(fs::is_regular_file(folder / "Exe" / "dynamic.exe")) << Joined(lines);

    // However slow Wine starts here, the watch outlasts it.
    editor->RunWatchMs = 120000;
    editor->SpeedButton6Click();
    ASSERT_TRUE(WaitFor([&] { return !prompter.messages.empty(); }, 120000)) << "nothing was said";
    // Wine's code for a library not found, and what to do about it.
    const std::string expected = "The program \"" + (folder / "Exe" / "dynamic.exe").string() +
                                 "\" ended at once with exit code 53. A library (DLL) the program needs was not "
                                 "found: check \"Static Linking\" in Compiler settings";
    EXPECT_EQ(prompter.messages[0].rfind(expected, 0), 0u) << prompter.messages[0];
}
