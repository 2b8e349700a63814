// demoapp: exporting the sample project reproduces the four committed files.
#include "CodegenFixture.h"
#include "ProjectCommands.h"

namespace {

// The committed demoapp project file, in the sample folder of the source tree.
std::filesystem::path SampleProject() { return SourceDir() / "sample" / "demoapp.wfpr"; }

void ExportProject(const std::filesystem::path& file, const std::filesystem::path& work, TProjectCommands::TExport what) {
    ExportProjectFile(file.string(), work.string(), what);
}

class SampleTest : public ::testing::Test {
protected:
    // SetUp records the working directory and TearDown restores it, so a change made during an
    // export does not carry over into later tests.
    void SetUp() override {
        EnsureApp();
        previous = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
    }
    std::filesystem::path previous;
    RecordingPrompter prompter;
    TempDir dir;
};

TEST_F(SampleTest, ExportReproducesTheCommittedFiles) {
    const std::filesystem::path source = SampleProject();
    const std::filesystem::path copy = dir.path() / source.filename();
    // The export runs on a copy in the temporary directory, and the four files are read from that
    // same directory, next to the copy.
    std::filesystem::copy_file(source, copy);
    ExportProject(copy, SourceDir(), TProjectCommands::TExport::All);
    // The message is streamed only when the check fails, so front() is read only when the list
    // holds something.
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();
    for (const char* name : {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc"}) {
        const std::filesystem::path committed = SourceDir() / "sample" / name;
        ASSERT_TRUE(std::filesystem::exists(committed)) << name;
        EXPECT_TRUE(ReadFileBytes(dir.path() / name) == ReadFileBytes(committed))
            << name << " differs from sample/" << name;
    }
    const std::string frames = ReadFileBytes(SourceDir() / "sample" / "WinFrames.h");
    // The committed header must itself carry the first button's identifier 300 and the second's
    // 301, each with CRLF line ends.
    EXPECT_NE(frames.find("\r\n#define ID_Button0 300\r\n"), std::string::npos);
    EXPECT_NE(frames.find("\r\n#define ID_Button1 301\r\n"), std::string::npos);
}

TEST_F(SampleTest, UpdateCodeOnTheExportedSampleChangesNothing) {
    const std::filesystem::path source = SampleProject();
    const std::filesystem::path copy = dir.path() / source.filename();
    std::filesystem::copy_file(source, copy);
    ExportProject(copy, SourceDir(), TProjectCommands::TExport::All);
    const std::string callbacks = ReadFileBytes(dir.path() / "wfCallbacks.h");
    const std::string frames = ReadFileBytes(dir.path() / "WinFrames.h");
    // An update export that follows a full one must leave both files exactly as they were, byte
    // for byte.
    ExportProject(copy, SourceDir(), TProjectCommands::TExport::Update);
    EXPECT_EQ(ReadFileBytes(dir.path() / "wfCallbacks.h"), callbacks);
    EXPECT_EQ(ReadFileBytes(dir.path() / "WinFrames.h"), frames);
}

}  // namespace
