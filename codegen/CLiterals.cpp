// Texts inside the string literals of generated code: they are written as C
// escapes, so that a caption holding a double quote, a backslash or a line
// break reaches the program as it was typed, and "??" never forms a trigraph
// (compilers that still read them would turn "??=" into "#").
#include "CodeManagerNew.h"

#include <vector>

namespace {

constexpr std::string_view kEscaped = "\\\"\n\r";

bool NeedsEscape(std::string_view text) {
    return text.find_first_of(kEscaped) != std::string_view::npos || text.find("??") != std::string_view::npos;
}

}  // namespace

std::string CEscape(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Every "?" after another one is escaped, so "???=" cannot end in "??=".
        case '?': out += i > 0 && text[i - 1] == '?' ? "\\?" : "?"; break;
        default: out += c;
        }
    }
    return out;
}

void BreakTrigraphs(std::string& code) {
    if (code.find("??") == std::string::npos) return;
    std::string out;
    out.reserve(code.size() + 8);
    for (const CodePiece& piece : SplitStringLiterals(code))
        for (size_t i = piece.begin; i < piece.end; ++i) {
            if (piece.literal && code[i] == '?' && i > piece.begin && code[i - 1] == '?') out += '\\';
            out += code[i];
        }
    code.swap(out);
}

std::vector<CodePiece> SplitStringLiterals(std::string_view code) {
    enum class State { Code, String, Char, LineComment, BlockComment };
    std::vector<CodePiece> pieces;
    State state = State::Code;
    size_t begin = 0;
    auto cut = [&](size_t at, bool literal) {
        if (at > begin) pieces.push_back({begin, at, literal});
        begin = at;
    };
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        switch (state) {
        case State::Code:
            if (c == '"') {
                cut(i + 1, false);
                state = State::String;
            } else if (c == '\'') {
                state = State::Char;
            } else if (c == '/' && next == '/') {
                state = State::LineComment;
                ++i;
            } else if (c == '/' && next == '*') {
                state = State::BlockComment;
                ++i;
            }
            break;
        case State::String:
            if (c == '\\') {
                ++i;  // an escape, a line continuation included
            } else if (c == '"' || c == '\n') {
                cut(i, true);  // a literal left open ends with its line
                state = State::Code;
            }
            break;
        case State::Char:
            if (c == '\\')
                ++i;
            else if (c == '\'' || c == '\n')
                state = State::Code;
            break;
        case State::LineComment:
            if (c == '\n') state = State::Code;
            break;
        case State::BlockComment:
            if (c == '*' && next == '/') {
                state = State::Code;
                ++i;
            }
            break;
        }
    }
    cut(code.size(), state == State::String);
    return pieces;
}

namespace {

// The table with its values escaped; escaped holds the texts that changed.
std::vector<TokenValue> EscapedTable(std::span<const TokenValue> table, std::vector<std::string>& escaped) {
    escaped.reserve(table.size());
    std::vector<TokenValue> out(table.begin(), table.end());
    for (TokenValue& entry : out) {
        if (!NeedsEscape(entry.value)) continue;
        escaped.push_back(CEscape(entry.value));
        entry.value = escaped.back();
    }
    return out;
}

// The pieces end at a double quote or at the line break of a literal left
// open; a token holding either could reach across.
bool TokenCrossesPieces(std::span<const TokenValue> table) {
    for (const TokenValue& entry : table)
        if (entry.token.find_first_of("\"\n") != std::string_view::npos) return true;
    return false;
}

// The passes over the whole text, each inserted value taking the place (in
// a literal or not) of the token it replaces: what expanding the pieces one
// by one gives while no token reaches across them.
std::string ExpandInCodePasses(std::string_view code, std::span<const TokenValue> table,
                               std::span<const TokenValue> escapedTable) {
    std::string text(code);
    std::vector<bool> inLiteral(code.size(), false);
    for (const CodePiece& piece : SplitStringLiterals(code))
        for (size_t i = piece.begin; i < piece.end; ++i) inLiteral[i] = piece.literal;
    for (size_t k = 0; k < table.size(); ++k) {
        const std::string_view token = table[k].token;
        if (token.empty()) continue;
        std::string next;
        std::vector<bool> nextLiteral;
        size_t from = 0;
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
            next.append(text, from, at - from);
            nextLiteral.insert(nextLiteral.end(), inLiteral.begin() + from, inLiteral.begin() + at);
            const bool literal = inLiteral[at];
            const std::string_view value = literal ? escapedTable[k].value : table[k].value;
            next.append(value);
            nextLiteral.insert(nextLiteral.end(), value.size(), literal);
            from = at + token.size();
        }
        if (from == 0) continue;
        next.append(text, from, std::string::npos);
        nextLiteral.insert(nextLiteral.end(), inLiteral.begin() + from, inLiteral.end());
        text.swap(next);
        inLiteral.swap(nextLiteral);
    }
    return text;
}

}  // namespace

std::string ExpandInCode(std::string_view code, std::span<const TokenValue> table) {
    // Where no value changes by escaping, it does not matter where a token stands.
    bool escapes = false;
    for (const TokenValue& entry : table) escapes = escapes || NeedsEscape(entry.value);
    if (!escapes || code.find('"') == std::string_view::npos) return ExpandTokens(code, table);
    std::vector<std::string> escaped;
    const std::vector<TokenValue> escapedTable = EscapedTable(table, escaped);
    if (TokenCrossesPieces(table)) return ExpandInCodePasses(code, table, escapedTable);
    std::string out;
    out.reserve(code.size() + code.size() / 4);
    for (const CodePiece& piece : SplitStringLiterals(code)) {
        const std::string_view text = code.substr(piece.begin, piece.end - piece.begin);
        std::string part = ExpandTokens(text, piece.literal ? std::span<const TokenValue>(escapedTable) : table);
        if (part == kErrorMarker) return kErrorMarker;
        out.append(part);
    }
    return out;
}
