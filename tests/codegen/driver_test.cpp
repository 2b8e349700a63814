// The generation driver: banners, the layout of "WinFrames.h", where files
// go, "resources.rc", safe replacement and refused designs.
#include "CodegenFixture.h"

namespace {

// Gives each test its own temporary folder. File names a path inside that folder, and
// SaveBesideProject points the project file name there, so the generated files land in it. The
// project file itself is never written: the entry counts below find only generated files.
class DriverTest : public GenTest {
protected:
    std::filesystem::path File(const std::string& name) const { return dir.path() / name; }
    void SaveBesideProject() { project->FileName = (dir.path() / "demo.wfpr").string(); }
    TempDir dir;
};

TEST_F(DriverTest, Banners) {
    HeaderBanner("PopUp Code");
    HeaderBanner("");
    CodeBanner("x");
    // Each banner is "//", then 49 '=', then a space, then the text. For an empty text that gives
    // 2 + 49 + 1 = 52 characters, which is the length checked below.
    const std::string equals(49, '=');
    EXPECT_EQ(Output().Header, (TStringList{"//" + equals + " PopUp Code", "//" + equals + " "}));
    EXPECT_EQ(Output().Code, (TStringList{"//" + equals + " x"}));
    EXPECT_EQ(BannerLine("").size(), 52u);
    Output().Clear();
}

// Lines read back exactly as added wherever they fall in the list's pieces:
// empty ones, ones holding line breaks, ones longer than a piece, and a list
// long enough to cross many pieces; the file bytes are every line and CR LF.
TEST(LineListTest, LinesReadBackAsAddedAcrossPieces) {
    // 3 << 20 is 3145728 characters, longer than a piece. "two\r\nlines" is one line that holds a
    // line break, and it must come back as one line.
    TStringList lines{"", "first", "two\r\nlines", std::string(3 << 20, 'x'), "", "after the long one"};
    // Every line whose index is a multiple of 7 (0, 7, 14, …) is empty. This puts empty lines all
    // through the pieces, not only at the start.
    for (int i = 0; i < 200000; ++i) lines.push_back(i % 7 == 0 ? std::string() : "line " + std::to_string(i));
    lines.push_back(std::string(5000, 'y'));
    TLineList list;
    for (const std::string& line : lines) list.push_back(line);
    ASSERT_EQ(list.size(), lines.size());
    // More than two pieces proves the long line and the 200000 short ones really were spread
    // across pieces.
    EXPECT_GT(list.Pieces().size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(list[i], lines[i]) << i;
    EXPECT_TRUE(list == lines);
    EXPECT_EQ(TStringList(list), lines);
    EXPECT_EQ(JoinLines(list), JoinLines(lines));
    size_t seen = 0;
    for (std::string_view line : list) EXPECT_EQ(line, lines[seen++]);
    EXPECT_EQ(seen, lines.size());
    // After only the last line changes, the list must no longer compare equal. So == looks at
    // content, not just at the count of lines.
    lines.back() += "z";
    EXPECT_FALSE(list == lines);

    // A cleared list must join to "" and accept lines again from index 0.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(JoinLines(list), "");
    list.push_back("again");
    EXPECT_EQ(list[0], "again");
}

TEST_F(DriverTest, WinFramesHalvesAreSeparated) {
    SaveBesideProject();
    project->MainFrame = AddFrame("F");
    Generator().ExportAll();
    // Reads raw bytes, so the CR LF endings and the absence of a byte order mark can be checked.
    const std::string text = ReadFileBytes(File("WinFrames.h"));
    ASSERT_GE(text.size(), 2u);
    // rfind with position 0 matches only at the very start, so this is a prefix test on the file.
    EXPECT_EQ(text.rfind("#define ID_MAIN_ICON 201\r\nHWND ProgramMainWindow = NULL ;\r\n \r\n//helping functions\r\n", 0),
              0u);
    const std::string separator =
        "//=============================== Windows Creation Routines Code =============================";
    // Pinning the length guards the hand-written separator literal.
    ASSERT_EQ(separator.size(), 94u);
    // The two halves are joined by three " \r\n" lines, the separator, then four " \r\n" lines.
    const std::string middle = " \r\n \r\n \r\n" + separator + "\r\n \r\n \r\n \r\n";
    const size_t at = text.find(middle);
    ASSERT_NE(at, std::string::npos);
    // The separator must appear exactly once.
    EXPECT_EQ(text.find(separator, at + middle.size()), std::string::npos);
    // The header half ends with the last prototype, the code half starts with the popup table.
    EXPECT_EQ(text.substr(at - 29, 29), "void SpecialInitControls();\r\n");
    // 51 is the length of "void FillPopMenuStruct( popmenustruct pcntrls[] )\r\n" (49 characters
    // plus CR LF).
    EXPECT_EQ(text.compare(at + middle.size(), 51, "void FillPopMenuStruct( popmenustruct pcntrls[] )\r\n"), 0);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // "\xEF\xBB\xBF" is the UTF-8 byte order mark. It must not appear anywhere in the file, not
    // even at the start.
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
}

TEST_F(DriverTest, FilesGoBesideTheProjectFile) {
    SaveBesideProject();
    Generator().ExportAll();
    for (const char* name : {"WinFrames.h", "wfCallbacks.h", "resources.rc", "main.cpp"})
        EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
}

TEST_F(DriverTest, NeverSavedProjectWritesIntoTheWorkingFolder) {
    // The working folder belongs to the whole process, so it is restored on both the normal and
    // the throwing path. Otherwise later tests would run inside a removed temporary folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    try {
        Generator().ExportAll();
    } catch (...) {
        std::filesystem::current_path(previous);
        throw;
    }
    std::filesystem::current_path(previous);
    for (const char* name : {"WinFrames.h", "wfCallbacks.h", "resources.rc", "main.cpp"})
        EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
}

TEST_F(DriverTest, ExistingFilesAreReplacedWithoutLeftovers) {
    SaveBesideProject();
    // The old contents are compared byte for byte below, so no tail of them may survive the
    // replacement.
    dir.Write("main.cpp", "old contents that are longer than nothing");
    Generator().ExportAll();
    EXPECT_EQ(ReadFileBytes(File("main.cpp")), JoinLines(MainCppLines()));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Four entries means exactly the four generated files.
    EXPECT_EQ(entries, 4);  // no temporary file stays behind
}

TEST_F(DriverTest, ResourceFileWithAndWithoutIcon) {
    SaveBesideProject();
    // The expected output shows that a lone "\n" becomes CR LF while an existing "\r\n" is kept as
    // it is.
    project->ResourceScript = "1 24 \"app.manifest\"\n\n STRINGTABLE \r\n";
    Generator().SaveResourceFile();
    EXPECT_EQ(ReadFileBytes(File("resources.rc")), "1 24 \"app.manifest\"\r\n\r\n STRINGTABLE \r\n");

    // The icon lines come before the script, and each backslash in the path is doubled inside the
    // quoted string.
    project->AppIcon = "C:\\icons\\my app\\app.ico";
    Generator().SaveResourceFile();
    EXPECT_EQ(ReadFileBytes(File("resources.rc")),
              "#define ID_MAIN_ICON 201\r\nID_MAIN_ICON ICON \"C:\\\\icons\\\\my app\\\\app.ico\"\r\n"
              "1 24 \"app.manifest\"\r\n\r\n STRINGTABLE \r\n");

    // Forward slashes stay as they are. An empty script adds nothing after the two icon lines.
    project->AppIcon = "icons/app.ico";
    project->ResourceScript.clear();
    Generator().SaveResourceFile();
    EXPECT_EQ(ReadFileBytes(File("resources.rc")), "#define ID_MAIN_ICON 201\r\nID_MAIN_ICON ICON \"icons/app.ico\"\r\n");
}

TEST_F(DriverTest, NoIconStillDefinesTheIconIdentifier) {
    SaveBesideProject();
    Generator().ExportAll();
    // With neither icon nor script, resources.rc is empty, yet WinFrames.h still opens with the
    // icon define.
    EXPECT_EQ(ReadFileBytes(File("resources.rc")), "");
    EXPECT_EQ(ReadFileBytes(File("WinFrames.h")).rfind("#define ID_MAIN_ICON 201\r\n", 0), 0u);
}

// Both Generate calls run on one generator. Identifiers restart at 300 each time, so the second
// run ends at 302, not 304.
TEST_F(DriverTest, IdentifiersCountFrom300InEveryGeneration) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("Button", "b();");
    AddComp(f, nullptr, "B0", "Button");
    AddComp(f, nullptr, "B1", "Button");
    TCodeProject& g = Generator();
    g.Generate();
    g.Generate();
    EXPECT_NE(IndexOf(Output().Header, "#define ID_B0 300"), std::string::npos);
    EXPECT_NE(IndexOf(Output().Header, "#define ID_B1 301"), std::string::npos);
    EXPECT_EQ(Output().IdCounter, 302);
}

