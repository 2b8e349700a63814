/*
 * Builds the main window by hand, with no layout: the menu bar sits over a client widget that
 * holds the palette, the host panel and the status bar, and FormResize places all of them. The
 * first showing creates the project commands with this window as their shell. It then reads
 * config.ini, which may open a project and fill Recent Projects. After that it either shows the
 * editor or docks the configured program and grows the window to hold it. Every menu action goes
 * through Run. Closing asks first, writes config.ini back through InsertInRecent and calls
 * EndProgram.
 */
#include "mainu.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <exception>
#include <filesystem>

#include "FileBytes.h"
#include "FormSupport.h"
#include "FrameWinClasses.h"
#include "Guarded.h"
#include "QtListBox.h"
#include "QtPalette.h"
#include "QtPropertyGrid.h"
#include "QtTreeView.h"
#include "SafeFile.h"
#include "StrUtils.h"
#include "aboutu.h"
#include "compoutputu.h"
#include "Docking.h"
#include "editoru.h"
#include "framelistviewu.h"
#include "iconsu.h"
#include "popupmen.h"
#include "procsu.h"
#include "propsheetu.h"
#include "resourceu.h"

Tmainf* mainf = nullptr;

namespace fs = std::filesystem;

namespace {

// Heights in pixels of the menu bar and the status bar. FormResize stacks the client and the
// status bar with them, and ShowDockedProgram adds them to kPanelAboveStatus as the chrome around
// the host panel.
constexpr int kMenuHeight = 20;
constexpr int kStatusHeight = 20;
constexpr int kPanelAboveStatus = 65;  // the host panel ends this far above the status bar's top
// Written as the first line of config.ini when no program is set, and treated like an empty path
// by NoEnvironmentProgram. The first line is therefore never blank, and is never erased on
// reading.
constexpr const char* kNoProgram = "<NONE>";
// Kept in the working folder. Its first line names the program, the second the project to open and
// the rest the recent projects.
constexpr const char* kConfigFile = "config.ini";

// Blank once the characters with codes 0 to 32 are taken off both ends.
bool BlankLine(const std::string& line) {
    // Spaces, tabs, line ends and the other control characters all count as blank. The char is
    // read unsigned, so a byte of 128 or more counts as text.
    for (unsigned char c : line)
        if (c > 32) return false;
    return true;
}

// A path as a menu caption: "&" would mark an access letter.
QString MenuCaption(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

}  // namespace

Tmainf::Tmainf() {
    // FormCreate
    setObjectName("mainf");
    setWindowTitle("Quorvel");
    // Taken once, so config.ini is read and written in this folder even if the current directory
    // changes later.
    workFolder_ = fs::current_path().string();
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // Kept inside the window so that its 20-pixel strip is part of the geometry FormResize lays
    // out.
    MainMenu1->setNativeMenuBar(false);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    StatusBar1 = new QStatusBar(client);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The palette lies over the status bar where the strip is too low for both.
    pagec = new TQtPalette(client);
    pagec->setObjectName("pagec");
    // At the starting height the client is 54 pixels high. FormResize puts the status bar at y 34,
    // inside the palette's 51 pixels, and gives Panel1, at y 55, a height of max(0, 34 − 65) = 0.
    pagec->setGeometry(0, 0, kWidth, kPaletteHeight + 1);
    Panel1 = new QWidget(client);
    Panel1->setObjectName("Panel1");
    Panel1->move(1, kPanelTop);
    MakeMenu();
    // The window starts at kMenuHeight + kClientHeight = 74 pixels high: just the menu and the
    // strip.
    setGeometry(kLeft, kTop, kWidth, kMenuHeight + kClientHeight);
    docking_ = std::make_unique<TDocking>(Panel1);
    docking_->FollowWindow(this);
    Timer1.setObjectName("Timer1");
    // A 1 ms interval makes the timer fire about as often as the event loop allows, and each tick
    // asks the project to redraw its frames.
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
    FormResize();
}

Tmainf::~Tmainf() {
    // FormDestroy: the docked window goes back to the desktop before its
    // host is destroyed; the project and the code generator go.
    Timer1.stop();
    docking_.reset();
    commands_.reset();
}

void Tmainf::MakeMenu() {
    // Each action calls its handler through Run. The action is returned for the two items whose
    // check state the window keeps.
    auto item = [this](QMenu* menu, const char* name, const char* caption, void (Tmainf::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
        return action;
    };
    // The menu pointer is taken by reference so that the member passed in is filled. With a
    // shortcut, a window-wide QShortcut makes that menu the active one in the bar.
    auto title = [this](QMenu*& menu, const char* name, const char* caption, const char* shortcut) {
        menu = MainMenu1->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        // A menu title carries no shortcut here: the key opens it.
        if (shortcut) {
            auto* key = new QShortcut(QKeySequence(shortcut), this);
            connect(key, &QShortcut::activated, this, [this, menu] { MainMenu1->setActiveAction(menu->menuAction()); });
        }
    };

    title(FileMenu, "MenuItem1", "&File", "Ctrl+F");
    item(FileMenu, "MenuItem7", "New Project", &Tmainf::MenuItem7Click);
    item(FileMenu, "MenuItem8", "Open Project", &Tmainf::MenuItem8Click);
    // A submenu that ReadConfig fills. Its single triggered connection serves every entry, and the
    // path is read from the action's data.
    recpro = FileMenu->addMenu("Recent Projects");
    recpro->setObjectName("recpro");
    recpro->menuAction()->setObjectName("recpro");
    connect(recpro, &QMenu::triggered, this, [this](QAction* a) { Run([this, a] { RecentClick(a); }); });
    item(FileMenu, "MenuItem9", "Save Project", &Tmainf::MenuItem9Click);
    item(FileMenu, "MenuItem10", "Save Project As", &Tmainf::MenuItem10Click);
    item(FileMenu, "MenuItem11", "Save And Export", &Tmainf::MenuItem11Click);
    item(FileMenu, "MenuItem12", "Close Program", &Tmainf::MenuItem12Click);

    title(EditMenu, "MenuItem26", "&Edit", nullptr);
    item(EditMenu, "MenuItem27", "Undo", &Tmainf::MenuItem27Click);
    item(EditMenu, "MenuItem28", "Copy", &Tmainf::MenuItem28Click);
    item(EditMenu, "MenuItem29", "Paste", &Tmainf::MenuItem29Click);
    item(EditMenu, "MenuItem30", "Delete", &Tmainf::MenuItem30Click);

    title(ProjectMenu, "MenuItem2", "&Project", "Ctrl+P");
    item(ProjectMenu, "MenuItem13", "Set Project Name", &Tmainf::MenuItem13Click);
    item(ProjectMenu, "MenuItem24", "Set Project Icon", &Tmainf::MenuItem24Click);
    item(ProjectMenu, "MenuItem19", "PopUp Menus", &Tmainf::MenuItem19Click);
    item(ProjectMenu, "MenuItem25", "Edit Resource file", &Tmainf::MenuItem25Click);
    item(ProjectMenu, "MenuItem14", "Export All Code", &Tmainf::MenuItem14Click);

    title(FrameMenu, "MenuItem3", "F&rame", "Ctrl+R");
    item(FrameMenu, "MenuItem15", "New Frame", &Tmainf::MenuItem15Click);
    item(FrameMenu, "MenuItem16", "Clone Current Frame", &Tmainf::MenuItem16Click);
    // Grid and the tabs-height item are checkable and kept in members so that their check state
    // can be read and set.
    MenuItem17 = item(FrameMenu, "MenuItem17", "Grid", &Tmainf::MenuItem17Click);
    MenuItem17->setCheckable(true);
    item(FrameMenu, "MenuItem18", "Frames List", &Tmainf::MenuItem18Click);
    item(FrameMenu, "MenuItem20", "Update Code", &Tmainf::MenuItem20Click);

    title(ControlsMenu, "MenuItem4", "&Controls", "Ctrl+C");
    item(ControlsMenu, "MenuItem21", "Show Properties", &Tmainf::MenuItem21Click);

    title(SettingsMenu, "MenuItem5", "&Settings", "Ctrl+S");
    rtabc = item(SettingsMenu, "rtabc", "Resize Tabs Control Height", &Tmainf::rtabcClick);
    rtabc->setCheckable(true);
    item(SettingsMenu, "MenuItem22", "Set c++ Enviroment", &Tmainf::MenuItem22Click);
    item(SettingsMenu, "MenuItem33", "Set Project Main File", &Tmainf::MenuItem33Click);

    title(ViewMenu, "MenuItem31", "View", nullptr);
    item(ViewMenu, "MenuItem32", "Editor", &Tmainf::MenuItem32Click);
    item(ViewMenu, "MenuItem34", "Compiler Messages", &Tmainf::MenuItem34Click);

    title(AboutMenu, "MenuItem6", "&About", "Ctrl+A");
    item(AboutMenu, "MenuItem23", "About", &Tmainf::MenuItem23Click);
}

template <class Command>
void Tmainf::Run(Command&& command) {
    Guarded(std::forward<Command>(command));
    // Checked after every command, so a quit requested inside one ends the program once that
    // command is over. Setting ending_ also makes a later closeEvent skip its question and the
    // settings write.
    if (QuitRequested() && !ending_) {
        ending_ = true;
        if (EndProgram) EndProgram();
    }
}

// Null until the first showing creates the commands; after that, whatever they report.
TwfProject* Tmainf::Project() const { return commands_ ? commands_->Project() : nullptr; }

// An empty path and the "<NONE>" marker both mean no program.
bool Tmainf::NoEnvironmentProgram() const { return cppenvpath.empty() || cppenvpath == kNoProgram; }

bool Tmainf::EditorWanted() const { return NoEnvironmentProgram() || dockingFailed_; }

// ------------------------------------------------------------ showing

void Tmainf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing builds the commands and reads the settings; later showings do nothing
    // here.
    if (!firstshow_) return;
    firstshow_ = false;
    Run([this] { FormShow(); });
}

void Tmainf::FormShow() {
    // Each window that already exists lends its view; one not yet created leaves its view null.
    TViews views;
    views.Tree = framelistv ? framelistv->framelv : nullptr;
    views.Props = propf ? propf->properties : nullptr;
    views.ProcList = procsf ? procsf->proclist : nullptr;
    views.Windows = &windows_;
    // The commands get this window as their IProjectShell and call back through the overrides at
    // the end of this file.
    commands_ = std::make_unique<TProjectCommands>(workFolder_, views, pagec, static_cast<IProjectShell*>(this));
    // Environment, named project, control library, the layout nudged, the
    // code generator. A library that fails stops the showing here.
    commands_->Start();
    // If Start asked to quit, config.ini is not read, so configRead_ stays false and closing will
    // not write over the file.
    if (QuitRequested()) return;
    ReadConfig();
    if (NoEnvironmentProgram()) {
        if (editorf) editorf->show();
    } else {
        DocTheApp(cppenvpath);
    }
}

void Tmainf::ReadConfig() {
    const fs::path file = fs::path(workFolder_) / kConfigFile;
    TStringList lines;
    if (fs::exists(file)) {
        // Settings that cannot be read (a named pipe, say) are reported and
        // never written over.
        std::string bytes;
        try {
            bytes = LoadFileBytes(file, kSettingsFileBound);
        } catch (const FileReadError& e) {
            ShowMessage(e.what());
            return;
        }
        lines = SplitLines(bytes);
        // Walking backwards lets erase remove a line without skipping the one after it. With "a",
        // "", "b", the blank at index 1 goes and "b" follows "a".
        for (size_t i = lines.size(); i-- > 0;)
            if (BlankLine(lines[i])) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        // Set before the project opens, so even a failing open leaves the settings marked as read.
        configRead_ = true;
        const size_t n = lines.size();
        if (n > 0) cppenvpath = lines[0];
        if (n > 1) {
            // A project that cannot be read is reported; the start-up goes on.
            Guarded([&] { OpenProjectFile(lines[1]); });
        }
        if (n > 2) recent1 = lines[2];
        if (n > 3) recent2 = lines[3];
        if (n > 4) recent3 = lines[4];
    } else {
        // A missing file is created empty and counts as read, so the first close writes the full
        // settings.
        WriteFileSafely(file, std::string());
        configRead_ = true;
    }
    // Entries are made from every line from the third on. When the file was missing, none are
    // made.
    for (size_t i = 2; i < lines.size(); ++i) {
        QAction* entry = recpro->addAction(MenuCaption(lines[i]));
        entry->setData(QString::fromStdString(lines[i]));
    }
}

void Tmainf::DocTheApp(const std::string& path) {
    // The callback is told whether docking worked. Its body is guarded because it runs outside
    // Run.
    docking_->DocTheApp(path, [this](bool docked) {
        Guarded([this, docked] {
            if (docked) {
                ShowDockedProgram();
                return;
            }
            // Without the program the user still has the designer's own editor.
            dockingFailed_ = true;
            if (editorf) editorf->show();
        });
    });
}

void Tmainf::ShowDockedProgram() {
    int width = 0, height = 0;
    // If the docked window's size cannot be read, nothing changes.
    if (!platform::WindowSize(docking_->dockedwnd, width, height)) return;
    // The strip leaves the host panel no height: the window grows until the
    // panel holds the program's window whole, as far as the screen allows.
    if (rtabc->isChecked()) rtabc->setChecked(false);
    Panel1->show();
    // For a docked window 800 by 600 in a 984-wide window, the width becomes max(984, 800 +
    // kMargin + 1) and the height at least 600 + kMargin + 20 + 20 + 65.
    const int chromeHeight = kMenuHeight + kStatusHeight + kPanelAboveStatus;
    int w = std::max(this->width(), width + TDocking::kMargin + 1);
    int h = std::max(this->height(), height + TDocking::kMargin + chromeHeight);
    if (const QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        const QRect frame = frameGeometry();
        // The frame's extra size is taken off the available area, so the whole frame, title bar
        // included, fits on the screen.
        const int frameW = frame.width() - this->width(), frameH = frame.height() - this->height();
        w = std::min(w, avail.width() - frameW);
        h = std::min(h, avail.height() - frameH);
        // Moved up or left only as far as it must to stay on the screen.
        const int x = std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - (w + frameW)));
        const int y = std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - (h + frameH)));
        if (x != frame.left() || y != frame.top()) move(x, y);
    }
    resize(w, h);
    // Runs the layout at once, so Panel1's size is measured after it.
    FormResize();
    // It keeps its own size where the panel holds it, else it takes the panel's.
    if (Panel1->width() < width + TDocking::kMargin || Panel1->height() < height + TDocking::kMargin)
        docking_->FitToHost();
}

