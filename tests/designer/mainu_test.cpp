// The main window over the real windows, in a fresh working folder: its
// strip and menu, "config.ini" and the recent projects, captions, closing,
// the commands of its menu through real files, and the Resource window.
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>
#include <string>

#include "DesignerFixture.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "QtPalette.h"
#include "WidgetTest.h"
#include "compoutputu.h"
#include "editoru.h"
#include "aboutu.h"
#include "framelistviewu.h"
#include "iconsu.h"
#include "popupmen.h"
#include "mainu.h"
#include "propsheetu.h"
#include "resourceu.h"

#include <Qsci/qsciscintilla.h>

namespace fs = std::filesystem;

namespace {

// The four files an export writes into the project's folder; tests compare each with its copy
// under sample.
const char* const kGenerated[] = {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc"};
// The prompter records a confirmation as title and text joined by a bar, so these are compared
// whole.
const std::string kCloseQuestion =
    "Close Project ?|Are you sure that you want to close the program? Any unsaved changes will be lost!";
const std::string kCloseProgram =
    "Close Program|Are you sure that you want to exit the program? Any unsaved changes will be lost!";
const std::string kExportQuestion =
    "Export All Code|Are you sure that you want to export all the Code Files? Any user changes that are made in "
    "the .cpp files will be lost!";

// Fixture working in a fresh folder (dir), where the designer's start-up reads and creates
// config.ini.
class MainWindowTest : public DesignerFixture {
protected:
    // The designer as it starts: every window, then the main one shown.
    void Start() {
        // Showing the main window after the forms exist is what reads config.ini and reopens its
        // project; the strip test only creates the forms.
        CreateForms();
        mainf->show();
    }
    QAction* Item(const char* name) const { return mainf->findChild<QAction*>(name); }
    // A missing action fails the test, but ASSERT returns only from this helper.
    void Click(const char* name) const {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    // Closes the main window, answering its question.
    void CloseAnswering(TAnswer answer) {
        // Closing asks one yes, no or cancel question, answered from this queue.
        prompter.askAnswers = {answer};
        mainf->close();
    }
    fs::path Sample(const std::string& name) const {
        const fs::path file = dir.path() / name;
        // The sample project copied under a given name; copy_file with default options reports an
        // error if the target exists, so each name is used once per test.
        fs::copy_file(SourceDir() / "sample" / "demoapp.wfpr", file);
        return file;
    }
    std::string Config() const { return ReadFileBytes(dir.path() / "config.ini"); }
    void WriteConfig(const std::string& text) const { dir.Write("config.ini", text); }
    std::vector<std::string> RecentItems() const {
        std::vector<std::string> items;
        // The recent-projects submenu keeps each path in its action's data, not in its text.
        for (QAction* a : mainf->recpro->actions()) items.push_back(a->data().toString().toStdString());
        return items;
    }
    TwfProject* Project() const { return enviroment->Project; }
    std::string Caption() const { return mainf->windowTitle().toStdString(); }
};

TEST_F(MainWindowTest, TheStripItsMenuAndItsControls) {
    CreateForms();
    // Created but never shown, the strip keeps its designed geometry and no config has been read.
    EXPECT_EQ(mainf->geometry(), QRect(463, 75, 984, 74));
    EXPECT_EQ(mainf->pagec->parentWidget()->size(), QSize(984, 54));
    EXPECT_EQ(Caption(), "Quorvel");
    EXPECT_FALSE(mainf->Panel1->isHidden());
    EXPECT_TRUE(mainf->Timer1.isActive());
    EXPECT_EQ(mainf->Timer1.interval(), 1);

    struct Title {
        const char* caption;
        std::vector<const char*> items;
    };
    const Title titles[] = {
        {"&File", {"New Project", "Open Project", "Recent Projects", "Save Project", "Save Project As",
                   "Save And Export", "Close Program"}},
        {"&Edit", {"Undo", "Copy", "Paste", "Delete"}},
        {"&Project", {"Set Project Name", "Set Project Icon", "PopUp Menus", "Edit Resource file", "Export All Code"}},
        {"F&rame", {"New Frame", "Clone Current Frame", "Grid", "Frames List", "Update Code"}},
        {"&Controls", {"Show Properties"}},
        {"&Settings", {"Resize Tabs Control Height", "Set c++ Enviroment", "Set Project Main File"}},
        {"View", {"Editor", "Compiler Messages"}},
        {"&About", {"About"}},
    };
    const QList<QAction*> bar = mainf->MainMenu1->actions();
    // Eight titles in this order; each menu's entries are compared by text, and none carries a
    // shortcut.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(titles)));
    for (size_t t = 0; t < std::size(titles); ++t) {
        EXPECT_EQ(bar[t]->text().toStdString(), titles[t].caption);
        const QList<QAction*> items = bar[t]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(titles[t].items.size())) << titles[t].caption;
        for (size_t i = 0; i < titles[t].items.size(); ++i) {
            EXPECT_EQ(items[i]->text().toStdString(), titles[t].items[i]) << titles[t].caption;
            EXPECT_TRUE(items[i]->shortcut().isEmpty()) << titles[t].items[i];
        }
    }
    // Grid and the tabs-height item toggle a check mark.
    EXPECT_TRUE(Item("MenuItem17")->isCheckable());
    EXPECT_TRUE(Item("rtabc")->isCheckable());
}

TEST_F(MainWindowTest, TheTitleShortcutsOpenTheirMenus) {
    Start();
    // The Ctrl keys go to the active window, so the test waits until the main window is active.
    mainf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainf));
    const std::pair<Qt::Key, QMenu*> keys[] = {
        {Qt::Key_F, mainf->FileMenu},     {Qt::Key_P, mainf->ProjectMenu},  {Qt::Key_R, mainf->FrameMenu},
        {Qt::Key_C, mainf->ControlsMenu}, {Qt::Key_S, mainf->SettingsMenu}, {Qt::Key_A, mainf->AboutMenu},
    };
    for (const auto& [key, menu] : keys) {
        QTest::keyClick(mainf, key, Qt::ControlModifier);
        // Ctrl with a title's letter opens that menu; it is closed and waited for before the next
        // key, so one menu at a time is open.
        EXPECT_TRUE(WaitFor([menu] { return menu->isVisible(); })) << menu->title().toStdString();
        menu->close();
        WaitFor([menu] { return !menu->isVisible(); });
    }
    // Edit and View get no such key.
    for (QMenu* none : {mainf->EditMenu, mainf->ViewMenu}) EXPECT_FALSE(none->isVisible());
}

