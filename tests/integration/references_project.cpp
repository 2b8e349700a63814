// A project whose references and names went through what a user does to
// them, made with the model's own operations and exported into the folder
// QUORVEL_REFERENCES_OUT; the CMake file builds it with the cross tool
// chain and runs it under Wine with its checks:
//   - Spin1's buddy Edit1 was deleted and brought back by undo;
//   - Spin2's buddy sat in the panel Box, deleted and brought back by undo
//     under a new name;
//   - Spin3 was deleted, its buddy renamed Amount, and Spin3 brought back;
//   - Gone was bound to a popup menu that was deleted while Gone sat in the
//     undo list; Kept to one renamed "Kept" meanwhile;
//   - names near the reserved ones that compile (Int, Mainw, a popup item
//     "Window") beside the ones the check refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MemoryViews.h"
#include "MenuEdit.h"
#include "ProjectBuilder.h"
#include "ProjectCommands.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

class ReferencesProject : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        const char* out = std::getenv("QUORVEL_REFERENCES_OUT");
        ASSERT_NE(out, nullptr) << "QUORVEL_REFERENCES_OUT names the folder to export into";
        folder = out;
        fs::remove_all(folder);
        fs::create_directories(folder);
        TViews views;
        views.Tree = &tree;
        views.Windows = &windows;
        commands = std::make_unique<TProjectCommands>(SourceDir().string(), views, nullptr, nullptr);
        commands->Start();
        p = commands->Project();
        env = commands->Environment();
    }

    Tcomp* Place(const std::string& type, const std::string& name, int left, int top, Tcomp* parent = nullptr) {
        Tcomp* c = builder::Place(p, frame, parent, type, name, left, top, type == "UpDown" ? 17 : 80, 23);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string Buddy(const std::string& name) { return p->FindComp(name)->Vars.FindByName("Buddy")->Value; }
    void Delete(const std::string& name) { env->DeleteControl(name); }
    void Undo() { p->Undo->Undo(); }
    // As the popup editor's apply renames an entry.
    void RenamePopup(const std::string& old, const std::string& name) {
        popupTree.Select(popupTree.FindNode(old));
        const TWinMenuItem* entry = p->Popups->FindItem(old);
        ASSERT_EQ(TMenuEdit::PopupsOf(p).Apply(&popupTree, name, entry->Caption, entry->Bitmap),
                  TMenuEdit::TApply::Applied)
            << name;
    }

    RecordingPrompter prompter;
    MemoryTree tree, popupTree;
    MemoryWindowFactory windows;
    std::unique_ptr<TProjectCommands> commands;
    TwfProject* p = nullptr;
    Tenviroment* env = nullptr;
    TWinFrame* frame = nullptr;
    fs::path folder;
};

TEST_F(ReferencesProject, MadeSavedAndExported) {
    builder::SetProjectName(p, "References");
    env->NewFrame("Main");
    frame = p->Frames->Current;
    ASSERT_NE(frame, nullptr);
    frame->Caption = "References";
    frame->Width = 420;
    frame->Height = 200;

    // A buddy deleted and brought back.
    Place("EditBox", "Edit1", 10, 10);
    builder::SetVar(Place("UpDown", "Spin1", 100, 10), "Buddy", "Edit1");
    Delete("Edit1");
    ASSERT_EQ(Buddy("Spin1"), "NULL");
    Undo();
    ASSERT_EQ(Buddy("Spin1"), "Edit1");

    // A buddy inside a panel that is deleted and brought back.
    Tcomp* box = Place("Panel", "Box", 10, 50);
    builder::SetBounds(box, 10, 50, 120, 40);
    const std::string inBox = Place("EditBox", "", 5, 5, box)->Name;
    builder::SetVar(Place("UpDown", "Spin2", 140, 50), "Buddy", inBox);
    Delete("Box");
    Undo();
    const std::string restored = p->FindComp("Box")->Children.Get(0)->Name;
    ASSERT_NE(restored, inBox);
    ASSERT_EQ(Buddy("Spin2"), restored);

    // The buddy renamed while its up-down sat in the undo list.
    Place("EditBox", "Edit3", 10, 110);
    builder::SetVar(Place("UpDown", "Spin3", 100, 110), "Buddy", "Edit3");
    Delete("Spin3");
    ASSERT_EQ(p->RenameComp(p->FindComp("Edit3"), "Amount"), 0);
    Undo();
    ASSERT_EQ(Buddy("Spin3"), "Amount");

    // Popup menus deleted and renamed while their buttons sat in the undo list.
    PopupCreateMenu(&popupTree);
    const std::string doomed = p->Popups->GetItem(0)->Name;
    PopupCreateMenu(&popupTree);
    const std::string kept = p->Popups->GetItem(1)->Name;
    popupTree.Select(popupTree.FindNode(kept));
    PopupAddItem(&popupTree);
    TWinMenuItem* item = p->Popups->GetItem(1)->GetChild(0);
    item->Caption = "Kept item";
    RenamePopup(item->Name, "Window");  // a menu entry gives only ID_Window
    Tcomp* gone = Place("Button", "Gone", 200, 10);
    builder::SetVar(gone, "Caption", "Gone");
    gone->PopupName = doomed;
    Tcomp* keeps = Place("Button", "Kept", 200, 50);
    builder::SetVar(keeps, "Caption", "Kept");
    keeps->PopupName = kept;
    Delete("Gone");
    Delete("Kept");
    RenamePopup(kept, "KeptMenu");
    popupTree.Select(popupTree.FindNode(doomed));
    prompter.confirmAnswers = {true};
    PopupDeleteMenu(&popupTree);
    Undo();
    Undo();
    ASSERT_EQ(p->FindComp("Kept")->PopupName, "KeptMenu");
    ASSERT_EQ(p->FindComp("Gone")->PopupName, "");

    // Names the check refuses as they are typed, and near ones it takes.
    Tcomp* near = Place("Button", "Int", 200, 90);
    builder::SetVar(near, "Caption", "Int");
    for (const char* refused : {"class", "Mainwcl", "InitializeMain", "Menu", "HWND", "popcontrols", "Spin1tooltip"})
        EXPECT_EQ(p->RenameComp(near, refused), 3) << refused;
    ASSERT_EQ(p->RenameComp(near, "Mainw"), 0);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front();

    fs::copy_file(SourceDir() / "sample" / "demoapp.ico", folder / "app.ico");
    p->AppIcon = "app.ico";
    const std::string file = (folder / "references.wfpr").string();
    p->FileName = file;
    commands->SaveProject();
    commands->OpenProjectFile(file);
    commands->ExportCode(TProjectCommands::TExport::All);
    for (const char* file : {"main.cpp", "WinFrames.h", "wfCallbacks.h", "resources.rc"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
}

}  // namespace
