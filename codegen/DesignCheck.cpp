// Checks of a design before any file is written: what the generated code
// writes as an identifier must name something the program makes, and a row
// it computes with must hold a value.
#include "CodeManagerNew.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ModelWalk.h"
#include "Placeholders.h"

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
    std::unordered_set<std::string_view> names;
};

[[noreturn]] void RefusePopup(const std::string& owner, const std::string& popup) {
    throw CodeGenError(owner + " names " + Quoted(popup) +
                       " in its row \"PopMenu\", which is no popup menu of the project (a popup item "
                       "is one only while it has items of its own)." + kNotWritten);
}

bool IsPopupOrNone(const TwfProject* project, const std::string& popup) {
    return popup.empty() || project->PopupBinding(popup) == popup;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A code text with each string or character literal made one "0" and each
// comment one blank: what is left is where a value becomes code.
std::string CodeSkeleton(std::string_view code) {
    std::string out;
    out.reserve(code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        if (c == '"' || c == '\'') {
            // To the closing quote past escapes; a literal left open ends with its line.
            for (++i; i < code.size() && code[i] != c && code[i] != '\n'; ++i)
                if (code[i] == '\\') ++i;
            out += '0';
        } else if (c == '/' && (next == '/' || next == '*')) {
            const size_t end = next == '/' ? code.find('\n', i) : code.find("*/", i + 2);
            i = end == std::string_view::npos ? code.size() : next == '/' ? end - 1 : end + 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool WordEndsAt(const std::string& text, size_t end, std::string_view word) {
    return end >= word.size() && text.compare(end - word.size(), word.size(), word) == 0 &&
           (end == word.size() || !IsWordChar(text[end - word.size() - 1]));
}

// Whether the text at [at, at + size) stands as an operand: after an
// operator, an opening bracket, a comma, "return" or "case", before an
// operator, or after a cast in an argument list. Left empty there, it
// leaves code that does not compile: "(WPARAM)()", "x = ;", "Brush()".
bool StandsAsOperand(const std::string& code, size_t at, size_t size) {
    size_t b = at;
    while (b > 0 && IsBlank(code[b - 1])) --b;
    size_t a = at + size;
    while (a < code.size() && IsBlank(code[a])) ++a;
    const char before = b > 0 ? code[b - 1] : '\0';
    const char after = a < code.size() ? code[a] : '\0';
    auto in = [](char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; };
    return in(before, "([,=|&+-*/%<>!~?:^") || in(after, "=|&+-*/%<>?:^[.") || (before == ')' && in(after, ",)]")) ||
           WordEndsAt(code, b, "return") || WordEndsAt(code, b, "case");
}

// The code a definition writes for each of its controls, as skeletons.
std::vector<std::string> ControlCodeSkeletons(const Tcntrl& d) {
    std::vector<std::string> code{CodeSkeleton(d.CreateProc.Code), CodeSkeleton(d.PlainCode),
                                  CodeSkeleton(d.ChildrenCode)};
    for (int32_t i = 0; i < d.InitProcs.Count(); ++i) {
        code.push_back(CodeSkeleton(d.InitProcs.Get(i)->Header));
        code.push_back(CodeSkeleton(d.InitProcs.Get(i)->Code));
    }
    return code;
}

bool AnyStandsAsOperand(const std::vector<std::string>& code, const std::string& token) {
    for (const std::string& text : code)
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1))
            if (StandsAsOperand(text, at, token.size())) return true;
    return false;
}

// Rows written into the code as their text: a check list left empty is
// written as 0, a control list is a reference, the lists are arrays.
bool IsWrittenAsTyped(const Tvariable* v) {
    return v->Kind != kVarCheckList && v->Kind != kVarCntrList && v->Kind != kVarFileList &&
           v->Kind != kVarStringList;
}

// The rows left empty that a control's code uses as values; a definition's
// code is looked at only when one of its controls has an empty row.
class TValueRows {
public:
    explicit TValueRows(const TwfProject* project) : project_(project) {}
    // The first such row of the control, or null.
    const Tvariable* EmptyValue(const Tcomp* c) {
        const TvariablesList& vars = c->Vars;
        for (int32_t v = 0; v < vars.Count(); ++v) {
            const Tvariable* var = vars.Get(v);
            if (!IsWrittenAsTyped(var) || !IsBlankValue(var->Value)) continue;
            const Tcntrl* d = c->IsTabPage() ? nullptr : project_->FindDefinition(c->TypeName);
            if (!d) return nullptr;  // no code is written for it
            auto [at, added] = code_.try_emplace(d);
            if (added) at->second.skeletons = ControlCodeSkeletons(*d);
            auto [row, first] = at->second.operands.try_emplace(var->Name, false);
            if (first) row->second = AnyStandsAsOperand(at->second.skeletons, VariableToken(var->Name));
            if (row->second) return var;
        }
        return nullptr;
    }

private:
    struct TCode {
        std::vector<std::string> skeletons;
        std::unordered_map<std::string, bool> operands;  // by row, as far as asked
    };
    const TwfProject* project_;
    std::unordered_map<const Tcntrl*, TCode> code_;
};

}  // namespace

void CheckRows(TwfProject* project) {
    if (!project || !project->Frames) return;
    const TWindowNames windows(project);
    TValueRows values(project);
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        if (!IsPopupOrNone(project, frame->PopupName))
            RefusePopup("The frame " + Quoted(frame->Name), frame->PopupName);
        // Only a file edited by hand leaves them empty: the designer's
        // choosers always give a style.
        for (const auto& [row, value] : {std::pair{"dwStyle", &frame->Style}, std::pair{"dwExStyle", &frame->ExStyle}})
            if (IsBlankValue(*value))
                throw CodeGenError("The frame " + Quoted(frame->Name) + " leaves its " + Quoted(row) +
                                   " empty, where the generated code needs a window style (such as NULL)." +
                                   kNotWritten);
        // The texts of a refusal are made only for one.
        auto owner = [&](const Tcomp* c) {
            return "The control " + Quoted(c->Name) + " of the frame " + Quoted(frame->Name);
        };
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                if (!IsPopupOrNone(project, c->PopupName)) RefusePopup(owner(c), c->PopupName);
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v) {
                    const Tvariable* var = vars.Get(v);
                    if (var->Kind != kVarCntrList) continue;
                    // A text that is no name (an expression) is the user's own code.
                    const std::string& value = var->Value;
                    if (value == "NULL" || (!value.empty() && !IsIdentifier(value)) || windows.Has(value) ||
                        IsReservedWord(value))
                        continue;
                    throw CodeGenError(owner(c) + " names " + Quoted(value) + " in its row " + Quoted(var->Name) +
                                       ", which is no control of the project (choose one, or NULL)." + kNotWritten);
                }
                if (const Tvariable* empty = values.EmptyValue(c))
                    throw CodeGenError(owner(c) + " leaves its row " + Quoted(empty->Name) +
                                       " empty, where the generated code needs a value (a number or an expression)." +
                                       kNotWritten);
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
// thousands of identifiers: they are kept in a few big blocks, and the
// texts of a refusal are made only for one.
class TNameCollector {
public:
    // What a part is called in a refusal: what + its quoted name (+ its frame).
    struct TOwner {
        const char* what;
        const std::string* name;
        const std::string* frame;
    };

    explicit TNameCollector(size_t expected) {
        size_t size = 64;
        while (size < 2 * expected) size <<= 1;
        slots_.assign(size, TSlot{});
    }
    void Part(const void* part, TOwner owner) {
        part_ = part;
        owners_.push_back(owner);
    }
    // The identifier prefix + name + suffix.
    void Add(const std::string& name, std::string_view prefix, std::string_view suffix) {
        id_.assign(prefix).append(name).append(suffix);
        if (prefix.empty() && suffix.empty() && !IsIdentifier(name))
            throw CodeGenError(Where(name) + "it is no identifier." + kNotWritten);
        if (IsReservedWord(id_)) {
            const std::string what = ReservedByRule(id_) ? kCompilerEnd : kDefineEnd;
            if (id_ == name) throw CodeGenError(Where(name) + "it is " + what + kNotWritten);
            throw CodeGenError(Where(name) + "the generated code makes " + Quoted(id_) + " from it, " + what +
                               kNotWritten);
        }
        TSlot& slot = Find(id_);
        if (!slot.key) {
            slot = TSlot{Keep(id_), static_cast<uint32_t>(id_.size()), static_cast<uint32_t>(owners_.size() - 1), part_};
            if (2 * ++used_ > slots_.size()) Grow();
        } else if (slot.part != part_) {
            throw CodeGenError("The names of " + Describe(owners_[slot.owner]) + " and " + Describe(owners_.back()) +
                               " will not compile together: the generated code makes " + Quoted(id_) +
                               " from both." + kNotWritten);
        }
    }

private:
    struct TSlot {
        const char* key = nullptr;
        uint32_t length = 0;
        uint32_t owner = 0;
        const void* part = nullptr;
    };
    static std::string Describe(const TOwner& o) {
        return o.what + Quoted(*o.name) + (o.frame ? " of the frame " + Quoted(*o.frame) : std::string());
    }
    std::string Where(const std::string& name) const {
        return "The name " + Quoted(name) + " of " + Describe(owners_.back()) + " will not compile: ";
    }
    TSlot& Find(std::string_view key) {
        const size_t mask = slots_.size() - 1;
        size_t i = std::hash<std::string_view>()(key) & mask;
        while (slots_[i].key && std::string_view(slots_[i].key, slots_[i].length) != key) i = (i + 1) & mask;
        return slots_[i];
    }
    void Grow() {
        std::vector<TSlot, TBigBlockAllocator<TSlot>> old(2 * slots_.size());
        old.swap(slots_);
        for (const TSlot& s : old)
            if (s.key) Find(std::string_view(s.key, s.length)) = s;
    }
    // A copy of the text that stays put: a block is never grown past its room.
    const char* Keep(std::string_view text) {
        if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size())
            blocks_.emplace_back().reserve(std::max(kBigBlock - 1, text.size()));
        TBigString& block = blocks_.back();
        const size_t at = block.size();
        block.append(text);
        return block.data() + at;
    }

    std::vector<TSlot, TBigBlockAllocator<TSlot>> slots_;
    size_t used_ = 0;
    std::vector<TBigString> blocks_;
    std::vector<TOwner> owners_;
    const void* part_ = nullptr;
    std::string id_;
};

