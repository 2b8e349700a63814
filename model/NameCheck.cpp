// The name check: a name is given only when it is an identifier, is not
// registered, and the generated program compiles with it and with every
// name the generator makes from it.
#include <algorithm>
#include <memory>

#include "FrameWinClasses.h"

namespace {

const char kCompileEnd[] = ", so the program would not compile.";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool StartsEnds(std::string_view name, const TNameForm& form) {
    return name.size() > form.Prefix.size() + form.Suffix.size() && name.substr(0, form.Prefix.size()) == form.Prefix &&
           name.substr(name.size() - form.Suffix.size()) == form.Suffix;
}

std::string Middle(std::string_view name, const TNameForm& form) {
    return std::string(name.substr(form.Prefix.size(), name.size() - form.Prefix.size() - form.Suffix.size()));
}

// What a library adds to the generator's own forms: a list variable's
// arrays (control name + variable, + "len") and what the definitions' code
// templates write around "$name$".
size_t LibraryKey(const TCntrlList* library) {
    size_t key = static_cast<size_t>(library->Count());
    for (const Tcntrl* d : library->Items()) {
        key = key * 31 + static_cast<size_t>(d->Vars.Count());
        key = key * 31 + d->CreateProc.Code.size() + d->PlainCode.size() + d->ChildrenCode.size();
        for (int32_t i = 0; i < d->InitProcs.Count(); ++i)
            key = key * 31 + d->InitProcs.Get(i)->Header.size() + d->InitProcs.Get(i)->Code.size();
    }
    return key;
}

// A definition's forms: its list variables' arrays and its code templates'.
void DefinitionForms(const Tcntrl* d, std::vector<TNameForm>& forms) {
    for (int32_t i = 0; i < d->Vars.Count(); ++i) {
        const Tvariable* v = d->Vars.Get(i);
        if (v->Kind == kVarStringList || v->Kind == kVarFileList) {
            forms.push_back({"", v->Name});
            forms.push_back({"", v->Name + "len"});
        }
    }
    AddDefinitionForms(d, forms);
}

const std::vector<TNameForm>& LibraryForms(const TCntrlList* library) {
    static const std::vector<TNameForm> none;
    if (!library) return none;
    const size_t key = LibraryKey(library);
    if (library->NameFormsKey == key) return library->NameForms;
    std::vector<TNameForm>& forms = library->NameForms;
    forms.clear();
    library->NameFormsKey = key;
    for (const Tcntrl* d : library->Items()) DefinitionForms(d, forms);
    return forms;
}

bool HasForm(const std::vector<TNameForm>& forms, const TNameForm& form) {
    return std::any_of(forms.begin(), forms.end(),
                       [&](const TNameForm& f) { return f.Prefix == form.Prefix && f.Suffix == form.Suffix; });
}

bool IsMenuEntry(const TwfProject* p, const std::string& name) {
    if (p->Popups && p->Popups->FindItem(name)) return true;
    for (int32_t i = 0; p->Frames && i < p->Frames->Count(); ++i)
        if (const TWinMainMenu* menu = p->Frames->GetFrame(i)->MainMenu; menu && menu->FindItem(name)) return true;
    return false;
}

// Whether the generated code makes Prefix + stem + Suffix from the
// registered name stem: what the name stands for (a frame, a control, a tab
// page, a menu entry) decides its forms; the project's name and the
// variables' make none.
bool MakesForm(const TwfProject* p, const std::string& stem, const TNameForm& form) {
    if (p->Frames && p->Frames->FindFrame(stem) && HasForm(GeneratedForms(TNameKind::Frame), form)) return true;
    if (const Tcomp* c = p->FindComp(stem)) {
        const TNameKind kind = NameKindOf(c);
        if (HasForm(GeneratedForms(kind), form)) return true;
        if (const Tcntrl* d = kind == TNameKind::Control ? p->FindDefinition(c->TypeName) : nullptr) {
            std::vector<TNameForm> forms;
            DefinitionForms(d, forms);
            if (HasForm(forms, form)) return true;
        }
    }
    return HasForm(GeneratedForms(TNameKind::MenuEntry), form) && IsMenuEntry(p, stem);
}

// Every form but the bare name, of every kind, and the library's: what any
// registered name may have given the generated code.
template <class Visit>
void EachDerivedForm(const TCntrlList* library, Visit&& visit) {
    for (TNameKind kind : {TNameKind::Frame, TNameKind::Control, TNameKind::TabPage, TNameKind::MenuEntry})
        for (const TNameForm& form : GeneratedForms(kind))
            if (!form.Prefix.empty() || !form.Suffix.empty())
                if (!visit(form)) return;
    for (const TNameForm& form : LibraryForms(library))
        if (!visit(form)) return;
}

}  // namespace

