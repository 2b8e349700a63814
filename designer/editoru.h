// The "Editor" window: one source editor over a tab per open file, the text
// of every other open file kept in a table of 256 slots; its toolbar also
// carries the build commands (Compile Project, Run Program, Configuration).
#pragma once

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "StrUtils.h"

class QLabel;
class QLineEdit;
class QTabBar;
class QToolButton;
class TBuildRunner;
class TwfProject;

// One open-file slot.
struct edfiles {
    std::string Path;   // full path; empty: the slot is free
    int32_t Removed = 0;  // -1 once the file was removed from the editor
    std::string Lines;  // the file's text (bytes): as opened, saved, or when its tab was left
    std::string Saved;  // the bytes as last read or written, to tell an edited file apart
    int32_t CaretX = 0, CaretY = 0;  // caret index and line (from 0) when the tab was left
};

inline constexpr int kEditorSlots = 256;

// The six lines of "compconfg.cfg", from the editor's first showing on.
extern TStringList compsettings;

// The C++ highlighter: attached so that folding and bracket matching work,
// but switched off, so every style draws as plain text. Switched on it
// colours comments, directives, keywords, numbers, strings and symbols.
class TCppHighlighter : public QsciLexerCPP {
    Q_OBJECT
public:
    TCppHighlighter(QObject* parent, const QFont& font, bool enabled = false);
    const bool Enabled;

    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    // The colour of a style while switched on.
    static QColor StyleColour(int style);

private:
    QFont font_;
};

// The editor component. Texts go in and out as bytes, so a file that is not
// UTF-8 is saved back byte for byte.
class QListWidget;

class TSourceEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSourceEdit(QWidget* parent = nullptr);

    std::string Bytes() const;
    // A new text: no change marks, nothing to undo, caret at the start.
    void SetBytes(const std::string& bytes);
    // The whole text replaced as one undoable edit; only what differs changes.
    void ReplaceBytes(const std::string& bytes);
    // The changed lines become saved lines.
    void MarkSaved();
    bool LineChanged(int line) const;  // marked as changed and not saved
    bool LineSaved(int line) const;    // changed, then saved

    // Ctrl+Space: the prototypes that begin with the word before the caret
    // (letter case ignored); a single one replaces the word at once.
    void ShowCompletion();
    static const std::vector<std::string>& Prototypes();
    // The completion list while it is shown, else null.
    QListWidget* CompletionList() const;
    static constexpr int kCompletionWidth = 262;
    static constexpr int kCompletionLines = 6;
    // The caret's place as line and display column (from 0, tabs expanded).
    void SetCaretColumn(int line, int column);
    void MarkTrailingBlanks();

    static constexpr int kChangedMarker = 1;
    static constexpr int kSavedMarker = 2;
    static constexpr int kTrailingIndicator = 9;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextModified(int position, int type, int length, int linesAdded);
    void ApplyChangeMarks();
    void UpdateLineNumberWidth();
    void SizeCompletionList();
    bool loading_ = false;
    int markFrom_ = -1, markTo_ = -1;
};

class Teditorf : public QWidget {
    Q_OBJECT
public:
    explicit Teditorf(QWidget* parent = nullptr);
    ~Teditorf() override;

    QToolButton* SpeedButton1;   // Open File
    QToolButton* SpeedButton2;   // Add File
    QToolButton* SpeedButton3;   // Remove from editor
    QToolButton* SpeedButton4;   // Save
    QToolButton* SpeedButton5;   // Save all
    QToolButton* SpeedButton8;   // Configuration
    QToolButton* SpeedButton7;   // Compile Project
    QToolButton* SpeedButton6;   // Run Program
    QToolButton* SpeedButton10;  // WinApi Help
    QLabel* Label1;
    QLineEdit* srch;
    QToolButton* SpeedButton9;   // find
    QLabel* Label2;
    QLineEdit* repl;
    QToolButton* SpeedButton11;  // replace all
    QTabBar* tabcntrl;
    TSourceEdit* SynEdit;
    TCppHighlighter* SynCppSyn1;

    // Every showing: the compiler messages, the Exe folder, the compiler
    // settings, then the project main file.
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    // Save all; the main window calls it after Save Project, Save Project As
    // and Save And Export.
    void SpeedButton5Click();
    void SpeedButton6Click();  // Run Program
    // How long Run Program watches the program for an end at once.
    int RunWatchMs = 10000;
    void SpeedButton7Click();  // Compile Project
    void SpeedButton8Click();  // Configuration
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();

    // Opens the file in a free slot, or selects its tab when it is open.
    // Throws when the file cannot be read. (The commands above show their
    // errors themselves.)
    bool OpenPath(const std::string& path);
    // Puts the caret on the place when the current tab shows that file name
    // and highlights its line. True when it did.
    bool ShowSourcePlace(const std::string& fileName, int line, int column);
    // After Export All Code rewrote these files: open ones that were not
    // edited are read again; edited ones only when the user agrees.
    void FilesRewritten(const std::vector<std::string>& paths);

    bool BuildRunning() const;
    // Ends a running build (closing the designer).
    void StopBuild();
    TBuildRunner* Build() const { return compprocess; }

    const edfiles& Slot(int index) const { return slots_[index]; }
    int SlotOfTab(int tab) const;
    int SlotOfPath(const std::string& path) const;
    // The current tab's text as shown (the editor's), or a slot's.
    std::string TextOf(int slot) const;

    void tabcntrlChanging();
    void tabcntrlChange(int tab);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TwfProject* Project() const;
    int AddTab(int slot);
    void SelectTab(int tab);
    void TakeEditorText(int slot);
    void WriteSlot(int slot);
    void BuildFinished();

    std::array<edfiles, kEditorSlots> slots_;
    int shownSlot_ = -1;     // the slot whose text the editor shows
    bool adding_ = false;    // a tab is being appended
    bool keepCaret_ = true;  // a tab change restores the arrived tab's caret
    TBuildRunner* compprocess = nullptr;
    bool waitCursor_ = false;
    std::string lastProgram_;  // the last build's program and where it was built for
    std::string lastProgramKey_;
};

extern Teditorf* editorf;

