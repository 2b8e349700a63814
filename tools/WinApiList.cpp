/*
 * Turns the function declarations of the Windows headers in an include folder into completion
 * entries. StripHeader drops comments and preprocessor lines and flattens the text onto one line
 * of spaces. FindPrototypes then scans that text for a calling-convention word or STDAPI-style
 * macro followed by a name, a balanced parameter list and a ";". ParameterType reduces each
 * top-level parameter to its type, and SortEntries orders the entries without regard to case and
 * removes repeats. MakeWinApiList runs this over a fixed set of API headers and three C library
 * headers, keeping only the wide-character and file names from the latter.
 */
#include "WinApiList.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching isalnum as negative values.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Identifier, "*", "&", "...", or a bracket group kept whole.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (IsIdentChar(c)) {
            size_t j = i;
            while (j < text.size() && IsIdentChar(text[j])) ++j;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        } else if (text.compare(i, 3, "...") == 0) {
            tokens.push_back("...");
            i += 3;
        } else if (c == '[' || c == '(') {
            const char close = c == '[' ? ']' : ')';
            int depth = 0;
            size_t j = i;
            for (; j < text.size(); ++j) {
                if (text[j] == c) ++depth;
                else if (text[j] == close && --depth == 0) break;
            }
            std::string group;
            for (size_t k = i; k <= j && k < text.size(); ++k)
                if (!std::isspace(static_cast<unsigned char>(text[k]))) group += text[k];
            tokens.push_back(group);
            i = j + 1;
        } else {
            tokens.push_back(std::string(1, c));
            ++i;
        }
    }
    return tokens;
}

// Annotations that say how a parameter is used, not what it is.
bool IsAnnotation(const std::string& token) {
    // Each rfind(prefix, 0) == 0 is a test for a leading prefix.
    return token.rfind("_In", 0) == 0 || token.rfind("_Out", 0) == 0 || token.rfind("__in", 0) == 0 ||
           token.rfind("__out", 0) == 0 || token.rfind("_Reserved", 0) == 0 || token == "IN" || token == "OUT" ||
           token == "OPTIONAL" || token.rfind("_Frees_", 0) == 0 || token.rfind("_Pre_", 0) == 0 ||
           token.rfind("_Post_", 0) == 0 || token == "__restrict__" || token == "__restrict" ||
           token.rfind("__MINGW_", 0) == 0 || token == "_Printf_format_string_";
}

bool IsBuiltinTypeWord(const std::string& token) {
    static const std::set<std::string> words = {"void", "char", "short", "int", "long", "float", "double",
                                                "signed", "unsigned", "const", "volatile", "struct", "union",
                                                "enum", "wchar_t", "bool", "__int64", "__int32", "__int16",
                                                "__int8", "CONST"};
    return words.count(token) > 0;
}

std::string Join(const std::vector<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        // "*", "&" and "[" groups join the token before them, and a "(" group joins only a
        // preceding ")": {"const","RECT","*"} gives "const RECT*", and
        // {"int","(CALLBACK*lpfn)","(HWND)"} gives "int (CALLBACK*lpfn)(HWND)".
        const bool attach = t == "*" || t == "&" || t[0] == '[' || (t[0] == '(' && !out.empty() && out.back() == ')');
        if (!out.empty() && !attach) out += ' ';
        out += t;
    }
    return out;
}