TEST_F(DriverTest, DestroyingTheGeneratorEmptiesTheLists) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("Button", "b();");
    AddComp(f, nullptr, "B0", "Button");
    Generator().Generate();
    EXPECT_EQ(Output().UsedDefinitions.Count(), 1);
    // Destroying the generator must clear every output list it filled, but not the project's
    // definitions.
    gen.reset();
    EXPECT_TRUE(Output().Header.empty());
    EXPECT_TRUE(Output().Code.empty());
    EXPECT_TRUE(Output().Callbacks.empty());
    EXPECT_EQ(Output().UsedDefinitions.Count(), 0);
    EXPECT_EQ(project->Cntrls->Count(), 1);  // the definitions themselves stay
}

TEST_F(DriverTest, UnwritableFolderRaisesAndKeepsEarlierFiles) {
    SaveBesideProject();
    dir.Write("WinFrames.h", "previous");
    // A folder sitting at the wfCallbacks.h path makes that write fail.
    std::filesystem::create_directory(File("wfCallbacks.h"));  // a folder where the file should go
    EXPECT_THROW(Generator().ExportAll(), CodeGenError);
    // WinFrames.h was already replaced before the failure. main.cpp and resources.rc are never
    // reached, which shows the order in which files are written.
    EXPECT_NE(ReadFileBytes(File("WinFrames.h")), "previous");
    EXPECT_FALSE(std::filesystem::exists(File("main.cpp")));
    EXPECT_FALSE(std::filesystem::exists(File("resources.rc")));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // The two entries are the new WinFrames.h and the blocking folder.
    EXPECT_EQ(entries, 2);  // the failed file's temporary copy is gone
}

