// Checks of a design before any file is written: what the generated code
// writes as an identifier must name something the program makes, and a row
// it computes with must hold a value.
#include "CodeManagerNew.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ModelWalk.h"
#include "Placeholders.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The names the program declares a window for, with their letter case.
struct TWindowNames {
    explicit TWindowNames(TwfProject* project) {
        for (int32_t i = 0; i < project->Frames->Count(); ++i) names.insert(project->Frames->GetFrame(i)->Name);
        EachComp(project, [&](const Tcomp* c) { names.insert(c->Name); });
    }
    bool Has(const std::string& name) const { return names.count(name) > 0; }
    std::unordered_set<std::string_view> names;
};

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
// "$" belongs to the word: it is part of a token, and g++ takes it in names.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Where a row's token stands in a definition's text. A row left empty is
// accepted only in a short list of shapes that stay valid whatever comes
// before and after them; everywhere else only a value will do.
enum class TSpot : unsigned char {
    Statement,       // alone as a statement, outside every bracket: after ";" or at the start of a body, before ";"
    Code,            // any other place in code
    Literal,         // inside a string literal, touching no escape
    EscapedLiteral,  // the same, in a literal the generator writes values into as escapes
    LineComment,
    BlockComment,
    Fragile,    // a character literal, a literal an escape runs into, a comment a backslash may carry on
    Directive,  // a preprocessor line: a value decides where it ends and what it means
    Unread,     // a text the check does not read for certain
};

// What a row's white space holds, beyond blanks and tabs.
enum TBlankKind : unsigned char {
    kBlanks = 0,
    kLineBreak = 1,    // ends a line comment, and a literal it is not escaped in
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

bool AllowsBlank(TSpot spot, unsigned blank) {
    switch (spot) {
    case TSpot::Statement: return !(blank & kBeyondAscii);
    case TSpot::Literal:
    case TSpot::LineComment: return !(blank & kLineBreak);
    case TSpot::EscapedLiteral:
    case TSpot::BlockComment: return true;
    default: return false;
    }
}

// Where the text of a row is read by the compiler as code, not as a
// literal's or a comment's content.
bool IsCode(TSpot spot) {
    return spot == TSpot::Statement || spot == TSpot::Code || spot == TSpot::Directive || spot == TSpot::Unread;
}

// One of a definition's texts, read only as far as is certain: its string
// and character literals, comments, preprocessor lines and brackets. A text
// holding anything that could make it read otherwise (a line carried on by
// a backslash, a trigraph or digraph, a raw string, a literal a token's
// value could prefix, a literal left open, brackets that do not pair) is
// not read at all, and none of its tokens may be left empty.
class TCodeText {
public:
    // body: a routine's body, else a declaration (an init procedure's header);
    // escaped: the generator writes values into its literals as escapes (a
    // create template).
    TCodeText(std::string_view text, bool body, bool escaped) : text_(text), body_(body) {
        read_ = Read(escaped);
    }
    std::string_view Text() const { return text_; }

    TSpot SpotOf(size_t at, size_t size) const {
        if (!read_) return TSpot::Unread;
        if (InSpan(directives_, at)) return TSpot::Directive;
        if (const TRegion* r = RegionAt(at)) {
            if (at + size > r->end) return TSpot::Fragile;
            // "??" would make a trigraph of what is left.
            if ((at > 0 && text_[at - 1] == '?') || (at + size < text_.size() && text_[at + size] == '?')) return TSpot::Fragile;
            if (r->kind == TSpot::Literal || r->kind == TSpot::EscapedLiteral) {
                // An escape that could take more digits would run on into what
                // follows the token ("\x4$V$1", "\u00$V$"); "\$V$" is no escape at all.
                const auto e = std::lower_bound(escapes_.begin(), escapes_.end(), at,
                                                [](const TEscape& x, size_t a) { return x.begin < a; });
                if (e != escapes_.begin() && (std::prev(e)->end > at || (std::prev(e)->end == at && std::prev(e)->open)))
                    return TSpot::Fragile;
            }
            // Left out, the token would let "*" and "/" close the comment, or
            // "\" and a line break carry the "*" on to the "/".
            if (r->kind == TSpot::BlockComment && at + size < r->end && text_[at + size] == '/' &&
                ((text_[at - 1] == '*' && at - 1 > r->begin + 1) || text_[at - 1] == '\\'))
                return TSpot::Fragile;
            return r->kind;
        }
        if (!body_ || DepthAt(at) != 0) return TSpot::Code;
        const size_t before = Significant(at, false);
        if (before != kNone && (text_[before] != ';' || InSpan(directives_, before))) return TSpot::Code;
        const size_t end = Significant(at + size, true);
        if (end == kNone || text_[end] != ';' || InSpan(directives_, end)) return TSpot::Code;
        // "if (c) a; ; else" and "do a; ; while (c);" do not compile, where a
        // value ("else b", "while (c)") would.
        const size_t next = Significant(end + 1, true);
        if (next != kNone && (InSpan(directives_, next) || WordAt(next, "else") || WordAt(next, "while")))
            return TSpot::Code;
        return TSpot::Statement;
    }

private:
    static constexpr size_t kNone = std::string_view::npos;
    struct TRegion {
        size_t begin, end;  // the quotes or the comment's marks included
        TSpot kind;
    };
    using TSpans = std::vector<std::pair<size_t, size_t>>;
    struct TEscape {
        size_t begin, end;
        bool open;
    };

