// The designer's windows in a fresh working folder that sees the shipped
// control library; the test makes the windows (CreateForms) when it is ready,
// they are freed at the end. Boxes and dialogs are answered by prompter and
// chooser.
#pragma once

#include <filesystem>

#include "DesignerMain.h"
#include "WidgetTest.h"

class DesignerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::create_directory_symlink(SourceDir() / "controls", dir.path() / "controls");
        std::filesystem::current_path(dir.path());
        ResetQuitRequest();
    }
    void TearDown() override {
        FreeForms();
        ResetQuitRequest();
        std::filesystem::current_path(previous);
    }
    std::filesystem::path previous;
    TempDir dir;
    RecordingPrompter prompter;
    ScriptedChooser chooser;
};