// Commas inside parentheses or brackets stay in their part, so "HWND h, int (*f)(int,int)" gives
// two parts; empty text gives one empty part, which ParameterType turns into nothing.
std::vector<std::string> SplitTopLevel(const std::string& text) {
    std::vector<std::string> parts;
    int depth = 0;
    std::string part;
    for (char c : text) {
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

const char* const kConventions[] = {"WINAPI", "APIENTRY", "WINAPIV", "__cdecl", "__stdcall", "NTAPI",
                                    "STDAPICALLTYPE", "CALLBACK", "WSAAPI", "PASCAL"};

// Macros that stand for a return type and a calling convention: STDAPI,
// STDAPI_(type), their shell and light-weight variants.
bool IsApiMacro(const std::string& word) {
    static const std::set<std::string> words = {"STDAPI",    "STDAPI_",   "LWSTDAPI",    "LWSTDAPI_",
                                                "SHSTDAPI",  "SHSTDAPI_", "SHFOLDERAPI", "SHDOCAPI",
                                                "SHDOCAPI_", "WINSHLWAPI"};
    return words.count(word) > 0;
}

}  // namespace

std::string StripHeader(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool lineStart = true;
    for (size_t i = 0; i < text.size();) {
        // A block comment becomes one space so the words around it stay apart; an unclosed one
        // drops the rest of the text.
        if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
            continue;
        }
        // The newline itself is kept, so it still marks the next line's start for the directive
        // check.
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (lineStart) {
            size_t j = i;
            while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
            if (j < text.size() && text[j] == '#') {
                // A directive, with its continued lines.
                while (j < text.size() && text[j] != '\n') {
                    // A backslash before the newline carries the directive onto the next line.
                    if (text[j] == '\\' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
                    ++j;
                }
                i = j;
                continue;
            }
        }
        // After a directive, i stands on its newline, which is copied here and sets lineStart
        // again.
        const char c = text[i++];
        lineStart = c == '\n';
        // Newlines, returns and tabs become spaces, so FindPrototypes only has to skip ' ' between
        // words.
        out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    return out;
}

std::string ParameterType(const std::string& parameter) {
    std::vector<std::string> tokens;
    for (auto& t : Tokens(parameter))
        if (!IsAnnotation(t)) tokens.push_back(t);
    if (tokens.empty()) return std::string();
    // A lone "void" means the function takes no parameters, so it adds no type.
    if (tokens.size() == 1 && (tokens[0] == "void" || tokens[0] == "VOID")) return std::string();
    // A function pointer keeps its shape: "int (CALLBACK *lpfn)(HWND)".
    for (const auto& t : tokens)
        if (t.size() > 1 && t[0] == '(') return Join(tokens);
    // An array's brackets belong to the type.
    std::vector<std::string> brackets;
    // "int a[10]" leaves tokens {"int","a"} and brackets {"[10]"}; the name is dropped below and
    // Join gives "int[10]".
    while (!tokens.empty() && tokens.back()[0] == '[') {
        brackets.insert(brackets.begin(), tokens.back());
        tokens.pop_back();
    }
    // The last identifier is the parameter's name when a type stands before it.
    if (tokens.size() >= 2 && IsIdentChar(tokens.back()[0]) && !IsBuiltinTypeWord(tokens.back())) {
        bool typeBefore = false;
        for (size_t i = 0; i + 1 < tokens.size(); ++i)
            if (IsIdentChar(tokens[i][0]) && tokens[i] != "const" && tokens[i] != "CONST" && tokens[i] != "volatile" &&
                tokens[i] != "struct" && tokens[i] != "union" && tokens[i] != "enum")
                typeBefore = true;
        if (typeBefore) tokens.pop_back();
    }
    tokens.insert(tokens.end(), brackets.begin(), brackets.end());
    return Join(tokens);
}

std::vector<std::string> FindPrototypes(const std::string& stripped) {
    std::vector<std::string> entries;
    const std::string& s = stripped;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only the first character of a word starts a check, so no word is matched from its
        // middle.
        if (!IsIdentChar(s[i]) || (i > 0 && IsIdentChar(s[i - 1]))) continue;
        size_t j = i;
        while (j < s.size() && IsIdentChar(s[j])) ++j;
        const std::string word = s.substr(i, j - i);
        bool convention = false;
        for (const char* c : kConventions)
            if (word == c) convention = true;
        size_t k = j;
        // A macro like "STDAPI_(BOOL)" carries its return type in parentheses, skipped up to the
        // first ")".
        if (!convention && IsApiMacro(word)) {
            convention = true;
            while (k < s.size() && s[k] == ' ') ++k;
            if (k < s.size() && s[k] == '(') {
                const size_t close = s.find(')', k);
                if (close == std::string::npos) continue;
                k = close + 1;
            }
        }
        if (!convention) {
            // The loop's ++i then lands just past this word.
            i = j - 1;
            continue;
        }
        while (k < s.size() && s[k] == ' ') ++k;
        // Another convention word may follow (STDAPI_(BOOL) WINAPI ...) - skip to the name.
        size_t nameStart = k;
        while (k < s.size() && IsIdentChar(s[k])) ++k;
        std::string name = s.substr(nameStart, k - nameStart);
        // "STDAPI_(BOOL) WINAPI Foo(" reads WINAPI first, which is replaced by the word after it,
        // Foo.
        for (const char* c : kConventions)
            if (name == c) {
                while (k < s.size() && s[k] == ' ') ++k;
                nameStart = k;
                while (k < s.size() && IsIdentChar(s[k])) ++k;
                name = s.substr(nameStart, k - nameStart);
            }
        while (k < s.size() && s[k] == ' ') ++k;
        if (name.empty() || k >= s.size() || s[k] != '(' || std::isdigit(static_cast<unsigned char>(name[0]))) {
            i = j - 1;
            continue;
        }
        int depth = 0;
        size_t end = k;
        // Stopping at ";", "{" or "}" keeps an unbalanced list from running into the next
        // declaration; the list counts only if it closes with ")".
        for (; end < s.size(); ++end) {
            if (s[end] == '(') ++depth;
            else if (s[end] == ')' && --depth == 0) break;
            else if (s[end] == ';' || s[end] == '{' || s[end] == '}') break;
        }
        if (end >= s.size() || s[end] != ')') {
            i = j - 1;
            continue;
        }
        // Attributes may stand between the parameters and the ";".
        size_t after = end + 1;
        // Words and parenthesized groups after the list are skipped as attributes, such as
        // "__attribute__((nothrow))"; a "(" touching the closing ")" ends the walk, and that text
        // is then not taken as a declaration.
        for (;;) {
            while (after < s.size() && s[after] == ' ') ++after;
            if (after < s.size() && IsIdentChar(s[after])) {
                while (after < s.size() && IsIdentChar(s[after])) ++after;
            } else if (after < s.size() && s[after] == '(' && after > end + 1) {
                int d = 0;
                for (; after < s.size(); ++after) {
                    if (s[after] == '(') ++d;
                    else if (s[after] == ')' && --d == 0) break;
                }
                ++after;
            } else {
                break;
            }
        }
        // A declaration ends with ";"; a definition ("{") or anything else is not one.
        if (after >= s.size() || s[after] != ';') {
            // Scanning resumes after the parameter list, so words inside it are not read as
            // conventions.
            i = end;
            continue;
        }
        std::string params;
        // The text between the name's "(" and its matching ")".
        for (const auto& p : SplitTopLevel(s.substr(k + 1, end - k - 1))) {
            const std::string type = ParameterType(p);
            if (type.empty()) continue;
            if (!params.empty()) params += ',';
            params += type;
        }
        // For example "CreateWindowExW(DWORD,LPCWSTR,...)": types joined by commas without spaces.
        entries.push_back(name + "(" + params + ")");
        i = after;
    }
    return entries;
}

void SortEntries(std::vector<std::string>& entries) {
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::sort(entries.begin(), entries.end(), [&](const std::string& a, const std::string& b) {
        // Case-insensitive order with an exact comparison as tie-break puts identical entries side
        // by side, which std::unique needs to remove them.
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

namespace {

// Every header must be readable; the first one missing ends MakeWinApiList with false.
const char* const kApiHeaders[] = {
    "winuser.h",    "wingdi.h",         "winbase.h",    "commctrl.h",          "commdlg.h",
    "shellapi.h",   "winreg.h",         "winnls.h",     "wincon.h",            "winver.h",
    "fileapi.h",    "processthreadsapi.h", "synchapi.h", "libloaderapi.h",     "memoryapi.h",
    "handleapi.h",  "errhandlingapi.h", "sysinfoapi.h", "heapapi.h",           "stringapiset.h",
    "debugapi.h",   "processenv.h",     "timezoneapi.h", "ioapiset.h",         "namedpipeapi.h",
    "profileapi.h", "winefs.h",         "shlobj.h",     "mmsystem.h",          "timeapi.h",
};
const char* const kUtilityHeaders[] = {"wchar.h", "direct.h", "io.h"};

bool AddFrom(const std::filesystem::path& file, std::vector<std::string>& entries, std::string& failure) {
    // Binary mode reads the bytes as they are; StripHeader turns any "\r" into a space.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failure = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (auto& e : FindPrototypes(StripHeader(text.str()))) entries.push_back(std::move(e));
    return true;
}

}  // namespace

bool MakeWinApiList(const std::filesystem::path& includeFolder, std::string& list, std::string& failure) {
    std::vector<std::string> api, utility;
    for (const char* h : kApiHeaders)
        if (!AddFrom(includeFolder / h, api, failure)) return false;
    for (const char* h : kUtilityHeaders)
        if (!AddFrom(includeFolder / h, utility, failure)) return false;
    // The two groups are sorted apart, so the wide-character names follow all the API names in the
    // list.
    SortEntries(api);
    // Of the C library only the wide-character strings and the file routines.
    std::vector<std::string> wide;
    for (auto& e : utility)
        if (e[0] == '_' ? e.rfind("_w", 0) == 0 : e.rfind("wcs", 0) == 0) wide.push_back(std::move(e));
    SortEntries(wide);
    // list is changed only after every header was read, so a failure leaves it as the caller
    // passed it.
    list.clear();
    for (const auto& e : api) list += e + "\n";
    for (const auto& e : wide) list += e + "\n";
    return true;
}