TEST_F(MainWindowTest, AFreshStartCreatesAnEmptyConfigAndShowsTheEditor) {
    Start();
    // A missing config.ini is created empty at start.
    EXPECT_EQ(Config(), "");
    EXPECT_TRUE(editorf->isVisible());
    EXPECT_TRUE(RecentItems().empty());
    // No project is reopened, so the project has no frames.
    EXPECT_EQ(Project()->Frames->Count(), 0);
    EXPECT_GT(mainf->pagec->count(), 0);
    EXPECT_EQ(mainf->width(), 994);  // widened once so that the palette lays out
    EXPECT_EQ(Caption(), "Quorvel");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();

    // Closed at once: the program and the never-saved project are written.
    CloseAnswering(TAnswer::Yes);
    // The close question is the only one asked.
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kCloseQuestion});
    // Written on close: the program path <NONE>, then the empty file name of the never-saved
    // project, each line ended CRLF.
    EXPECT_EQ(Config(), "<NONE>\r\n\r\n");
}

TEST_F(MainWindowTest, BlankLinesOfTheConfigAreDroppedBeforeTheLinesAreTaken) {
    const fs::path a = Sample("A.wfpr"), b = Sample("B.wfpr");
    // Line one is the program path, line two the project to reopen, the rest recent projects; the
    // blank-and-tab line is dropped before counting, so a is line two and b the first recent
    // entry.
    WriteConfig("<NONE>\r\n \t\r\n" + a.string() + "\r\n" + b.string() + "\r\n");
    Start();
    EXPECT_EQ(Project()->FileName, a.string());
    // After an open the caption is the name, "- " and the path.
    EXPECT_EQ(Caption(), "Quorvel- " + a.string());
    EXPECT_EQ(mainf->recent1, b.string());
    EXPECT_EQ(RecentItems(), std::vector<std::string>{b.string()});
    EXPECT_NE(Project()->MainFrame, nullptr);
    EXPECT_TRUE(editorf->isVisible());  // "<NONE>": no program to dock

    CloseAnswering(TAnswer::Yes);
    // On close the reopened project is written twice, as the project line and as the new first
    // recent entry, pushing b to second.
    EXPECT_EQ(Config(), "<NONE>\r\n" + a.string() + "\r\n" + a.string() + "\r\n" + b.string() + "\r\n");
}

TEST_F(MainWindowTest, SevenLinesGiveFiveItemsButOnlyThreeRecentEntries) {
    const fs::path open = Sample("open.wfpr");
    WriteConfig("<NONE>\n" + open.string() + "\nr1\nr2\nr3\nr4\nr5");  // LF only, no break at the end
    Start();
    // The submenu lists all five recent lines, while recent1 to recent3 hold only the first three.
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(mainf->recent3, "r3");
    CloseAnswering(TAnswer::Yes);
    // Closing pushes the open project in front of r1 and r2, and r3 falls off.
    EXPECT_EQ(Config(), "<NONE>\r\n" + open.string() + "\r\n" + open.string() + "\r\nr1\r\nr2\r\n");
}

TEST_F(MainWindowTest, ClosingWithANeverSavedProjectShiftsTheEntries) {
    const fs::path open = Sample("open.wfpr");
    WriteConfig("<NONE>\r\n" + open.string() + "\r\nr1\r\nr2\r\nr3\r\n");
    Start();
    prompter.confirmAnswers = {true};
    // With its question answered Yes, New Project replaces the opened project with one that has no
    // file.
    Click("MenuItem7");  // New Project: never saved
    ASSERT_TRUE(Project()->FileName.empty());
    CloseAnswering(TAnswer::Yes);
    // The unsaved project's empty name takes recent1.
    EXPECT_EQ(mainf->recent1, "");
    // Four lines are written: the program path, one empty line, r1 and r2; r3 is gone.
    EXPECT_EQ(Config(), "<NONE>\r\n\r\nr1\r\nr2\r\n");
}

