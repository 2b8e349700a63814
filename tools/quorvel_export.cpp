// quorvel_export PROJECT.wfpr WORKING_FOLDER [--update]
//
// Loads the control library of the working folder, reads the project and
// writes its generated code into the project's folder (Export All Code, or
// Update Code with --update). Messages go to standard error; the exit code
// is 0 on success, 1 on failure (said in the designer's words), 2 on wrong
// arguments. Makes no window.
#include <cstdio>
#include <cstring>

#include "ConsolePrompter.h"
#include "ProjectCommands.h"
#include "ToolMain.h"

int main(int argc, char** argv) {
    bool update = false;
    const char* args[2] = {nullptr, nullptr};
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--update") == 0)
            update = true;
        else if (count < 2)
            args[count++] = argv[i];
        else
            count = 3;
    }
    if (count != 2) {
        std::fprintf(stderr, "usage: quorvel_export PROJECT.wfpr WORKING_FOLDER [--update]\n");
        return 2;
    }
    TConsolePrompter prompter;
    return RunTool([&] {
        // Once the files are written the work is done: taking the project
        // and its generator apart would only cost time, so they are left to
        // the end of the process.
        auto exported = ExportProjectFile(args[0], args[1],
                                          update ? TProjectCommands::TExport::Update : TProjectCommands::TExport::All);
        static_cast<void>(exported.release());
        return 0;
    });
}
