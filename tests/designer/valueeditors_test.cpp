// The value editors on their own: the check list's preselection, the popup
// chooser's answer, the Extra Functions copy and the application icon.
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>


#include "Pictures.h"
#include "PropsFixture.h"
#include "QtListBox.h"

namespace {

using ValueEditorsTest = PropsTest;

// Each case runs Execute on the same three options, and the answer hook reads the check states
// while the dialog is modal. The expected checks show an option is preselected when its text,
// trimmed of spaces and bars, occurs anywhere in the value, ignoring case. For example,
// "WS_VISIBLEX|WS_TAB" contains "WS_VISIBLE" but not "WS_TABSTOP".
TEST_F(ValueEditorsTest, CheckListPreselectsBySubstringWithoutCaseAndTrims) {
    struct Case {
        std::string value;
        TStringList checked;
    } cases[] = {
        {"ws_visible", {"|WS_VISIBLE"}},
        {"WS_VISIBLEX|WS_TAB", {"|WS_VISIBLE"}},  // part of a longer word counts
        {"", {}},
        {"|", {}},  // an option of bars only is never preselected
    };
    // The first option carries spaces that the list must trim. The third option is made of bars
    // only, so it can never be checked.
    const TStringList options = {" |WS_VISIBLE ", "|WS_TABSTOP", "||"};
    for (const Case& c : cases) {
        TStringList checked;
        // Returning Rejected makes Execute answer false, yet the preselection must still be
        // readable from the list and from CheckedText.
        answer = [&](QDialog&) {
            EXPECT_EQ(chklist->lb->item(0)->text(), "|WS_VISIBLE");
            for (int i = 0; i < chklist->lb->count(); ++i)
                if (chklist->lb->item(i)->checkState() == Qt::Checked)
                    checked.push_back(chklist->lb->item(i)->text().toStdString());
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(chklist->Execute(options, c.value));
        EXPECT_EQ(checked, c.checked) << c.value;
        std::string joined;
        for (const std::string& s : c.checked) joined += s;
        // CheckedText is the checked items' texts joined with no separator, in list order. An
        // empty value gives an empty string.
        EXPECT_EQ(chklist->CheckedText, joined);
    }
    // The title is read after the last Execute, so it must not depend on the value that was
    // passed.
    EXPECT_EQ(chklist->windowTitle(), "Values ");
}

// The tree holds the menu PoPMenu0 with one item, PopMitm1, added under it. The answer follows the
// dialog's result, and MenuName is the selected node's name only when that node is a menu. An
// item, or no selection at all, still answers true on Accepted but leaves the name empty. On
// Rejected the answer is false, even though the menu is selected.
TEST_F(ValueEditorsTest, PopupChooserAnswersOnlyAMenuAndOnlyThroughSelect) {
    MemoryTree popups;
    PopupCreateMenu(&popups);
    popups.Select(popups.FindNode("PoPMenu0"));
    PopupAddItem(&popups);
    struct Case {
        const char* node;
        int result;
        bool answer;
        std::string name;
    } cases[] = {{"PoPMenu0", QDialog::Accepted, true, "PoPMenu0"},
                 {"PopMitm1", QDialog::Accepted, true, ""},
                 {"PoPMenu0", QDialog::Rejected, false, "PoPMenu0"},
                 {nullptr, QDialog::Accepted, true, ""}};
    for (const Case& c : cases) {
        answer = [&](QDialog&) {
            // The chooser's tree is checked on every run, so a run must not change the menus shown
            // to the next one.
            EXPECT_EQ(Outline(selectmenuf->tree), "PoPMenu0[0](PopMitm1[1])");
            selectmenuf->tree->Select(c.node ? selectmenuf->tree->FindNode(c.node) : nullptr);
            return c.result;
        };
        EXPECT_EQ(selectmenuf->Execute(), c.answer);
        EXPECT_EQ(selectmenuf->MenuName, c.name);
    }
}

TEST_F(ValueEditorsTest, ExtraFunctionsCopyTheSelectedLine) {
    procsf->proclist->Add("void One()");
    procsf->proclist->Add("void Two()");
    QGuiApplication::clipboard()->setText("before");
    // With no line selected, CopyLine must leave the clipboard alone. "before" proves it was not
    // overwritten.
    procsf->CopyLine->trigger();  // nothing selected
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    procsf->proclist->item(1)->setSelected(true);
    procsf->CopyLine->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "void Two()");
}

TEST_F(ValueEditorsTest, TheIconIsLoadedClearedAndABadFileRefused) {
    // The test writes a real .ico through QImageWriter, so it cannot run without an ICO writer.
    if (!QImageWriter::supportedImageFormats().contains("ico")) GTEST_SKIP() << "no icon format";
    TempDir dir;
    const std::string icon = (dir.path() / "app.ico").string();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(icon), "ICO"));
    const std::string bad = dir.Write("bad.ico", "not an icon").string();

    // The answers are used one per click. The first click loads the good icon, and the second
    // offers the bad file.
    chooser.answers = {{icon}, {bad}};
    QTest::mouseClick(iconsf->LoadIcon, Qt::LeftButton);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].dialog.Filter, "Windows Icon|*.ico");
    EXPECT_EQ(p->AppIcon, icon);
    EXPECT_FALSE(iconsf->iconi->pixmap().isNull());

    QTest::mouseClick(iconsf->LoadIcon, Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // A refused file reports one message and leaves AppIcon at the previous good icon.
    EXPECT_TRUE(prompter.messages[0].starts_with(PictureError(bad, "it is not a picture"))) << prompter.messages[0];
    EXPECT_EQ(p->AppIcon, icon);

    QTest::mouseClick(iconsf->ClearIcon, Qt::LeftButton);
    EXPECT_EQ(p->AppIcon, "");
    EXPECT_TRUE(iconsf->iconi->pixmap().isNull());

    // Showing loads the project's icon; a missing file is reported.
    p->AppIcon = icon;
    // Showing the dialog reloads the icon from p->AppIcon. This is why a missing file set there is
    // reported on the next show.
    iconsf->show();
    EXPECT_FALSE(iconsf->iconi->pixmap().isNull());
    iconsf->hide();
    p->AppIcon = (dir.path() / "gone.ico").string();
    prompter.messages.clear();
    iconsf->show();
    EXPECT_EQ(prompter.messages.size(), 1u);
    iconsf->hide();
}

