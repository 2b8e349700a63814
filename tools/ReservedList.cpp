/*
 * Builds the list of names a design may not use: the C++ keywords, the macros and file-scope
 * declarations of the toolchain headers that the generated main file includes, and the identifiers
 * the code generator writes on its own. MakeReservedList writes the header part of the main file
 * into a scratch folder, has the compiler dump its macros and its preprocessed text, and reads
 * names from both through MacroNames and DeclaredNames. It then generates code for a sample design
 * whose names all carry a marker, and keeps every identifier without the marker through
 * CodeIdentifiers. A small lexer feeds a declaration reader that knows just enough C and C++ to
 * find file-scope names, and JoinList writes the result sorted, one per line.
 */
#include "ReservedList.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "CodeManagerNew.h"
#include "ErrorMessage.h"
#include "ModelWalk.h"
#include "ProjectBuilder.h"
#include "ProjectCommands.h"

namespace reserved {

namespace {

// Characters are tested as unsigned char, because passing a negative char value (a byte above 127)
// to isalpha is undefined.
bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Punct tokens are one character each, so "->" and "::" arrive as two tokens, and callers look at
// neighbouring tokens to tell them apart.
enum class TokKind { Ident, Number, Literal, Punct };
struct Token {
    TokKind kind;
    // A view into the lexed text, so that text must outlive every token made from it.
    std::string_view text;
};

// Tokens of C or C++ text: comments dropped, string and character literals
// one token each (a prefix such as L or u8 goes with its literal).
// directives: what to do with a line that begins with "#": its words go to
// the callback, and the line gives no tokens.
template <class Directive>
std::vector<Token> Lex(std::string_view s, Directive&& directive) {
    std::vector<Token> tokens;
    // Set after each newline and not cleared by whitespace or comments, so a "#" after indentation
    // or after a block comment still starts a directive.
    bool lineStart = true;
    size_t i = 0;
    // Answers the index past a literal's closing quote, where a backslash jumps over the next
    // character. For "a\"b" at 0, 'a' moves j to 2, the escape jumps to 4, 'b' moves it to 5, the
    // quote there stops the loop, and 6 comes back.
    auto skipLiteral = [&](size_t at) {
        const char quote = s[at];
        size_t j = at + 1;
        while (j < s.size() && s[j] != quote && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
        // A newline or the end also closes an unterminated literal, and the cap keeps the answer
        // inside the text when an escape jumps past the end.
        return std::min(j + 1, s.size());
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // The newline is left for the loop, so lineStart is set again for the next line.
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        // An unclosed block comment takes the rest of the text.
        if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
            continue;
        }
        if (c == '#' && lineStart) {
            size_t end = i;
            while (end < s.size() && s[end] != '\n') end += s[end] == '\\' && end + 1 < s.size() ? 2 : 1;
            // The callback gets the directive's text without the "#", and i stops on the newline
            // that ends it.
            directive(s.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        lineStart = false;
        if (IdentStart(c)) {
            size_t j = i;
            while (j < s.size() && IdentChar(s[j])) ++j;
            // L, u, U or u8 directly before a quote is a literal's prefix, so L"x" becomes one
            // Literal token rather than an Ident followed by a Literal.
            if (j < s.size() && (s[j] == '"' || s[j] == '\'') &&
                (s.substr(i, j - i) == "L" || s.substr(i, j - i) == "u" || s.substr(i, j - i) == "U" ||
                 s.substr(i, j - i) == "u8")) {
                const size_t end = skipLiteral(j);
                tokens.push_back({TokKind::Literal, s.substr(i, end - i)});
                i = end;
                continue;
            }
            tokens.push_back({TokKind::Ident, s.substr(i, j - i)});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < s.size() && (IdentChar(s[j]) || s[j] == '.')) ++j;
            tokens.push_back({TokKind::Number, s.substr(i, j - i)});
            i = j;
        } else if (c == '"' || c == '\'') {
            const size_t end = skipLiteral(i);
            tokens.push_back({TokKind::Literal, s.substr(i, end - i)});
            i = end;
        } else {
            tokens.push_back({TokKind::Punct, s.substr(i, 1)});
            ++i;
        }
    }
    return tokens;
}

// An index past the end compares false, so callers can look ahead without bounds checks.
bool Is(const std::vector<Token>& t, size_t i, std::string_view text) {
    return i < t.size() && t[i].text == text;
}

// Calling conventions and qualifiers of the compiler's own: they may stand
// between a parenthesised declarator's "(" and its stars.
bool IsQualifier(std::string_view w) {
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // std::string.
    static const std::set<std::string, std::less<>> words = {
        "__stdcall", "__cdecl",   "__fastcall",  "__thiscall", "__vectorcall", "__restrict__", "__restrict",
        "__inline__", "__inline", "__extension__", "__unaligned", "__w64",     "__ptr32",      "__ptr64",
        "__forceinline", "__volatile__", "__const__", "__const", "__signed__", "__int64", "__int32",
        "__int16",   "__int8",    "__int128",    "__wchar_t",  "__builtin_va_list", "const",   "volatile"};
    return words.count(w) > 0;
}

// Words that never name anything a declaration declares.
bool IsSpecifier(std::string_view w) {
    static const std::set<std::string, std::less<>> words = {
        "alignas", "auto", "bool", "char", "char16_t", "char32_t", "char8_t", "class", "const", "constexpr",
        "consteval", "constinit", "double", "enum", "explicit", "extern", "float", "friend", "inline", "int",
        "long", "mutable", "noexcept", "operator", "register", "short", "signed", "static", "struct",
        "thread_local", "throw", "typedef", "typename", "union", "unsigned", "virtual", "void", "volatile",
        "wchar_t", "decltype", "sizeof", "template", "using", "namespace", "asm", "typeof", "restrict",
        "final", "override"};
    // Qualifiers count as specifiers too, so a calling convention is never taken as a declared
    // name.
    return words.count(w) > 0 || IsQualifier(w);
}

// The index just past the group that opens at i ("(", "[", "{" or "<").
size_t SkipGroup(const std::vector<Token>& t, size_t i) {
    // Only tokens equal to the opening one raise the depth, and only its partner lowers it. With
    // "<", every "<" and ">" token counts. For ( a ( b ) ) at 0, the depth goes 1, 2, 1 and then 0
    // at index 5, and 6 comes back. An unbalanced group answers t.size().
    const std::string_view open = t[i].text;
    const std::string_view close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (t[i].text == open) ++depth;
        else if (t[i].text == close && --depth == 0) return i + 1;
    }
    return t.size();
}

// Attribute-like words whose parenthesised arguments are no declarator.
bool TakesArguments(std::string_view w) {
    // The declaration reader skips the parenthesised arguments of these words whole, so nothing
    // inside __attribute__((...)) or decltype(...) is read as a declarator.
    return w == "__attribute__" || w == "__attribute" || w == "__declspec" || w == "__asm__" || w == "__asm" ||
           w == "asm" || w == "alignas" || w == "decltype" || w == "__typeof__" || w == "typeof" ||
           w == "noexcept" || w == "throw" || w == "__pragma";
}

// Gathers the names that file-scope declarations declare. Run walks the tokens once through Scope,
// which hands each declaration to Declaration, which in turn uses TypeSpecifier, Enumerators and
// Declarators. Bodies of functions and classes are skipped, and so are initializers.
class Declarations {
public:
    explicit Declarations(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::set<std::string> Run() {
        Scope(0, t_.size());
        return names_;
    }

private:
    void Add(std::string_view name) {
        // Only words that start like an identifier and are no specifier are kept, so a declarator
        // left with a keyword adds nothing. Duplicates are stored once by the set.
        if (!name.empty() && IdentStart(name[0]) && !IsSpecifier(name)) names_.emplace(name);
    }

    // File scope, a linkage block or a namespace: declarations one by one.
    void Scope(size_t i, size_t end) {
        while (i < end) {
            if (Is(t_, i, ";")) {
                ++i;
            } else if (Is(t_, i, "extern") && i + 2 < end && t_[i + 1].kind == TokKind::Literal && Is(t_, i + 2, "{")) {
                const size_t close = SkipGroup(t_, i + 2);
                Scope(i + 3, close - 1);
                i = close;
            } else if (Is(t_, i, "namespace")) {
                size_t j = i + 1;
                if (j < end && t_[j].kind == TokKind::Ident) Add(t_[j++].text);
                while (j < end && !Is(t_, j, "{") && !Is(t_, j, ";")) ++j;
                if (Is(t_, j, "{")) {
                    const size_t close = SkipGroup(t_, j);
                    Scope(j + 1, close - 1);
                    i = close;
                } else {
                    i = j + 1;
                }
            } else {
                i = Declaration(i, end);
            }
        }
    }

    // One declaration from i; answers the index after it.
    size_t Declaration(size_t i, size_t end) {
        // Token indexes of each comma-separated declarator. The first one exists from the start,
        // so a declaration without a comma still has one.
        std::vector<std::vector<size_t>> declarators(1);
        // Counts open parentheses, so ";", ",", "=" and "{" inside a parameter list neither end
        // nor split the declarator.
        int paren = 0;
        bool typeSeen = false;
        while (i < end) {
            const Token& tok = t_[i];
            if (paren == 0 && tok.text == ";") {
                Declarators(declarators);
                return i + 1;
            }
            if (tok.text == "template" && Is(t_, i + 1, "<")) {
                i = SkipGroup(t_, i + 1);
                continue;
            }
            if (tok.kind == TokKind::Ident && TakesArguments(tok.text) && Is(t_, i + 1, "(")) {
                i = SkipGroup(t_, i + 1);
                continue;
            }
            if (paren == 0 && (tok.text == "struct" || tok.text == "union" || tok.text == "class" || tok.text == "enum")) {
                i = TypeSpecifier(i, end);
                typeSeen = true;
                continue;
            }
            if (paren == 0 && tok.text == "=") {
                // The initializer, up to the next declarator or the end.
                ++i;
                // Bracket groups are skipped whole, so the commas in f(a, b) or {1, 2} don't start
                // a new declarator.
                while (i < end && !Is(t_, i, ",") && !Is(t_, i, ";")) {
                    if (Is(t_, i, "(") || Is(t_, i, "{") || Is(t_, i, "[")) i = SkipGroup(t_, i);
                    else ++i;
                }
                continue;
            }
            // A "{" at this level is a function body or a braced initializer. The names are read
            // first, and any ";" after the group is left for Scope.
            if (paren == 0 && tok.text == "{") {
                // A function's body ends the declaration.
                Declarators(declarators);
                return SkipGroup(t_, i);
            }
            // A top-level comma opens the next declarator, as in int a, *b.
            if (paren == 0 && tok.text == ",") {
                declarators.emplace_back();
                ++i;
                continue;
            }
            if (tok.text == "(") ++paren;
            if (tok.text == ")") --paren;
            // Every other token, parentheses included, joins the current declarator for
            // Declarators to read.
            declarators.back().push_back(i);
            ++i;
        }
        (void)typeSeen;
        Declarators(declarators);
        return end;
    }

    // struct, union, class or enum: the tag, an enum's enumerators; a body
    // is skipped (members are no file-scope names).
    size_t TypeSpecifier(size_t i, size_t end) {
        const bool isEnum = t_[i].text == "enum";
        ++i;
        // enum class and enum struct carry one more keyword before the tag.
        if (isEnum && (Is(t_, i, "class") || Is(t_, i, "struct"))) ++i;
        while (i < end) {
            // Attributes and qualifiers between the keyword and the tag are passed over.
            if (t_[i].kind == TokKind::Ident && TakesArguments(t_[i].text) && Is(t_, i + 1, "(")) {
                i = SkipGroup(t_, i + 1);
            } else if (t_[i].kind == TokKind::Ident && IsQualifier(t_[i].text)) {
                ++i;
            } else {
                break;
            }
        }
        if (i < end && t_[i].kind == TokKind::Ident) Add(t_[i++].text);
        // Template arguments after the tag, as in struct S<int>, are skipped.
        if (Is(t_, i, "<")) i = SkipGroup(t_, i);
        // A base list or an enum's underlying type.
        if (Is(t_, i, ":") && !Is(t_, i + 1, ":"))
            while (i < end && !Is(t_, i, "{") && !Is(t_, i, ";") && !Is(t_, i, ")")) ++i;
        // Without a body, i stops after the tag, so struct S *p; goes on with "*" and "p" as a
        // declarator, and p is added.
        if (!Is(t_, i, "{")) return i;
        const size_t close = SkipGroup(t_, i);
        // A body's members are skipped. Only an enum's enumerators are taken from it, since they
        // share the enclosing scope.
        if (isEnum) Enumerators(i + 1, close - 1);
        return close;
    }

    void Enumerators(size_t i, size_t end) {
        // Takes the first identifier of each comma-separated item. For A = f(1, 2), B this gives A
        // and then B: the group after f is skipped, so its comma starts no new item.
        bool first = true;
        for (; i < end; ++i) {
            if (Is(t_, i, "(") || Is(t_, i, "{") || Is(t_, i, "[")) {
                // Minus one, because the loop's ++i then steps past the group's closing token.
                i = SkipGroup(t_, i) - 1;
                continue;
            }
            if (t_[i].text == ",") {
                first = true;
                continue;
            }
            if (first && t_[i].kind == TokKind::Ident) {
                Add(t_[i].text);
                first = false;
            }
        }
    }

    // The name each declarator declares: the last identifier before its
    // parameter list, array bounds or end, or, in a parenthesised declarator
    // such as (CALLBACK *WNDPROC), the one after its stars.
    void Declarators(const std::vector<std::vector<size_t>>& declarators) {
        for (const auto& d : declarators) {
            std::string_view name;
            for (size_t k = 0; k < d.size(); ++k) {
                const Token& tok = t_[d[k]];
                // A "[" or ":" ends the search, so an array bound or whatever follows a colon adds
                // nothing.
                if (tok.text == "[" || tok.text == ":") break;
                if (tok.text == "(") {
                    // A parenthesised declarator starts with stars after its calling
                    // convention; a parameter list with a type.
                    size_t j = k + 1;
                    // Calling conventions are skipped here, but const and volatile stop the skip,
                    // so a list that begins with one of them is read as parameters.
                    while (j < d.size() && t_[d[j]].kind == TokKind::Ident && IsQualifier(t_[d[j]].text) &&
                           t_[d[j]].text != "const" && t_[d[j]].text != "volatile")
                        ++j;
                    if (j < d.size() && (t_[d[j]].text == "*" || t_[d[j]].text == "&")) {
                        while (j < d.size() && (t_[d[j]].text == "*" || t_[d[j]].text == "&" ||
                                                (t_[d[j]].kind == TokKind::Ident && IsQualifier(t_[d[j]].text))))
                            ++j;
                        // For typedef LRESULT (__stdcall *WNDPROC)(...), LRESULT is first taken as
                        // the name. Then the "(" is followed by __stdcall and a star, and WNDPROC
                        // replaces it.
                        if (j < d.size() && t_[d[j]].kind == TokKind::Ident) name = t_[d[j]].text;
                    }
                    // Whatever the "(" opens, the search stops there, because a function's name
                    // comes before its parameter list.
                    break;
                }
                // The last non-specifier identifier wins, so in const MyType value, the name
                // MyType is replaced by value.
                if (tok.kind == TokKind::Ident && !IsSpecifier(tok.text)) name = tok.text;
            }
            if (!name.empty()) Add(name);
        }
    }

    std::vector<Token> t_;
    std::set<std::string> names_;
};

// Runs the program to its end and hands back its standard output. It answers false, with failure
// set, when the program cannot start, crashes or exits with a nonzero code; the failure then
// carries the program's standard error.
bool Run(const std::string& program, const QStringList& arguments, std::string& output, std::string& failure) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromStdString(program), arguments);
    // -1 waits with no time limit.
    if (!process.waitForStarted(-1)) {
        failure = "cannot start " + program;
        return false;
    }
    // Closing the input means a program that reads standard input sees its end instead of waiting
    // for more.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    // Output is stored before the status check, so it is filled on failure as well.
    output = process.readAllStandardOutput().toStdString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = program + " failed: " + process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Every name of the sample design takes the marker, so that what the
// generator derives from them can be told from its own identifiers.
void MarkNames(TwfProject* p, const std::string& marker) {
    // One counter serves every kind of name, so the new names are unique across frames, controls
    // and menus. With marker Zqx, the first frame becomes Zqx0 and the next name Zqx1.
    int n = 0;
    auto next = [&] { return marker + std::to_string(n++); };
    for (int32_t i = 0; i < p->Frames->Count(); ++i) builder::Need(p->RenameFrame(p->Frames->GetFrame(i), next()) == 0, "a frame name");
    // Controls are gathered first and renamed after EachComp returns, so no rename happens during
    // the walk.
    std::vector<Tcomp*> controls;
    EachComp(p, [&](Tcomp* c) { controls.push_back(c); });
    for (Tcomp* c : controls) builder::Need(p->RenameComp(c, next()) == 0, "a control name");
    // Items are renamed by plain assignment. For popup items, RenamePopupRefs is given the old and
    // the new name as well.
    auto items = [&](auto&& self, TWinMenuItem* item, bool popup) -> void {
        for (TWinMenuItem* child : item->Items) {
            const std::string old = child->Name;
            child->Name = next();
            if (popup) p->RenamePopupRefs(old, child->Name);
            self(self, child, popup);
        }
    };
    items(items, p->Popups->Root, true);
    for (int32_t i = 0; i < p->Frames->Count(); ++i)
        if (TWinMainMenu* menu = p->Frames->GetFrame(i)->MainMenu) {
            // Main menus take a numbered name too, and are walked after all popup items.
            menu->Name = next();
            items(items, menu->Root, false);
        }
}

// What the name check expects the generator to make from the names.
void Predict(TwfProject* p, std::set<std::string>& predicted) {
    // Each generated form of a name is its prefix, the name and its suffix, as GeneratedForms
    // lists them for that kind of name.
    auto forms = [&](const std::string& name, TNameKind kind) {
        for (const TNameForm& f : GeneratedForms(kind)) predicted.insert(f.Prefix + name + f.Suffix);
    };
    for (int32_t i = 0; i < p->Frames->Count(); ++i) {
        TWinFrame* f = p->Frames->GetFrame(i);
        forms(f->Name, TNameKind::Frame);
        // A main menu's name is expected as it stands, with no forms added.
        if (f->MainMenu) predicted.insert(f->MainMenu->Name);
    }
    auto items = [&](auto&& self, const TWinMenuItem* item) -> void {
        for (const TWinMenuItem* child : item->Items) {
            forms(child->Name, TNameKind::MenuEntry);
            self(self, child);
        }
    };
    items(items, p->Popups->Root);
    for (int32_t i = 0; i < p->Frames->Count(); ++i)
        if (const TWinMainMenu* menu = p->Frames->GetFrame(i)->MainMenu) items(items, menu->Root);
    EachComp(p, [&](Tcomp* c) {
        forms(c->Name, NameKindOf(c));
        const TvariablesList& vars = c->Vars;
        for (int32_t v = 0; v < vars.Count(); ++v) {
            // Each variable adds the control's name joined to the variable's name, both with and
            // without "len".
            predicted.insert(c->Name + vars.Get(v)->Name);
            predicted.insert(c->Name + vars.Get(v)->Name + "len");
        }
        // A type that has a definition in the library adds the forms from AddDefinitionForms; a
        // type without one adds none.
        if (const Tcntrl* d = p->FindDefinition(c->TypeName)) {
            std::vector<TNameForm> own;
            AddDefinitionForms(d, own);
            for (const TNameForm& f : own) predicted.insert(f.Prefix + c->Name + f.Suffix);
        }
    });
}

}  // namespace

std::vector<std::string> LanguageWords() {
    // The keywords, the alternative operator words, and main and typeof, all listed as reserved.
    return {"alignas",   "alignof",      "and",         "and_eq",     "asm",          "auto",     "bitand",
            "bitor",     "bool",         "break",       "case",       "catch",        "char",     "char16_t",
            "char32_t",  "char8_t",      "class",       "co_await",   "co_return",    "co_yield", "compl",
            "concept",   "const",        "const_cast",  "consteval",  "constexpr",    "constinit", "continue",
            "decltype",  "default",      "delete",      "do",         "double",       "dynamic_cast", "else",
            "enum",      "explicit",     "export",      "extern",     "false",        "float",    "for",
            "friend",    "goto",         "if",          "inline",     "int",          "long",     "main",
            "mutable",   "namespace",    "new",         "noexcept",   "not",          "not_eq",   "nullptr",
            "operator",  "or",           "or_eq",       "private",    "protected",    "public",   "register",
            "reinterpret_cast", "requires", "return",   "short",      "signed",       "sizeof",   "static",
            "static_assert", "static_cast", "struct",   "switch",     "template",     "this",     "thread_local",
            "throw",     "true",         "try",         "typedef",    "typeid",       "typename", "typeof",
            "union",     "unsigned",     "using",       "virtual",    "void",         "volatile", "wchar_t",
            "while",     "xor",          "xor_eq"};
}

// Reads the -dM dump. Each line that starts with "#define " gives the identifier that follows, so
// "#define max(a,b) ..." gives max. Any other line is passed over.
std::set<std::string> MacroNames(std::string_view dump) {
    std::set<std::string> names;
    size_t at = 0;
    while (at < dump.size()) {
        size_t end = dump.find('\n', at);
        if (end == std::string_view::npos) end = dump.size();
        std::string_view line = dump.substr(at, end - at);
        // On the last line, at moves past the size and the loop ends.
        at = end + 1;
        constexpr std::string_view define = "#define ";
        if (line.substr(0, define.size()) != define) continue;
        line.remove_prefix(define.size());
        size_t n = 0;
        while (n < line.size() && IdentChar(line[n])) ++n;
        if (n > 0) names.emplace(line.substr(0, n));
    }
    return names;
}

std::set<std::string> DeclaredNames(std::string_view preprocessed) {
    // The empty callback drops every directive left in the preprocessed text unread.
    return Declarations(Lex(preprocessed, [](std::string_view) {})).Run();
}

std::set<std::string> CodeIdentifiers(std::string_view code, std::string_view marker) {
    std::set<std::string> names;
    auto add = [&](std::string_view name) {
        // A name that contains the marker anywhere comes from a design name and is left out.
        if (!name.empty() && IdentStart(name[0]) && name.find(marker) == std::string_view::npos) names.emplace(name);
    };
    // The words of "#define", "#ifdef" and the like, not the directive's
    // own, nor the text of "#include", "#error" and "#pragma" lines.
    auto directive = [&](std::string_view line) {
        // The directive's text is lexed again. Its first word is the directive's own name, which
        // decides whether the other words count.
        std::vector<Token> words = Lex(line, [](std::string_view) {});
        if (words.empty()) return;
        const std::string_view what = words[0].text;
        if (what != "define" && what != "undef" && what != "if" && what != "ifdef" && what != "ifndef" &&
            what != "elif")
            return;
        for (size_t i = 1; i < words.size(); ++i)
            if (words[i].kind == TokKind::Ident && words[i].text != "defined") add(words[i].text);
    };
    // A member after "." or "->" is no name of the program's own scope.
    const std::vector<Token> tokens = Lex(code, directive);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Since "->" arrives as "-" and ">", both tokens before the name are checked.
        const bool member = i > 0 && (tokens[i - 1].text == "." ||
                                      (tokens[i - 1].text == ">" && i > 1 && tokens[i - 2].text == "-"));
        if (tokens[i].kind == TokKind::Ident && !member) add(tokens[i].text);
    }
    return names;
}