TEST_F(MainWindowTest, AProjectThatCannotBeReopenedIsReportedAndTheStartGoesOn) {
    // The project line names a file that does not exist.
    WriteConfig("<NONE>\r\n" + (dir.path() / "gone.wfpr").string() + "\r\nr1\r\n");
    Start();
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The one message names the missing file; the start goes on with an empty project and keeps
    // the rest of the config.
    EXPECT_NE(prompter.messages[0].find("gone.wfpr"), std::string::npos) << prompter.messages[0];
    EXPECT_EQ(Caption(), "Quorvel");
    EXPECT_TRUE(Project()->FileName.empty());
    EXPECT_EQ(RecentItems(), std::vector<std::string>{"r1"});
    EXPECT_TRUE(editorf->isVisible());
}

TEST_F(MainWindowTest, NamedPipesAtTheStartAreReportedNotWaitedFor) {
    // Opening a named pipe for reading waits for a writer, so the start must detect and report one
    // rather than open it.
    PipeWatch pipes;
    const fs::path pipe = pipes.Make(dir.path() / "pipe.wfpr");
    // The settings themselves, then the project they reopen.
    for (bool configIsPipe : {true, false}) {
        SCOPED_TRACE(configIsPipe ? "config.ini" : "the project to reopen");
        // Removed first so the second round can replace the pipe with a plain file.
        fs::remove(dir.path() / "config.ini");
        if (configIsPipe)
            pipes.Make(dir.path() / "config.ini");
        else
            WriteConfig("<NONE>\r\n" + pipe.string() + "\r\n");
        prompter.messages.clear();
        Start();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_NE(prompter.messages[0].find(configIsPipe ? "config.ini" : "pipe.wfpr"), std::string::npos)
            << prompter.messages[0];
        EXPECT_NE(prompter.messages[0].find("it is a named pipe, not a file"), std::string::npos) << prompter.messages[0];
        EXPECT_TRUE(editorf->isVisible());
        CloseAnswering(TAnswer::Yes);
        // A config that is a pipe stays a pipe after closing, and a plain one stays plain.
        EXPECT_EQ(fs::is_fifo(dir.path() / "config.ini"), configIsPipe);
        // Frees every form so the next round can Start again.
        FreeForms();
    }
}

// Settings or a project far larger than any the designer writes are refused
// at once, named with their size, and the start goes on.
TEST_F(MainWindowTest, HugeFilesAtTheStartAreRefusedByTheirSize) {
    // 64 shifted left by 30 bytes, which the messages report as 64 GiB.
    constexpr uint64_t kHuge = uint64_t{64} << 30;
    const fs::path config = dir.path() / "config.ini";
    const fs::path project = dir.Sparse("huge.wfpr", kHuge);
    for (bool configIsHuge : {true, false}) {
        SCOPED_TRACE(configIsHuge ? "config.ini" : "the project to reopen");
        fs::remove(config);
        if (configIsHuge)
            dir.Sparse("config.ini", kHuge);
        else
            WriteConfig("<NONE>\r\n" + project.string() + "\r\n");
        prompter.messages.clear();
        Start();
        // One message each time, naming the file, its size and the limit: 1 MiB for settings, 512
        // MiB for a project.
        EXPECT_EQ(prompter.messages,
                  std::vector<std::string>{configIsHuge
                                               ? "Unable to read file \"" + config.string() +
                                                     "\": it is 64 GiB, larger than any settings file of Quorvel (at "
                                                     "most 1 MiB)"
                                               : "Cannot open XML file \"" + project.string() +
                                                     "\": it is 64 GiB, larger than any project Quorvel can open (at "
                                                     "most 512 MiB)"});
        EXPECT_TRUE(editorf->isVisible());
        CloseAnswering(TAnswer::Yes);
        // Settings that could not be read are not written over.
        EXPECT_EQ(fs::file_size(config) == kHuge, configIsHuge);
        FreeForms();
    }
}

TEST_F(MainWindowTest, OpenProjectRewritesTheConfigAndAFailedOneChangesNothing) {
    Start();
    const fs::path a = Sample("A.wfpr");
    // Answers are taken one per file dialog, in order, and requests records each dialog's
    // settings.
    chooser.answers = {{a.string()}};
    Click("MenuItem8");
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].dialog.Filter, "Trellane Project|*.wfpr");
    EXPECT_EQ(chooser.requests[0].dialog.DefaultExt, ".wfpr");
    EXPECT_EQ(Caption(), "Quorvel- " + a.string());
    // The config is rewritten right after an open, not only at close: program path, the opened
    // file, and it again as first recent entry.
    EXPECT_EQ(Config(), "<NONE>\r\n" + a.string() + "\r\n" + a.string() + "\r\n");

    // A file named as recent2 but for letter case and blanks: the list keeps its order.
    Sample("b.wfpr");
    fs::copy_file(a, dir.path() / "A.WFPR ");
    // Recent entries set by hand; the comma operator runs the three assignments in order.
    mainf->recent1 = "b.wfpr", mainf->recent2 = "a.wfpr", mainf->recent3 = "";
    // The chosen file differs from recent2 only by letter case and a trailing blank, so it counts
    // as already listed and nothing moves.
    chooser.answers = {{"A.WFPR "}};
    Click("MenuItem8");
    EXPECT_EQ(Caption(), "Quorvel- A.WFPR ");
    EXPECT_EQ(mainf->recent1, "b.wfpr");
    EXPECT_EQ(mainf->recent2, "a.wfpr");
    EXPECT_EQ(mainf->recent3, "");

    const std::string before = Config();
    chooser.answers = {{(dir.path() / "broken.wfpr").string()}};
    // A cut-off XML file makes the project reader fail.
    dir.Write("broken.wfpr", "<project");
    Click("MenuItem8");
    EXPECT_EQ(prompter.messages.size(), 1u);  // the reader's error, shown
    EXPECT_EQ(Caption(), "Quorvel- A.WFPR ");
    // After the failed open, caption and config stay as they were.
    EXPECT_EQ(Config(), before);
}