    static bool InSpan(const TSpans& spans, size_t at) {
        const auto s = std::upper_bound(spans.begin(), spans.end(), std::pair<size_t, size_t>{at, kNone});
        return s != spans.begin() && at < std::prev(s)->second;
    }
    const TRegion* RegionAt(size_t at) const {
        const auto r = std::upper_bound(regions_.begin(), regions_.end(), at,
                                        [](size_t a, const TRegion& region) { return a < region.begin; });
        return r != regions_.begin() && at < std::prev(r)->end ? &*std::prev(r) : nullptr;
    }
    int DepthAt(size_t at) const {
        const auto b = std::lower_bound(brackets_.begin(), brackets_.end(), std::pair<size_t, int>{at, INT_MIN});
        return b == brackets_.begin() ? 0 : std::prev(b)->second;
    }
    bool WordAt(size_t at, std::string_view word) const {
        return text_.compare(at, word.size(), word) == 0 &&
               (at + word.size() == text_.size() || !IsWordChar(text_[at + word.size()]));
    }
    // The nearest character that is neither white space nor in a comment,
    // after from or before it; kNone at the end or the start of the text.
    size_t Significant(size_t from, bool forward) const {
        size_t at = from;
        while (forward ? at < text_.size() : at > 0) {
            const size_t k = forward ? at : at - 1;
            const TRegion* r = RegionAt(k);
            if (r && (r->kind == TSpot::LineComment || r->kind == TSpot::BlockComment ||
                      (r->kind == TSpot::Fragile && text_[r->begin] == '/'))) {
                at = forward ? r->end : r->begin;
            } else if (IsBlank(text_[k])) {
                at = forward ? at + 1 : at - 1;
            } else {
                return k;
            }
        }
        return kNone;
    }

    // The escape at at (a backslash); open when digits after it would still
    // belong to it: a hexadecimal one, an octal one of fewer than three
    // digits, a universal character name cut short.
    TEscape EscapeAt(size_t at) const {
        size_t k = at + 1;
        if (k >= text_.size()) return {at, k, false};
        const char c = text_[k++];
        if (c >= '0' && c <= '7') {
            size_t n = 1;
            for (; n < 3 && k < text_.size() && text_[k] >= '0' && text_[k] <= '7'; ++n) ++k;
            return {at, k, n < 3};
        }
        size_t digits = c == 'x' ? kNone : c == 'u' ? 4 : c == 'U' ? 8 : 0;
        for (; digits > 0 && k < text_.size() && IsHexDigit(text_[k]); --digits) ++k;
        return {at, k, digits > 0};
    }

