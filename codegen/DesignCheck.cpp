// Checks of a design before any file is written: what the generated code
// writes as an identifier must name something the program makes.
#include "CodeManagerNew.h"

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
// stops the export before a file is written.
class TNameCollector {
public:
    void Add(const void* part, const std::string& owner, const std::string& name, const std::string& identifier) {
        const std::string where = "The name " + Quoted(name) + " of " + owner + " will not compile: ";
        if (identifier == name && !IsIdentifier(name))
            throw CodeGenError(where + "it is no identifier." + kNotWritten);
        if (IsReservedWord(identifier)) {
            const std::string what = ReservedByRule(identifier) ? kCompilerEnd : kDefineEnd;
            if (identifier == name) throw CodeGenError(where + "it is " + what + kNotWritten);
            throw CodeGenError(where + "the generated code makes " + Quoted(identifier) + " from it, " + what +
                               kNotWritten);
        }
        auto [it, added] = seen_.emplace(identifier, Seen{part, owner});
        if (!added && it->second.part != part)
            throw CodeGenError("The names of " + it->second.owner + " and " + owner +
                               " will not compile together: the generated code makes " + Quoted(identifier) +
                               " from both." + kNotWritten);
    }

private:
    struct Seen {
        const void* part;
        std::string owner;
    };
    std::unordered_map<std::string, Seen> seen_;
};

// A menu's entries: an identifier each, and a handle for a popup menu and
// for an entry with entries of its own.
void AddMenuNames(TNameCollector& names, const TWinMenuItem* item, bool handle) {
    const std::string owner = "the menu item " + Quoted(item->Name);
    if (handle || item->ChildCount() > 0) names.Add(item, owner, item->Name, item->Name);
    names.Add(item, owner, item->Name, "ID_" + item->Name);
    for (const TWinMenuItem* child : item->Items) AddMenuNames(names, child, false);
}

bool HasListValue(const Tvariable* v) {
    return (v->Kind == kVarStringList || v->Kind == kVarFileList) && !v->Value.empty();
}

}  // namespace

void CheckNames(TwfProject* project) {
    if (!project || !project->Frames) return;
    TNameCollector names;
    for (const TWinMenuItem* popup : project->Popups->Root->Items) AddMenuNames(names, popup, true);
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        const std::string owner = "the frame " + Quoted(frame->Name);
        for (const TNameForm& form : GeneratedForms(TNameKind::Frame))
            if (form.Suffix != "MainMenu" || frame->MainMenu)
                names.Add(frame, owner, frame->Name, form.Prefix + frame->Name + form.Suffix);
        if (TWinMainMenu* menu = frame->MainMenu) {
            names.Add(menu, "the main menu " + Quoted(menu->Name), menu->Name, menu->Name);
            for (const TWinMenuItem* item : menu->Root->Items) AddMenuNames(names, item, false);
        }
        const std::string where = " of the frame " + Quoted(frame->Name);
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                const std::string who = "the control " + Quoted(c->Name) + where;
                auto add = [&](const std::string& identifier) { names.Add(c, who, c->Name, identifier); };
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
                // The routines a definition declares for each control of its type.
                if (const Tcntrl* d = kind == TNameKind::Control ? project->FindDefinition(c->TypeName) : nullptr) {
                    std::vector<TNameForm> forms;
                    for (int32_t p = 0; p < d->InitProcs.Count(); ++p) AddTemplateForms(d->InitProcs.Get(p)->Header, forms);
                    for (const TNameForm& form : forms) add(form.Prefix + c->Name + form.Suffix);
                }
            });
    }
}
