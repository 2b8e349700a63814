// Checks of a design before any file is written: what the generated code
// writes as an identifier must name something the program makes, and a row
// it computes with must hold a value.
#include "CodeManagerNew.h"

#include <algorithm>
#include <array>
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

// The popup bindings, found by name as PopupBinding finds them (the first
// entry in the tree's order whose name is the same, ignoring case and
// surrounding blanks), through an index made once: a big design binds
// thousands of controls, and a walk of every popup entry per control grows
// with the square of the design.
class TPopupBindings {
public:
    explicit TPopupBindings(const TwfProject* project) {
        if (project->Popups) Index(project->Popups->Root, true);
    }
    bool IsPopupOrNone(const std::string& popup) const {
        if (popup.empty()) return true;
        const auto first = first_.find(Key(popup));
        return first != first_.end() && first->second && first->second->Name == popup;
    }

private:
    static std::string Key(const std::string& name) { return AsciiUpper(Trim(name)); }
    // The first entry of each name; null when it binds nothing, being
    // neither a popup menu (an entry of the root) nor an item with items.
    void Index(const TWinMenuItem* parent, bool menus) {
        for (const TWinMenuItem* item : parent->Items) {
            first_.emplace(Key(item->Name), menus || item->ChildCount() > 0 ? item : nullptr);
            Index(item, false);
        }
    }
    std::unordered_map<std::string, const TWinMenuItem*> first_;
};

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the quote at at separates the digits of a number (1'000).
bool IsDigitSeparator(std::string_view code, size_t at) {
    size_t word = at;
    while (word > 0 && IsWordChar(code[word - 1])) --word;
    return word < at && std::isdigit(static_cast<unsigned char>(code[word]));
}

// Where a token stands apart from the code itself: where white space may
// take its place, but a line break only where the generator writes it as
// an escape (in the literals of a create template) or in a block comment.
enum class TText : unsigned char { Escaped, Literal, LineComment, BlockComment };

struct TTextPiece {
    std::string_view text;
    TText kind;
};

// A definition's code text as the check sees it.
struct TSkeleton {
    // Each string or character literal made one "0" and each comment one
    // blank: what is left is where a value becomes code. A literal that a
    // value left out would break keeps its words and tokens after its "0",
    // so that they count as code: a character literal ('' does not compile)
    // and one with an escape that runs into a token ("\x$Code$").
    std::string code;
    std::vector<TTextPiece> texts;  // the other literals and the comments, into the definition's own text
    bool body = true;               // a routine's body, else a declaration (an init procedure's header)
};

// escaped: the generator writes values into the text's string literals as
// escapes (a create template).
TSkeleton MakeSkeleton(std::string_view code, bool body, bool escaped) {
    TSkeleton s;
    s.body = body;
    s.code.reserve(code.size());
    // Where the generator's own split finds literals, so that both agree on what is escaped.
    std::unordered_set<size_t> escapes;
    if (escaped)
        for (const CodePiece& piece : SplitStringLiterals(code))
            if (piece.literal) escapes.insert(piece.begin);
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        if (c == '"' || (c == '\'' && !IsDigitSeparator(code, i))) {
            const size_t from = i + 1;
            bool fragile = c == '\'';
            // To the closing quote past escapes; a literal left open ends with its line.
            for (++i; i < code.size() && code[i] != c && code[i] != '\n'; ++i)
                if (code[i] == '\\') {
                    size_t k = i + 1;
                    if (k < code.size() && std::strchr("xuU", code[k])) ++k;
                    fragile |= k < code.size() && code[k] == '$';
                    ++i;
                }
            const std::string_view text = code.substr(from, std::min(i, code.size()) - from);
            s.code += '0';
            if (fragile)
                for (char inner : text) s.code += IsWordChar(inner) || inner == '$' ? inner : '0';
            else
                s.texts.push_back({text, escapes.count(from) ? TText::Escaped : TText::Literal});
        } else if (c == '/' && (next == '/' || next == '*')) {
            const size_t end = next == '/' ? code.find('\n', i) : code.find("*/", i + 2);
            const size_t stop = end == std::string_view::npos ? code.size() : end;
            s.texts.push_back({code.substr(i + 2, stop - std::min(stop, i + 2)),
                               next == '/' ? TText::LineComment : TText::BlockComment});
            i = end == std::string_view::npos ? code.size() : next == '/' ? end - 1 : end + 1;
            s.code += ' ';
        } else {
            s.code += c;
        }
    }
    return s;
}

bool WordEndsAt(const std::string& text, size_t end, std::string_view word) {
    return end >= word.size() && text.compare(end - word.size(), word.size(), word) == 0 &&
           (end == word.size() || !IsWordChar(text[end - word.size() - 1]));
}

