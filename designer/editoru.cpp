/*
 * Runs the designer's editor window: a toolbar, a tab bar and one TSourceEdit shared by all open
 * files. Each open file sits in one of kEditorSlots slots, found by its normalised full path; a
 * tab stores its slot number as tab data, and only the slot in shownSlot_ has its live text in the
 * editor, the rest keep it in Lines. A tab switch first stores the shown slot's text and caret,
 * then loads the new slot. The build buttons drive a TBuildRunner and remember which build keys
 * failed, so Run can warn before starting an older program.
 */
#include "editoru.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "FileBytes.h"
#include "FileChooser.h"
#include "FormSupport.h"
#include "SafeFile.h"
#include "FrameWinClasses.h"
#include "Guarded.h"
#include "BuildRunner.h"
#include "CompilerSettings.h"
#include "BuildMessages.h"
#include "compsetu.h"
#include "Platform.h"
#include "ProjectCommands.h"

namespace fs = std::filesystem;

// Set by the constructor; the destructor clears it only while it still points at the window being
// destroyed.
Teditorf* editorf = nullptr;

namespace {

const char* const kTooManyToOpen = "Too many files open in editor. Please close some to open a new one";
const char* const kTooManyToAdd = "Too many files open in editor. Please close some to open the new one";
const char* const kNoMainFile =
    "The project main file is not beign set. Please go to Settings->Set Project Main File and set the main file of "
    "the project ( Hint : look at the folder of the project and set the main.cpp file as the main file )";
const char* const kBuildRunning = "A build is already running. Please wait until it has finished.";

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Used by both Open and Add, so the two dialogs offer the same filters; the string alternates
// descriptions and patterns, separated by '|'.
TFileDialog EditorFileDialog() {
    TFileDialog dialog;
    dialog.Filter = "c code file|*.c|h header file|*.h|c++ code file|*.cpp|c++ header file|*.hpp|txt file|*.txt|"
                    "recource file|*.rc|all files|*.*";
    return dialog;
}

// Slots are found by full path: one file, one slot.
std::string FullPath(const std::string& path) {
    // If absolute() fails the path is used as given; lexically_normal then turns "a/./b" or
    // "a/x/../b" into "a/b", so one file reached two ways finds the same slot.
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(path), ec);
    if (ec) full = fs::path(path);
    return full.lexically_normal().string();
}

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// A build's program is known by the build folder and the project's name.
std::string BuildKey(const fs::path& folder, const std::string& name) { return folder.string() + "\n" + name; }

}  // namespace

// ------------------------------------------------------------ window

