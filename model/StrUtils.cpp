/*
 * String helpers that work with 1-based positions: the search, replace, copy and token functions
 * take and advance such a position. The find functions and ReplaceFirst answer kErrorMarker for a
 * miss, and the replace functions answer it when an exception occurs. Two case rules are used:
 * ASCII folding for SameText, SameName and the case-blind search, and UpCaseGreek's byte map for
 * ListHasName. The rest split and join line lists, test values, and decode UTF-8.
 */
#include "StrUtils.h"

#include <new>

namespace {

// Shared search: p is 1-based; answers the 1-based start or 0.
template <class Eq>
int Search(const std::string& text, const std::string& pattern, int from, Eq eq) {
    // Tries each start p with p + m - 1 <= n; an empty pattern or a start past the end finds
    // nothing. For example, "abcabc" with "ca" from 1 returns 3.
    const int n = static_cast<int>(text.size());
    const int m = static_cast<int>(pattern.size());
    if (m == 0) return 0;
    if (from < 1) from = 1;
    if (from > n) return 0;
    for (int p = from; p + m - 1 <= n; ++p) {
        int i = 0;
        while (i < m && eq(static_cast<unsigned char>(text[p - 1 + i]), static_cast<unsigned char>(pattern[i]))) ++i;
        if (i == m) return p;
    }
    return 0;
}

template <class Eq>
std::string FindImpl(const std::string& text, const std::string& pattern, int& position, Eq eq) {
    // On a hit, position moves just past the match and the pattern itself is returned, not the
    // matched text. For example, "abcabc" with "bc" from 1 returns "bc" with position 4, then from
    // 4 with position 7; a third call misses and leaves position at 7.
    try {
        const int n = static_cast<int>(text.size());
        int p = Search(text, pattern, position, eq);
        if (p > 0) {
            position = p + static_cast<int>(pattern.size());
            return pattern;
        }
        // A miss puts position at n + 1 unless it already lies further, so a loop of calls ends.
        if (position <= n) position = n + 1;
        return kErrorMarker;
    } catch (...) {
        return kErrorMarker;
    }
}

}  // namespace

// Every byte up to 32, which covers space and the control characters, is cut from both ends; bytes
// of 128 and above count as text.
std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
    // Compared in place, without trimmed copies: lookups call this for every entry they pass.
    size_t ab = 0, ae = a.size(), bb = 0, be = b.size();
    while (ab < ae && static_cast<unsigned char>(a[ab]) <= 32) ++ab;
    while (ae > ab && static_cast<unsigned char>(a[ae - 1]) <= 32) --ae;
    while (bb < be && static_cast<unsigned char>(b[bb]) <= 32) ++bb;
    while (be > bb && static_cast<unsigned char>(b[be - 1]) <= 32) --be;
    // Same rule as SameText applied to the trimmed ranges, so " ab" and "AB " are the same name.
    if (ae - ab != be - bb) return false;
    for (size_t i = 0; i < ae - ab; ++i)
        if (AsciiUpper(a[ab + i]) != AsciiUpper(b[bb + i])) return false;
    return true;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s) c = AsciiUpper(c);
    return s;
}

