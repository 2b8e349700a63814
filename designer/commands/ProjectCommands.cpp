/*
 * Runs the designer's project commands on one environment at a time. NewEnvironment replaces the
 * environment and its project, LoadLibrary fills the palette from the controls folder, and
 * NewCodeProject makes the code generator for the current project. New, open, save and export call
 * these in a fixed order and report to an optional shell, whose caption, windows and notices
 * follow the project. ExportProjectFile runs the same path with no shell. Require starts an
 * environment on first use, so any command works before a project has been opened.
 */
#include "ProjectCommands.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "ControlLibrary.h"
#include "ProjectReader.h"
#include "ProjectWriter.h"
#include "SafeFile.h"

namespace {

const std::string kProjectFilter = "Trellane Project|*.wfpr";
const std::string kProjectExt = ".wfpr";
const std::string kTitle = "Quorvel";
constexpr int kProjectNumberBound = 10000;
constexpr int kLayoutNudge = 10;  // the width nudge that makes the main window lay out anew

// Tells the shell, when it goes out of scope, that the project was replaced:
// a command that fails part way leaves the fresh project too.
class ReplacedNotice {
public:
    // The shell may be null, and then the destructor does nothing.
    explicit ReplacedNotice(IProjectShell* shell) : shell_(shell) {}
    ~ReplacedNotice() {
        // Because this runs in the destructor, the shell is told even when the command leaves
        // through an exception.
        if (shell_) shell_->ProjectReplaced();
    }
    ReplacedNotice(const ReplacedNotice&) = delete;
    ReplacedNotice& operator=(const ReplacedNotice&) = delete;

private:
    IProjectShell* shell_;
};

bool ConfirmExport() {
    return Prompter().Confirm("Export All Code",
                              "Are you sure that you want to export all the Code Files? Any user changes that are "
                              "made in the .cpp files will be lost!");
}

}  // namespace

bool NoMainFrame(const TwfProject* project) {
    // True only for a project that has frames but no main frame; a null project, or one with no
    // frames, gives false.
    return project && !project->MainFrame && project->Frames && project->Frames->Count() > 0;
}

TFileDialog ProjectOpenDialog() {
    TFileDialog d;
    d.Filter = kProjectFilter;
    d.DefaultExt = kProjectExt;
    return d;
}

// Saving uses the same filter and extension as opening.
TFileDialog ProjectSaveDialog() { return ProjectOpenDialog(); }

TProjectCommands::TProjectCommands(std::string workFolder, const TViews& views, IPalette* palette,
                                   IProjectShell* shell)
    : workFolder_(std::move(workFolder)), views_(views), palette_(palette), shell_(shell) {
    auto generator = std::make_shared<std::mt19937>();
    // The generator is shared, so every copy of Random draws from one sequence. It is
    // default-seeded, so each run draws the same numbers. bound must be positive, because the
    // range drawn from is 0 to bound-1.
    Random = [generator](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*generator); };
}

TProjectCommands::~TProjectCommands() {
    // The code generator is freed before the environment, since it may still refer to that
    // environment's project.
    code_.reset();
    env_.reset();
}

void TProjectCommands::NewEnvironment() {
    // The generator may still refer to the project being freed; it is made
    // anew before it is used again.
    code_.reset();
    env_.reset();
    // The tree's window is hidden and refilled when shown again; nodes of the
    // freed project must not stand for frames of the new one meanwhile.
    if (views_.Tree) views_.Tree->Clear();
    env_ = std::make_unique<Tenviroment>(views_);
    // enviroment is the global through which the rest of the designer reaches the environment, and
    // it now points at the new one.
    enviroment = env_.get();
    TwfProject* project = env_->Project;
    // Example: a draw of 42 names the project WinFrameProject42, and AddName then registers that
    // name with the project.
    project->Name = "WinFrameProject" + std::to_string(Random(kProjectNumberBound));
    project->AddName(project->Name);
}

void TProjectCommands::LoadLibrary() {
    LoadControlLibrary((std::filesystem::path(workFolder_) / "controls").string(), env_->Project, palette_);
}

void TProjectCommands::NewCodeProject() {
    code_.reset();
    code_ = std::make_unique<TCodeProject>(env_->Project);
}

void TProjectCommands::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (shell_) shell_->SetCaption(caption);
}

TwfProject* TProjectCommands::Require() {
    // Start runs only when there is no environment; later calls return the current project.
    if (!env_) Start();
    return env_->Project;
}

void TProjectCommands::Start() {
    ReplacedNotice notice(shell_);
    NewEnvironment();
    LoadLibrary();
    // Start nudges the width once and leaves it, unlike Renew, which nudges and then restores it.
    if (shell_) shell_->ChangeWidth(kLayoutNudge);
    NewCodeProject();
}

bool TProjectCommands::NewProject() {
    // Declining leaves the current project untouched and returns false.
    if (!Prompter().Confirm("New Project",
                            "Are you sure that you want to create a new Project? Any unsaved changes will be lost!"))
        return false;
    ReplacedNotice notice(shell_);
    Renew();
    // Undo is cleared so the fresh project starts with no history.
    env_->Project->Undo->Clear();
    SetCaption(kTitle);
    return true;
}

void TProjectCommands::Renew() {
    if (shell_) shell_->HideProjectWindows();
    NewEnvironment();
    LoadLibrary();
    if (shell_) {
        shell_->ChangeWidth(kLayoutNudge);
        // The width is nudged and then put back, so the main window lays out anew at its old size.
        shell_->ChangeWidth(-kLayoutNudge);
    }
}

