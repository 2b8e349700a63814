// libFuzzer target: any bytes, as the code of a definition whose row is
// left blank or holds an invisible character, give a refusal or none;
// never a crash, a leak or undefined behaviour. The first byte picks what
// the rows hold; the rest is the create template, the plain code, and an
// init procedure's header (its first line) and body.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "CodeManagerNew.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kRows[] = {"", " \t", "\r\n", "\xC2\xA0", "1\xE2\x80\x8B", "x"};
    const char* row = kRows[data[0] % std::size(kRows)];
    const std::string code(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t line = std::min(code.find('\n'), code.size());

    TwfProject project(nullptr);
    project.AddName(project.Name);
    project.Frames->AddFrame("Main", &project);
    Tcntrl* d = builder::NewDefinition(&project, "Fuzz");
    d->CreateProc.Code = code;
    d->PlainCode = code;
    d->AddInitProc(Tproc{code.substr(std::min(line + 1, code.size())), code.substr(0, line), ""});
    Tcomp* c = builder::NewControl(project.Frames->FindFrame("Main"), nullptr, "Fuzz", "Fuzz1", 0, 0, 10, 10);
    // A row for each of the first tokens the code holds, and a control list.
    for (size_t at = code.find('$'), rows = 0; at != std::string::npos && rows < 8; at = code.find('$', at + 1)) {
        const size_t end = code.find('$', at + 1);
        if (end == std::string::npos) break;
        const std::string name = code.substr(at + 1, end - at - 1);
        if (!IsIdentifier(name) || name == "name") continue;
        builder::AddVariable(c->Vars, name, rows++ % 4 ? kVarString : kVarCntrList, row);
        at = end;
    }
    try {
        CheckRows(&project);
    } catch (const CodeGenError&) {
    }
    return 0;
}
