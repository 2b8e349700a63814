// The project commands of the main window: New Project, Open Project, Save
// Project, Save Project As, Save And Export, Export All Code and Update
// Code. The designer wires its menus to them and the tools call them; none
// needs a widget.
//
// Confirmations and dialogs go through the prompter and the file chooser.
// A step that fails raises its error (an exception carrying the message)
// and the steps after it do not run; the caller shows the message.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CodeManagerNew.h"
#include "FileChooser.h"
#include "FrameWinClasses.h"

// What the commands ask of the main window. The tools pass none.
class IProjectShell {
public:
    virtual ~IProjectShell() = default;
    // The Properties and Frames List windows are hidden.
    virtual void HideProjectWindows() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The main window grows (or shrinks) by delta pixels; its layout runs.
    virtual void ChangeWidth(int delta) = 0;
    // The source editor's Save all.
    virtual void SaveAllSources() = 0;
    // The generated files were written (full paths), so that an editor
    // showing them can read them again.
    virtual void CodeWritten(const std::vector<std::string>& files) { (void)files; }
    // A command replaced the project (also when an open failed part way):
    // windows that edit a part of it show the new one's.
    virtual void ProjectReplaced() {}
    // A notice that asks nothing: shown in the messages window.
    virtual void ShowNotice(const std::string& text) { (void)text; }
};

// What Export All Code, Save And Export and Compile Project say of a project
// that has frames but no main frame (NoMainFrame); a project without frames
// has nothing to show.
inline constexpr const char* kNoMainFrameNotice =
    "The project has no main frame, so only frames whose style makes them visible show at the start.";
bool NoMainFrame(const TwfProject* project);

// The main window's open and save dialogs.
TFileDialog ProjectOpenDialog();
TFileDialog ProjectSaveDialog();

class TProjectCommands {
public:
    // workFolder holds the control library ("controls"); views, palette and
    // shell may be null.
    TProjectCommands(std::string workFolder, const TViews& views, IPalette* palette, IProjectShell* shell);
    // Frees the environment with its project, and the code generator.
    ~TProjectCommands();
    TProjectCommands(const TProjectCommands&) = delete;
    TProjectCommands& operator=(const TProjectCommands&) = delete;

    // The first showing: the environment with a new named project, the
    // control library and the code generator.
    void Start();
    // After the confirmation; false when it was answered No.
    bool NewProject();
    // Opens a project file into a fresh environment.
    void OpenProjectFile(const std::string& fileName);
    // Through the open dialog; true when a file was opened (the caller then
    // rewrites "config.ini").
    bool OpenProject();
    void SaveProject();
    void SaveProjectAs();
    void SaveAndExport();
    // After the confirmation; false when it was answered No.
    bool ExportAllCode();
    void UpdateCode();

    enum class TExport { All, Update };
    // The code generator made anew for the project writes the code into the
    // project's folder: every file, or (Update) the frames header and the
    // resource script, appending missing window procedures to the
    // callbacks header. Asks nothing.
    void ExportCode(TExport what);

    // The current environment (also the global `enviroment`), its project
    // and the code generator; null before Start.
    Tenviroment* Environment() const { return env_.get(); }
    TwfProject* Project() const { return env_ ? env_->Project : nullptr; }
    TCodeProject* CodeProject() const { return code_.get(); }
    const std::string& Caption() const { return caption_; }

    // Below the bound given: the numbers of new projects' names. A
    // generator that is never seeded, so every run names its projects alike.
    std::function<int(int bound)> Random;

private:
    void NewEnvironment();
    // The project windows hidden, a new environment with the library loaded,
    // the main window laid out again.
    void Renew();
    void LoadLibrary();
    void NewCodeProject();
    void SetCaption(const std::string& caption);
    // Writes the project to the file chosen in the save dialog; false on Cancel.
    bool SaveThroughDialog(bool setCaption);
    TwfProject* Require();

    std::string workFolder_;
    TViews views_;
    IPalette* palette_;
    IProjectShell* shell_;
    std::unique_ptr<Tenviroment> env_;
    std::unique_ptr<TCodeProject> code_;
    std::string caption_ = "Quorvel";
};

// Opens a project file with the control library of the working folder and
// writes its code beside it, as Export All Code or Update Code do. The
// working folder becomes the current folder, since definitions load their
// pictures below it. Throws on any failure (an unreadable project, a
// rejected definition, a refused design, a file that cannot be written).
// Answers the commands that hold the project and its generator: a tool that
// ends right after may leave them to the end of the process instead of
// taking them apart.
std::unique_ptr<TProjectCommands> ExportProjectFile(const std::string& projectFile, const std::string& workFolder,
                                                    TProjectCommands::TExport what);