std::string AsciiLower(std::string s) {
    for (char& c : s) c = AsciiLower(c);
    return s;
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

unsigned char UpCaseGreek(unsigned char c) {
    // ASCII a to z and bytes 225 to 241 move down by 32; the listed pairs each map onto one byte,
    // and any other byte is returned as is.
    if (c >= 97 && c <= 122) return c - 32;
    if (c >= 225 && c <= 241) return c - 32;
    switch (c) {
    case 162: case 220: return 193;
    case 184: case 221: return 197;
    case 185: case 222: return 199;
    case 186: case 223: return 201;
    case 188: case 252: return 207;
    case 190: case 253: return 213;
    case 191: case 254: return 217;
    default: return c;
    }
}

std::string UpperGreek(const std::string& s) {
    std::string r(s);
    for (char& ch : r) ch = static_cast<char>(UpCaseGreek(static_cast<unsigned char>(ch)));
    return r;
}

bool ListHasName(const std::string& name, const TStringList& list) {
    // Unlike SameName, entries are not trimmed and are folded by UpCaseGreek; each entry is
    // converted again on every call.
    const std::string key = UpperGreek(name);
    for (const auto& e : list)
        if (UpperGreek(e) == key) return true;
    return false;
}

std::string FindFrom(const std::string& text, const std::string& pattern, int& position) {
    return FindImpl(text, pattern, position, [](unsigned char a, unsigned char b) { return a == b; });
}

std::string FindTextFrom(const std::string& text, const std::string& pattern, int& position) {
    return FindImpl(text, pattern, position,
                    [](unsigned char a, unsigned char b) {
                        return AsciiUpper(static_cast<char>(a)) == AsciiUpper(static_cast<char>(b));
                    });
}

std::string ReplaceFirst(const std::string& text, const std::string& oldText, const std::string& newText) {
    try {
        int position = 1;
        // An empty oldText or a miss gives kErrorMarker, so callers must check for it rather than
        // expect the text back.
        if (FindFrom(text, oldText, position) == kErrorMarker) return kErrorMarker;
        // FindFrom left position just past the match, so subtracting the length gives the 1-based
        // start: "a-b-c" with "-" gives position 3 and p = 2, and the result for "+" is "a+b-c".
        const int p = position - static_cast<int>(oldText.size());
        return text.substr(0, p - 1) + newText + text.substr(p - 1 + oldText.size());
    } catch (...) {
        return kErrorMarker;
    }
}

std::string ReplaceNext(const std::string& text, const std::string& oldText, const std::string& newText,
                        int& position, bool& replaced) {
    replaced = false;
    try {
        int pos = position;
        // On a miss, position becomes the text's size and the text comes back unchanged with
        // replaced false.
        if (FindFrom(text, oldText, pos) == kErrorMarker) {
            position = static_cast<int>(text.size());
            return text;
        }
        const int p = pos - static_cast<int>(oldText.size());
        std::string result = text.substr(0, p - 1) + newText + text.substr(p - 1 + oldText.size());
        // Position moves past the inserted text, so a newText containing oldText is not matched
        // again: "aXa" with "a" replaced by "aa" from 1 gives "aaXa" and position 3.
        position = p + static_cast<int>(newText.size());
        replaced = true;
        return result;
    } catch (...) {
        return kErrorMarker;
    }
}

void AppendReplaceAll(std::string& out, std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) {
        out.append(text);
        return;
    }
    // One scan: the same answer as ReplaceNext repeated, without copying the
    // text once per occurrence.
    size_t start = 0;
    // Matches do not overlap and are taken left to right: "aaa" with "aa" replaced by "b" gives
    // "ba".
    for (size_t hit = text.find(oldText); hit != std::string_view::npos; hit = text.find(oldText, start)) {
        out.append(text, start, hit - start);
        out.append(newText);
        start = hit + oldText.size();
    }
    out.append(text, start, std::string_view::npos);
}

std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    try {
        if (oldText.empty() || text.find(oldText) == std::string_view::npos) return std::string(text);
        std::string out;
        // Reserves room for one occurrence's growth; further occurrences just let the string grow.
        out.reserve(text.size() + (newText.size() > oldText.size() ? newText.size() - oldText.size() : 0));
        AppendReplaceAll(out, text, oldText, newText);
        return out;
    } catch (...) {
        return kErrorMarker;
    }
}

std::string ReplaceInRange(const std::string& text, const std::string& oldText, const std::string& newText,
                           int from, int to) {
    try {
        const int n = static_cast<int>(text.size());
        if (from < 1) from = 1;
        if (to > n) to = n;
        // from and to are 1-based and inclusive, and only occurrences lying wholly inside the
        // range are replaced: "a-b-c" from 1 to 3 with "-" replaced by "+" gives "a+b-c".
        if (from > to || oldText.empty()) return text;
        const std::string_view whole(text);
        std::string out;
        out.reserve(text.size());
        out.append(whole.substr(0, from - 1));
        AppendReplaceAll(out, whole.substr(from - 1, to - from + 1), oldText, newText);
        out.append(whole.substr(to));
        return out;
    } catch (...) {
        return kErrorMarker;
    }
}

std::string CopyAdvance(const std::string& text, int count, int& position) {
    if (count <= 0) return std::string();
    if (position < 1) position = 1;
    const int n = static_cast<int>(text.size());
    // A position past the end gives an empty result and leaves position unchanged.
    if (position > n) return std::string();
    const int take = std::min(count, n - position + 1);
    std::string r = text.substr(position - 1, take);
    position += take;
    return r;
}