    bool Read(bool escaped) {
        const size_t n = text_.size();
        for (size_t i = text_.find('\\'); i != kNone; i = text_.find('\\', i + 1)) {
            size_t k = i + 1;
            while (k < n && IsBlank(text_[k]) && text_[k] != '\n' && text_[k] != '\r') ++k;
            if (k == n || text_[k] == '\n' || text_[k] == '\r') return false;  // the line goes on, into what follows
        }
        for (size_t i = text_.find("??"); i != kNone; i = text_.find("??", i + 1))
            if (i + 2 < n && std::strchr("=/'()!<>-", text_[i + 2])) return false;
        // The literals the generator writes escapes into, as its own split finds them.
        std::set<std::pair<size_t, size_t>> generated;
        if (escaped)
            for (const CodePiece& piece : SplitStringLiterals(text_))
                if (piece.literal) generated.emplace(piece.begin, piece.end);

        int depth = 0;
        bool lineStart = true;
        size_t directive = kNone;
        for (size_t i = 0; i < n;) {
            const char c = text_[i];
            const char next = i + 1 < n ? text_[i + 1] : '\0';
            if (c == '\n') {
                if (directive != kNone) directives_.emplace_back(directive, i);
                directive = kNone;
                lineStart = true;
                ++i;
            } else if (IsBlank(c)) {
                ++i;
            } else if (c == '/' && next == '/') {
                const size_t end = std::min(text_.find('\n', i), n);
                const std::string_view comment = text_.substr(i, end - i);
                // A backslash, or "??/" where trigraphs are read, may carry it on to the next line.
                const bool carried = comment.find('\\') != kNone || comment.find("??") != kNone;
                regions_.push_back({i, end, carried ? TSpot::Fragile : TSpot::LineComment});
                i = end;
            } else if (c == '/' && next == '*') {
                const size_t end = text_.find("*/", i + 2);
                if (end == kNone) return false;
                regions_.push_back({i, end + 2, TSpot::BlockComment});  // "/* */ #if" is still a directive
                i = end + 2;
            } else {
                if (c == '#' && lineStart) directive = i;
                lineStart = false;
                if (c == '"' || c == '\'') {
                    // A token's value could make a prefix of its own, and "R" begins a raw string.
                    if (i > 0 && (text_[i - 1] == '$' || text_[i - 1] == 'R')) return false;
                    size_t k = i + 1;
                    for (; k < n && text_[k] != c; ++k) {
                        if (text_[k] == '\n') return false;
                        if (text_[k] == '\\') {
                            const TEscape escape = EscapeAt(k);
                            if (c == '"') escapes_.push_back(escape);
                            k = escape.end - 1;
                        }
                    }
                    if (k >= n) return false;
                    TSpot kind = TSpot::Fragile;  // '' does not compile
                    if (c == '"')
                        kind = k + 1 < n && IsWordChar(text_[k + 1])   ? TSpot::Fragile  // a suffix of the user's own
                               : generated.count({i + 1, k}) ? TSpot::EscapedLiteral
                                                             : TSpot::Literal;
                    regions_.push_back({i, k + 1, kind});
                    i = k + 1;
                } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                           (c == '.' && std::isdigit(static_cast<unsigned char>(next)))) {
                    // A number, with its digit separators (1'000) and exponents.
                    size_t k = i + 1;
                    while (k < n) {
                        const char d = text_[k];
                        if (std::strchr("eEpP", d) && k + 1 < n && (text_[k + 1] == '+' || text_[k + 1] == '-')) {
                            k += 2;
                        } else if (IsWordChar(d) || d == '.') {
                            ++k;
                        } else if (d == '\'' && k + 1 < n && IsWordChar(text_[k + 1])) {
                            if (text_[k + 1] == '$') return false;
                            k += 2;
                        } else {
                            break;
                        }
                    }
                    i = k;
                } else if (IsWordChar(c)) {
                    while (i < n && IsWordChar(text_[i])) ++i;
                } else {
                    // Digraphs are brackets and directives of their own; a backslash in code, a name's escape.
                    if (c == '\\' || (c == '<' && (next == '%' || next == ':')) || (c == '%' && (next == '>' || next == ':')) ||
                        (c == ':' && next == '>'))
                        return false;
                    if (directive == kNone && std::strchr("([{)]}", c)) {
                        depth += std::strchr("([{", c) ? 1 : -1;
                        if (depth < 0) return false;
                        brackets_.emplace_back(i, depth);
                    }
                    ++i;
                }
            }
        }
        if (directive != kNone) directives_.emplace_back(directive, n);
        return depth == 0;
    }

    std::string_view text_;
    bool body_;
    bool read_ = false;
    std::vector<TRegion> regions_;  // literals and comments, in order
    TSpans directives_;             // the preprocessor lines, from "#" to the line's end
    std::vector<TEscape> escapes_;  // the escapes of the string literals, in order
    std::vector<std::pair<size_t, int>> brackets_;  // after each bracket of the code, the depth from there
};

// The texts a definition writes for each of its controls; they look into
// the definition's own.
std::vector<TCodeText> ControlTexts(const Tcntrl& d) {
    std::vector<TCodeText> texts;
    texts.emplace_back(d.CreateProc.Code, true, true);
    texts.emplace_back(d.PlainCode, true, false);
    texts.emplace_back(d.ChildrenCode, true, false);
    for (int32_t i = 0; i < d.InitProcs.Count(); ++i) {
        texts.emplace_back(d.InitProcs.Get(i)->Header, false, false);
        texts.emplace_back(d.InitProcs.Get(i)->Code, true, false);
    }
    return texts;
}

// Rows written into the code as their text, a control list's included when
// it is no name (an expression); the string and file lists are arrays of
// literals.
bool IsWrittenAsTyped(const Tvariable* v) { return v->Kind != kVarFileList && v->Kind != kVarStringList; }

