// The editor, the compiler-settings dialog and the compiler-messages window
// over an empty project, in a fresh working folder; boxes are answered by a
// recording prompter and file dialogs by a scripted chooser.
#pragma once

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "FrameWinClasses.h"
#include "TestSupport.h"
#include "WidgetTest.h"
#include "BuildRunner.h"
#include "DesignerMain.h"
#include "compoutputu.h"
#include "compsetu.h"
#include "editoru.h"

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        env = std::make_unique<Tenviroment>();
        enviroment = env.get();
        project = env->Project;
        // The main window's order: editor, settings, messages.
        editor = std::make_unique<Teditorf>();
        settings = std::make_unique<Tcompsetf>();
        messages = std::make_unique<Tcompoutputf>();
        ConnectBuildWindows(*editor, *messages);
    }
    void TearDown() override {
        messages.reset();
        settings.reset();
        editor.reset();
        enviroment = nullptr;
        env.reset();
        std::filesystem::current_path(oldFolder);
    }

    // Open File with the file chosen in the dialog.
    void Open(const std::filesystem::path& file) {
        chooser.answers.push_back({file.string()});
        editor->SpeedButton1Click();
    }
    std::string Shown() const { return editor->SynEdit->Bytes(); }
    std::string Caption(int tab) const { return editor->tabcntrl->tabText(tab).toStdString(); }
    void SelectTab(int tab) { editor->tabcntrl->setCurrentIndex(tab); }
    // Types at the caret as a person would.
    void Type(const QString& text) {
        const QStringList pieces = text.split('\n');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) QTest::keyClick(editor->SynEdit, Qt::Key_Return);
            QTest::keyClicks(editor->SynEdit, pieces[i]);
        }
    }
    // Runs the event loop until the build has finished (false after the limit).
    bool WaitForBuild(int limitMs = 60000) {
        return WaitFor([this] { return !editor->BuildRunning(); }, limitMs);
    }
    std::vector<std::string> MessageLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < messages->Count(); ++i) lines.push_back(messages->Line(i));
        return lines;
    }

    TempDir work;
    std::filesystem::path oldFolder;
    RecordingPrompter prompter;
    ScriptedChooser chooser;
    std::unique_ptr<Tenviroment> env;
    TwfProject* project = nullptr;
    std::unique_ptr<Teditorf> editor;
    std::unique_ptr<Tcompsetf> settings;
    std::unique_ptr<Tcompoutputf> messages;
};
