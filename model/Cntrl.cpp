/*
 * Fills a control definition. Each variable gets its choices split from cvalues by a separator
 * chosen by its kind. Each drawing element has its picture path resolved under a controls folder
 * of the current directory and loaded. Procedures are copied with an empty third field.
 */
#include <filesystem>

#include "FrameWinClasses.h"

Tcntrl::Tcntrl() = default;

Tcntrl::~Tcntrl() { Elements.Clear(true); }

int32_t Tcntrl::AddVariable(const std::string& name, int32_t kind, const std::string& value,
                            const std::string& cvalues, TwfProject* project) {
    auto* v = new Tvariable;
    v->Name = name;
    v->Kind = kind;
    v->Value = value;
    v->CValues = cvalues;
    switch (kind) {
    case kVarStringList: v->Choices.emplace(); SplitString('`', *v->Choices, cvalues); break;
    case kVarFileList: v->Choices.emplace(); SplitString('?', *v->Choices, cvalues); break;
    case kVarCheckList:
    case kVarValueList: v->Choices.emplace(); SplitString(',', *v->Choices, cvalues); break;
    default: break;
    }
    Vars.Add(v);
    if (project) project->AddName(name);
    return 0;
}

void Tcntrl::AddElement(TDrelement element, TPictureLoader load) {
    // A picture passed in with the element is dropped, so only a Pic file name yields one, loaded
    // through the given loader.
    element.Picture.reset();
    if (!element.Pic.empty()) {
        std::string relative = element.Pic;
#ifndef _WIN32
        // Backslashes become slashes, so paths written with Windows separators resolve on other
        // systems.
        relative = ReplaceChar(relative, '\\', '/');
#endif
        const std::filesystem::path path = std::filesystem::current_path() / "controls" / relative;
        element.Pic = path.string();
        element.Picture = load(element.Pic);
    }
    Elements.Add(new TDrelement(std::move(element)));
}

void Tcntrl::AddExtraProc(const Tproc& proc) { ExtraProcs.Add(new Tproc{proc.Code, proc.Header, ""}); }

void Tcntrl::AddInitProc(const Tproc& proc) { InitProcs.Add(new Tproc{proc.Code, proc.Header, ""}); }