TEST_F(MainWindowTest, CaptionsAfterSaveThroughTheDialogAndNewProject) {
    Start();
    const fs::path file = dir.path() / "saved.wfpr";
    chooser.answers = {{file.string()}};
    // Save Project on a project without a file asks for one through the chooser.
    Click("MenuItem9");
    // After this save the caption has a blank before the dash.
    EXPECT_EQ(Caption(), "Quorvel - " + file.string());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(chooser.requests.at(0).dialog.Filter, "Trellane Project|*.wfpr");

    Click("MenuItem7");  // answered No
    EXPECT_EQ(Caption(), "Quorvel - " + file.string());
    prompter.confirmAnswers = {true};
    Click("MenuItem7");
    // With Yes the new project has no file, so the caption is the bare program name.
    EXPECT_EQ(Caption(), "Quorvel");
    EXPECT_TRUE(Project()->FileName.empty());
}

TEST_F(MainWindowTest, CloseProgramAsksTwiceAndOnlyNoKeepsTheWindow) {
    Start();
    prompter.confirmAnswers = {true};
    // The Close Program question is answered Yes, the close question that follows No.
    prompter.askAnswers = {TAnswer::No};
    Click("MenuItem12");
    EXPECT_TRUE(mainf->isVisible());
    EXPECT_EQ(prompter.confirmations, (std::vector<std::string>{kCloseProgram, kCloseQuestion}));
    EXPECT_EQ(Config(), "");  // not written while the window stays

    prompter.confirmations.clear();
    Click("MenuItem12");  // No to the first question: nothing more is asked
    EXPECT_EQ(prompter.confirmations, std::vector<std::string>{kCloseProgram});

    // A dismissed question lets the window close.
    CloseAnswering(TAnswer::Cancel);
    EXPECT_FALSE(mainf->isVisible());
    // A dismissed close still writes the config.
    EXPECT_EQ(Config(), "<NONE>\r\n\r\n");
}

TEST_F(MainWindowTest, SetProjectName) {
    Start();
    const std::string start = Project()->Name;
    struct Case {
        std::string answer;
        std::string message;  // empty: none
        bool renamed;
    };
    // The current name in upper case and an empty answer rename nothing and say nothing; a leading
    // digit or a blank is refused with a message.
    const Case cases[] = {
        {AsciiUpper(start), "", false},
        {"", "", false},
        {"9Lives", "The project name : 9Lives is  invalid.", false},
        {"Has Blank", "The project name : Has Blank is  invalid.", false},
        {"Renamed", "", true},
    };
    for (const Case& c : cases) {
        const std::string before = Project()->Name;
        prompter.inputs.clear();
        prompter.messages.clear();
        prompter.inputAnswers = {c.answer};
        Click("MenuItem13");
        // Each prompt is title, text and default, the default being the current name.
        EXPECT_EQ(prompter.inputs, std::vector<std::string>{before + "|Type a new name for the Project|" + before});
        EXPECT_EQ(prompter.messages, c.message.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.message})
            << c.answer;
        EXPECT_EQ(Project()->Name, c.renamed ? c.answer : before) << c.answer;
    }
    // After the rename CheckName no longer counts the old name and does count the new one.
    EXPECT_EQ(Project()->CheckName(start), 0);  // the old name is free again
    EXPECT_NE(Project()->CheckName("Renamed"), 0);
    // No answer queued: the prompt is cancelled.
    Click("MenuItem13");  // cancelled: nothing
    EXPECT_EQ(Project()->Name, "Renamed");
}