std::string NextToken(const std::string& text, char separator, int& position) {
    if (position < 1) position = 1;
    const int n = static_cast<int>(text.size());
    if (position > n) return std::string();
    size_t hit = text.find(separator, position - 1);
    if (hit == std::string::npos) {
        std::string r = text.substr(position - 1);
        position = n + 1;
        return r;
    }
    std::string r = text.substr(position - 1, hit - (position - 1));
    // hit is 0-based, so adding 1 makes it 1-based and adding 1 more steps over the separator:
    // "a,b" from 1 gives "a" and position 3.
    position = static_cast<int>(hit) + 2;
    return r;
}

int BackPos(const std::string& text, char c, int position) {
    const int n = static_cast<int>(text.size());
    if (position > n + 1) position = n + 1;
    // Looks only at characters before position, nearest first; a miss gives -1, not the 0 that
    // Search uses.
    for (int p = position - 1; p >= 1; --p)
        if (text[p - 1] == c) return p;
    return -1;
}

// Appends to list without clearing it; a trailing separator adds no empty token, so "a," gives one
// token and "a,,b" gives three.
void SplitString(char separator, TStringList& list, const std::string& text) {
    int position = 1;
    while (position <= static_cast<int>(text.size())) list.push_back(NextToken(text, separator, position));
}

std::string JoinLines(const TStringList& lines) {
    // The reserve counts kLineEnd after every line, the last one included.
    size_t size = 0;
    for (const auto& line : lines) size += line.size() + kLineEnd.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) AppendLine(text, line);
    return text;
}

void PutLines(const TStringList& lines, const std::function<void(std::string_view)>& put) {
    for (const std::string& line : lines) {
        put(line);
        // The line ending follows every line, including the last.
        put(kLineEnd);
    }
}

std::string JoinStrings(char separator, const TStringList* list) {
    std::string r;
    // A null list gives an empty string.
    if (!list) return r;
    for (size_t i = 0; i < list->size(); ++i) {
        if (i) r += separator;
        r += (*list)[i];
    }
    return r;
}

std::string RemoveChar(const std::string& text, char c) {
    std::string r;
    r.reserve(text.size());
    for (char ch : text)
        if (ch != c) r += ch;
    return r;
}

std::string ReplaceChar(const std::string& text, char oldChar, char newChar) {
    std::string r(text);
    for (char& ch : r)
        if (ch == oldChar) ch = newChar;
    return r;
}

bool IsAllDigits(const std::string& text) {
    // An empty text has no non-digit, so it counts as all digits.
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

bool IsIdentifier(const std::string& text) {
    auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    // ASCII only: a letter or underscore first, then letters, digits or underscores.
    if (text.empty() || !start(text[0])) return false;
    for (char c : text)
        if (!start(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

bool IsBlankValue(std::string_view text) {
    // The spaces of Unicode above ASCII, as UTF-8: U+0085, U+00A0, U+1680,
    // U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
    auto space = [&](size_t i) -> size_t {
        // Bytes past the end read as 0, so a sequence cut off at the end is not a space.
        const auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        const unsigned a = at(0), b = at(1), c = at(2);
        // Matches space and the ASCII controls from tab through carriage return.
        if (a == ' ' || (a >= '\t' && a <= '\r')) return 1;
        if (a == 0xC2 && (b == 0x85 || b == 0xA0)) return 2;
        if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;
        if (a == 0xE2 && b == 0x80 && ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF)) return 3;
        if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;
        if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;
        return 0;
    };
    // Every step must consume a whole recognised space, and an empty text counts as blank.
    for (size_t i = 0; i < text.size();) {
        const size_t n = space(i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

TStringList SplitLines(const std::string& text) {
    TStringList lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // CRLF counts as one line ending, while a CR alone or an LF alone each end a line.
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
        ++i;
    }
    // A last line without an ending is kept only if it is non-empty, so "a\n" gives one line,
    // "a\n\n" gives two, and "" gives none.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Answers the code point and its byte count, or 0 with length 0 when the bytes at i are not valid
// UTF-8; a NUL byte gives 0 with length 1. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 with
// length 2.
uint32_t DecodeUtf8(std::string_view s, size_t i, size_t& length) {
    length = 0;
    if (i >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        length = 1;
        return c;
    }
    size_t n;
    uint32_t cp;
    // 0xC0 and 0xC1 are excluded because they could only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (cc & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, UTF-16 surrogates and values above U+10FFFF.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    length = n;
    return cp;
}