// A menu's entries: an identifier each, and a handle for a popup menu and
// for an entry with entries of its own.
void AddMenuNames(TNameCollector& names, const TWinMenuItem* item, bool handle) {
    names.Part(item, {"the menu item ", &item->Name, nullptr});
    if (handle || item->ChildCount() > 0) names.Add(item->Name, "", "");
    names.Add(item->Name, "ID_", "");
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
        names.Part(frame, {"the frame ", &frame->Name, nullptr});
        for (const TNameForm& form : GeneratedForms(TNameKind::Frame))
            if (form.Suffix != "MainMenu" || frame->MainMenu) names.Add(frame->Name, form.Prefix, form.Suffix);
        if (TWinMainMenu* menu = frame->MainMenu) {
            names.Part(menu, {"the main menu ", &menu->Name, nullptr});
            names.Add(menu->Name, "", "");
            for (const TWinMenuItem* item : menu->Root->Items) AddMenuNames(names, item, false);
        }
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                names.Part(c, {"the control ", &c->Name, &frame->Name});
                const TNameKind kind = NameKindOf(c);
                for (const TNameForm& form : GeneratedForms(kind))
                    if (form.Suffix != "tooltip" || (c->HasToolTip && !c->ToolTip.empty()))
                        names.Add(c->Name, form.Prefix, form.Suffix);
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v)
                    if (HasListValue(vars.Get(v))) {
                        names.Add(c->Name, "", vars.Get(v)->Name);
                        names.Add(c->Name, "", vars.Get(v)->Name + "len");
                    }
                if (const Tcntrl* d = kind == TNameKind::Control ? project->FindDefinition(c->TypeName) : nullptr) {
                    auto [at, added] = initForms.try_emplace(d);
                    if (added)
                        for (int32_t p = 0; p < d->InitProcs.Count(); ++p)
                            AddTemplateForms(d->InitProcs.Get(p)->Header, at->second);
                    for (const TNameForm& form : at->second) names.Add(c->Name, form.Prefix, form.Suffix);
                }
            });
    }
}