TEST_F(MainWindowTest, WindowsTheMenuShows) {
    Start();
    propf->show();
    const int width = propf->width();
    // Each Show Properties on the already shown window widens it by one pixel, so three runs add
    // 3.
    for (int i = 0; i < 3; ++i) Click("MenuItem21");
    EXPECT_TRUE(propf->isVisible());
    EXPECT_EQ(propf->width(), width + 3);

    Click("MenuItem18");
    EXPECT_TRUE(framelistv->isVisible());
    Click("MenuItem25");
    EXPECT_TRUE(resf->isVisible());
    Click("MenuItem34");
    EXPECT_TRUE(compoutputf->isVisible());

    Click("MenuItem19");
    EXPECT_TRUE(popmen->isVisible());

    // Set Project Icon and About are modal.
    bool iconModal = false, aboutModal = false;
    // The modal dialogs run their own event loop inside Click, so the check and the reject are
    // queued to run while they are up; reject lets Click return.
    WhenIdle([&] {
        iconModal = iconsf->isModal() && iconsf->isVisible();
        iconsf->reject();
    });
    Click("MenuItem24");
    EXPECT_TRUE(iconModal);
    std::string opened;
    // Replaces the opening of a web address; clicking BitBtn1 must call it with the about box's
    // address and show no message.
    about->OpenAddress = [&](const QUrl& url) {
        opened = url.toString().toStdString();
        return true;
    };
    WhenIdle([&] {
        aboutModal = about->isModal() && about->isVisible();
        QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
        about->reject();
    });
    Click("MenuItem23");
    EXPECT_TRUE(aboutModal);
    EXPECT_EQ(opened, Tabout::kWebAddress);
    EXPECT_TRUE(prompter.messages.empty());

    // An open hides the Properties and Frames List windows.
    chooser.answers = {{Sample("A.wfpr").string()}};
    Click("MenuItem8");
    EXPECT_FALSE(propf->isVisible());
    EXPECT_FALSE(framelistv->isVisible());
}

// A window of the View, Frame, Project and Controls menus that is shown
// already comes to the front with the keyboard when its command runs again.
TEST_F(MainWindowTest, ShowingAWindowAgainBringsItToTheFront) {
    Start();
    // Each command runs twice: first to show its window, then, with the main window active again,
    // to bring that window forward and make it active.
    const std::pair<const char*, QWidget*> commands[] = {
        {"MenuItem21", propf}, {"MenuItem18", framelistv}, {"MenuItem19", popmen},
        {"MenuItem25", resf},  {"MenuItem34", compoutputf}, {"MenuItem32", editorf}};
    for (const auto& [command, window] : commands) {
        Click(command);
        mainf->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainf)) << command;
        Click(command);
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window; })) << command;
    }
}

TEST_F(MainWindowTest, FramesAndTheGrid) {
    Start();
    // New Frame asks for a name; an empty answer takes the default name.
    prompter.inputAnswers = {""};
    Click("MenuItem15");
    EXPECT_EQ(prompter.inputs, std::vector<std::string>{
                                   "Frame Name|Input a name for the frame. Leave the field empty for default |"});
    ASSERT_EQ(Project()->Frames->Count(), 1);
    prompter.inputAnswers = {"Second"};
    Click("MenuItem15");
    ASSERT_EQ(Project()->Frames->Count(), 2);
    EXPECT_EQ(Project()->Frames->GetFrame(1)->Name, "Second");
    // Nothing queued, so the prompt is cancelled and no frame is added.
    Click("MenuItem15");  // cancelled
    // MenuItem16 clones the current frame, making three.
    Click("MenuItem16");
    EXPECT_EQ(Project()->Frames->Count(), 3);

    // Grid toggles ShowGrid and its check mark together.
    Click("MenuItem17");
    EXPECT_TRUE(Project()->ShowGrid);
    EXPECT_TRUE(Item("MenuItem17")->isChecked());
    Click("MenuItem17");
    EXPECT_FALSE(Project()->ShowGrid);
    EXPECT_FALSE(Item("MenuItem17")->isChecked());
}

TEST_F(MainWindowTest, SettingsEnvironmentMainFileAndTheTabsHeight) {
    Start();
    prompter.inputAnswers = {""};
    // MenuItem22 sets the program path; an empty answer is stored as <NONE>, and the restart
    // notice is shown.
    Click("MenuItem22");
    EXPECT_EQ(prompter.inputs, std::vector<std::string>{"Input the path of the exe.|Input a path|"});
    EXPECT_EQ(mainf->cppenvpath, "<NONE>");
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"Restart program for the changes to take effect !"});

    prompter.inputAnswers = {"/opt/ide/run"};
    Click("MenuItem22");
    EXPECT_EQ(mainf->cppenvpath, "/opt/ide/run");
    editorf->hide();
    Click("MenuItem32");  // a program is configured: no editor
    EXPECT_FALSE(editorf->isVisible());

    // Checked and unchecked with no main file: the panel stays hidden.
    Click("rtabc");
    EXPECT_TRUE(mainf->Panel1->isHidden());
    const QWidget* client = mainf->pagec->parentWidget();
    // With the panel hidden the palette takes the full width and the status bar sits at the foot
    // of the client area.
    EXPECT_EQ(mainf->pagec->width(), mainf->width());
    EXPECT_EQ(mainf->StatusBar1->y() + mainf->StatusBar1->height(), client->height());
    Click("rtabc");
    EXPECT_TRUE(mainf->Panel1->isHidden());

    const std::string main = (dir.path() / "prog.cpp").string();
    chooser.answers = {{main}};
    // MenuItem33 sets the project's main file, whose path the status bar then shows.
    Click("MenuItem33");
    EXPECT_EQ(chooser.requests.back().dialog.Filter, "c files|*.c|cpp files|*.cpp");
    EXPECT_EQ(Project()->MainFile, main);
    EXPECT_EQ(mainf->StatusBar1->currentMessage().toStdString(), main);

    // Taller than the strip, with a main file: the palette back to 50, the panel below it.
    mainf->resize(mainf->width(), 400);
    Click("rtabc");
    EXPECT_GT(mainf->pagec->height(), 50);
    Click("rtabc");
    EXPECT_EQ(mainf->pagec->height(), 50);
    EXPECT_FALSE(mainf->Panel1->isHidden());
    // The panel fills the space below the 50-high palette: from x 1 and y 55 down to 10 pixels
    // above the status bar, since 55 plus the bar's y minus 65 leaves 10.
    EXPECT_EQ(mainf->Panel1->geometry(), QRect(1, 55, mainf->width() - 1, mainf->StatusBar1->y() - 65));

    // Opening a project leaves the status bar as it was.
    chooser.answers = {{Sample("A.wfpr").string()}};
    Click("MenuItem8");
    EXPECT_EQ(mainf->StatusBar1->currentMessage().toStdString(), main);
}