// ------------------------------------------------------- project files

void Tmainf::OpenProjectFile(const std::string& fileName) { commands_->OpenProjectFile(fileName); }

void Tmainf::InsertInRecent() {
    // Settings never read (a start-up that stopped early) are not written
    // over the ones in the file.
    if (!configRead_) return;
    TStringList lines;
    // An empty program is written as "<NONE>". A blank first line would be erased on reading and
    // move every later line up by one.
    if (cppenvpath.empty()) cppenvpath = kNoProgram;
    lines.push_back(cppenvpath);
    const std::string fileName = Project() ? Project()->FileName : std::string();
    lines.push_back(fileName);
    // The current file goes to the front only when SameName matches none of the three; a file
    // already listed keeps its place. From a, b, c, saving with d open gives d, a, b, and c drops
    // off.
    if (!SameName(fileName, recent1) && !SameName(fileName, recent2) && !SameName(fileName, recent3)) {
        recent3 = recent2;
        recent2 = recent1;
        recent1 = fileName;
    }
    // Empty slots are skipped, so the file holds two to five lines.
    for (const std::string* r : {&recent1, &recent2, &recent3})
        if (!r->empty()) lines.push_back(*r);
    WriteFileSafely(fs::path(workFolder_) / kConfigFile, JoinLines(lines));
}

