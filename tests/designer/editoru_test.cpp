// The "Editor" window: slots and tabs, saving, search and replace, the
// showing's main file, completion.
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QTabBar>

#include "EditorFixture.h"

namespace fs = std::filesystem;

namespace {
// The prompter records each question as its title and text joined by "|".
const char* const kSaveAll = "Save all|Are you sure that you want to save all the files ?";

// Zero-based line and index of the edit's caret.
std::pair<int, int> CaretOf(TSourceEdit* edit) {
    int line = -1, index = -1;
    edit->getCursorPosition(&line, &index);
    return {line, index};
}
}  // namespace

TEST_F(EditorTest, TabSwitchingKeepsEachFilesTextAndCaret) {
    const fs::path a = work.Write("a.cpp", "alpha\nline two\n");
    const fs::path b = work.Write("b.cpp", "beta\n");
    Open(a);
    Open(b);
    ASSERT_EQ(editor->tabcntrl->count(), 2);
    EXPECT_EQ(Caption(0), "a.cpp");
    EXPECT_EQ(Caption(1), "b.cpp");
    EXPECT_EQ(editor->tabcntrl->currentIndex(), 1);
    EXPECT_EQ(Shown(), "beta\n");

    SelectTab(0);
    editor->SynEdit->setCursorPosition(1, 4);
    Type("X");
    SelectTab(1);
    EXPECT_EQ(Shown(), "beta\n");
    SelectTab(0);
    EXPECT_EQ(Shown(), "alpha\nlineX two\n");
    EXPECT_EQ(CaretOf(editor->SynEdit), std::make_pair(1, 5));
    // Switching tabs only swaps text in the editing widget, and nothing is written to disk.
    EXPECT_EQ(ReadFileBytes(a), "alpha\nline two\n");  // nothing written by switching
    ASSERT_FALSE(chooser.requests.empty());
    EXPECT_FALSE(chooser.requests[0].save);
    // The first request is an open dialog (save is false) with this filter list.
    EXPECT_EQ(chooser.requests[0].dialog.Filter,
              "c code file|*.c|h header file|*.h|c++ code file|*.cpp|c++ header file|*.hpp|txt file|*.txt|"
              "recource file|*.rc|all files|*.*");
}

TEST_F(EditorTest, The257thFileIsRefusedAndTheLastSlotKeepsItsOwn) {
    // One file more than there are slots, f0 to f256.
    for (int i = 0; i <= kEditorSlots; ++i) work.Write("f" + std::to_string(i) + ".txt", "file " + std::to_string(i));
    for (int i = 0; i < kEditorSlots; ++i) Open(work.path() / ("f" + std::to_string(i) + ".txt"));
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(editor->tabcntrl->count(), kEditorSlots);

    // The last slot: its text and caret come back when its tab is selected again.
    EXPECT_EQ(editor->SlotOfTab(kEditorSlots - 1), kEditorSlots - 1);
    editor->SynEdit->setCursorPosition(0, 3);
    SelectTab(0);
    SelectTab(kEditorSlots - 1);
    EXPECT_EQ(Shown(), "file 255");
    // The caret set before leaving, 0,3, comes back with the slot's text.
    EXPECT_EQ(CaretOf(editor->SynEdit), std::make_pair(0, 3));

    Open(work.path() / "f256.txt");
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Too many files open in editor. Please close some to open a new one"});
    EXPECT_EQ(editor->tabcntrl->count(), kEditorSlots);
    // The refusal changes neither the tabs nor the text shown from the last slot.
    EXPECT_EQ(Shown(), "file 255");

    chooser.answers.push_back({(work.path() / "new.txt").string()});
    editor->SpeedButton2Click();
    EXPECT_EQ(prompter.messages.back(), "Too many files open in editor. Please close some to open the new one");
    // Adding a file when every slot is taken is refused before the chosen file is created, with
    // "the new one" in the message.
    EXPECT_FALSE(fs::exists(work.path() / "new.txt"));
}