// A leading underscore is refused by rule on its own, so such names need no place in the list.
bool RefusedByRule(std::string_view name) { return !name.empty() && name[0] == '_'; }

// The set is ordered, so the list comes out sorted, each name followed by a newline. An empty set
// gives an empty string.
std::string JoinList(const std::set<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        if (!RefusedByRule(name)) list += name + "\n";
    return list;
}

std::string SampleCode(const std::string& workFolder, const std::string& marker, std::set<std::string>* predicted) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The commands object is made and started with the work folder as the current folder, and the
    // previous folder is restored right after Start.
    std::filesystem::current_path(workFolder);
    TProjectCommands commands(std::filesystem::current_path().string(), TViews{}, nullptr, nullptr);
    commands.Start();
    std::filesystem::current_path(before);
    if (QuitRequested()) throw std::runtime_error("the control library was rejected");
    TwfProject* project = commands.Project();
    builder::BuildAllControlsProject(project);
    MarkNames(project, marker);
    if (predicted) Predict(project, *predicted);
    std::string code;
    // A program without a main frame has code of its own.
    TWinFrame* main = project->MainFrame;
    // Code is generated twice, once with the main frame and once with none. Each pass appends all
    // pieces of the header, code and callbacks output.
    for (TWinFrame* mainFrame : {main, static_cast<TWinFrame*>(nullptr)}) {
        project->MainFrame = mainFrame;
        TCodeProject generator(project);
        generator.Generate();
        for (const TLineList* lines : {&Output().Header, &Output().Code, &Output().Callbacks})
            for (const TBigString& piece : lines->Pieces()) code += piece;
    }
    // The main frame is put back before the callback text is written.
    project->MainFrame = main;
    TStringList update;
    // The callback update text of every frame and the main file's lines follow, so identifiers
    // that appear only there are counted too.
    for (int32_t i = 0; i < project->Frames->Count(); ++i) WriteCallbackInto(update, project->Frames->GetFrame(i));
    return code + JoinLines(update) + JoinLines(MainCppLines());
}