// What the code of a definition makes of its rows, asked for as needed: a
// definition's texts are read when one of its controls has a row that
// could break them, and each answer is kept for its row.
class TRowCode {
public:
    explicit TRowCode(const TwfProject* project) : project_(project) {}

    // Whether the row, left empty or as that blank, leaves code that does not compile.
    bool NeedsValue(const Tcomp* c, const Tvariable* v) {
        TRow* row = Row(c, v);
        if (!row) return false;
        const unsigned blank = BlankKindOf(v->Value);
        int8_t& needed = row->needed[blank];
        if (needed < 0) needed = row->Any([blank](TSpot spot) { return !AllowsBlank(spot, blank); });
        return needed;
    }
    // Whether the row's text is read as code somewhere (not only in literals and comments).
    bool IsReadAsCode(const Tcomp* c, const Tvariable* v) {
        TRow* row = Row(c, v);
        if (!row) return false;
        if (row->readAsCode < 0) row->readAsCode = row->Any(IsCode);
        return row->readAsCode;
    }

private:
    struct TRow {
        const std::vector<TCodeText>* texts = nullptr;
        std::string token;
        std::array<int8_t, 4> needed{-1, -1, -1, -1};  // by kind of blank, as far as asked
        int8_t readAsCode = -1;
        template <class Judge>
        bool Any(Judge&& judge) const {
            for (const TCodeText& text : *texts)
                for (size_t at = text.Text().find(token); at != std::string_view::npos;
                     at = text.Text().find(token, at + 1))
                    if (judge(text.SpotOf(at, token.size()))) return true;
            return false;
        }
    };
    struct TDefinition {
        std::vector<TCodeText> texts;
        std::unordered_map<std::string, TRow> rows;
    };
    TRow* Row(const Tcomp* c, const Tvariable* v) {
        const Tcntrl* d = c->IsTabPage() ? nullptr : project_->FindDefinition(c->TypeName);
        if (!d) return nullptr;  // no code is written for it
        auto [at, added] = code_.try_emplace(d);
        if (added) at->second.texts = ControlTexts(*d);
        auto [row, made] = at->second.rows.try_emplace(v->Name);
        if (made) {
            row->second.texts = &at->second.texts;
            row->second.token = VariableToken(v->Name);
        }
        return &row->second;
    }
    const TwfProject* project_;
    std::unordered_map<const Tcntrl*, TDefinition> code_;
};

// A row the design check refuses, where the design has it.
struct TFinding {
    enum TKind : unsigned char { Empty, NoStyle, NoPopup, NoControl, NoneChosen, Invisible };
    TKind kind;
    const std::string* frame;
    const std::string* control;  // null for a frame's own row
    std::string row;
    std::string named;  // what the row names, or the character it holds
};

const char kNeedsValue[] = "where the generated code needs a value (a number or an expression)";
const char kNeedsStyle[] = "where the generated code needs a window style (such as NULL)";
const char kNoPopup[] =
    "which is no popup menu of the project (a popup item is one only while it has items of its own)";
const char kNoControl[] = "which is no control of the project (choose one, or NULL)";
const char kNeedsControl[] = "where the generated code needs a control (choose one, or NULL)";
constexpr size_t kRowsNamed = 10;

std::string Owner(const TFinding& f) {
    return f.control ? "control " + Quoted(*f.control) + " of the frame " + Quoted(*f.frame)
                     : "frame " + Quoted(*f.frame);
}

// The refusal of one row.
std::string Refusal(const TFinding& f) {
    const std::string owner = "The " + Owner(f);
    switch (f.kind) {
    case TFinding::Empty:
        return owner + " leaves its row " + Quoted(f.row) + " empty, " + kNeedsValue + ".";
    case TFinding::NoStyle:
        return owner + " leaves its " + Quoted(f.row) + " empty, " + kNeedsStyle + ".";
    case TFinding::NoPopup:
        return owner + " names " + Quoted(f.named) + " in its row " + Quoted(f.row) + ", " + kNoPopup + ".";
    case TFinding::NoControl:
        return owner + " names " + Quoted(f.named) + " in its row " + Quoted(f.row) + ", " + kNoControl + ".";
    case TFinding::NoneChosen:
        return owner + " leaves its row " + Quoted(f.row) + " empty, " + kNeedsControl + ".";
    case TFinding::Invisible:
        return owner + " holds the invisible character " + f.named + " in its row " + Quoted(f.row) +
               ", which is written into the code, where the compiler cannot read it (delete the character).";
    }
    return owner;
}