TEST_F(EditorTest, TwoMainCppFromDifferentFoldersKeepTheirOwnText) {
    const fs::path one = work.Write("one/main.cpp", "// one\n");
    const fs::path two = work.Write("two/main.cpp", "// two\n");
    Open(one);
    Open(two);
    ASSERT_EQ(editor->tabcntrl->count(), 2);
    // Both captions are only "main.cpp". Slots are told apart by full path, as the separate texts
    // below show.
    EXPECT_EQ(Caption(0), "main.cpp");
    EXPECT_EQ(Caption(1), "main.cpp");
    Type("2");
    SelectTab(0);
    EXPECT_EQ(Shown(), "// one\n");
    Type("1");
    // Save writes only the current tab's file, the first one here, so two.cpp keeps its old bytes.
    editor->SpeedButton4Click();  // Save: the first tab's own file
    EXPECT_EQ(ReadFileBytes(one), "1// one\n");
    EXPECT_EQ(ReadFileBytes(two), "// two\n");

    SelectTab(1);
    EXPECT_EQ(Shown(), "2// two\n");
    prompter.confirmAnswers = {true};
    editor->SpeedButton5Click();
    EXPECT_EQ(ReadFileBytes(one), "1// one\n");
    // Save all writes the second file. The first is unchanged since it was already saved.
    EXPECT_EQ(ReadFileBytes(two), "2// two\n");

    // Opening an open file selects its tab.
    Open(one);
    EXPECT_EQ(editor->tabcntrl->count(), 2);
    EXPECT_EQ(editor->tabcntrl->currentIndex(), 0);
    // Opening a path that is already open selects its tab instead of adding one.
    EXPECT_EQ(Shown(), "1// one\n");
}

TEST_F(EditorTest, SaveAllAnsweredNoSavesNothing) {
    const fs::path file = work.Write("main.cpp", "text\n");
    Open(file);
    Type("edit ");
    prompter.confirmAnswers = {false};
    editor->SpeedButton5Click();
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kSaveAll});
    // Answered No, Save all writes nothing. The question is still recorded.
    EXPECT_EQ(ReadFileBytes(file), "text\n");

    prompter.confirmAnswers = {true};
    editor->SpeedButton5Click();
    EXPECT_EQ(ReadFileBytes(file), "edit text\n");
}

TEST_F(EditorTest, SaveAllWritesEveryFileItCanAndNamesTheOthers) {
    const fs::path good = work.Write("good.txt", "g");
    const fs::path bad = work.Write("gone/bad.txt", "b");
    Open(bad);
    Open(good);
    Type("G");
    // The folder goes away after opening, so writing bad.txt fails during Save all.
    fs::remove_all(work.path() / "gone");
    prompter.confirmAnswers = {true};
    editor->SpeedButton5Click();
    EXPECT_EQ(ReadFileBytes(good), "Gg");
    ASSERT_EQ(prompter.messages.size(), 1u);
    // good.txt is still written, and the single message names the file that could not be.
    EXPECT_NE(prompter.messages[0].find("bad.txt"), std::string::npos) << prompter.messages[0];
}

TEST_F(EditorTest, ReplaceAllReplacesEachOldOccurrenceOnce) {
    const fs::path file = work.Write("r.txt", "ab-ab\nab");
    Open(file);
    editor->srch->setText("ab");
    editor->repl->setText("xaby");
    prompter.confirmAnswers = {true};
    editor->SpeedButton11Click();
    EXPECT_EQ(prompter.confirmations,
              std::vector<std::string>{"Replace|Are you sure that you want to replace all the occurences of the text?"});
    // The replacement contains the search text, yet each original "ab" is replaced once. Inserted
    // text is not searched again, so no "xxabyy" appears.
    EXPECT_EQ(Shown(), "xaby-xaby\nxaby");
    // One undo brings back all three, so Replace all is a single undo step.
    editor->SynEdit->undo();
    EXPECT_EQ(Shown(), "ab-ab\nab");

    // Letter case counts; an empty replacement does nothing and asks nothing.
    editor->srch->setText("AB");
    prompter.confirmAnswers = {true};
    editor->SpeedButton11Click();
    // "AB" matches nothing because letter case counts, though the question was still asked.
    EXPECT_EQ(Shown(), "ab-ab\nab");
    editor->repl->clear();
    editor->SpeedButton11Click();
    // Two questions in all: the first replace and the "AB" one. The empty replacement asked none.
    EXPECT_EQ(prompter.confirmations.size(), 2u);
}