bool MakeReservedList(const std::string& compiler, const std::string& workFolder, std::string& list,
                      std::string& failure) {
    std::set<std::string> names;
    // The language words go in first, and later sources only add to the same set.
    for (std::string& word : LanguageWords()) names.insert(std::move(word));

    // The generated main file up to its own headers.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        failure = "cannot make a temporary folder";
        return false;
    }
    const std::filesystem::path headers = std::filesystem::path(scratch.path().toStdString()) / "headers.cpp";
    {
        // Opened in binary mode, so the written "\n" endings are not translated.
        std::ofstream out(headers, std::ios::binary);
        // Lines mentioning WinFrames.h or wfCallbacks.h are dropped, and every other line of the
        // main file is kept in order.
        for (const std::string& line : MainCppLines())
            if (line.find("WinFrames.h") == std::string::npos && line.find("wfCallbacks.h") == std::string::npos)
                out << line << "\n";
        if (!out) {
            failure = "cannot write " + headers.string();
            return false;
        }
    }
    const std::string include = (std::filesystem::path(workFolder) / "toolchain" / "include").string();
    // As the designer's build compiles (-O3 decides some of the headers' inline code).
    const QStringList common = {"-x", "c++", "-O3", "-mwindows", "-I", QString::fromStdString(include), "-E"};
    std::string macros, preprocessed;
    // If either run fails, this stops with failure already set by Run.
    if (!Run(compiler, common + QStringList{"-dM", QString::fromStdString(headers.string())}, macros, failure) ||
        !Run(compiler, common + QStringList{"-P", QString::fromStdString(headers.string())}, preprocessed, failure))
        return false;
    for (const std::string& name : MacroNames(macros)) names.insert(name);
    for (const std::string& name : DeclaredNames(preprocessed)) names.insert(name);

    // The generator's own identifiers, from a design with every kind of part.
    try {
        // Any identifier containing Zqx is taken as derived from a design name and is left out of
        // the list.
        const std::string marker = "Zqx";
        for (const std::string& name : CodeIdentifiers(SampleCode(workFolder, marker, nullptr), marker))
            names.insert(name);
    } catch (const std::exception& e) {
        // Exceptions from building or generating the sample design become the failure text, and no
        // list is written.
        failure = "cannot generate the sample design: " + ErrorMessage(e);
        return false;
    }
    // Only a complete run replaces list, so on every failure path it keeps its earlier value.
    list = JoinList(names);
    return true;
}

}  // namespace reserved
