// quorvel_make_project allcontrols|shipped|random OUT.wfpr WORKING_FOLDER [SEED]
//
// Builds a project from the control library of the working folder (the
// every-control project, the shipped controls' checks, or a random valid one
// for the seed) and saves it
// as a project file. For the compile-and-run tests; makes no window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ConsolePrompter.h"
#include "ProjectBuilder.h"
#include "ProjectCommands.h"
#include "ToolMain.h"

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (argc < 4 || argc > 5 || (kind != "allcontrols" && kind != "shipped" && kind != "random")) {
        std::fprintf(stderr, "usage: quorvel_make_project allcontrols|shipped|random OUT.wfpr WORKING_FOLDER [SEED]\n");
        return 2;
    }
    TConsolePrompter prompter;
    return RunTool([&] {
        const std::filesystem::path out = std::filesystem::absolute(argv[2]);
        std::filesystem::current_path(argv[3]);
        TProjectCommands commands(std::filesystem::current_path().string(), TViews{}, nullptr, nullptr);
        commands.Start();
        if (QuitRequested()) throw std::runtime_error("the control library was rejected");
        TwfProject* project = commands.Project();
        if (kind == "allcontrols") {
            builder::BuildAllControlsProject(project);
        } else if (kind == "shipped") {
            builder::BuildShippedProject(project);
        } else {
            const uint32_t seed = argc == 5 ? static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 1;
            builder::RandomProject(project, seed).Build();
        }
        std::filesystem::create_directories(out.parent_path());
        project->FileName = out.string();
        commands.SaveProject();
        return 0;
    });
}
