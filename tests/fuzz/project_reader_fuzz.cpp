// libFuzzer target: any bytes, read as a project file, give an XML error, a
// project-file error or a project; never a crash, a hang, a leak or
// undefined behaviour. A project that was read must save and reopen to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../files/ProjectTestSupport.h"
#include "ProjectReader.h"
#include "ProjectWriter.h"
#include "XmlReader.h"

// Font configuration caches, made once when the first design window is shown.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnsureQtApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string saved;
    {
        TestProject project;
        try {
            ReadProjectText(project.get(), bytes, "fuzz.wfpr");
        } catch (const XmlError&) {
            return 0;
        } catch (const ProjectFileError&) {
            return 0;
        }
        saved = ProjectFileText(project.get());
    }
    // What was read saves to a file that reads back to the same bytes.
    TestProject again;
    try {
        ReadProjectText(again.get(), saved, "saved.wfpr");
    } catch (const std::exception&) {
        __builtin_trap();
    }
    if (ProjectFileText(again.get()) != saved) __builtin_trap();
    return 0;
}