TEST_F(MainWindowTest, TheTabsHeightNeverTakesThePalettesButtonsAway) {
    Start();
    const int strip = mainf->height();
    // Most of every button of the shown page lies inside the palette's page area.
    auto buttonsShown = [] {
        TQtPalettePage* page = mainf->pagec->QtPage(mainf->pagec->currentIndex());
        if (!page || page->ButtonCount() == 0) return false;
        for (int i = 0; i < page->ButtonCount(); ++i) {
            const QRect button = page->Button(i)->geometry();
            // Integer three quarters: a 25-high button must keep 18 rows inside the page.
            if (page->rect().intersected(button).height() < button.height() * 3 / 4) return false;
        }
        return true;
    };
    // Once at the strip's own height and once at 400.
    for (const int height : {strip, 400}) {
        mainf->resize(mainf->width(), height);
        SCOPED_TRACE(height);
        Click("rtabc");
        // Ticked, the palette grows to 5 pixels above the status bar, but never to less than 50.
        EXPECT_EQ(mainf->pagec->height(), std::max(50, mainf->StatusBar1->y() - 5));
        EXPECT_TRUE(buttonsShown());
        Click("rtabc");
        EXPECT_EQ(mainf->pagec->height(), 50);
        EXPECT_TRUE(buttonsShown());
    }
}

TEST_F(MainWindowTest, SaveAndExportCommandsWriteTheGeneratedFiles) {
    Start();
    const fs::path sample = Sample("demo.wfpr");
    // The file's bytes, to show a save writes them back unchanged.
    const std::string project = ReadFileBytes(sample);
    chooser.answers = {{sample.string()}};
    Click("MenuItem8");
    const std::string caption = Caption();

    // Save Project to its known file: no dialog, the caption stays, the
    // editor's Save all is asked last.
    prompter.confirmations.clear();
    Click("MenuItem9");
    // Still the one request from the open: a project with a known file needs no dialog.
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(ReadFileBytes(sample), project);
    EXPECT_EQ(prompter.confirmations.back().substr(0, 9), "Save all|");

    // Save And Export: answered No, nothing is generated.
    prompter.confirmations.clear();
    // With no answer queued, the export question is answered No.
    Click("MenuItem11");
    EXPECT_EQ(prompter.confirmations.front(), kExportQuestion);
    for (const char* name : kGenerated) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;

    prompter.confirmAnswers = {true};
    // With Yes, each generated file matches the sample's copy byte for byte.
    Click("MenuItem11");
    for (const char* name : kGenerated)
        EXPECT_EQ(ReadFileBytes(dir.path() / name), ReadFileBytes(SourceDir() / "sample" / name)) << name;

    // Export All Code and Update Code write them again.
    for (const char* name : kGenerated) fs::remove(dir.path() / name);
    prompter.confirmAnswers = {true};
    // MenuItem14 is Export All Code, which writes all four files again.
    Click("MenuItem14");
    for (const char* name : kGenerated)
        EXPECT_EQ(ReadFileBytes(dir.path() / name), ReadFileBytes(SourceDir() / "sample" / name)) << name;
    dir.Write("main.cpp", "// the user's");
    dir.Write("WinFrames.h", "stale");
    prompter.confirmations.clear();
    // Update Code asks nothing, keeps an existing main.cpp and rewrites WinFrames.h.
    Click("MenuItem20");
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(ReadFileBytes(dir.path() / "main.cpp"), "// the user's");
    EXPECT_EQ(ReadFileBytes(dir.path() / "WinFrames.h"), ReadFileBytes(SourceDir() / "sample" / "WinFrames.h"));

    // Save Project As always asks, and names the file in the caption.
    const fs::path other = dir.path() / "other.wfpr";
    chooser.answers = {{other.string()}};
    Click("MenuItem10");
    EXPECT_EQ(ReadFileBytes(other), project);
    EXPECT_EQ(Caption(), "Quorvel - " + other.string());

    // A write that fails is shown and stops the command before Save all.
    prompter.confirmations.clear();
    // A folder that does not exist makes the write fail.
    chooser.answers = {{(dir.path() / "no" / "folder" / "p.wfpr").string()}};
    Click("MenuItem10");
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.confirmations.empty());
    // The failed target is not taken as the project's file.
    EXPECT_EQ(Project()->FileName, other.string());
}