TEST_F(EditorTest, FindGoesForwardFromTheCaretWithLetterCase) {
    Open(work.Write("f.txt", "Word word word"));
    editor->srch->setText("word");
    editor->SpeedButton9Click();
    // dummy takes the start and end lines, both 0 in this one-line text.
    int from = 0, to = 0, dummy = 0;
    editor->SynEdit->getSelection(&dummy, &from, &dummy, &to);
    // The search starts at the caret (0) and counts case, so "Word" at 0 is passed over and "word"
    // at 5 to 9 is selected.
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(5, 9));
    editor->SpeedButton9Click();
    editor->SynEdit->getSelection(&dummy, &from, &dummy, &to);
    // The next search starts after the selection and finds 10 to 14.
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(10, 14));
    editor->SpeedButton9Click();  // no more: the selection stays
    editor->SynEdit->getSelection(&dummy, &from, &dummy, &to);
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(10, 14));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(EditorTest, TextThatIsNotUtf8IsSavedBackByteForByte) {
    // Bytes that are not valid UTF-8, with CR LF, CR and no final line end.
    const std::string bytes = std::string("caf\xE9 \xFF\xFE\r\nline\rlast\x80", 19);
    const fs::path file = work.Write("latin1.c", bytes);
    Open(file);
    EXPECT_EQ(Shown(), bytes);
    editor->SynEdit->setCursorPosition(0, 0);
    Type("x");
    editor->SpeedButton4Click();
    // Only the typed "x" is added. Every other byte, line ends included, is written back
    // unchanged.
    EXPECT_EQ(ReadFileBytes(file), "x" + bytes);
}

TEST_F(EditorTest, TypedAndPastedLinesEndAsTheFilesOwnLines) {
    // The file ("|" its main line end) and the line end it takes: the most
    // common one, LF for a file with none.
    const std::pair<std::string, std::string> cases[] = {
        {"one|two|", "\r\n"}, {"one|two|", "\n"}, {"one|two|", "\r"},
        {"one|two\nthree|four|", "\r\n"}, {"one|two\r\nthree|four|", "\n"}, {"one", "\n"},
    };
    auto withEnds = [](std::string text, const std::string& end) {
        // The search resumes past the inserted end, so "one|two|" with CR LF becomes
        // "one\r\ntwo\r\n". In the cases, two CR LF against one LF make CR LF the most common, and
        // "one", with no end at all, takes LF.
        for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + end.size()))
            text.replace(at, 1, end);
        return text;
    };
    for (const auto& [text, end] : cases) {
        const std::string original = withEnds(text, end);
        SCOPED_TRACE(testing::PrintToString(original));
        const fs::path file = work.Write("ends.cpp", original);
        Open(file);
        editor->SynEdit->setFocus();
        // The caret goes after "one" on the first line, where Return, "typed" and the paste are
        // inserted.
        editor->SynEdit->setCursorPosition(0, 3);
        QTest::keyClick(editor->SynEdit, Qt::Key_Return);
        QTest::keyClicks(editor->SynEdit, "typed");
        // Pasted with LF, CR LF and CR in it.
        QGuiApplication::clipboard()->setText("p1\np2\r\np3\rp4");
        QTest::keyClick(editor->SynEdit, Qt::Key_V, Qt::ControlModifier);
        editor->SpeedButton4Click();
        // Expected: the original with "|typedp1|p2|p3|p4" inserted at offset 3, each of the pasted
        // LF, CR LF and CR turned into the file's own end.
        EXPECT_EQ(ReadFileBytes(file), std::string(original).insert(3, withEnds("|typedp1|p2|p3|p4", end)));
        prompter.confirmAnswers = {true};
        // The tab is removed so that the next case's Open of the same path loads the new bytes
        // instead of selecting the old tab.
        editor->SpeedButton3Click();
    }
}

TEST_F(EditorTest, RemoveFromEditor) {
    editor->SpeedButton3Click();  // no tab: nothing, not even the question
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_TRUE(prompter.messages.empty());

    const fs::path a = work.Write("a.txt", "aaaa");
    const fs::path b = work.Write("b.txt", "bbbb");
    Open(a);
    editor->SynEdit->setCursorPosition(0, 2);
    Open(b);
    Type("unsaved");
    prompter.confirmAnswers = {false};
    editor->SpeedButton3Click();
    // Answered No, the tab stays.
    EXPECT_EQ(editor->tabcntrl->count(), 2);

    prompter.confirmAnswers = {true};
    editor->SpeedButton3Click();
    EXPECT_EQ(prompter.confirmations.back(),
              "Remove from Editor|Are you sure that you want to remove the current file from the editor?");
    ASSERT_EQ(editor->tabcntrl->count(), 1);
    EXPECT_EQ(Shown(), "aaaa");
    // a's stored caret, 0,2, is not restored after the removal.
    EXPECT_EQ(CaretOf(editor->SynEdit), std::make_pair(0, 0));  // its stored caret is not restored
    EXPECT_EQ(ReadFileBytes(b), "bbbb");
    // The removal writes nothing, so b's unsaved typing is lost, and its path is no longer in any
    // slot.
    EXPECT_EQ(editor->SlotOfPath(b.string()), -1);

    prompter.confirmAnswers = {true};
    editor->SpeedButton3Click();
    EXPECT_EQ(editor->tabcntrl->count(), 0);
    // With the last tab removed, the editing widget shows nothing.
    EXPECT_EQ(Shown(), "");
    // The freed slot takes the next file.
    Open(b);
    // The first free slot, 0, takes b again.
    EXPECT_EQ(editor->SlotOfTab(0), 0);
    EXPECT_EQ(editor->Slot(1).Removed, -1);
}

