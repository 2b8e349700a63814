// Reads a project file with a control library and writes its generated code
// beside it, as Export All Code or Update Code do in the designer. Used by
// the export tool and the tests; not part of the designer.
#pragma once

#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "CodeManagerNew.h"
#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "ProjectReader.h"

enum class ExportMode { ExportAll, Update };

// The working folder must hold the control library ("controls"); it becomes
// the current folder, since definitions load their pictures below it.
// Throws on any failure (unreadable project, rejected definition, refused
// design, unwritable file). Needs a QApplication.
inline void ExportProject(const std::filesystem::path& projectFile, const std::filesystem::path& workFolder,
                          ExportMode mode) {
    const std::filesystem::path file = std::filesystem::absolute(projectFile);
    std::filesystem::current_path(workFolder);

    ResetQuitRequest();
    auto project = std::make_unique<TwfProject>(nullptr);
    QTabWidget palette;
    LoadControlLibrary("controls", project.get(), &palette);
    if (QuitRequested()) throw std::runtime_error("The control library in \"" + workFolder.string() + "\" was rejected");
    ReadProjectFile(project.get(), file.string());
    project->FileName = file.string();
    if (!project->MainFrame) {
        for (int32_t i = 0; i < project->Frames->List.Count(); ++i) {
            if (project->Frames->List.Get(i)->IsMain) {
                project->MainFrame = project->Frames->List.Get(i);
                break;
            }
        }
    }

    TCodeProject generator(project.get());
    if (mode == ExportMode::ExportAll) {
        generator.ExportAll();
    } else {
        generator.SaveResourceFile();
        generator.SaveFrameFiles(true, true);
    }
}