void Tmainf::RecentClick(QAction* item) {
    // The full path is in the entry's data; only the caption has its "&" doubled.
    if (!item || !commands_) return;
    OpenProjectFile(item->data().toString().toStdString());
}

// ---------------------------------------------------------------- File

void Tmainf::MenuItem7Click() {
    if (commands_) commands_->NewProject();
}

void Tmainf::MenuItem8Click() {
    // Only an open that reports success updates the recent list and config.ini.
    if (commands_ && commands_->OpenProject()) InsertInRecent();
}

void Tmainf::MenuItem9Click() {
    if (commands_) commands_->SaveProject();
}

void Tmainf::MenuItem10Click() {
    if (commands_) commands_->SaveProjectAs();
}

void Tmainf::MenuItem11Click() {
    if (commands_) commands_->SaveAndExport();
}

void Tmainf::MenuItem12Click() {
    // close() goes through closeEvent, which asks its own question before the window closes.
    if (Prompter().Confirm("Close Program",
                           "Are you sure that you want to exit the program? Any unsaved changes will be lost!"))
        close();
}

// ---------------------------------------------------------------- Edit

void Tmainf::MenuItem27Click() {
    if (TwfProject* p = Project()) p->Undo->Undo();
}

void Tmainf::MenuItem28Click() {
    // Copy and paste go through the project's key handler with key and modifier constants, as a
    // key press would.
    if (TwfProject* p = Project()) p->HandleCopyPasteKey(kKeyC, kShiftCtrl);
}