Teditorf::Teditorf(QWidget* parent) : QWidget(parent, Qt::Window) {
    editorf = this;
    setObjectName("editorf");
    setWindowTitle("Editor");

    // Creation: the compiler settings list, the ExLibraries folder, the compiler's process.
    compsettings.clear();
    std::error_code ec;
    // Failures go into ec and are ignored, so an unwritable current folder does not stop the
    // window from opening.
    fs::create_directories(fs::current_path(ec) / "ExLibraries", ec);
    ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    // Parented to the window, but the destructor also deletes it explicitly.
    compprocess = new TBuildRunner(this);
    connect(compprocess, &TBuildRunner::Output, this, [this](const QStringList& lines) {
        // With no Messages window, build output and notes are dropped.
        if (Messages) Messages->AddLines(lines);
    });
    connect(compprocess, &TBuildRunner::Said, this, [this](const QString& message) {
        if (Messages) Messages->Say(message);
    });
    connect(compprocess, &TBuildRunner::Finished, this, [this] { BuildFinished(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    layout->addLayout(toolbar);
    // An empty text gives an icon-only button from the current style; a text replaces the icon, as
    // on "All" and "Replace all".
    auto button = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        if (text.isEmpty()) b->setIcon(style()->standardIcon(icon));
        else b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", "Open File", QStyle::SP_DialogOpenButton, QString());
    SpeedButton2 = button("SpeedButton2", "Add File", QStyle::SP_FileIcon, QString());
    SpeedButton3 = button("SpeedButton3", "Remove from editor", QStyle::SP_DialogCloseButton, QString());
    SpeedButton4 = button("SpeedButton4", "Save", QStyle::SP_DialogSaveButton, QString());
    SpeedButton5 = button("SpeedButton5", "Save all", QStyle::SP_DialogSaveButton, "All");
    SpeedButton8 = button("SpeedButton8", "Configuration", QStyle::SP_FileDialogDetailedView, QString());
    SpeedButton7 = button("SpeedButton7", "Compile Project", QStyle::SP_BrowserReload, QString());
    SpeedButton6 = button("SpeedButton6", "Run Program", QStyle::SP_MediaPlay, QString());
    SpeedButton10 = button("SpeedButton10", "WinApi Help", QStyle::SP_DialogHelpButton, QString());
    Label1 = new QLabel("Search for :", this);
    toolbar->addWidget(Label1);
    srch = new QLineEdit(this);
    srch->setObjectName("srch");
    toolbar->addWidget(srch);
    SpeedButton9 = button("SpeedButton9", QString(), QStyle::SP_ArrowForward, QString());
    Label2 = new QLabel("Replace with :", this);
    toolbar->addWidget(Label2);
    repl = new QLineEdit(this);
    repl->setObjectName("repl");
    toolbar->addWidget(repl);
    SpeedButton11 = button("SpeedButton11", QString(), QStyle::SP_BrowserReload, "Replace all");
    toolbar->addStretch();

    tabcntrl = new QTabBar(this);
    tabcntrl->setObjectName("tabcntrl");
    tabcntrl->setExpanding(false);
    tabcntrl->setDocumentMode(true);
    layout->addWidget(tabcntrl);
    SynEdit = new TSourceEdit(this);
    SynEdit->setObjectName("SynEdit");
    // Built with the editor's font, so every style keeps the editor's face.
    SynCppSyn1 = new TCppHighlighter(this, SynEdit->font());
    SynEdit->setLexer(SynCppSyn1);
    // The lexer brings its own styles; the bracket and gutter looks go on top.
    SynEdit->SendScintilla(QsciScintilla::SCI_STYLESETBOLD, QsciScintilla::STYLE_BRACELIGHT, 1L);
    SynEdit->setMarginsFont(SynEdit->font());
    layout->addWidget(SynEdit, 1);

    const std::pair<QToolButton*, void (Teditorf::*)()> commands[] = {
        {SpeedButton1, &Teditorf::SpeedButton1Click},  {SpeedButton2, &Teditorf::SpeedButton2Click},
        {SpeedButton3, &Teditorf::SpeedButton3Click},  {SpeedButton4, &Teditorf::SpeedButton4Click},
        {SpeedButton5, &Teditorf::SpeedButton5Click},  {SpeedButton6, &Teditorf::SpeedButton6Click},
        {SpeedButton7, &Teditorf::SpeedButton7Click},  {SpeedButton8, &Teditorf::SpeedButton8Click},
        {SpeedButton9, &Teditorf::SpeedButton9Click},  {SpeedButton10, &Teditorf::SpeedButton10Click},
        {SpeedButton11, &Teditorf::SpeedButton11Click},
    };
    for (const auto& [b, handler] : commands) {
        // A plain copy of the member pointer, which the lambda captures by value.
        auto h = handler;
        connect(b, &QToolButton::clicked, this, [this, h] { (this->*h)(); });
    }
    connect(tabcntrl, &QTabBar::currentChanged, this, [this](int tab) {
        // AddTab sets adding_ because the bar may make a new first tab current before the tab has
        // its slot number as data; SelectTab then runs the switch itself.
        if (adding_) return;
        Guarded([this, tab] {
            // The old slot is stored before the new one is loaded; the other way round, the old
            // slot's unsaved edits would be lost.
            tabcntrlChanging();
            tabcntrlChange(tab);
        });
    });

    resize(987, 582);
    move(381, 191);
}

Teditorf::~Teditorf() {
    // The build ends with the window (closing the designer during a build).
    delete compprocess;
    compprocess = nullptr;
    // The override cursor set when the build started would otherwise stay on the whole
    // application.
    if (waitCursor_) QApplication::restoreOverrideCursor();
    if (editorf == this) editorf = nullptr;
}

void Teditorf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows the program asks for, not those the window system sends (such as restoring from
    // minimised), reload settings and reopen the main file.
    if (!event->spontaneous()) FormShow();
}

void Teditorf::FormShow() {
    if (Messages) Messages->ShowMessages();
    TwfProject* project = CurrentProject();
    Guarded([project] {
        if (!project || project->FileName.empty()) return;
        const fs::path exe = fs::absolute(fs::path(project->FileName)).parent_path() / "Exe";
        std::error_code ec;
        // Without an error_code, create_directories throws if the Exe folder cannot be made.
        if (!fs::is_directory(exe, ec)) fs::create_directories(exe);
    });
    Guarded([] {
        // The settings are read from their file on each show, and the settings window is refilled
        // when it exists.
        LoadCompilerSettings(compsettings, CompilerSettingsFile());
        if (compsetf) compsetf->Fill(compsettings);
    });
    Guarded([this, project] {
        std::error_code ec;
        // OpenPath selects an already open main file instead of opening it twice, so repeated
        // shows add no tabs.
        if (project && !project->MainFile.empty() && fs::is_regular_file(project->MainFile, ec))
            OpenPath(project->MainFile);
    });
}

// Returns -1 for an index out of range, a tab without integer data (as inside AddTab before
// setTabData), a number outside the slots, or a slot whose file was removed.
int Teditorf::SlotOfTab(int tab) const {
    if (tab < 0 || tab >= tabcntrl->count()) return -1;
    bool ok = false;
    const int slot = tabcntrl->tabData(tab).toInt(&ok);
    if (!ok || slot < 0 || slot >= kEditorSlots || slots_[slot].Path.empty()) return -1;
    return slot;
}

int Teditorf::SlotOfPath(const std::string& path) const {
    // A linear search comparing normalised full paths; free slots have an empty Path and never
    // match.
    const std::string full = FullPath(path);
    for (int i = 0; i < kEditorSlots; ++i)
        if (!slots_[i].Path.empty() && slots_[i].Path == full) return i;
    return -1;
}

std::string Teditorf::TextOf(int slot) const {
    // The shown slot's Lines is stale while the user types, so its text is read from the editor.
    if (slot < 0 || slot >= kEditorSlots) return std::string();
    return slot == shownSlot_ ? SynEdit->Bytes() : slots_[slot].Lines;
}

int Teditorf::AddTab(int slot) {
    adding_ = true;
    const int tab = tabcntrl->addTab(Q(FileNameOf(slots_[slot].Path)));
    adding_ = false;
    // The slot number is set only after addTab returns, which is why a currentChanged raised
    // inside addTab is ignored.
    tabcntrl->setTabData(tab, slot);
    tabcntrl->setTabToolTip(tab, Q(slots_[slot].Path));
    return tab;
}

void Teditorf::SelectTab(int tab) {
    if (tabcntrl->currentIndex() == tab) {
        // The bar made its first tab current by itself while it was added.
        tabcntrlChanging();
        tabcntrlChange(tab);
    } else {
        // Emits currentChanged, whose handler stores the old slot and loads this one.
        tabcntrl->setCurrentIndex(tab);
    }
}

void Teditorf::TakeEditorText(int slot) {
    // Callers pass the current tab's slot, which is the shown one; -1 (no current tab) is ignored.
    if (slot < 0 || slots_[slot].Path.empty()) return;
    slots_[slot].Lines = SynEdit->Bytes();
}

void Teditorf::tabcntrlChanging() {
    // Nothing is stored when no slot is shown or the shown slot's file has just been removed.
    if (shownSlot_ < 0 || slots_[shownSlot_].Path.empty()) return;
    edfiles& f = slots_[shownSlot_];
    f.Lines = SynEdit->Bytes();
    int line = 0, index = 0;
    SynEdit->getCursorPosition(&line, &index);
    f.CaretY = line;
    f.CaretX = index;
}

void Teditorf::tabcntrlChange(int tab) {
    shownSlot_ = SlotOfTab(tab);
    // A tab without a slot blanks the editor.
    if (shownSlot_ < 0) {
        SynEdit->SetBytes(std::string());
        return;
    }
    const edfiles& f = slots_[shownSlot_];
    // SetBytes clears undo and change marks, so each switch starts a fresh undo history and the
    // marks of the file left behind are lost.
    SynEdit->SetBytes(f.Lines);
    // keepCaret_ is false only while a tab is removed; the caret then stays at the start where
    // SetBytes puts it.
    if (keepCaret_) SynEdit->setCursorPosition(f.CaretY, f.CaretX);
}

bool Teditorf::OpenPath(const std::string& path) {
    const int open = SlotOfPath(path);
    // An already open file only brings its tab forward; otherwise the first free slot takes it.
    if (open >= 0) {
        for (int tab = 0; tab < tabcntrl->count(); ++tab)
            if (SlotOfTab(tab) == open && tab != tabcntrl->currentIndex()) SelectTab(tab);
        return true;
    }
    int slot = 0;
    while (slot < kEditorSlots && !slots_[slot].Path.empty()) ++slot;
    if (slot == kEditorSlots) {
        ShowMessage(kTooManyToOpen);
        return false;
    }
    // Read first: a file that cannot be read takes no slot and no tab.
    std::string bytes = LoadFileBytes(path, kSourceFileBound);
    edfiles& f = slots_[slot];
    // Resetting drops the caret and other values left in the slot by an earlier file.
    f = edfiles();
    f.Path = FullPath(path);
    f.Lines = bytes;
    // Lines, Saved and OnDisk start equal: no edits yet, and the disk holds what was last saved.
    f.Saved = bytes;
    f.OnDisk = std::move(bytes);
    SelectTab(AddTab(slot));
    return true;
}

void Teditorf::SpeedButton1Click() {
    Guarded([&] {
        std::string path;
        if (ChooseFileToOpen(EditorFileDialog(), path)) OpenPath(path);
    });
}

void Teditorf::SpeedButton2Click() {
    Guarded([&] {
        std::string path;
        if (!FileChooser().Save(EditorFileDialog(), path)) return;
        // Choosing a path that is already open reuses its slot instead of taking a new one.
        int slot = SlotOfPath(path);
        if (slot < 0) {
            slot = 0;
            while (slot < kEditorSlots && !slots_[slot].Path.empty()) ++slot;
            if (slot == kEditorSlots) {
                ShowMessage(kTooManyToAdd);
                return;
            }
        }
        // The chosen file is made empty at once, a new one or an existing one.
        WriteFileSafely(path, std::string());
        edfiles& f = slots_[slot];
        if (f.Path.empty()) {
            f = edfiles();
            f.Path = FullPath(path);
            SelectTab(AddTab(slot));
        } else {
            // The existing tab is selected first, so the switch stores the previously shown file;
            // only then is this slot emptied along with the editor, to match the emptied file.
            for (int tab = 0; tab < tabcntrl->count(); ++tab)
                if (SlotOfTab(tab) == slot) SelectTab(tab);
            f.Lines.clear();
            f.Saved.clear();
            f.OnDisk.clear();
            SynEdit->SetBytes(std::string());
        }
    });
}

void Teditorf::SpeedButton3Click() {
    Guarded([&] {
        const int tab = tabcntrl->currentIndex();
        if (tab < 0) return;
        if (!Prompter().Confirm("Remove from Editor", "Are you sure that you want to remove the current file from the editor?"))
            return;
        const int slot = SlotOfTab(tab);
        if (slot < 0) return;
        edfiles& f = slots_[slot];
        f.Path.clear();
        f.Removed = -1;
        f.Lines.clear();
        f.Saved.clear();
        f.OnDisk.clear();
        // Cleared before removeTab, so the switch that the removal causes stores nothing into the
        // freed slot.
        shownSlot_ = -1;
        // The tab now current shows its text without its stored caret.
        keepCaret_ = false;
        tabcntrl->removeTab(tab);
        keepCaret_ = true;
        // With no tab left no slot is shown, so the editor is blanked.
        if (tabcntrl->count() == 0) SynEdit->SetBytes(std::string());
    });
}

void Teditorf::WriteSlot(int slot) {
    // Writes Lines, so callers must first take the shown slot's text from the editor; afterwards
    // Saved and OnDisk equal it, and a FilesRewritten of the same bytes asks nothing.
    edfiles& f = slots_[slot];
    WriteFileSafely(f.Path, f.Lines);
    f.Saved = f.Lines;
    f.OnDisk = f.Lines;
    // Only the shown slot has its change marks in the editor; the other slots have none.
    if (slot == shownSlot_) SynEdit->MarkSaved();
}

void Teditorf::SpeedButton4Click() {
    Guarded([&] {
        const int slot = SlotOfTab(tabcntrl->currentIndex());
        if (slot < 0) return;
        TakeEditorText(slot);
        WriteSlot(slot);
    });
}

void Teditorf::SpeedButton5Click() {
    Guarded([&] {
        if (!Prompter().Confirm("Save all", "Are you sure that you want to save all the files ?")) return;
        // Only the shown slot's text is taken from the editor; the others already hold theirs from
        // the last tab switch.
        TakeEditorText(SlotOfTab(tabcntrl->currentIndex()));
        // Every file is tried; the ones that could not be written are named at the end.
        std::string failures;
        for (int slot = 0; slot < kEditorSlots; ++slot) {
            if (slots_[slot].Path.empty()) continue;
            try {
                WriteSlot(slot);
            } catch (const std::exception& e) {
                // The messages are joined by newlines with none before the first: two failures A
                // and B give "A\nB".
                failures += std::string(failures.empty() ? "" : "\n") + ErrorMessage(e);
            }
        }
        if (!failures.empty()) ShowMessage(failures);
    });
}

void Teditorf::SpeedButton9Click() {
    Guarded([&] {
        const QString text = srch->text();
        if (text.isEmpty()) return;
        // Plain text, case sensitive, not whole words, no wrap, forwards from the caret; each
        // click moves past the last match, and at the end of the text nothing more is found.
        SynEdit->findFirst(text, false, true, false, false, true);
    });
}

void Teditorf::SpeedButton11Click() {
    Guarded([&] {
        const std::string search = srch->text().toStdString();
        const std::string replacement = repl->text().toStdString();
        // An empty replacement is refused as well as an empty search.
        if (search.empty() || replacement.empty()) return;
        if (!Prompter().Confirm("Replace", "Are you sure that you want to replace all the occurences of the text?")) return;
        const std::string text = SynEdit->Bytes();
        const std::string replaced = ReplaceInRange(text, search, replacement, 0, static_cast<int>(text.size()));
        // A result equal to kErrorMarker leaves the text as it is; otherwise ReplaceBytes makes
        // the whole change one undoable edit.
        if (replaced != kErrorMarker) SynEdit->ReplaceBytes(replaced);
    });
}

void Teditorf::SpeedButton10Click() {
    Guarded([&] {
        // ShellOpen returns an empty string on success and a message to show on failure.
        const std::string failure = platform::ShellOpen((fs::current_path() / "win32.chm").string(), "");
        if (!failure.empty()) ShowMessage(failure);
    });
}

bool Teditorf::ShowSourcePlace(const std::string& fileName, int line, int column) {
    const int tab = tabcntrl->currentIndex();
    // Only the current tab's bare file name is compared, not its full path; any other file, or a
    // line below 1, returns false and nothing moves.
    if (tab < 0 || tabcntrl->tabText(tab).toStdString() != fileName || line < 1) return false;
    // The compiler counts lines and columns from 1 (tabs expanded); the editor from 0.
    SynEdit->SetCaretColumn(line - 1, column - 1);
    SynEdit->setCaretLineBackgroundColor(ToQColor(kSourceHighlightColour));
    SynEdit->setCaretLineVisible(true);
    SynEdit->ensureCursorVisible();
    // The user sees the jump and types at the caret: the editor comes to the
    // front and takes the keyboard from the message list.
    raise();
    activateWindow();
    SynEdit->setFocus();
    return true;
}

void Teditorf::FilesRewritten(const std::vector<std::string>& paths) {
    Guarded([&] {
        for (const auto& path : paths) {
            const int slot = SlotOfPath(path);
            if (slot < 0) continue;
            edfiles& f = slots_[slot];
            const std::string bytes = LoadFileBytes(f.Path, kSourceFileBound);
            // Asked once per new content: a file written again with the same
            // bytes (Update Code leaves wfCallbacks.h as it is) asks nothing.
            if (bytes == f.OnDisk) continue;
            f.OnDisk = bytes;
            // The disk now holds the last saved text, so any edits in the editor stay and nothing
            // is asked.
            if (bytes == f.Saved) continue;
            // The user is asked only when the slot has unsaved edits; otherwise the new file is
            // loaded silently.
            if (TextOf(slot) != f.Saved &&
                !Prompter().Confirm("Reload File", "The file " + f.Path +
                                                       " was written anew, but it has changes in the editor. Drop your "
                                                       "changes and load the new file?"))
                continue;
            f.Lines = bytes;
            f.Saved = bytes;
            // SetBytes moves the caret to the start, so the caret of the shown file is read before
            // and set again after.
            if (slot == shownSlot_) {
                int line = 0, index = 0;
                SynEdit->getCursorPosition(&line, &index);
                SynEdit->SetBytes(bytes);
                SynEdit->setCursorPosition(line, index);
            }
        }
    });
}

// ------------------------------------------------------------ build commands

bool Teditorf::BuildRunning() const { return compprocess && compprocess->Running(); }

void Teditorf::StopBuild() {
    if (compprocess) compprocess->Stop();
}

void Teditorf::BuildFinished() {
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    // lastProgramKey_ was set just before Start, so the result is recorded under the build that
    // ran.
    EndBuild(lastProgramKey_, compprocess->Built());
}

void Teditorf::EndBuild(const std::string& key, bool built) {
    // A key is in failedBuilds_ exactly when the last build recorded for it failed.
    if (built) failedBuilds_.erase(key);
    else failedBuilds_.insert(key);
    if (Messages) Messages->ShowEnd();
}

void Teditorf::SpeedButton7Click() {
    Guarded([&] {
        TwfProject* project = CurrentProject();
        if (!project) return;
        if (project->MainFile.empty()) {
            ShowMessage(kNoMainFile);
            return;
        }
        // Only one build runs at a time.
        if (BuildRunning()) {
            ShowMessage(kBuildRunning);
            return;
        }
        if (Messages) Messages->Clear();
        if (Messages && NoMainFrame(project)) Messages->Say(Q(kNoMainFrameNotice));
        BuildPlan plan;
        plan.folder = BuildFolder(*project);
        std::string failure;
        if (!FindToolChain(fs::current_path(), ProgramFolder, plan.chain, failure)) {
            if (Messages)
                for (const char* line : {failure.c_str(), "", kCompilingCompleted}) Messages->Say(QString::fromUtf8(line));
            // A missing tool chain counts as a failed build, so a later Run warns about the
            // program left in Exe.
            EndBuild(BuildKey(plan.folder, project->Name), false);
            return;
        }
        // A random number from 0 to 9,999,999 goes to ProgramFileName; lastProgram_ keeps the
        // result so Run can find that program.
        plan.programFile = ProgramFileName(project->Name, QRandomGenerator::global()->bounded(10000000));
        plan.mainFile = project->MainFile;
        // The open settings window's values win; otherwise the stored settings are used, and
        // static linking is on only when its line reads exactly "TRUE".
        plan.options = compsetf ? compsetf->Options() : CompilerOptions{CompilerSetting(compsettings, kExtraOptionsLine),
                                                                        SplitLibraries(CompilerSetting(compsettings, kLibrariesLine)),
                                                                        CompilerSetting(compsettings, kStaticLinkLine) == "TRUE"};
        lastProgram_ = (plan.folder / "Exe" / plan.programFile).string();
        lastProgramKey_ = BuildKey(plan.folder, project->Name);
        compprocess->Start(plan);
        // The cursor is set only if the runner is still running after Start, and waitCursor_ keeps
        // it from being set twice, since each setOverrideCursor needs its own restore.
        if (!waitCursor_ && compprocess->Running()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            waitCursor_ = true;
        }
    });
}

void Teditorf::SpeedButton6Click() {
    Guarded([&] {
        TwfProject* project = CurrentProject();
        if (!project) return;
        const fs::path folder = BuildFolder(*project);
        const std::string key = BuildKey(folder, project->Name);
        // The program is looked for under the build folder's Exe as the project name plus ".exe".
        std::string program = (folder / "Exe" / (project->Name + ".exe")).string();
        // A name that is no file name was built under a random name.
        if (!IsIdentifier(project->Name) && lastProgramKey_ == key) program = lastProgram_;
        // What a failed build left in Exe is an earlier build's program.
        std::error_code ec;
        // The user is asked only when the last build under this key failed and a program file is
        // still there.
        if (failedBuilds_.count(key) && fs::is_regular_file(program, ec) &&
            !Prompter().Confirm("Run Program", "The last build failed, so " + FileNameOf(program) +
                                                   " is the program of an earlier build. Run it anyway?"))
            return;
        // A program that cannot run (a library missing under Wine, say) ends
        // at once: the user is told instead of seeing nothing.
        const std::string failure =
            platform::ShellOpen(program, compsetf ? compsetf->prparams->text().toStdString() : "",
                                [](const std::string& message) { Guarded([&] { ShowMessage(message); }); }, RunWatchMs);
        if (!failure.empty()) ShowMessage(failure);
    });
}

void Teditorf::SpeedButton8Click() {
    Guarded([&] {
        // Nothing happens when the settings window does not exist.
        if (compsetf) RunModal(*compsetf);
    });
}