// A project whose main frame was deleted: Export All Code and Save And
// Export say so without a box, at the end of the messages window (the
// palette covers the status bar); once a frame is the main frame again, the
// next export says nothing of it.
TEST_F(MainWindowTest, ExportWithoutAMainFrameSaysSoInTheMessagesWindow) {
    Start();
    chooser.answers = {{Sample("demo.wfpr").string()}};
    Click("MenuItem8");
    prompter.inputAnswers = {"Second"};
    // A second frame, so deleting MainWindow leaves a project with frames but none of them main.
    Click("MenuItem15");
    CurrentEnvironment()->DeleteFrame("MainWindow");
    ASSERT_EQ(Project()->MainFrame, nullptr);
    prompter.messages.clear();
    // Joins the messages window's lines, each followed by a blank.
    auto said = [] {
        std::string text;
        for (int i = 0; i < compoutputf->Count(); ++i) text += compoutputf->Line(i) + " ";
        return text;
    };
    for (const char* command : {"MenuItem14", "MenuItem11"}) {  // Export All Code, Save And Export
        compoutputf->Clear();
        // Hidden first so the test can see the command show it.
        compoutputf->hide();
        prompter.confirmAnswers = {true};
        Click(command);
        EXPECT_TRUE(compoutputf->isVisible()) << command;
        EXPECT_EQ(said(), std::string(kNoMainFrameNotice) + " ") << command;
    }
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();

    TWinFrame* second = Project()->Frames->FindFrame("Second");
    // The frame's flag and the project's pointer are both set by hand.
    second->IsMain = true;
    Project()->MainFrame = second;
    compoutputf->Clear();
    prompter.confirmAnswers = {true};
    Click("MenuItem14");
    EXPECT_EQ(said(), "");
}

TEST_F(MainWindowTest, UpdateCodeAsksToReloadAnEditedFileOnlyWhenItWasWrittenAnew) {
    Start();
    const fs::path sample = Sample("demo.wfpr");
    chooser.answers = {{sample.string()}};
    Click("MenuItem8");
    prompter.confirmAnswers = {true};
    Click("MenuItem14");
    const fs::path callbacks = dir.path() / "wfCallbacks.h";
    // The generated callbacks file is opened in the editor and typed into, so the editor holds
    // text that differs from the file.
    ASSERT_TRUE(editorf->OpenPath(callbacks.string()));
    editorf->SynEdit->setFocus();
    QTest::keyClicks(editorf->SynEdit, "// mine");
    const std::string edited = editorf->SynEdit->Bytes();
    // A new frame named frame (none: none), then Update Code, its questions
    // answered with answer; answers how often it asked to reload the file.
    auto update = [&](const char* frame, bool answer) {
        if (frame) {
            prompter.inputAnswers = {frame};
            Click("MenuItem15");
        }
        prompter.confirmations.clear();
        prompter.confirmAnswers = {answer};
        Click("MenuItem20");
        return std::count_if(prompter.confirmations.begin(), prompter.confirmations.end(), [](const std::string& c) {
            return c.rfind("Reload File|", 0) == 0 && c.find("wfCallbacks.h was written anew") != std::string::npos;
        });
    };

    // Update Code appends the new frame's procedures; No keeps the edit.
    EXPECT_EQ(update("Second", false), 1);
    // Update Code appended the new frame's callback procedure to the file.
    EXPECT_NE(ReadFileBytes(callbacks).find("Secondclbproc"), std::string::npos);
    EXPECT_EQ(editorf->SynEdit->Bytes(), edited);

    // Nothing new on disk: no question, however often.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(update(nullptr, true), 0) << "run " << run;
        EXPECT_EQ(editorf->SynEdit->Bytes(), edited);
    }

    // Written anew again: asked again; Yes loads the file.
    EXPECT_EQ(update("Third", true), 1);
    // Yes replaces the edited text with the file's contents.
    EXPECT_EQ(editorf->SynEdit->Bytes(), ReadFileBytes(callbacks));
    EXPECT_NE(editorf->SynEdit->Bytes().find("Thirdclbproc"), std::string::npos);
}

TEST_F(MainWindowTest, TheResourceScriptSurvivesSaveAndReopenAndNewProjectEmptiesIt) {
    Start();
    Click("MenuItem25");
    ASSERT_TRUE(resf->isVisible());
    resf->synedit->setFocus();
    // Typing in the Resource window updates the project's script at once.
    QTest::keyClicks(resf->synedit, "IDI_EXTRA ICON \"extra.ico\"");
    EXPECT_EQ(Project()->ResourceScript, "IDI_EXTRA ICON \"extra.ico\"");

    const fs::path file = dir.path() / "res.wfpr";
    chooser.answers = {{file.string()}};
    // Saved through the chooser, then New Project answered Yes empties both script and editor.
    Click("MenuItem9");
    prompter.confirmAnswers = {true};
    Click("MenuItem7");
    EXPECT_EQ(Project()->ResourceScript, "");
    EXPECT_EQ(resf->EditorText(), "");

    // Stored as lines: it comes back with its line ended.
    chooser.answers = {{file.string()}};
    Click("MenuItem8");
    EXPECT_EQ(Project()->ResourceScript, "IDI_EXTRA ICON \"extra.ico\"\n");
    EXPECT_EQ(resf->EditorText(), "IDI_EXTRA ICON \"extra.ico\"\n");

    // Exported after New Project: only the generated lines.
    prompter.confirmAnswers = {true, true};
    Click("MenuItem7");
    Click("MenuItem14");
    EXPECT_EQ(ReadFileBytes(dir.path() / "resources.rc").find("extra.ico"), std::string::npos);
}

