// A project whose main menu, popup menu and tab pages are all made through
// the designer's editors, as a user makes them, then saved and exported into
// the folder QUORVEL_EDITORS_OUT names; the CMake file builds the export with
// the cross tool chain and runs it under Wine with its checks.
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "../designer/EditorsFixture.h"
#include "ProjectBuilder.h"
#include "ProjectWriter.h"
#include "QtDesignWindow.h"
#include "mmainudu.h"
#include "popupmen.h"
#include "tabsmanagementu.h"

namespace fs = std::filesystem;

namespace {

class EditorsProject : public EditorsTest {
protected:
    // The menu editor's preview on the designer's own window.
    IDesignWindowFactory* Windows() override { return &qtWindows; }
    TQtDesignWindowFactory qtWindows;

    static void Run(QAction* command) { command->trigger(); }
    static void Apply(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The selected node of tree takes that name, caption (and bitmap).
    static void Name(TMenuEditPanel& panel, const std::string& node, const std::string& name,
                     const std::string& caption) {
        Select(panel.tree, node);
        Type(panel.n1, name);
        Type(panel.c1, caption);
        Apply(panel.BitBtn2);
    }

    void MakeMainMenu() {
        Tmmainud editor;
        editor.Load(frame);
        editor.show();
        Run(editor.MenuItem1);
        for (int i = 0; i < 2; ++i) {
            Select(editor.menutree, "MainWindow_MM");
            Run(editor.MenuItem3);
        }
        Select(editor.menutree, "MainWindowmitem0");
        Run(editor.MenuItem3);  // MainWindowmitem2 below the first
        Select(editor.menutree, "MainWindowmitem2");
        Run(editor.MenuItem6);  // MainWindowmitem3 after it
        Select(editor.menutree, "MainWindowmitem2");
        Run(editor.MenuItem5);  // MainWindowmitem4 before it
        Select(editor.menutree, "MainWindowmitem4");
        Run(editor.MenuItem4);  // and gone again
        Name(editor, "MainWindowmitem0", "FileMenu", "&File");
        Name(editor, "MainWindowmitem2", "OpenItem", "&Open");
        Name(editor, "MainWindowmitem3", "ExitItem", "E&xit");
        Name(editor, "MainWindowmitem1", "HelpMenu", "&Help");
        ASSERT_TRUE(prompter.messages.empty()) << prompter.messages.front();
    }

    void MakePopupMenu(Tcomp* owner) {
        Tpopmen editor;
        editor.show();
        Run(editor.MenuItem1);
        Select(editor.mentree, "PoPMenu5");
        Run(editor.MenuItem2);
        Select(editor.mentree, "PopMitm6");
        Run(editor.MenuItem6);
        Name(editor, "PoPMenu5", "Context", "");
        Name(editor, "PopMitm6", "CutItem", "Cu&t");
        Name(editor, "PopMitm7", "PasteItem", "&Paste");
        ASSERT_TRUE(prompter.messages.empty()) << prompter.messages.front();
        owner->PopupName = "Context";
    }

    void MakePages(Tcomp* tabs) {
        p->Selection.Clear();
        p->Selection.Add(tabs);
        Ttabsmanf dialog;
        dialog.Load(tabs);
        dialog.show();
        for (int i = 0; i < 3; ++i) Run(dialog.MenuItem1);
        Select(dialog.TreeTab, "tab1");
        Run(dialog.MenuItem2);
        builder::SetVar(Place("Button", "tab2"), "Caption", "On the page");
        Select(dialog.TreeTab, "tab0");
        TQtTreeView::Item(dialog.TreeTab->FindNode("tab2"))->setSelected(true);
        Run(dialog.MenuItem3);
        Select(dialog.TreeTab, "tab2");
        Type(dialog.nam, "Settings");
        Type(dialog.cap, "Settings page");
        Apply(dialog.BitBtn1);
        Select(dialog.TreeTab, "tab0");
        Type(dialog.nam, "tab0");
        Type(dialog.cap, "Second page");
        Apply(dialog.BitBtn1);
        ASSERT_TRUE(prompter.messages.empty()) << prompter.messages.front();
        // The page shown at start is the first one.
        tabs->HideAllTabs();
        tabs->Children.Get(0)->Visible = true;
    }
};

TEST_F(EditorsProject, MadeSavedAndExported) {
    const char* out = std::getenv("QUORVEL_EDITORS_OUT");
    if (!out || !*out) GTEST_SKIP() << "QUORVEL_EDITORS_OUT names no folder";
    const fs::path folder(out);
    fs::remove_all(folder);
    fs::create_directories(folder);

    p->Name = "editors";
    // windres refuses a script without resources.
    fs::copy_file(SourceDir() / "sample" / "demoapp.ico", folder / "app.ico");
    p->AppIcon = "app.ico";
    frame->Caption = "Editors";
    MakeMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    // The surface below the menu bar is the frame's size, which the CMake
    // file's checks find as the client area of the program under Wine.
    auto* window = dynamic_cast<TQtDesignWindow*>(frame->GetForm());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->QtMenuBar(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(WaitFor([&] { return window->QtMenuBar()->geometry().bottom() + 1 == window->ClientOrigin().y(); }));
    EXPECT_EQ(window->width(), frame->Width);
    EXPECT_EQ(window->height() - window->ClientOrigin().y(), frame->Height);
    EXPECT_EQ(frame->Width, 396);
    EXPECT_EQ(frame->Height, 293);
    Tcomp* button = Place("Button");
    builder::SetVar(button, "Caption", "Right");
    button->Left = 10;
    button->Top = 10;
    MakePopupMenu(button);
    Tcomp* tabs = Place("TABCONTROL");
    tabs->Left = 10;
    tabs->Top = 50;
    tabs->Width = 300;
    tabs->Height = 150;
    MakePages(tabs);
    ASSERT_FALSE(HasFatalFailure());

    p->FileName = (folder / "editors.wfpr").string();
    WriteProjectFile(p, p->FileName);
    commands->ExportCode(TProjectCommands::TExport::All);
    ASSERT_TRUE(fs::exists(folder / "WinFrames.h"));
}

}  // namespace