// Whether the line that holds position at is a preprocessor line that ends
// there (no backslash carries it on).
bool EndsPreprocessorLine(const std::string& code, size_t at) {
    if (code[at] == '\\') return false;
    size_t from = code.rfind('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    while (from < at && IsBlank(code[from])) ++from;
    return code[from] == '#';
}

// Whether a statement may begin at at: at the start of the body, after
// ";", "}", the end of a preprocessor line, or a "{" that opens a block.
// The "{" of an initialiser does not: "auto x = { };" does not compile.
bool BeginsStatement(const std::string& code, size_t at) {
    size_t b = at;
    bool newLine = false;
    for (; b > 0 && IsBlank(code[b - 1]); --b) newLine |= code[b - 1] == '\n';
    if (b == 0 || code[b - 1] == ';' || code[b - 1] == '}') return true;
    if (newLine && EndsPreprocessorLine(code, b - 1)) return true;
    if (code[b - 1] != '{') return false;
    --b;
    for (newLine = false; b > 0 && IsBlank(code[b - 1]); --b) newLine |= code[b - 1] == '\n';
    return b == 0 || std::strchr(");{}", code[b - 1]) || (newLine && EndsPreprocessorLine(code, b - 1)) ||
           WordEndsAt(code, b, "else") || WordEndsAt(code, b, "do") || WordEndsAt(code, b, "try");
}

// Whether the text at [at, at + size) of a routine body stands alone as a
// statement, outside every bracket (depth counts the open ones): where a
// statement may begin, and before ";", "}", the end of the body or the end
// of its line when what follows does not go on with an expression. Left
// out there, it leaves the code as it was; anywhere else nothing is known
// to be safe: "x = ;", "{ , 1 }", "#define N", "(long) ;", "a[]", "case :".
bool StandsAlone(const std::string& code, size_t at, size_t size, int depth) {
    if (depth != 0 || !BeginsStatement(code, at)) return false;
    size_t a = at + size;
    while (a < code.size() && IsBlank(code[a]) && code[a] != '\n') ++a;
    if (a == code.size() || code[a] == ';' || code[a] == '}') return true;
    if (code[a] != '\n') return false;
    while (a < code.size() && IsBlank(code[a])) ++a;
    return a == code.size() || !std::strchr("=|&+-*/%<>?:^.,([)]!~", code[a]);
}

// The code a definition writes for each of its controls, as skeletons;
// they look into the definition's texts.
std::vector<TSkeleton> ControlCodeSkeletons(const Tcntrl& d) {
    std::vector<TSkeleton> code;
    code.push_back(MakeSkeleton(d.CreateProc.Code, true, true));
    code.push_back(MakeSkeleton(d.PlainCode, true, false));
    code.push_back(MakeSkeleton(d.ChildrenCode, true, false));
    for (int32_t i = 0; i < d.InitProcs.Count(); ++i) {
        code.push_back(MakeSkeleton(d.InitProcs.Get(i)->Header, false, false));
        code.push_back(MakeSkeleton(d.InitProcs.Get(i)->Code, true, false));
    }
    return code;
}

// What a row's white space holds, beyond blanks and tabs.
enum TBlankKind : unsigned char {
    kBlanks = 0,
    kLineBreak = 1,   // ends a line comment, and a literal it is not escaped in
    kBeyondAscii = 2,  // a no-break space or another of Unicode's: a stray character in code
};

unsigned BlankKindOf(const std::string& blank) {
    unsigned kind = kBlanks;
    for (char c : blank) {
        if (c == '\n' || c == '\r') kind |= kLineBreak;
        if (static_cast<unsigned char>(c) >= 0x80) kind |= kBeyondAscii;
    }
    return kind;
}

// Whether the code needs the token's value, as a row of that kind of
// white space leaves it: it stands in code where leaving it out is not
// known to be safe, or in a text that such white space would break.
bool AnyNeedsValue(const std::vector<TSkeleton>& code, const std::string& token, unsigned blank) {
    for (const TSkeleton& s : code) {
        const std::string& text = s.code;
        int depth = 0;
        size_t scanned = 0;
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
            if (!s.body || (blank & kBeyondAscii)) return true;
            for (; scanned < at; ++scanned) {
                if (text[scanned] == '(' || text[scanned] == '[') ++depth;
                if (text[scanned] == ')' || text[scanned] == ']') --depth;
            }
            if (!StandsAlone(text, at, token.size(), depth)) return true;
        }
        if (blank & kLineBreak)
            for (const TTextPiece& piece : s.texts)
                if ((piece.kind == TText::Literal || piece.kind == TText::LineComment) &&
                    piece.text.find(token) != std::string_view::npos)
                    return true;
    }
    return false;
}

