// The "Editor" window: one source editor over a tab per open file, the text
// of every other open file kept in a table of 256 slots; its toolbar also
// carries the build commands (Compile Project, Run Program, Configuration).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SourceEdit.h"
#include "StrUtils.h"

class QLabel;
class QLineEdit;
class QTabBar;
class QToolButton;
class IBuildMessages;
class TBuildRunner;
class TwfProject;

// One open-file slot.
struct edfiles {
    std::string Path;   // full path; empty: the slot is free
    int32_t Removed = 0;  // -1 once the file was removed from the editor
    std::string Lines;  // the file's text (bytes): as opened, saved, or when its tab was left
    std::string Saved;  // the bytes as last read or written, to tell an edited file apart
    std::string OnDisk;  // the file's bytes when last read, written or asked about
    int32_t CaretX = 0, CaretY = 0;  // caret index and line (from 0) when the tab was left
};

inline constexpr int kEditorSlots = 256;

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
    // The folder the designer lies in: the build looks there for the header
    // map that came with it.
    std::filesystem::path ProgramFolder;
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
    // The compiler messages the build writes to (wired at the designer's
    // start, ConnectBuildWindows); none: the messages go nowhere.
    IBuildMessages* Messages = nullptr;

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
    int AddTab(int slot);
    void SelectTab(int tab);
    void TakeEditorText(int slot);
    void WriteSlot(int slot);
    void BuildFinished();
    // Records how the build for key ended and shows the messages' end.
    void EndBuild(const std::string& key, bool built);

    std::array<edfiles, kEditorSlots> slots_;
    int shownSlot_ = -1;     // the slot whose text the editor shows
    bool adding_ = false;    // a tab is being appended
    bool keepCaret_ = true;  // a tab change restores the arrived tab's caret
    TBuildRunner* compprocess = nullptr;
    bool waitCursor_ = false;
    std::string lastProgram_;  // the last build's program and where it was built for
    std::string lastProgramKey_;
    std::set<std::string> failedBuilds_;  // the keys whose last build made no program
};

extern Teditorf* editorf;

