// The "Compiler settings" dialog and "compconfg.cfg".
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "EditorFixture.h"
#include "CompilerSettings.h"

namespace fs = std::filesystem;

namespace {
// Shows the dialog modally and clicks one of its buttons once it is up.
void ExecAndClick(Tcompsetf& dialog, QPushButton* button) {
    // The click must run inside the modal loop that exec starts, so it is queued before exec.
    // Without it, exec would not return.
    WhenIdle([button] { QTest::mouseClick(button, Qt::LeftButton); });
    dialog.exec();
}
}  // namespace

using CompsetTest = EditorTest;

TEST_F(CompsetTest, EditorShowingCreatesTheFileAndFillsTheDialog) {
    editor->show();
    // Showing the editor writes the settings file with its defaults into the working folder, and
    // those defaults fill the dialog.
    EXPECT_TRUE(fs::exists(work.path() / "compconfg.cfg"));
    EXPECT_EQ(settings->extracommands->text(), "-Wall -mwindows -O3");
    EXPECT_EQ(settings->outputfolder->text(), "\\exes");
    // The output folder is shown but cannot be edited.
    EXPECT_FALSE(settings->outputfolder->isEnabled());
    EXPECT_EQ(settings->linklibrs->toPlainText(), "libgdi32.a\nlibuser32.a\nlibkernel32.a\nlibcomctl32.a");
    EXPECT_TRUE(settings->statlink->isChecked());
}

// Settings far larger than any the designer writes are refused at once,
// named with their size, and never written over.
TEST_F(CompsetTest, AHugeSettingsFileIsRefusedByItsSizeAndKept) {
    // 64 shifted left by 30 is 64 × 2^30 bytes, the "64 GiB" the message names.
    constexpr uint64_t kHuge = uint64_t{64} << 30;
    work.Sparse("compconfg.cfg", kHuge);
    editor->show();
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Unable to read file \"" + CompilerSettingsFile().string() +
                                                          "\": it is 64 GiB, larger than any settings file of "
                                                          "Quorvel (at most 1 MiB)"});
    // The size check alone refuses the file, and its size is unchanged afterwards, so nothing was
    // written over it.
    EXPECT_EQ(fs::file_size(CompilerSettingsFile()), kHuge);
}

TEST_F(CompsetTest, SaveWritesAStarAfterEveryLibraryAndTrueExactly) {
    editor->show();
    // Button1 saves. The file gets six CR LF-ended lines, with the libraries joined by a star
    // after each one, the last included.
    ExecAndClick(*settings, settings->Button1);
    EXPECT_EQ(ReadFileBytes(work.path() / "compconfg.cfg"),
              "-Wall -mwindows -O3\r\n\\exes\r\n\\include\r\n\\lib\r\n"
              "libgdi32.a*libuser32.a*libkernel32.a*libcomctl32.a*\r\nTRUE\r\n");
    // compsettings holds the saved lines, indexed by line constants such as kLibrariesLine.
    EXPECT_EQ(compsettings[kLibrariesLine], "libgdi32.a*libuser32.a*libkernel32.a*libcomctl32.a*");
}

TEST_F(CompsetTest, TrailingStarLeavesAnEmptyMemoLineOnlyUntilTheDialogShows) {
    work.Write("compconfg.cfg", "-O2\r\no\r\ni\r\nl\r\na.a*b.a*\r\nTRUE\r\n");
    editor->show();
    // Splitting "a.a*b.a*" at the stars leaves an empty last piece, which shows as an empty memo
    // line.
    EXPECT_EQ(settings->LibraryLines(), (TStringList{"a.a", "b.a", ""}));
    // The empty line adds nothing to the build.
    EXPECT_EQ(settings->Options().libraries.size(), 3u);

    // Button2 closes without saving, and the dialog's showing has already dropped the empty line.
    ExecAndClick(*settings, settings->Button2);
    EXPECT_EQ(settings->LibraryLines(), (TStringList{"a.a", "b.a"}));
}

TEST_F(CompsetTest, StaticLinkingOnlyForTrueExactly) {
    // Only the exact string "TRUE" checks the box. Lower case, a trailing blank, "FALSE" and an
    // empty line all leave it unchecked.
    for (const char* value : {"TRUE", "true", "TRUE ", "FALSE", ""}) {
        work.Write("compconfg.cfg", std::string("-O2\r\no\r\ni\r\nl\r\na.a\r\n") + value + "\r\n");
        // Cleared before each FormShow so that each pass starts from the file just written and not
        // from the previous pass's lines.
        compsettings.clear();
        editor->FormShow();
        EXPECT_EQ(settings->statlink->isChecked(), std::string(value) == "TRUE") << value;
    }
    WhenIdle([this] {
        settings->statlink->setChecked(true);
        QTest::mouseClick(settings->Button1, Qt::LeftButton);
    });
    settings->exec();
    // Saved with the box checked, the line reads "TRUE". Saved unchecked, the file below gets
    // "FALSE".
    EXPECT_EQ(compsettings[kStaticLinkLine], "TRUE");
    WhenIdle([this] {
        settings->statlink->setChecked(false);
        QTest::mouseClick(settings->Button1, Qt::LeftButton);
    });
    settings->exec();
    EXPECT_EQ(SplitLines(ReadFileBytes(work.path() / "compconfg.cfg"))[kStaticLinkLine], "FALSE");
}

TEST_F(CompsetTest, CancelWritesNothingButTheBuildUsesTheEditedFields) {
    editor->show();
    const std::string before = ReadFileBytes(work.path() / "compconfg.cfg");
    WhenIdle([this] {
        settings->extracommands->setText("-O0 -g");
        QTest::mouseClick(settings->Button2, Qt::LeftButton);
    });
    settings->exec();
    EXPECT_EQ(ReadFileBytes(work.path() / "compconfg.cfg"), before);
    // Cancel leaves the file's bytes as they were, yet Options reads the fields as edited, so a
    // build after cancelling uses "-O0 -g".
    EXPECT_EQ(settings->Options().extra, "-O0 -g");
}

TEST_F(CompsetTest, ShortSettingsFileTakesDefaultsWithoutAnError) {
    // The file holds only its first line. The missing lines take their defaults and no message is
    // shown.
    work.Write("compconfg.cfg", "-O1\r\n");
    editor->show();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(settings->extracommands->text(), "-O1");
    EXPECT_EQ(settings->addlibrpath->text(), "\\lib");
    EXPECT_TRUE(settings->statlink->isChecked());
}