void TProjectCommands::OpenProjectFile(const std::string& fileName) {
    ReplacedNotice notice(shell_);
    // Renew replaces the project before the file is read, so a read that throws leaves a fresh
    // project behind, and the notice still reports the replacement.
    Renew();
    TwfProject* project = env_->Project;
    ReadProjectFile(project, fileName);
    project->FileName = fileName;
    // The generator is made after reading so that it works on the loaded frames.
    NewCodeProject();
    project->Undo->Clear();
    // The first frame marked main becomes the main frame. If none is marked, MainFrame stays as
    // the fresh project left it.
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        if (project->Frames->GetFrame(i)->IsMain) {
            project->MainFrame = project->Frames->GetFrame(i);
            break;
        }
    }
    SetCaption(kTitle + "- " + fileName);
}

bool TProjectCommands::OpenProject() {
    std::string file;
    if (!ChooseFileToOpen(ProjectOpenDialog(), file)) return false;
    OpenProjectFile(file);
    return true;
}

namespace {

// A folder that takes no new file keeps the project out; another folder
// would take it.
void WriteProject(TwfProject* project, const std::string& file) {
    // Only NoNewFileError is rethrown with advice added; any other error passes through unchanged.
    try {
        WriteProjectFile(project, file);
    } catch (const NoNewFileError& e) {
        throw NoNewFileError(std::string(e.what()) + ". Save the project in another folder with Save Project As.");
    }
}

}  // namespace

bool TProjectCommands::SaveThroughDialog(bool setCaption) {
    TwfProject* project = Require();
    std::string file;
    // A cancelled dialog, or a name that SavableFileName refuses, returns false with nothing
    // written.
    if (!FileChooser().Save(ProjectSaveDialog(), file) || !SavableFileName(file)) return false;
    WriteProject(project, file);
    // FileName is set only after the write succeeds, so a failed write keeps the old name.
    project->FileName = file;
    if (setCaption) SetCaption(kTitle + " - " + file);
    return true;
}

void TProjectCommands::SaveProject() {
    TwfProject* project = Require();
    // A project that has a file name is written there without asking; otherwise the save dialog
    // asks for a name. Sources are saved in both cases, even when the dialog was cancelled.
    if (!project->FileName.empty())
        WriteProject(project, project->FileName);
    else
        SaveThroughDialog(true);
    if (shell_) shell_->SaveAllSources();
}

void TProjectCommands::SaveProjectAs() {
    SaveThroughDialog(true);
    if (shell_) shell_->SaveAllSources();
}

void TProjectCommands::SaveAndExport() {
    TwfProject* project = Require();
    bool written = true;
    if (!project->FileName.empty())
        WriteProject(project, project->FileName);
    else
        written = SaveThroughDialog(false);
    // Export runs only after a successful write and a confirmation, while the shell saves sources
    // either way.
    if (written && ConfirmExport()) ExportCode(TExport::All);
    if (shell_) shell_->SaveAllSources();
}

bool TProjectCommands::ExportAllCode() {
    Require();
    if (!ConfirmExport()) return false;
    ExportCode(TExport::All);
    return true;
}

void TProjectCommands::UpdateCode() { ExportCode(TExport::Update); }

void TProjectCommands::ExportCode(TExport what) {
    Require();
    // The generator is remade before each export so that it reflects the project as it now stands.
    NewCodeProject();
    TwfProject* project = env_->Project;
    std::vector<std::string> written;
    // These three outputs are reported for both kinds of export; main.cpp is added only when all
    // code is exported.
    for (const char* name : {"WinFrames.h", "wfCallbacks.h", "resources.rc"})
        written.push_back(OutputPath(project, name).string());
    if (what == TExport::All) {
        code_->ExportAll();
        written.push_back(OutputPath(project, "main.cpp").string());
    } else {
        code_->UpdateAll();
    }
    // Without a shell, the files are still written but nothing is reported.
    if (!shell_) return;
    shell_->CodeWritten(written);
    // The notice follows a full export only, and only when there are frames but none is main.
    if (what == TExport::All && NoMainFrame(project)) shell_->ShowNotice(kNoMainFrameNotice);
}

std::unique_ptr<TProjectCommands> ExportProjectFile(const std::string& projectFile, const std::string& workFolder,
                                                    TProjectCommands::TExport what) {
    const std::filesystem::path file = std::filesystem::absolute(projectFile);
    // This changes the working folder for the whole process, which is why the project path was
    // made absolute first.
    std::filesystem::current_path(workFolder);
    const std::string rejected = "The control library in \"" + workFolder + "\" was rejected";
    // The quit flag is cleared so that only a rejection during this load is detected.
    ResetQuitRequest();
    auto commands =
        std::make_unique<TProjectCommands>(std::filesystem::current_path().string(), TViews{}, nullptr, nullptr);
    try {
        commands->OpenProjectFile(file.string());
    } catch (...) {
        // When the library was rejected, whatever error the load raised is replaced by one that
        // names the folder; other errors pass through unchanged.
        if (QuitRequested()) throw std::runtime_error(rejected);
        throw;
    }
    // A rejection can also happen without an exception, and this check stops the export in that
    // case.
    if (QuitRequested()) throw std::runtime_error(rejected);
    commands->ExportCode(what);
    return commands;
}