TEST_F(MainWindowTest, AFailedOpenLeavesTheFreshProjectsScriptNotThePreviousOne) {
    std::string demo = ReadFileBytes(SourceDir() / "sample" / "demoapp.wfpr");
    const std::string width = "width = \"320\"";
    ASSERT_NE(demo.find(width), std::string::npos);
    // std::string::replace changes demo in place and returns it, so badWidth is a copy of the
    // changed text, whose width is no longer a number.
    const std::string badWidth = demo.replace(demo.find(width), width.size(), "width = \"x\"");
    struct Case {
        const char* file;
        std::string text, script;  // the script read before the failure
    } cases[] = {
        {"broken.wfpr", "<project", ""},
        {"badwidth.wfpr", badWidth, "1 24 \"demoapp.manifest\"\n"},
    };
    Start();
    Click("MenuItem25");
    // Each round types an old script first, so the failed open must discard it.
    for (const Case& c : cases) {
        resf->synedit->setFocus();
        QTest::keyClicks(resf->synedit, "IDI_OLD ICON \"old.ico\"");
        ASSERT_NE(Project()->ResourceScript.find("IDI_OLD"), std::string::npos);
        chooser.answers = {{dir.Write(c.file, c.text).string()}};
        prompter.messages.clear();
        Click("MenuItem8");
        EXPECT_EQ(prompter.messages.size(), 1u) << c.file;  // the reader's error
        // The cut-off file leaves an empty script; the bad width fails after the sample's manifest
        // line was read, so that line is the script.
        EXPECT_EQ(Project()->ResourceScript, c.script) << c.file;
        EXPECT_EQ(resf->EditorText(), c.script) << c.file;

        // Saved, the fresh project's script is what the file holds.
        const fs::path saved = dir.path() / (std::string("saved-") + c.file);
        chooser.answers = {{saved.string()}};
        Click("MenuItem10");
        EXPECT_EQ(ReadFileBytes(saved).find("IDI_OLD"), std::string::npos) << c.file;
    }
}

TEST_F(MainWindowTest, TheEditMenuCopiesPastesDeletesAndUndoes) {
    Start();
    prompter.inputAnswers = {""};
    Click("MenuItem15");
    TWinFrame* frame = Project()->Frames->GetFrame(0);
    ASSERT_NE(frame, nullptr);
    // One Button on the new frame, then selected.
    Tcomp* button = builder::Place(Project(), frame, nullptr, "Button", "B1", 10, 12, 75, 25);
    ASSERT_NE(button, nullptr);
    Project()->Selection.Add(button);
    // MenuItem28 copies and MenuItem29 pastes, leaving two controls.
    Click("MenuItem28");
    Click("MenuItem29");
    ASSERT_EQ(frame->Comps.Count(), 2);
    ASSERT_EQ(Project()->Selection.Count(), 1);
    EXPECT_NE(Project()->Selection.Get(0), button);  // the copy is selected

    // MenuItem30 deletes the selected copy.
    Click("MenuItem30");  // one selected: no question
    EXPECT_TRUE(prompter.confirmations.empty());
    ASSERT_EQ(frame->Comps.Count(), 1);
    // MenuItem27, Undo, brings the deleted copy back.
    Click("MenuItem27");
    EXPECT_EQ(frame->Comps.Count(), 2);

    // The undo entry records the bounds before the move, so Undo restores 10 and 12.
    Project()->Undo->Add(button, kUndoBounds);
    button->SetBounds(40, 40, 75, 25);
    Click("MenuItem27");
    EXPECT_EQ(button->Left, 10);
    EXPECT_EQ(button->Top, 12);
}

TEST_F(MainWindowTest, AControlLibraryThatFailsLeavesTheConfigAlone) {
    fs::remove(dir.path() / "controls");
    // A control definition that is not well-formed XML.
    dir.Write("controls/basic/broken.xml", "<control><basics");
    const std::string config = "/opt/ide/run\r\nold.wfpr\r\nr1\r\n";
    WriteConfig(config);
    Start();
    EXPECT_EQ(prompter.messages.size(), 1u);
    // The config names a program path, so the editor is not shown.
    EXPECT_FALSE(editorf->isVisible());
    CloseAnswering(TAnswer::Yes);
    // After the failed start the config is left byte for byte as written.
    EXPECT_EQ(Config(), config);
}

TEST_F(MainWindowTest, ARejectedDefinitionEndsTheProgramWithoutQuestions) {
    fs::remove(dir.path() / "controls");
    dir.Write("controls/a/bad.xml", "<control><basics type=\"Bad\" style=\"huge\" icon=\"i.png\"/></control>");
    WriteConfig("<NONE>\r\n");
    CreateForms();
    int ended = 0;
    // Replaced so the test can count the ending instead of the program stopping.
    mainf->EndProgram = [&] { ++ended; };
    mainf->show();
    // Showing runs the start-up, which reports the definition and ends the program once.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(prompter.messages.empty());
    mainf->close();
    // Closing after an ended start asks nothing.
    EXPECT_TRUE(prompter.confirmations.empty());
    EXPECT_EQ(Config(), "<NONE>\r\n");
}

}  // namespace
