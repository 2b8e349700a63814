// Checks of a design before any file is written: what the generated code
// writes as an identifier must name something the program makes.
#include "CodeManagerNew.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ModelWalk.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

const char kNotWritten[] = " No code was written.";

// The names the program declares a window for, with their letter case.
struct TWindowNames {
    explicit TWindowNames(TwfProject* project) {
        for (int32_t i = 0; i < project->Frames->Count(); ++i) names.insert(project->Frames->GetFrame(i)->Name);
        EachComp(project, [&](const Tcomp* c) { names.insert(c->Name); });
    }
    bool Has(const std::string& name) const { return names.count(name) > 0; }
    std::unordered_set<std::string> names;
};

void CheckPopup(const TwfProject* project, const std::string& owner, const std::string& popup) {
    if (popup.empty() || project->PopupBinding(popup) == popup) return;
    throw CodeGenError(owner + " names " + Quoted(popup) +
                       " in its row \"PopMenu\", which is no popup menu of the project (a popup item "
                       "is one only while it has items of its own)." + kNotWritten);
}

}  // namespace

void CheckReferences(TwfProject* project) {
    if (!project || !project->Frames) return;
    const TWindowNames windows(project);
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        const std::string where = " of the frame " + Quoted(frame->Name);
        CheckPopup(project, "The frame " + Quoted(frame->Name), frame->PopupName);
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                const std::string owner = "The control " + Quoted(c->Name) + where;
                CheckPopup(project, owner, c->PopupName);
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v) {
                    const Tvariable* var = vars.Get(v);
                    if (var->Kind != kVarCntrList) continue;
                    // A text that is no name (an expression) is the user's own code.
                    const std::string& value = var->Value;
                    if (value == "NULL" || (!value.empty() && !IsIdentifier(value)) || windows.Has(value) ||
                        IsReservedWord(value))
                        continue;
                    throw CodeGenError(owner + " names " + Quoted(value) + " in its row " + Quoted(var->Name) +
                                       ", which is no control of the project (choose one, or NULL)." + kNotWritten);
                }
            });
    }
}

namespace {

const char kDefineEnd[] = "a word of C++ or a name that the Windows headers or the generated program define.";
const char kCompilerEnd[] = "a name of the compiler's own (it begins with an underscore).";

// Every identifier the generated code makes from the design's names, with
// the part it is made for (told apart by identity: a damaged project may
// give two parts one name): a reserved one, or one made for two parts,
// stops the export before a file is written. A big design has tens of
// thousands of identifiers: the texts of a refusal are made only for one.
class TNameCollector {
public:
    explicit TNameCollector(size_t expected) { seen_.reserve(expected); }

    // The part whose identifiers the next calls of Add name; its description
    // is kept once, for a later clash.
    void Part(const void* part, std::string owner) {
        part_ = part;
        owners_.push_back(std::move(owner));
    }
    void Add(const std::string& name, std::string identifier) {
        if (identifier == name && !IsIdentifier(name)) throw CodeGenError(Where(name) + "it is no identifier." + kNotWritten);
        if (IsReservedWord(identifier)) {
            const std::string what = ReservedByRule(identifier) ? kCompilerEnd : kDefineEnd;
            if (identifier == name) throw CodeGenError(Where(name) + "it is " + what + kNotWritten);
            throw CodeGenError(Where(name) + "the generated code makes " + Quoted(identifier) + " from it, " + what +
                               kNotWritten);
        }
        const auto owner = static_cast<uint32_t>(owners_.size() - 1);
        auto [it, added] = seen_.try_emplace(std::move(identifier), Seen{part_, owner});
        if (!added && it->second.part != part_)
            throw CodeGenError("The names of " + owners_[it->second.owner] + " and " + owners_.back() +
                               " will not compile together: the generated code makes " + Quoted(it->first) +
                               " from both." + kNotWritten);
    }

private:
    std::string Where(const std::string& name) const {
        return "The name " + Quoted(name) + " of " + owners_.back() + " will not compile: ";
    }
    struct Seen {
        const void* part;
        uint32_t owner;
    };
    std::unordered_map<std::string, Seen> seen_;
    std::vector<std::string> owners_;
    const void* part_ = nullptr;
};

// A menu's entries: an identifier each, and a handle for a popup menu and
// for an entry with entries of its own.
void AddMenuNames(TNameCollector& names, const TWinMenuItem* item, bool handle) {
    names.Part(item, "the menu item " + Quoted(item->Name));
    if (handle || item->ChildCount() > 0) names.Add(item->Name, item->Name);
    names.Add(item->Name, "ID_" + item->Name);
    for (const TWinMenuItem* child : item->Items) AddMenuNames(names, child, false);
}

bool HasListValue(const Tvariable* v) {
    return (v->Kind == kVarStringList || v->Kind == kVarFileList) && !v->Value.empty();
}

}  // namespace

void CheckNames(TwfProject* project) {
    if (!project || !project->Frames) return;
    size_t controls = 0;
    EachComp(project, [&](const Tcomp*) { ++controls; });
    TNameCollector names(6 * controls + 16 * static_cast<size_t>(project->Frames->Count()) + 64);
    for (const TWinMenuItem* popup : project->Popups->Root->Items) AddMenuNames(names, popup, true);
    // The routines a definition declares for each control of its type, found once per definition.
    std::unordered_map<const Tcntrl*, std::vector<TNameForm>> initForms;
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        names.Part(frame, "the frame " + Quoted(frame->Name));
        for (const TNameForm& form : GeneratedForms(TNameKind::Frame))
            if (form.Suffix != "MainMenu" || frame->MainMenu) names.Add(frame->Name, form.Prefix + frame->Name + form.Suffix);
        if (TWinMainMenu* menu = frame->MainMenu) {
            names.Part(menu, "the main menu " + Quoted(menu->Name));
            names.Add(menu->Name, menu->Name);
            for (const TWinMenuItem* item : menu->Root->Items) AddMenuNames(names, item, false);
        }
        const std::string where = " of the frame " + Quoted(frame->Name);
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                names.Part(c, "the control " + Quoted(c->Name) + where);
                auto add = [&](std::string identifier) { names.Add(c->Name, std::move(identifier)); };
                const TNameKind kind = NameKindOf(c);
                for (const TNameForm& form : GeneratedForms(kind))
                    if (form.Suffix != "tooltip" || (c->HasToolTip && !c->ToolTip.empty()))
                        add(form.Prefix + c->Name + form.Suffix);
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v)
                    if (HasListValue(vars.Get(v))) {
                        add(c->Name + vars.Get(v)->Name);
                        add(c->Name + vars.Get(v)->Name + "len");
                    }
                if (const Tcntrl* d = kind == TNameKind::Control ? project->FindDefinition(c->TypeName) : nullptr) {
                    auto [at, added] = initForms.try_emplace(d);
                    if (added)
                        for (int32_t p = 0; p < d->InitProcs.Count(); ++p)
                            AddTemplateForms(d->InitProcs.Get(p)->Header, at->second);
                    for (const TNameForm& form : at->second) add(form.Prefix + c->Name + form.Suffix);
                }
            });
    }
}