// Where a row is, among several.
std::string RowOf(const TFinding& f) { return "the " + Owner(f) + ", its row " + Quoted(f.row); }

// One row among several.
std::string Line(const TFinding& f) {
    std::string line = RowOf(f);
    switch (f.kind) {
    case TFinding::Empty: return line + ": left empty " + kNeedsValue;
    case TFinding::NoStyle: return line + ": left empty " + kNeedsStyle;
    case TFinding::NoPopup: return line + ": names " + Quoted(f.named) + ", " + kNoPopup;
    case TFinding::NoControl: return line + ": names " + Quoted(f.named) + ", " + kNoControl;
    case TFinding::NoneChosen: return line + ": left empty " + kNeedsControl;
    case TFinding::Invisible:
        return line + ": holds the invisible character " + f.named + ", which the compiler cannot read in code";
    }
    return line;
}

// One refusal for them all, so that one look shows what to mend: the first
// ten named, then how many more.
std::string FindingsRefusal(const std::vector<TFinding>& found) {
    if (found.size() == 1) return Refusal(found[0]) + kNotWritten;
    const bool empty = std::all_of(found.begin(), found.end(), [](const TFinding& f) { return f.kind == TFinding::Empty; });
    std::string text = std::to_string(found.size()) +
                       (empty ? std::string(" rows are left empty ") + kNeedsValue + ":"
                              : std::string(" rows cannot be written into the code:"));
    const size_t named = std::min(found.size(), kRowsNamed);
    for (size_t i = 0; i < named; ++i) {
        const TFinding& f = found[i];
        text += "\n" + (empty ? RowOf(f) : Line(f)) + (i + 1 < named ? ";" : "");
    }
    if (found.size() > named) text += ";\nand " + std::to_string(found.size() - named) + " more";
    return text + "." + kNotWritten;
}

}  // namespace

void CheckRows(TwfProject* project) {
    if (!project || !project->Frames) return;
    const TWindowNames windows(project);
    const TPopupBindings popups(project);
    TRowCode code(project);
    std::vector<TFinding> found;
    for (int32_t i = 0; i < project->Frames->Count(); ++i) {
        TWinFrame* frame = project->Frames->GetFrame(i);
        const std::string* frameName = &frame->Name;
        if (!popups.IsPopupOrNone(frame->PopupName))
            found.push_back({TFinding::NoPopup, frameName, nullptr, "PopMenu", frame->PopupName});
        // Only a file edited by hand leaves them empty: the designer's
        // choosers always give a style.
        for (const auto& [row, value] : {std::pair{"dwStyle", &frame->Style}, std::pair{"dwExStyle", &frame->ExStyle}}) {
            if (IsBlankValue(*value)) found.push_back({TFinding::NoStyle, frameName, nullptr, row, {}});
            else if (std::string mark = FormatCharacterIn(*value); !mark.empty())
                found.push_back({TFinding::Invisible, frameName, nullptr, row, std::move(mark)});
        }
        for (Tcomp* top : frame->Comps.Items())
            EachInTree(top, [&](const Tcomp* c) {
                const std::string* name = &c->Name;
                if (!popups.IsPopupOrNone(c->PopupName))
                    found.push_back({TFinding::NoPopup, frameName, name, "PopMenu", c->PopupName});
                const TvariablesList& vars = c->Vars;
                for (int32_t v = 0; v < vars.Count(); ++v) {
                    const Tvariable* var = vars.Get(v);
                    if (!IsWrittenAsTyped(var)) continue;
                    const std::string& value = var->Value;
                    const bool blank = IsBlankValue(value);
                    if (var->Kind == kVarCntrList) {
                        // A text that is no name (an expression) is the user's own code.
                        if (!(value == "NULL" || (!blank && !IsIdentifier(value)) || windows.Has(value) ||
                              IsReservedWord(value))) {
                            // Blanks in quotes would show nothing to mend.
                            found.push_back({blank ? TFinding::NoneChosen : TFinding::NoControl, frameName, name,
                                             var->Name, value});
                            continue;
                        }
                    } else if (blank) {
                        // A check list left empty is written as 0.
                        if (var->Kind != kVarCheckList && code.NeedsValue(c, var))
                            found.push_back({TFinding::Empty, frameName, name, var->Name, {}});
                        continue;
                    }
                    if (std::string mark = FormatCharacterIn(value); !mark.empty() && code.IsReadAsCode(c, var))
                        found.push_back({TFinding::Invisible, frameName, name, var->Name, std::move(mark)});
                }
            });
    }
    if (!found.empty()) throw CodeGenError(FindingsRefusal(found));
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