TEST_F(DriverTest, TabPageWithoutItsTabControlIsRefusedBeforeAnyFile) {
    SaveBesideProject();
    TWinFrame* f = AddFrame("F");
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    Tcomp* page = AddComp(f, tabs, "tab0", "TAB");
    // "Gone" names no control in the frame.
    page->ParentName = "Gone";
    try {
        Generator().ExportAll();
        ADD_FAILURE() << "no error";
    } catch (const CodeGenError& e) {
        // The message quotes both the page's name and the missing parent's name.
        EXPECT_NE(std::string(e.what()).find("\"tab0\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"Gone\""), std::string::npos) << e.what();
    }
    // SaveResourceFile runs the same design check on its own, so no file appears from either call.
    EXPECT_THROW(Generator().SaveResourceFile(), CodeGenError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DriverTest, AGeneratorChecksTheDesignAgainAfterAnExport) {
    // An export checks its design once for all its files; the same object
    // must not take a design broken afterwards for checked.
    SaveBesideProject();
    TWinFrame* f = AddFrame("F");
    AddDefinition("Panel", "");
    Tcomp* panel = AddComp(f, nullptr, "Panel1", "Panel");
    Tcomp* child = AddComp(f, panel, "Inner", "Panel");
    // Keeps one generator object, so every check below runs on the object that already exported
    // successfully.
    TCodeProject& gen = Generator();
    gen.ExportAll();
    // The design is broken only after the export, so a check remembered from that export would
    // wrongly pass.
    child->ParentName = "Panel9";
    EXPECT_THROW(gen.SaveResourceFile(), CodeGenError);
    EXPECT_THROW(gen.Generate(), CodeGenError);
    EXPECT_THROW(gen.ExportAll(), CodeGenError);
}

TEST_F(DriverTest, ControlInsideAMissingContainerIsRefused) {
    SaveBesideProject();
    TWinFrame* f = AddFrame("F");
    AddDefinition("Panel", "");
    Tcomp* panel = AddComp(f, nullptr, "Panel1", "Panel");
    Tcomp* child = AddComp(f, panel, "Inner", "Panel");
    child->ParentName = "Panel9";
    EXPECT_THROW(Generator().ExportAll(), CodeGenError);
    // The refusal comes before any file is written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // A page whose parent is a control that is not a tab control is refused too.
    child->ParentName = "Panel1";
    // A TAB page placed under Panel1, which is a Panel rather than a tab control.
    AddComp(f, panel, "tab5", "TAB");
    EXPECT_THROW(Generator().Generate(), CodeGenError);
}

}  // namespace