TEST_F(EditorTest, AddFileEmptiesTheChosenFileAtOnce) {
    const fs::path file = work.Write("old.cpp", "old contents");
    chooser.answers.push_back({file.string()});
    editor->SpeedButton2Click();
    ASSERT_EQ(chooser.requests.size(), 1u);
    // Add file asks through a save dialog.
    EXPECT_TRUE(chooser.requests[0].save);
    // Choosing an existing file empties it on disk at once, and it opens empty.
    EXPECT_EQ(ReadFileBytes(file), "");
    ASSERT_EQ(editor->tabcntrl->count(), 1);
    EXPECT_EQ(Caption(0), "old.cpp");
    EXPECT_EQ(Shown(), "");
    chooser.answers.push_back({(work.path() / "brand new.h").string()});
    editor->SpeedButton2Click();
    // A new name is created as a file and gets the second tab.
    EXPECT_TRUE(fs::exists(work.path() / "brand new.h"));
    EXPECT_EQ(editor->tabcntrl->count(), 2);
}

TEST_F(EditorTest, FileThatCannotBeReadTakesNoSlot) {
    const std::pair<fs::path, std::string> cases[] = {
        {work.path() / "missing.cpp", "it does not exist"},
        // Refused at once, before a byte of it is read.
        {work.Sparse("huge.cpp", uint64_t{64} << 30),
         "it is 64 GiB, larger than any source file Quorvel opens (at most 256 MiB)"},
    };
    for (const auto& [file, reason] : cases) {
        prompter.messages.clear();
        Open(file);
        EXPECT_EQ(prompter.messages,
                  std::vector<std::string>{"Unable to read file \"" + file.string() + "\": " + reason});
        EXPECT_EQ(editor->tabcntrl->count(), 0);
        // A failed open leaves no tab, and slot 0 gets no path.
        EXPECT_TRUE(editor->Slot(0).Path.empty());
    }
}