void Tmainf::MenuItem29Click() {
    if (TwfProject* p = Project()) p->HandleCopyPasteKey(kKeyV, kShiftCtrl);
}

void Tmainf::MenuItem30Click() {
    if (TwfProject* p = Project()) p->HandleDeleteKey(kKeyDelete, 0);
}

// ------------------------------------------------------------- Project

void Tmainf::MenuItem13Click() {
    TwfProject* p = Project();
    if (!p) return;
    const std::string current = p->Name;
    std::string answer = current;
    // A cancelled prompt keeps the old name, so the check below returns.
    if (!Prompter().Input(current, "Type a new name for the Project", answer)) answer = current;
    if (answer.empty() || SameName(answer, current)) return;
    // Any nonzero CheckName result refuses the name, and RefusalText builds the message.
    if (p->CheckName(answer) != 0) {
        ShowMessage(p->RefusalText(answer, TNameKind::Other, current, "The project name : " + answer + " is  invalid."));
        return;
    }
    // The old name is removed before the new one is added, so the project's names hold only the
    // current one.
    p->RemoveName(current);
    p->Name = answer;
    p->AddName(answer);
}

void Tmainf::MenuItem24Click() {
    if (iconsf) RunModal(*iconsf);
}

void Tmainf::MenuItem19Click() {
    ShowForm(popmen);
}

