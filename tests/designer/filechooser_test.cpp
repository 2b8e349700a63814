// The Qt file chooser: Qt's own dialog, driven as a user types a name.
#include <QFileDialog>
#include <QLineEdit>

#include "QtFileChooser.h"
#include "WidgetTest.h"

namespace {

// Each case maps a filter written as name|patterns pairs to Qt's form. Every pair becomes "name
// (patterns)" and pairs are joined by ";;". Patterns split by ";" are joined by spaces, and a
// trailing empty pair adds nothing. A lone name with no patterns passes through unchanged, and an
// empty filter gives an empty string.
TEST(QtFileChooser, FiltersInQtsForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"Trellane Project|*.wfpr", "Trellane Project (*.wfpr)"},
        {"c files|*.c|cpp files|*.cpp", "c files (*.c);;cpp files (*.cpp)"},
        {"Sources|*.c;*.h", "Sources (*.c *.h)"},
        {"Windows Icon|*.ico|", "Windows Icon (*.ico)"},
        {"All", "All"},
        {"", ""},
    };
    // Streaming the input filter names the failing case in the output.
    for (const auto& [filter, qt] : cases) EXPECT_EQ(QtFilterText(filter).toStdString(), qt) << filter;
}

// The dialog that opens next gets text typed into its name field and is
// accepted (or rejected with an empty text).
void AnswerNextDialog(const QString& text, QString* title = nullptr) {
    // Save and Open block while their dialog is shown, so the answer is queued before the call and
    // only finds the dialog once it is the active modal widget.
    WhenIdle([text, title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Without a modal file dialog nothing is answered.
        if (!dialog) return;
        if (title) *title = dialog->windowTitle();
        if (text.isEmpty()) {
            dialog->reject();
            return;
        }
        // The name field of Qt's own widget-based dialog is found by its object name; a dialog
        // without that child is left unanswered.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return;
        name->setText(text);
        // Return accepts the dialog as a user would, so the dialog's and the chooser's checks on
        // the typed name still run.
        QTest::keyClick(name, Qt::Key_Return);
    });
}

TEST(QtFileChooser, SaveAddsTheDefaultExtensionToATypedName) {
    TempDir dir;
    TQtFileChooser chooser;
    TFileDialog d;
    d.Caption = "Save As";
    d.Filter = "Trellane Project|*.wfpr";
    d.DefaultExt = ".wfpr";
    d.InitialDir = dir.path().string();
    std::string file;
    QString title;
    // The captured title checks that Caption becomes the dialog's window title.
    AnswerNextDialog("mine", &title);
    ASSERT_TRUE(chooser.Save(d, file));
    EXPECT_EQ(title, "Save As");
    // "mine" has no extension, so DefaultExt ".wfpr" is added, and the name is resolved against
    // InitialDir, giving dir/mine.wfpr.
    EXPECT_EQ(std::filesystem::path(file), dir.path() / "mine.wfpr");

    // An empty answer rejects the dialog.
    AnswerNextDialog("");
    file = "kept";
    EXPECT_FALSE(chooser.Save(d, file));
    // A cancelled Save returns false and leaves the out-parameter as it was.
    EXPECT_EQ(file, "kept");
}

// Qt's own reading would save "my\"q" as "q.wfpr" in the folder it shows.
TEST(QtFileChooser, ANameTypedWithADoubleQuoteIsRefusedAndTheDialogStaysOpen) {
    RecordingPrompter prompter;
    TempDir dir;
    TQtFileChooser chooser;
    TFileDialog d;
    d.Filter = "Trellane Project|*.wfpr";
    d.DefaultExt = ".wfpr";
    d.InitialDir = dir.path().string();
    // A full path inside the temp folder whose last part holds a double quote.
    const QString quoted = QString::fromStdString((dir.path() / "my\"q").string());
    bool stayedOpen = false;
    WhenIdle([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name) return;
        name->setText(quoted);
        QTest::keyClick(name, Qt::Key_Return);
        // Read straight after the first Return: the refused name must leave the dialog visible.
        stayedOpen = dialog->isVisible();
        // A valid name then closes the dialog, so Save can return.
        name->setText("mine");
        QTest::keyClick(name, Qt::Key_Return);
    });
    std::string file;
    ASSERT_TRUE(chooser.Save(d, file));
    EXPECT_TRUE(stayedOpen);
    // The refusal is reported once through the prompter, with the whole typed path.
    EXPECT_EQ(prompter.messages,
              std::vector<std::string>{"A file name cannot hold a double quote (\"): " + quoted.toStdString()});
    EXPECT_EQ(std::filesystem::path(file), dir.path() / "mine.wfpr");
}

TEST(QtFileChooser, OpenOneOrSeveralExistingFiles) {
    TempDir dir;
    dir.Write("a.wfpr", "x");
    dir.Write("b.wfpr", "y");
    TQtFileChooser chooser;
    TFileDialog d;
    d.Filter = "Trellane Project|*.wfpr";
    d.InitialDir = dir.path().string();
    std::vector<std::string> files;
    AnswerNextDialog("a.wfpr");
    ASSERT_TRUE(chooser.Open(d, false, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]), dir.path() / "a.wfpr");

    // Several names are typed quoted and space-separated, as Qt's name field takes them.
    AnswerNextDialog("\"a.wfpr\" \"b.wfpr\"");
    ASSERT_TRUE(chooser.Open(d, true, files));
    // Two entries, not three, so the vector is refilled rather than appended to.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(std::filesystem::path(files[1]), dir.path() / "b.wfpr");

    // Rejecting makes Open return false.
    AnswerNextDialog("");
    EXPECT_FALSE(chooser.Open(d, false, files));
}

}  // namespace
