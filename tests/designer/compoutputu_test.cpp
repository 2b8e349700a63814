// The "Compiler Messages" window: line colours, the jump to the source, copying.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>

#include "EditorFixture.h"
#include "CompilerMessages.h"

namespace fs = std::filesystem;


class CompoutputTest : public EditorTest {
protected:
    // The colour drawn at the right end of a row (where no text lies).
    QColor RowColour(int row) {
        TMessageListBox* list = messages->listbox;
        const QRect rect = list->ItemRect(row);
        const QImage image = list->viewport()->grab().toImage();
        return image.pixelColor(list->viewport()->width() - 3, rect.center().y());
    }
    void DoubleClick(int row) {
        TMessageListBox* list = messages->listbox;
        const QRect rect = list->ItemRect(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    std::pair<int, int> Caret() {
        int line = -1, index = -1;
        editor->SynEdit->getCursorPosition(&line, &index);
        return {line, index};
    }
    void ShowMessages(const QStringList& lines) {
        messages->AddLines(lines);
        messages->resize(990, 200);
        messages->show();
        QApplication::processEvents();
    }
};

TEST_F(CompoutputTest, LinesAreColouredByKindAndSelection) {
    ShowMessages({"main.cpp:3:1: error: expected ';'", "main.cpp:4:1: warning: unused", "linking Demo.exe",
                  "main.cpp:5:1: warning: with an error: inside"});
    EXPECT_EQ(RowColour(0), ToQColor(kErrorLineColour));
    EXPECT_EQ(RowColour(1), ToQColor(kWarningLineColour));
    EXPECT_EQ(RowColour(2), ToQColor(kPlainLineColour));
    EXPECT_EQ(RowColour(3), ToQColor(kErrorLineColour));
    EXPECT_EQ(ToQColor(kErrorLineColour), QColor(0xF7, 0x86, 0x89));
    messages->Select(0);
    EXPECT_EQ(RowColour(0), ToQColor(kSelectedLineColour));
    EXPECT_EQ(RowColour(1), ToQColor(kWarningLineColour));
}

TEST_F(CompoutputTest, DoubleClickPutsTheCaretOnTheMessagesPlace) {
    const fs::path file = work.Write("src/main.cpp", "int a;\nint b;\n\tint x = ;\nint c;\n");
    editor->show();
    Open(file);
    const std::string here = file.string();
    ShowMessages({QString::fromStdString(here + ":2:5: error: this platform's form"),
                  "C:\\work\\main.cpp:4:2: error: the Windows form",
                  QString::fromStdString(here + ":3:17: error: expected primary-expression before ';' token"),
                  "other.cpp:1:1: error: not the current tab",
                  "main.cpp::", "main.cpp:1:: error: no column"});

    // The list has the keyboard; after the jump the editor has it, so the
    // user sees the caret and types there.
    messages->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(messages.get()));
    DoubleClick(0);
    EXPECT_EQ(Caret(), std::make_pair(1, 4));
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == editor.get(); }));
    EXPECT_TRUE(editor->SynEdit->hasFocus());
    EXPECT_TRUE(editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCARETLINEVISIBLE));
    EXPECT_EQ(editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCARETLINEBACK), 0x00FFFF);

    DoubleClick(1);
    EXPECT_EQ(Caret(), std::make_pair(3, 1));

    // The compiler counts a tab up to the next multiple of eight.
    DoubleClick(2);
    EXPECT_EQ(Caret(), std::make_pair(2, 9));
    EXPECT_EQ(editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCHARAT,
                                              editor->SynEdit->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)),
              ';');

    DoubleClick(3);
    EXPECT_EQ(Caret(), std::make_pair(2, 9));
    DoubleClick(4);
    EXPECT_EQ(Caret(), std::make_pair(2, 9));
    DoubleClick(5);
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(CompoutputTest, CopySelectedAndCopyAll) {
    ShowMessages({"first", "second"});
    QApplication::clipboard()->setText("before");
    messages->MenuItem1Click();  // nothing selected
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    messages->Select(1);
    messages->MenuItem1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "second");
    messages->MenuItem2->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "first\r\nsecond\r\n");
    EXPECT_TRUE(prompter.messages.empty());
}

// A message of the designer's own is broken at blanks into lines that fit
// the list, also when its vertical scroll bar shows: no horizontal one
// comes. Only a word wider than the list is cut, and nothing is lost.
TEST_F(CompoutputTest, OwnMessagesAreBrokenToFitTheList) {
    messages->show();  // at its own size, 990 by 83
    ASSERT_TRUE(QTest::qWaitForWindowExposed(messages.get()));
    TMessageListBox* list = messages->listbox;
    const QString path = "/" + QString("a-b/").repeated(120) + "Demo.exe";
    const QStringList words = {"the", "quick", "brown", "fox", "jumps"};
    const QString sentence = (words.join(' ') + ' ').repeated(30).trimmed();
    struct Case {
        QString message;
        bool broken;
    } cases[] = {
        {"windres exited with code 1", false},
        {"", false},
        {"Cannot start " + path + ": No such  file or directory", true},
        {sentence, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages->Clear();
        messages->Say(c.message);
        QApplication::processEvents();
        EXPECT_EQ(list->Count() > 1, c.broken);
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        QString all;
        for (const QString& line : list->Items()) all += line;
        EXPECT_EQ(all.remove(' '), QString(c.message).remove(' '));
    }
    // The last, with the vertical scroll bar shown; its words are never cut.
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    for (const QString& line : list->Items())
        for (const QString& word : line.split(' ')) EXPECT_TRUE(words.contains(word)) << word.toStdString();
}