void AddDefinitionForms(const Tcntrl* d, std::vector<TNameForm>& forms) {
    AddTemplateForms(d->CreateProc.Code, forms);
    AddTemplateForms(d->PlainCode, forms);
    AddTemplateForms(d->ChildrenCode, forms);
    for (int32_t i = 0; i < d->InitProcs.Count(); ++i) {
        AddTemplateForms(d->InitProcs.Get(i)->Header, forms);
        AddTemplateForms(d->InitProcs.Get(i)->Code, forms);
    }
}

TNameKind NameKindOf(const Tcomp* control) {
    return control && control->IsTabPage() ? TNameKind::TabPage : TNameKind::Control;
}

int32_t TwfProject::CheckName(const std::string& name, TNameKind kind, const std::string& replacing) const {
    return JudgeName(name, kind, replacing, nullptr);
}

std::string TwfProject::NameRefusal(const std::string& name, TNameKind kind, const std::string& replacing) const {
    std::string why;
    return JudgeName(name, kind, replacing, &why) == 3 ? why : std::string();
}

std::string TwfProject::RefusalText(const std::string& name, TNameKind kind, const std::string& replacing,
                                    const std::string& otherwise) const {
    std::string why = NameRefusal(name, kind, replacing);
    return why.empty() ? otherwise : why;
}

int32_t TwfProject::JudgeName(const std::string& name, TNameKind kind, const std::string& replacing,
                              std::string* why) const {
    if (!IsIdentifier(name)) return 2;
    if (Names.Has(name)) return 1;
    auto refuse = [&](const std::string& text) {
        if (why) *why = text;
        return 3;
    };
    if (ReservedByRule(name))
        return refuse(Quoted(name) +
                      " begins with an underscore: such names belong to the compiler and its libraries" +
                      kCompileEnd);
    if (IsReservedWord(name))
        return refuse(Quoted(name) + " is a word of C++ or a name that the Windows headers or the generated program "
                                     "define" + kCompileEnd);
    if (kind == TNameKind::Other) return 0;

    // A name the generator makes from a registered one, which a rename
    // takes away with the name it replaces.
    auto taken = [&](const std::string& stem) {
        return Names.Has(stem) && (replacing.empty() || !SameName(stem, replacing));
    };
    std::string stem;
    EachDerivedForm(Cntrls, [&](const TNameForm& form) {
        if (StartsEnds(name, form) && taken(Middle(name, form)) && MakesForm(this, Middle(name, form), form)) {
            stem = Middle(name, form);
            return false;
        }
        return true;
    });
    if (!stem.empty())
        return refuse(Quoted(name) + " is a name that the generated code makes from " + Quoted(stem) + kCompileEnd);

    // What the generator makes from this name must be free as well.
    auto own = [&](const TNameForm& form) -> int32_t {
        if (form.Prefix.empty() && form.Suffix.empty()) return 0;
        const std::string derived = form.Prefix + name + form.Suffix;
        const std::string start = Quoted(name) + " would give the generated code the name " + Quoted(derived);
        if (IsReservedWord(derived))
            return refuse(start + ", a word of C++ or a name that the Windows headers or the generated program "
                                  "define" + kCompileEnd);
        if (taken(derived)) return refuse(start + ", which is in use" + kCompileEnd);
        std::string other;
        EachDerivedForm(Cntrls, [&](const TNameForm& f) {
            if (StartsEnds(derived, f)) {
                const std::string s = Middle(derived, f);
                if (!SameName(s, name) && taken(s) && MakesForm(this, s, f)) {
                    other = s;
                    return false;
                }
            }
            return true;
        });
        if (!other.empty())
            return refuse(start + ", which it also makes from " + Quoted(other) + kCompileEnd);
        return 0;
    };
    for (const TNameForm& form : GeneratedForms(kind))
        if (int32_t code = own(form)) return code;
    if (kind == TNameKind::Control)
        for (const TNameForm& form : LibraryForms(Cntrls))
            if (int32_t code = own(form)) return code;
    return 0;
}
