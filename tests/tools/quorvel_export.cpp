// quorvel_export PROJECT.wfpr WORKING_FOLDER [--update]
//
// Loads the control library of the working folder, reads the project and
// writes its generated code into the project's folder (Export All Code, or
// Update Code with --update). Messages go to standard error; the exit code
// is 0 on success, 1 on failure, 2 on wrong arguments.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>

#include "ExportProject.h"
#include "Prompter.h"

namespace {

class ConsolePrompter : public IPrompter {
public:
    void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool Confirm(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (answered No)\n", caption.c_str(), text.c_str());
        return false;
    }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};

}  // namespace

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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    ConsolePrompter prompter;
    SetPrompter(&prompter);
    int result = 0;
    try {
        ExportProject(args[0], args[1], update ? ExportMode::Update : ExportMode::ExportAll);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    SetPrompter(nullptr);
    return result;
}