void Tmainf::MenuItem25Click() {
    ShowForm(resf);
}

void Tmainf::MenuItem14Click() {
    if (commands_) commands_->ExportAllCode();
}

// --------------------------------------------------------------- Frame

void Tmainf::MenuItem15Click() {
    // The environment may be absent; then no frame can be made.
    if (!commands_ || !commands_->Environment()) return;
    std::string name;
    // An accepted empty name is passed on as it is; the prompt says that empty means the default.
    if (Prompter().Input("Frame Name", "Input a name for the frame. Leave the field empty for default ", name))
        commands_->Environment()->NewFrame(name);
}

void Tmainf::MenuItem16Click() {
    if (commands_ && commands_->Environment()) commands_->Environment()->CloneCurrentFrame();
}

void Tmainf::MenuItem17Click() {
    TwfProject* p = Project();
    if (!p) return;
    p->ShowGrid = !p->ShowGrid;
    MenuItem17->setChecked(p->ShowGrid);
}

void Tmainf::MenuItem18Click() {
    ShowForm(framelistv);
}

void Tmainf::MenuItem20Click() {
    if (commands_) commands_->UpdateCode();
}

// ------------------------------------------------------------ Controls

void Tmainf::MenuItem21Click() {
    if (!propf) return;
    ShowForm(propf);
    // Widening by one pixel after showing sends the properties window a resize.
    propf->resize(propf->width() + 1, propf->height());
}

// ------------------------------------------------------------ Settings

void Tmainf::rtabcClick() { ChangeWidth(1); }

void Tmainf::MenuItem22Click() {
    std::string path = cppenvpath;
    if (!Prompter().Input("Input the path of the exe.", "Input a path", path)) return;
    // An empty answer is stored as "<NONE>". The path is only used at the next start, because
    // docking happens in FormShow.
    cppenvpath = path.empty() ? kNoProgram : path;
    ShowMessage("Restart program for the changes to take effect !");
}