// Rows written into the code as their text: a check list left empty is
// written as 0, a control list is a reference, the lists are arrays.
bool IsWrittenAsTyped(const Tvariable* v) {
    return v->Kind != kVarCheckList && v->Kind != kVarCntrList && v->Kind != kVarFileList &&
           v->Kind != kVarStringList;
}

// The rows left empty (or blank) that a control's code needs values of; a
// definition's code is looked at only when one of its controls has such a
// row, once for each row and kind of white space.
class TValueRows {
public:
    explicit TValueRows(const TwfProject* project) : project_(project) {}
    template <class Found>
    void EachEmpty(const Tcomp* c, Found&& found) {
        const TvariablesList& vars = c->Vars;
        for (int32_t v = 0; v < vars.Count(); ++v) {
            const Tvariable* var = vars.Get(v);
            if (!IsWrittenAsTyped(var) || !IsBlankValue(var->Value)) continue;
            const Tcntrl* d = c->IsTabPage() ? nullptr : project_->FindDefinition(c->TypeName);
            if (!d) return;  // no code is written for it
            auto [at, added] = code_.try_emplace(d);
            if (added) at->second.skeletons = ControlCodeSkeletons(*d);
            const unsigned blank = BlankKindOf(var->Value);
            auto row = at->second.needed.try_emplace(var->Name, std::array<int8_t, 4>{-1, -1, -1, -1}).first;
            int8_t& needed = row->second[blank];
            if (needed < 0) needed = AnyNeedsValue(at->second.skeletons, VariableToken(var->Name), blank);
            if (needed) found(var);
        }
    }

private:
    struct TCode {
        std::vector<TSkeleton> skeletons;
        std::unordered_map<std::string, std::array<int8_t, 4>> needed;  // by row and kind of blank, as far as asked
    };
    const TwfProject* project_;
    std::unordered_map<const Tcntrl*, TCode> code_;
};

// A row left empty where the code needs its value.
struct TEmptyRow {
    const std::string* frame;
    const std::string* control;
    const std::string* row;
};

const char kNeedsValue[] = "where the generated code needs a value (a number or an expression)";
constexpr size_t kRowsNamed = 10;

// One refusal for them all, so that one look shows what to mend: the first
// ten named, then how many more.
std::string EmptyRowsRefusal(const std::vector<TEmptyRow>& rows) {
    auto control = [](const TEmptyRow& r) {
        return "control " + Quoted(*r.control) + " of the frame " + Quoted(*r.frame);
    };
    if (rows.size() == 1)
        return "The " + control(rows[0]) + " leaves its row " + Quoted(*rows[0].row) + " empty, " + kNeedsValue + "." +
               kNotWritten;
    std::string text = std::to_string(rows.size()) + " rows are left empty " + kNeedsValue + ":";
    const size_t named = std::min(rows.size(), kRowsNamed);
    for (size_t i = 0; i < named; ++i)
        text += "\nthe " + control(rows[i]) + ", its row " + Quoted(*rows[i].row) + (i + 1 < named ? ";" : "");
    if (rows.size() > named) text += ";\nand " + std::to_string(rows.size() - named) + " more";
    return text + "." + kNotWritten;
}

}  // namespace

void CheckRows(TwfProject* project) {
    if (!project || !project->Frames) return;
    const TWindowNames windows(project);
    const TPopupBindings popups(project);
    TValueRows values(project);
    std::vector<TEmptyRow> empty;
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        if (!popups.IsPopupOrNone(frame->PopupName)) RefusePopup("The frame " + Quoted(frame->Name), frame->PopupName);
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
                if (!popups.IsPopupOrNone(c->PopupName)) RefusePopup(owner(c), c->PopupName);
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v) {
                    const Tvariable* var = vars.Get(v);
                    if (var->Kind != kVarCntrList) continue;
                    // A text that is no name (an expression) is the user's own code.
                    const std::string& value = var->Value;
                    if (value == "NULL" || (!IsBlankValue(value) && !IsIdentifier(value)) || windows.Has(value) ||
                        IsReservedWord(value))
                        continue;
                    throw CodeGenError(owner(c) + " names " + Quoted(value) + " in its row " + Quoted(var->Name) +
                                       ", which is no control of the project (choose one, or NULL)." + kNotWritten);
                }
                values.EachEmpty(c, [&](const Tvariable* var) { empty.push_back({&frame->Name, &c->Name, &var->Name}); });
            });
    }
    if (!empty.empty()) throw CodeGenError(EmptyRowsRefusal(empty));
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