TEST_F(EditorTest, EveryShowingOpensTheProjectMainFileOnce) {
    const fs::path main = work.Write("p/main.cpp", "int main() {}\n");
    project->MainFile = main.string();
    project->FileName = (work.path() / "p" / "demo.wfpr").string();
    editor->show();
    EXPECT_TRUE(messages->isVisible());
    // The showing also shows the messages window and makes an "Exe" folder beside the project
    // file.
    EXPECT_TRUE(fs::is_directory(work.path() / "p" / "Exe"));
    ASSERT_EQ(editor->tabcntrl->count(), 1);
    EXPECT_EQ(Caption(0), "main.cpp");
    EXPECT_EQ(Shown(), "int main() {}\n");

    Type("// mine\n");
    editor->hide();
    editor->show();
    EXPECT_EQ(editor->tabcntrl->count(), 1);
    // A later showing does not open the main file again, and the typed text is kept.
    EXPECT_EQ(Shown(), "// mine\nint main() {}\n");

    project->MainFile = (work.path() / "p" / "gone.cpp").string();
    editor->hide();
    editor->show();
    EXPECT_EQ(editor->tabcntrl->count(), 1);
    // A main file that does not exist adds no tab and shows no message.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(EditorTest, ExportedFilesAreReloadedUnlessEdited) {
    const fs::path kept = work.Write("WinFrames.h", "old header\n");
    const fs::path edited = work.Write("main.cpp", "old main\n");
    const fs::path other = work.Write("notes.txt", "notes\n");
    Open(kept);
    Open(other);
    Open(edited);
    Type("mine ");
    work.Write("WinFrames.h", "new header\n");
    work.Write("main.cpp", "new main\n");

    prompter.confirmAnswers = {false};
    // Files changed on disk: the unedited open one reloads silently, and the edited one asks once.
    // wfCallbacks.h is not open and is passed over.
    editor->FilesRewritten({kept.string(), edited.string(), (work.path() / "wfCallbacks.h").string()});
    ASSERT_EQ(prompter.confirmations.size(), 1u);
    EXPECT_NE(prompter.confirmations[0].find("main.cpp"), std::string::npos);
    // Answered No, the edited text stays, while the header shows the new bytes.
    EXPECT_EQ(Shown(), "mine old main\n");
    EXPECT_EQ(editor->TextOf(editor->SlotOfPath(kept.string())), "new header\n");

    // Asked once about those bytes: written again as they are, nothing is asked.
    prompter.confirmAnswers = {true};
    editor->FilesRewritten({edited.string()});
    // The same bytes written again are not asked about a second time.
    EXPECT_EQ(prompter.confirmations.size(), 1u);
    EXPECT_EQ(Shown(), "mine old main\n");
    work.Write("main.cpp", "newer main\n");
    editor->FilesRewritten({edited.string()});
    EXPECT_EQ(prompter.confirmations.size(), 2u);
    // Different bytes ask again, and Yes loads them over the edits.
    EXPECT_EQ(Shown(), "newer main\n");
    // Loaded text counts as unchanged again.
    work.Write("main.cpp", "newest main\n");
    editor->FilesRewritten({edited.string()});
    EXPECT_EQ(prompter.confirmations.size(), 2u);
    // The loaded text counts as unedited, so the next rewrite reloads without a question.
    EXPECT_EQ(Shown(), "newest main\n");
}

TEST_F(EditorTest, ChangedLinesAreMarkedUntilSaved) {
    const fs::path file = work.Write("m.cpp", "one\ntwo\nthree\n");
    Open(file);
    editor->SynEdit->setCursorPosition(1, 0);
    Type("2");
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->SynEdit->LineChanged(0));
    // Only the line typed into is marked as changed.
    EXPECT_TRUE(editor->SynEdit->LineChanged(1));
    editor->SpeedButton4Click();
    EXPECT_FALSE(editor->SynEdit->LineChanged(1));
    // Saving turns its mark from changed into saved.
    EXPECT_TRUE(editor->SynEdit->LineSaved(1));
}

TEST_F(EditorTest, CompletionOffersTheWindowsApi) {
    const auto& entries = TSourceEdit::Prototypes();
    // The list holds Windows API prototypes with their parameter types, over 2000 of them.
    EXPECT_GT(entries.size(), 2000u);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "CreateStatusWindowA(LONG,LPCSTR,HWND,UINT)"), entries.end());

    Open(work.Write("c.cpp", "x = "));
    editor->SynEdit->setCursorPosition(0, 4);
    // One match is taken at once, whatever the letter case typed.
    Type("createstatuswindowa");
    QTest::keyClick(editor->SynEdit, Qt::Key_Space, Qt::ControlModifier);
    // The only match replaces the typed word with the whole prototype in its own letter case, and
    // no list stays open.
    EXPECT_EQ(Shown(), "x = CreateStatusWindowA(LONG,LPCSTR,HWND,UINT)");
    EXPECT_FALSE(editor->SynEdit->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));

    // Several matches open the list.
    Type("\nCreateStatusWindow");
    QTest::keyClick(editor->SynEdit, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(editor->SynEdit->SendScintilla(QsciScintilla::SCI_AUTOCACTIVE));
    // Escape closes the list before the next case.
    QTest::keyClick(editor->SynEdit, Qt::Key_Escape);

    // Many: six whole lines of the list's width show, above the scroll bar
    // that its long prototypes need.
    Type("\nCreate");
    QTest::keyClick(editor->SynEdit, Qt::Key_Space, Qt::ControlModifier);
    QListWidget* list = editor->SynEdit->CompletionList();
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->count(), 6);
    // The list's width is fixed at 262, too narrow for the long prototypes, so a horizontal scroll
    // bar takes room below the rows.
    EXPECT_EQ(list->width(), 262);
    EXPECT_GE(list->viewport()->height(), 6 * list->sizeHintForRow(0));
    // The viewport is between six and seven rows tall, so six whole rows show.
    EXPECT_LT(list->viewport()->height(), 7 * list->sizeHintForRow(0));
}
