// The main window: a low strip with the main menu, the control palette, the
// host panel of a docked development environment, the status bar and the
// repaint timer. Its first showing makes the environment and reads
// "config.ini"; its menu runs the project commands.
#pragma once

#include <QWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "ProjectCommands.h"
#include "QtDesignWindow.h"

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;
class TDocking;
class TQtPalette;

class Tmainf : public QWidget, private IProjectShell {
    Q_OBJECT
public:
    Tmainf();
    ~Tmainf() override;

    static constexpr int kLeft = 463, kTop = 75, kWidth = 984, kClientHeight = 54;
    static constexpr int kPaletteHeight = 50;
    static constexpr int kPanelTop = 55;

    TQtPalette* pagec;
    QWidget* Panel1;
    QStatusBar* StatusBar1;
    QMenuBar* MainMenu1;
    QTimer Timer1;

    // The menu titles and the items whose state the window reads or sets.
    QMenu* FileMenu;
    QMenu* EditMenu;
    QMenu* ProjectMenu;
    QMenu* FrameMenu;
    QMenu* ControlsMenu;
    QMenu* SettingsMenu;
    QMenu* ViewMenu;
    QMenu* AboutMenu;
    QMenu* recpro;       // Recent Projects
    QAction* MenuItem17;  // Grid
    QAction* rtabc;       // Resize Tabs Control Height

    // The module's settings: the docked program and the recent projects.
    std::string cppenvpath, recent1, recent2, recent3;

    // Null until the first showing.
    TProjectCommands* Commands() { return commands_.get(); }
    TDocking* Docking() { return docking_.get(); }
    const std::string& WorkFolder() const { return workFolder_; }

    // Called when the window has closed, and when a rejected control
    // definition ends the program; the program's entry ends the event loop.
    std::function<void()> EndProgram;

    void OpenProjectFile(const std::string& fileName);
    void InsertInRecent();
    void RecentClick(QAction* item);
    void DocTheApp(const std::string& path);

    // File
    void MenuItem7Click();   // New Project
    void MenuItem8Click();   // Open Project
    void MenuItem9Click();   // Save Project
    void MenuItem10Click();  // Save Project As
    void MenuItem11Click();  // Save And Export
    void MenuItem12Click();  // Close Program
    // Edit
    void MenuItem27Click();  // Undo
    void MenuItem28Click();  // Copy
    void MenuItem29Click();  // Paste
    void MenuItem30Click();  // Delete
    // Project
    void MenuItem13Click();  // Set Project Name
    void MenuItem24Click();  // Set Project Icon
    void MenuItem19Click();  // PopUp Menus
    void MenuItem25Click();  // Edit Resource file
    void MenuItem14Click();  // Export All Code
    // Frame
    void MenuItem15Click();  // New Frame
    void MenuItem16Click();  // Clone Current Frame
    void MenuItem17Click();  // Grid
    void MenuItem18Click();  // Frames List
    void MenuItem20Click();  // Update Code
    // Controls
    void MenuItem21Click();  // Show Properties
    // Settings
    void rtabcClick();       // Resize Tabs Control Height
    void MenuItem22Click();  // Set c++ Enviroment
    void MenuItem33Click();  // Set Project Main File
    // View
    void MenuItem32Click();  // Editor
    void MenuItem34Click();  // Compiler Messages
    // About
    void MenuItem23Click();  // About

    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeMenu();
    void FormShow();
    void ReadConfig();
    void Timer1Timer();
    // Runs a command: its error is shown, and a rejected control definition
    // ends the program once the command is over.
    template <class Command>
    void Run(Command&& command);
    TwfProject* Project() const;
    bool NoEnvironmentProgram() const;
    // No program is configured, or docking it failed: the editor is shown.
    bool EditorWanted() const;
    // After docking: the docked program's window shown whole.
    void ShowDockedProgram();

    void HideProjectWindows() override;
    void SetCaption(const std::string& caption) override;
    void ChangeWidth(int delta) override;
    void SaveAllSources() override;
    void CodeWritten(const std::vector<std::string>& files) override;
    void ProjectReplaced() override;
    void ShowNotice(const std::string& text) override;

    bool firstshow_ = true;
    // "config.ini" was read: only then is it written back.
    bool configRead_ = false;
    bool ending_ = false;
    bool dockingFailed_ = false;
    std::string workFolder_;
    TQtDesignWindowFactory windows_;
    std::unique_ptr<TProjectCommands> commands_;
    std::unique_ptr<TDocking> docking_;
};

extern Tmainf* mainf;