void Tmainf::MenuItem33Click() {
    TwfProject* p = Project();
    if (!p) return;
    TFileDialog dialog;
    dialog.Filter = "c files|*.c|cpp files|*.cpp";
    std::string file;
    if (!ChooseFileToOpen(dialog, file)) return;
    p->MainFile = file;
    StatusBar1->showMessage(QString::fromStdString(file));
}

// ---------------------------------------------------------------- View

void Tmainf::MenuItem32Click() {
    // The editor is offered only when no program is docked: none is configured, or docking failed.
    if (EditorWanted()) ShowForm(editorf);
}

void Tmainf::MenuItem34Click() {
    ShowForm(compoutputf);
}

// --------------------------------------------------------------- About

void Tmainf::MenuItem23Click() {
    if (about) RunModal(*about);
}

// -------------------------------------------------------------- layout

void Tmainf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void Tmainf::FormResize() {
    const int w = width();
    QWidget* client = pagec->parentWidget();
    MainMenu1->setGeometry(0, 0, w, kMenuHeight);
    // Clamped so that a window shorter than the menu never gives the client a negative height.
    client->setGeometry(0, kMenuHeight, w, std::max(0, height() - kMenuHeight));
    StatusBar1->setGeometry(0, client->height() - kStatusHeight, w, kStatusHeight);
    const int statusTop = StatusBar1->y();

    pagec->resize(w, pagec->height());
    if (rtabc->isChecked()) {
        // Down to the status bar, but never lower than its own height: at
        // the strip's size only the tab headers would be left.
        pagec->resize(w, std::max(kPaletteHeight, statusTop - 5));
        if (!Panel1->isHidden()) Panel1->hide();
    } else if (pagec->height() > kPaletteHeight) {
        pagec->resize(w, kPaletteHeight);
        TwfProject* p = Project();
        if (Panel1->isHidden() && p && !p->MainFile.empty()) Panel1->show();
        Panel1->move(1, kPanelTop);
    }
    // Panel1 spans the width less its 1-pixel left offset and ends kPanelAboveStatus above the
    // status bar. In the low strip its height clamps to zero.
    if (!Panel1->isHidden()) Panel1->resize(std::max(0, w - 1), std::max(0, statusTop - kPanelAboveStatus));
    // A maximized window makes the docked program fill the host.
    if (isMaximized() && docking_) docking_->FitToHost();
}

// ---------------------------------------------------------------- repaint

void Tmainf::Timer1Timer() {
    if (TwfProject* project = Project()) project->RedrawFrames();
}

// ---------------------------------------------------------------- closing

void Tmainf::closeEvent(QCloseEvent* event) {
    // ending_ is already set when Run ended the program or an earlier close got past the question.
    // In that case the window closes without asking or writing settings.
    if (!ending_) {
        // FormCloseQuery: only No keeps the program open.
        if (Prompter().Ask("Close Project ?",
                           "Are you sure that you want to close the program? Any unsaved changes will be lost!") ==
            TAnswer::No) {
            event->ignore();
            return;
        }
        // FormClose
        Guarded([this] { InsertInRecent(); });
        ending_ = true;
    }
    // Any build still running in the editor is stopped before the window goes.
    if (editorf) editorf->StopBuild();
    event->accept();
    if (EndProgram) EndProgram();
}

// ------------------------------------------------------- the shell's part

void Tmainf::HideProjectWindows() {
    if (propf) propf->hide();
    if (framelistv) framelistv->hide();
}

void Tmainf::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Tmainf::ChangeWidth(int delta) {
    // The width changes by delta pixels before the layout runs; rtabc passes 1.
    resize(width() + delta, height());
    FormResize();
}

void Tmainf::SaveAllSources() {
    if (editorf) editorf->SpeedButton5Click();
}

void Tmainf::CodeWritten(const std::vector<std::string>& files) {
    if (editorf) editorf->FilesRewritten(files);
}

// The palette lies over the status bar in the main window's strip, so a
// notice goes to the messages window, where a build's last word goes too.
void Tmainf::ShowNotice(const std::string& text) {
    // With no messages window, the notice is dropped.
    if (!compoutputf) return;
    ShowForm(compoutputf);
    compoutputf->Say(QString::fromStdString(text));
    compoutputf->ShowEnd();
}

void Tmainf::ProjectReplaced() {
    if (resf) resf->ShowProjectScript();
}