// Set Project Icon and Load Icon on a file that is no icon: the message says
// what the file is, the project keeps its icon, and a named pipe without a
// writer never stops the designer.
TEST_F(ValueEditorsTest, AnIconFileThatIsNoPictureIsNamedForWhatItIs) {
    TempDir dir;
    PipeWatch pipes;
    const std::string pipe = pipes.Make(dir.path() / "pipe.ico");
    std::filesystem::create_directories(dir.path() / "folder.ico");
    const std::pair<std::string, std::string> cases[] = {
        {(dir.path() / "folder.ico").string(), "it is a folder, not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {(dir.path() / "gone.ico").string(), "it does not exist"},
        {dir.Write("text.ico", "plain text").string(), "it is not a picture ("},
        {pipe, "it is a named pipe, not a file"},
        {dir.Sparse("x.ico", uint64_t{64} << 30).string(),
         "it is 64 GiB, larger than any picture Quorvel can use (at most 256 MiB)"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const std::string expected = PictureError(path, reason);
        // The project's icon, shown with the dialog.
        p->AppIcon = path;
        prompter.messages.clear();
        iconsf->show();
        iconsf->hide();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].rfind(expected, 0), 0u) << prompter.messages[0];
        // The same file chosen with Load Icon.
        p->AppIcon = "kept.ico";
        chooser.answers = {{path}};
        QTest::mouseClick(iconsf->LoadIcon, Qt::LeftButton);
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.messages[1].rfind(expected, 0), 0u) << prompter.messages[1];
        EXPECT_EQ(p->AppIcon, "kept.ico");
    }
}

}  // namespace
