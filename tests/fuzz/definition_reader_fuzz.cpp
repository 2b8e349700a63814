// libFuzzer target: any bytes, read as a control-definition file, give an
// XML error or a status text; never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "DefinitionReader.h"
#include "FrameWinClasses.h"
#include "XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<XmlDocument> document;
    try {
        document = XmlDocument::LoadString(bytes, "fuzz.xml");
    } catch (const XmlError&) {
        return 0;
    }
    TwfProject project(nullptr);
    project.AddName(project.Name);
    try {
        const std::string status = ReadControlDefinition(*document, &project);
        if (status.empty()) __builtin_trap();
        // A second read of the same document is refused as a duplicate.
        if (status == "NO_ERROR") ReadControlDefinition(*document, &project);
    } catch (const std::runtime_error&) {
        // A picture that cannot be loaded raises to the caller by design.
    }
    return 0;
}
