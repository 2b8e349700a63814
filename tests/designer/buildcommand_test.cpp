// The build's argument lists, tool-chain choice and compiler settings file,
// without windows.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "FrameWinClasses.h"
#include "TestSupport.h"
#include "BuildCommand.h"
#include "CompilerSettings.h"
#include "Platform.h"

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

namespace {
// Fixed, made-up tool chain paths; the tests expect library names joined to "/tc/lib" and each
// include folder passed as "-I" plus the folder, in this order.
ToolChain Chain() {
    ToolChain chain;
    chain.compiler = "/tc/bin/g++";
    chain.windres = "/tc/bin/windres";
    chain.libraryFolder = "/tc/lib";
    chain.includeFolders = {"/wf/toolchain/include", "/q/toolchain/include"};
    return chain;
}

// Options as the settings file's defaults give them: the extra options line as one string, the
// library line split at stars, and static linking only when that line is exactly "TRUE" (it is by
// default).
CompilerOptions Defaults() {
    const TStringList& d = DefaultCompilerSettings();
    return {d[kExtraOptionsLine], SplitLibraries(d[kLibrariesLine]), d[kStaticLinkLine] == "TRUE"};
}

// Sets PATH for one test and puts it back.
class PathScope {
public:
    // The old value is copied into a string before setenv runs, because the pointer getenv returns
    // need not stay valid once PATH is changed; an unset PATH is kept as empty.
    explicit PathScope(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        setenv("PATH", path.c_str(), 1);
    }
    // Runs even when an ASSERT ends the test early, so later tests see the PATH they started with.
    ~PathScope() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

}  // namespace

// Expected order: the output under the project's Exe folder, the source, each library under the
// library folder, "-static" from staticLink, the extra options word by word, then one "-I" per
// include folder.
TEST(CompilerArguments, DemoWithDefaultSettings) {
    const Args libs = {"/tc/lib/libgdi32.a", "/tc/lib/libuser32.a", "/tc/lib/libkernel32.a", "/tc/lib/libcomctl32.a"};
    Args without = {"-o/p/Exe/Demo.exe", "/p/main.cpp"};
    without.insert(without.end(), libs.begin(), libs.end());
    for (const char* tail : {"-static", "-Wall", "-mwindows", "-O3", "-I/wf/toolchain/include", "-I/q/toolchain/include"})
        without.push_back(tail);
    EXPECT_EQ(CompilerArguments(Chain(), "/p", "Demo.exe", "/p/main.cpp", false, Defaults()), without);

    Args with = without;
    // A resource object, when asked for, goes right after the source at index 2, before the
    // libraries.
    with.insert(with.begin() + 2, "/p/resources.o");
    EXPECT_EQ(CompilerArguments(Chain(), "/p", "Demo.exe", "/p/main.cpp", true, Defaults()), with);
}

// Quotes and a semicolon in the folder show that paths stay single arguments with no shell in
// between. Extra options are split shell-style with their quotes removed. Blank library entries
// are dropped, and others lose outer spaces but keep inner ones. No static flag and no include
// folders means no "-static" and no "-I".
TEST(CompilerArguments, PathsAndOptionsStayWhole) {
    CompilerOptions options;
    options.extra = "-DTITLE=\"two words\" -I'/x y' -O2";
    options.libraries = {"", "   ", " libfoo.a ", "lib bar.a"};
    options.staticLink = false;
    ToolChain chain = Chain();
    chain.includeFolders.clear();
    const fs::path folder = "/my \"p\"; rm -rf x";
    EXPECT_EQ(CompilerArguments(chain, folder, "a.exe", "/my \"p\"; rm -rf x/main.cpp", false, options),
              (Args{"-o/my \"p\"; rm -rf x/Exe/a.exe", "/my \"p\"; rm -rf x/main.cpp", "/tc/lib/libfoo.a",
                    "/tc/lib/lib bar.a", "-DTITLE=two words", "-I/x y", "-O2"}));
}

// A name that starts with a letter or underscore and holds only letters, digits and underscores
// gets ".exe". Anything else, empty, spaced, digit-led or holding a path, falls back to "exe" plus
// the number, so 42 gives "exe42.exe".
TEST(ProgramFileName, OnlyAnIdentifierNamesTheProgram) {
    const std::pair<std::string, std::string> cases[] = {
        {"Demo", "Demo.exe"},     {"_x1", "_x1.exe"},      {"", "exe42.exe"},
        {"my prog", "exe42.exe"}, {"9lives", "exe42.exe"}, {"../evil", "exe42.exe"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(ProgramFileName(name, 42), file) << name;
}

// An unsaved project, with an empty FileName, builds in the working folder; a saved one builds in
// its file's folder. The working folder is changed for the test and set back at the end.
TEST(BuildFolder, SavedProjectOrWorkingFolder) {
    TempDir work;
    const fs::path old = fs::current_path();
    fs::current_path(work.path());
    TwfProject project(nullptr);
    EXPECT_EQ(BuildFolder(project), work.path());
    project.FileName = (work.path() / "sub" / "demo.wfpr").string();
    EXPECT_EQ(BuildFolder(project), work.path() / "sub");
    fs::current_path(old);
}

// windres refuses a script without resources; blanks, comments and
// preprocessor lines make one, but for an #include of a name in quotes, which
// may bring the user's own resources (anything else is windres's to judge).
// Where the cross windres is installed, it must say "no resources" to each
// script that is taken for one without.
TEST(ResourceScript, OnlyBlanksCommentsAndPreprocessorLinesHoldNoResources) {
    // Each script is paired with whether HoldsNoResources must call it free of resources.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {" \t\r\n\r\n\f", true},
        {"// the user's resources\r\n/* none\r\n yet */\r\n", true},
        {"// no line end", true},
        {"#include <windows.h>\r\n#define X 1\r\n#pragma code_page(65001)\r\n", true},
        {"  #  include <commctrl.h>\r\n#ifndef X // why\r\n# define X 2\r\n#endif\r\n#\r\n", true},
        // What follows a backslash at a line's end, or a comment that a
        // directive holds, belongs to the line before.
        {"#define ICON_LINE 1 \\\r\n  ICON \"a.ico\"\r\n", true},
        {"#define A /* over\r\n two lines */ 1 ICON \"a.ico\"\r\n", true},
        {"// a comment \\\n1 ICON \"a.ico\"\n", true},
        {"1 24 \"app.manifest\"\r\n", false},
        {"/* icon */ 1 ICON \"a.ico\"", false},
        {"// comment\nID ICON \"a.ico\"", false},
        {"#define ID_MAIN_ICON 201\r\nID_MAIN_ICON ICON \"a.ico\"\r\n", false},
        {"#define S \"/*\"\r\n1 ICON \"a.ico\" // */\r\n", false},
        {"#define X 1\r1 ICON \"a.ico\"\r", false},  // lines ended by CR alone
        {"/* not closed", false},
        {"#include \"more.rc\"", false},  // what it brings is not known here
        {"#include MORE_RESOURCES", false},
    };
    // Empty when the cross windres is not on PATH; then only HoldsNoResources is checked.
    const QString windres = QStandardPaths::findExecutable("x86_64-w64-mingw32-windres");
    TempDir folder;
    for (const auto& [script, none] : cases) {
        EXPECT_EQ(HoldsNoResources(script), none) << script;
        // Only scripts judged free of resources go to windres, since the claim to prove is that
        // windres rejects each of them.
        if (!none || windres.isEmpty()) continue;
        folder.Write("resources.rc", script);
        QProcess run;
        run.setWorkingDirectory(QString::fromStdString(folder.path().string()));
        // Merged channels let the message be found whether windres writes it to standard output or
        // to errors.
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(windres, {"resources.rc", "resources.o"});
        // Waits at most 120000 ms, two minutes; a timeout fails and ends the test.
        ASSERT_TRUE(run.waitForFinished(120000));
        EXPECT_TRUE(run.readAll().contains("no resources")) << script;
    }
}

// windres's last words on a script without resources, named as it was
// started or by its file name; any other line is no such answer.
TEST(ResourceScript, WindresAnswersNoResources) {
    const std::string cross = "/usr/bin/x86_64-w64-mingw32-windres";
    const std::string own = "C:\\mingw\\bin\\windres.exe";
    // True only for the full started name, or its bare name ("windres" for the own path), followed
    // by exactly ": no resources". The bare "windres" does not match the cross name, and nothing
    // may come before the name or after the message.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"/usr/bin/x86_64-w64-mingw32-windres: no resources", cross, true},
        {"x86_64-w64-mingw32-windres: no resources", cross, true},
        {"C:\\mingw\\bin\\windres.exe: no resources", own, true},
        {"windres: no resources", own, true},
        {"windres: no resources", cross, false},
        {"/usr/bin/x86_64-w64-mingw32-windres: no resources here", cross, false},
        {"/usr/bin/x86_64-w64-mingw32-windres: resources.rc:4: syntax error", cross, false},
        {"resources.rc:1: x86_64-w64-mingw32-windres: no resources", cross, false},
        {": no resources", cross, false},
        {"no resources", cross, false},
    };
    for (const auto& [line, windres, answer] : cases) EXPECT_EQ(SaysNoResources(line, windres), answer) << line;
}

// Blanks split words. Double quotes group and honour backslash escapes, single quotes keep
// backslashes, and an unclosed quote runs to the end. For "'it\'s", the quote opens, takes "it\",
// closes at the second quote and appends "s", giving "it\s". Shell signs stay plain words.
TEST(SplitParameters, WordsAsAShellSplitsThem) {
    const std::pair<std::string, Args> cases[] = {
        {"", {}},
        {"  -Wall   -O3 ", {"-Wall", "-O3"}},
        {"\"a b\" 'c d'", {"a b", "c d"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\" ''", {"", ""}},
        {"a\\ b \\\"c", {"a b", "\"c"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"'it\\'s", {"it\\s"}},  // single quotes keep backslashes
        {"\"open quote", {"open quote"}},
        {"; rm -rf / | cat `x` $(y)", {";", "rm", "-rf", "/", "|", "cat", "`x`", "$(y)"}},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(platform::SplitParameters(text), words) << text;
}

// A mingw/bin/g++ in the working folder wins even when not executable. windres is taken beside it,
// lib next to bin, and compilerFolder is set to bin.
TEST(FindToolChain, WorkingFolderMingwFirstThenCrossChain) {
    TempDir work, program;
    ToolChain chain;
    std::string message;
    work.Write("mingw/bin/g++", "");
    ASSERT_TRUE(FindToolChain(work.path(), program.path(), chain, message));
    EXPECT_EQ(chain.compiler, (work.path() / "mingw/bin/g++").string());
    EXPECT_EQ(chain.windres, (work.path() / "mingw/bin/windres").string());
    EXPECT_EQ(chain.libraryFolder, (work.path() / "mingw/lib").string());
    EXPECT_EQ(chain.compilerFolder, (work.path() / "mingw/bin").string());

    // The cross chain is found on PATH and needs execute rights. Its library folder is
    // x86_64-w64-mingw32/lib beside the bin folder. The same chain object is reused, so an empty
    // compilerFolder shows it is cleared.
    TempDir bin;
    bin.Write("x86_64-w64-mingw32-g++", "");
    bin.Write("x86_64-w64-mingw32-windres", "");
    for (const char* tool : {"x86_64-w64-mingw32-g++", "x86_64-w64-mingw32-windres"})
        fs::permissions(bin.path() / tool, fs::perms::owner_all);
    TempDir empty;
    // PATH holds only this folder, so a system-wide cross compiler cannot be picked instead.
    PathScope path(bin.path().string());
    ASSERT_TRUE(FindToolChain(empty.path(), program.path(), chain, message));
    EXPECT_EQ(chain.compiler, (bin.path() / "x86_64-w64-mingw32-g++").string());
    EXPECT_EQ(chain.windres, (bin.path() / "x86_64-w64-mingw32-windres").string());
    EXPECT_EQ(chain.libraryFolder, (bin.path().parent_path() / "x86_64-w64-mingw32/lib").string());
    EXPECT_TRUE(chain.compilerFolder.empty());
}

// The working folder's map first, then the one that came with the program,
// which has what the first lacks; with neither, what to do. Either tool
// chain needs them: the MinGW headers are named in lower case.
TEST(FindToolChain, HeaderMapsOfTheWorkingFolderAndOfTheProgram) {
    // Cross tools on PATH let FindToolChain succeed in both rounds, with or without a mingw folder
    // of its own.
    TempDir bin;
    for (const char* tool : {"x86_64-w64-mingw32-g++", "x86_64-w64-mingw32-windres"}) {
        bin.Write(tool, "");
        fs::permissions(bin.path() / tool, fs::perms::owner_all);
    }
    PathScope path(bin.path().string());
    for (const bool ownChain : {true, false}) {
        TempDir work, program;
        if (ownChain) work.Write("mingw/bin/g++", "");
        const fs::path own = work.path() / "toolchain" / "include";
        // ProgramHeaderMap gives where the map beside the program would be; program/bin plays the
        // program's folder.
        const fs::path beside = ProgramHeaderMap(program.path() / "bin");
        const auto find = [&](const fs::path& programFolder) {
            ToolChain chain;
            std::string message;
            EXPECT_TRUE(FindToolChain(work.path(), programFolder, chain, message));
            return chain;
        };
        ToolChain chain = find(program.path() / "bin");
        EXPECT_EQ(chain.includeFolders, Args{});
        EXPECT_EQ(chain.noHeaderMap,
                  "The Windows headers that the generated code includes under mixed-case names (such as "
                  "\"COMMCTRL.h\") cannot be found: neither " + own.string() + " nor " + beside.string() +
                      " exists. Copy the folder toolchain/include of Quorvel's sources to " + own.string() + ".");

        // A plain file named toolchain leaves the own map path without a folder, so only the
        // program's map counts.
        work.Write("toolchain", "a file");  // no folder
        fs::create_directories(beside);
        chain = find(program.path() / "bin");
        EXPECT_EQ(chain.includeFolders, Args{beside.string()});
        EXPECT_EQ(chain.noHeaderMap, "");

        fs::remove(work.path() / "toolchain");
        fs::create_directories(own);
        chain = find(program.path() / "bin");
        // With both present, the working folder's map comes first, then the program's.
        EXPECT_EQ(chain.includeFolders, (Args{own.string(), beside.string()}));
        EXPECT_EQ(chain.noHeaderMap, "");

        fs::remove_all(beside);
        EXPECT_EQ(find(program.path() / "bin").includeFolders, Args{own.string()});
        // Started in its own folder, the designer has one map.
        EXPECT_EQ(find(work.path()).includeFolders, Args{own.string()});
    }
}

// With PATH holding an empty folder and no mingw folder, nothing is found, and the message names
// the cross compiler to install.
TEST(FindToolChain, NoneFoundSaysSo) {
    TempDir empty;
    PathScope path(empty.path().string());
    ToolChain chain;
    std::string message;
    EXPECT_FALSE(FindToolChain(empty.path(), empty.path(), chain, message));
    EXPECT_NE(message.find("x86_64-w64-mingw32-g++"), std::string::npos) << message;
}

// A missing file yields the six default lines, which are also written out with CRLF ends and the
// libraries joined by stars.
TEST(CompilerSettingsFile, MissingFileGetsTheDefaults) {
    TempDir work;
    const fs::path file = work.path() / "compconfg.cfg";
    TStringList lines;
    LoadCompilerSettings(lines, file);
    EXPECT_EQ(lines, DefaultCompilerSettings());
    EXPECT_EQ(ReadFileBytes(file),
              "-Wall -mwindows -O3\r\n\\exes\r\n\\include\r\n\\lib\r\n"
              "libgdi32.a*libuser32.a*libkernel32.a*libcomctl32.a\r\nTRUE\r\n");

    // Deleted while the designer runs: the defaults follow the six lines already held.
    fs::remove(file);
    // The list is not cleared when the file is missing, so 6 held lines plus 6 defaults make 12,
    // and all 12 are written back.
    LoadCompilerSettings(lines, file);
    EXPECT_EQ(lines.size(), 12u);
    EXPECT_EQ(SplitLines(ReadFileBytes(file)), lines);
}

TEST(CompilerSettingsFile, ExistingFileIsReadAsItStands) {
    TempDir work;
    // CRLF, LF and a bare CR each end a line, a last line without an end is kept, and the earlier
    // contents of the list are replaced.
    const fs::path file = work.Write("compconfg.cfg", "-O2\r\nout\nincl\rlib\r\na.a*b.a*\r\nFALSE");
    TStringList lines = {"old"};
    LoadCompilerSettings(lines, file);
    EXPECT_EQ(lines, (TStringList{"-O2", "out", "incl", "lib", "a.a*b.a*", "FALSE"}));
}

// An index past the list's end falls back to that line's default, so two lines still give the
// include path, libraries and static flag.
TEST(CompilerSettingsFile, ShortFileTakesDefaultsForMissingLines) {
    const TStringList lines = {"-g", "\\o"};
    EXPECT_EQ(CompilerSetting(lines, kExtraOptionsLine), "-g");
    EXPECT_EQ(CompilerSetting(lines, kIncludePathLine), "\\include");
    EXPECT_EQ(CompilerSetting(lines, kLibrariesLine), DefaultCompilerSettings()[kLibrariesLine]);
    EXPECT_EQ(CompilerSetting(lines, kStaticLinkLine), "TRUE");
}

// Splitting keeps empty pieces: an empty line gives one, a trailing star adds one, a double star
// leaves one between. Joining puts a star after each name, so a join then a split ends in an empty
// piece, which CompilerArguments drops as blank.
TEST(CompilerSettingsFile, LibraryLineSplitsAtEveryStar) {
    const std::pair<std::string, TStringList> cases[] = {
        {"", {""}},
        {"a.a*b.a", {"a.a", "b.a"}},
        {"a.a*b.a*", {"a.a", "b.a", ""}},
        {"a b.a**c", {"a b.a", "", "c"}},
    };
    for (const auto& [line, pieces] : cases) EXPECT_EQ(SplitLibraries(line), pieces) << line;
    EXPECT_EQ(JoinLibraries({"a.a", "b.a"}), "a.a*b.a*");
    EXPECT_EQ(JoinLibraries({}), "");
}
