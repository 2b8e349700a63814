#include "Placeholders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "StrUtils.h"

std::string VariableToken(std::string_view name) {
    std::string token;
    token.reserve(name.size() + 2);
    token.append(1, '$').append(name).append(1, '$');
    return token;
}

std::string ExpandTokenPasses(std::string_view text, std::span<const TokenValue> table) {
    try {
        std::string t(text), next;
        for (const TokenValue& entry : table) {
            if (entry.token.empty() || t.find(entry.token) == std::string::npos) continue;
            next.clear();
            AppendReplaceAll(next, t, entry.token, entry.value);
            t.swap(next);
        }
        return t;
    } catch (...) {
        return kErrorMarker;
    }
}

namespace {

// A set of bytes; left uninitialised until assigned, since the expander
// makes a few of them per call.
struct CharSet {
    uint64_t w[4];
    static CharSet Empty() { return CharSet{{0, 0, 0, 0}}; }
    void Add(unsigned char c) { w[c >> 6] |= uint64_t{1} << (c & 63); }
    bool Has(unsigned char c) const { return (w[c >> 6] >> (c & 63)) & 1; }
};

inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Beyond this the passes are taken: they give the same answer.
constexpr size_t kMaxTokens = 64;
// Hits kept on the stack; more go to the heap.
constexpr size_t kStackHits = 256;

struct Hit {
    uint32_t start;
    uint16_t token;
    bool selected;
};

}  // namespace

// Why one scan gives what the passes give, when the checks below hold:
// - Every occurrence in the text of one token is disjoint from every
//   occurrence of another, so no pass destroys or changes what a later pass
//   finds there, and each pass makes among its own occurrences the same
//   leftmost choice a scan of the original text makes.
// - A later pass finds nothing new. An occurrence of a later token that
//   touches an inserted value either starts or ends inside it (the value would
//   hold that token's first or last character) or holds the whole value with
//   the characters on both sides of it (the neighbours in the text would have
//   to stand inside that token). Values inserted right next to each other are
//   not looked into; the passes decide then.
bool ExpandTokensOnePass(std::string_view text, std::span<const TokenValue> table, std::string& out) {
    const size_t n = table.size();
    if (n > kMaxTokens || text.size() > UINT32_MAX) return false;

    // The characters tokens start with (texts are scanned for each with
    // memchr) and the characters that follow them.
    constexpr size_t kMaxFirsts = 8;
    std::array<char, kMaxFirsts> firsts;
    size_t distinct = 0;
    CharSet seconds = CharSet::Empty();
    bool single = false;  // a token of one character
    for (const TokenValue& entry : table) {
        if (entry.token.empty()) continue;
        if (entry.token.size() == 1)
            single = true;
        else
            seconds.Add(Byte(entry.token[1]));
        if (std::find(firsts.begin(), firsts.begin() + distinct, entry.token[0]) != firsts.begin() + distinct)
            continue;
        if (distinct == kMaxFirsts) return false;
        firsts[distinct++] = entry.token[0];
    }

    // The tokens by their first two characters (the one of a one-character
    // token): chains in table order in a small hash, so that a candidate
    // meets only the tokens that can stand there.
    constexpr size_t kSlots = 128;
    constexpr uint8_t kEnd = 0xFF;
    std::array<uint8_t, kSlots> slot;
    std::array<uint32_t, kSlots> slotKey;
    std::array<uint8_t, kMaxTokens> chain, chainLast;
    slot.fill(kEnd);
    auto keyOf = [](char a, char b, bool two) -> uint32_t { return two ? Byte(a) | Byte(b) << 8 | 1u << 16 : Byte(a); };
    auto find = [&](uint32_t key) {
        size_t i = (key * 2654435761u >> 9) & (kSlots - 1);
        while (slot[i] != kEnd && slotKey[i] != key) i = (i + 1) & (kSlots - 1);
        return i;
    };
    for (size_t k = 0; k < n; ++k) {
        const std::string_view token = table[k].token;
        if (token.empty()) continue;
        const uint32_t key = keyOf(token[0], token.size() > 1 ? token[1] : '\0', token.size() > 1);
        const size_t i = find(key);
        chain[k] = kEnd;
        if (slot[i] == kEnd) {
            slot[i] = static_cast<uint8_t>(k);
            slotKey[i] = key;
        } else {
            chain[chainLast[slot[i]]] = static_cast<uint8_t>(k);
        }
        chainLast[slot[i]] = static_cast<uint8_t>(k);
    }

    std::array<Hit, kStackHits> stackHits;
    std::vector<Hit> heapHits;
    Hit* hits = stackHits.data();
    size_t count = 0, capacity = kStackHits;
    auto matchAt = [&](size_t p) {
        const size_t rest = text.size() - p;
        // Most candidates (the "$" that closes a placeholder) fail on the next character.
        if (!single && (rest < 2 || !seconds.Has(Byte(text[p + 1])))) return;
        // Tokens of two or more characters, then those of one: at one start
        // the order does not matter, since two hits there refuse the scan.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0 ? rest < 2 : !single) continue;
            const size_t at = find(keyOf(text[p], pass == 0 ? text[p + 1] : '\0', pass == 0));
            for (uint8_t k = slot[at]; k != kEnd; k = chain[k]) {
                const size_t size = table[k].token.size();
                if (size > rest ||
                    (size > 2 && std::memcmp(table[k].token.data() + 2, text.data() + p + 2, size - 2) != 0))
                    continue;
                if (count == capacity) {
                    heapHits.resize(2 * capacity);
                    if (hits == stackHits.data()) std::copy(stackHits.begin(), stackHits.end(), heapHits.begin());
                    hits = heapHits.data();
                    capacity = heapHits.size();
                }
                hits[count++] = Hit{static_cast<uint32_t>(p), static_cast<uint16_t>(k), false};
            }
        }
    };
    // The candidates in text order: the nearest of the next places of each first character.
    std::array<size_t, kMaxFirsts> next;
    for (size_t i = 0; i < distinct; ++i) next[i] = text.find(firsts[i]);
    for (;;) {
        size_t at = std::string_view::npos, which = 0;
        for (size_t i = 0; i < distinct; ++i)
            if (next[i] < at) {
                at = next[i];
                which = i;
            }
        if (at == std::string_view::npos) break;
        matchAt(at);
        next[which] = text.find(firsts[which], at + 1);
    }
    if (count == 0) {
        out.assign(text);
        return true;
    }

    // Hits come by start. Refuse any two of different tokens that overlap;
    // among one token's own the leftmost are taken, as its pass takes them.
    std::array<uint32_t, kMaxTokens> lastEnd{};
    uint32_t maxEnd = 0, maxEndOther = 0;  // largest end so far; largest end of a token other than maxToken's
    size_t maxToken = SIZE_MAX;
    for (size_t i = 0; i < count; ++i) {
        Hit& h = hits[i];
        const uint32_t end = h.start + static_cast<uint32_t>(table[h.token].token.size());
        if ((h.token == maxToken ? maxEndOther : maxEnd) > h.start) return false;
        if (h.token == maxToken) {
            maxEnd = std::max(maxEnd, end);
        } else if (end > maxEnd) {
            maxEndOther = maxEnd;
            maxEnd = end;
            maxToken = h.token;
        } else {
            maxEndOther = std::max(maxEndOther, end);
        }
        if (h.start >= lastEnd[h.token]) {
            h.selected = true;
            lastEnd[h.token] = end;
        }
    }

    // What the tokens after each one are made of: their first and last
    // characters, every character but the last, every character but the
    // first. Made only when the cheap test over all tokens cannot tell.
    std::array<CharSet, kMaxTokens> laterEnds, laterNotLast, laterNotFirst;
    bool later = false;
    auto makeLater = [&] {
        if (later) return;
        later = true;
        CharSet ends = CharSet::Empty(), notLast = CharSet::Empty(), notFirst = CharSet::Empty();
        for (size_t k = n; k-- > 0;) {
            laterEnds[k] = ends;
            laterNotLast[k] = notLast;
            laterNotFirst[k] = notFirst;
            const std::string_view token = table[k].token;
            if (token.empty()) continue;
            ends.Add(Byte(token.front()));
            ends.Add(Byte(token.back()));
            for (size_t i = 0; i + 1 < token.size(); ++i) notLast.Add(Byte(token[i]));
            for (size_t i = 1; i < token.size(); ++i) notFirst.Add(Byte(token[i]));
        }
    };
    // The same over every token: a character in none of them is safe anywhere.
    CharSet allEnds = CharSet::Empty(), allChars = CharSet::Empty();
    size_t endCount = 0;
    char lastEndChar = 0;
    for (const TokenValue& entry : table) {
        if (entry.token.empty()) continue;
        for (char c : {entry.token.front(), entry.token.back()})
            if (!allEnds.Has(Byte(c))) {
                allEnds.Add(Byte(c));
                ++endCount;
                lastEndChar = c;
            }
    }
    bool charsMade = false;
    auto inAnyToken = [&](char c) {
        if (!charsMade) {
            charsMade = true;
            for (const TokenValue& entry : table)
                for (char t : entry.token) allChars.Add(Byte(t));
        }
        return allChars.Has(Byte(c));
    };

    std::array<signed char, kMaxTokens> clean{};  // 0 not looked at, 1 clean, -1 not
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
        if (hits[i].selected) hits[kept++] = hits[i];
    size_t extra = 0;
    for (size_t i = 0; i < kept; ++i) {
        const Hit& h = hits[i];
        const std::string_view value = table[h.token].value;
        if (clean[h.token] == 0) {
            bool suspect = endCount == 1 ? value.find(lastEndChar) != std::string_view::npos
                                         : std::any_of(value.begin(), value.end(),
                                                       [&](char c) { return allEnds.Has(Byte(c)); });
            if (suspect) {
                makeLater();
                suspect = std::any_of(value.begin(), value.end(),
                                      [&](char c) { return laterEnds[h.token].Has(Byte(c)); });
            }
            clean[h.token] = suspect ? -1 : 1;
        }
        if (clean[h.token] < 0) return false;
        const size_t start = h.start, end = start + table[h.token].token.size();
        if (i > 0 && hits[i - 1].start + table[hits[i - 1].token].token.size() == start) return false;
        if (start > 0 && end < text.size() && inAnyToken(text[start - 1]) && inAnyToken(text[end])) {
            makeLater();
            if (laterNotLast[h.token].Has(Byte(text[start - 1])) && laterNotFirst[h.token].Has(Byte(text[end])))
                return false;
        }
        extra += value.size();
    }

    out.clear();
    out.reserve(text.size() + extra);
    size_t from = 0;
    for (size_t i = 0; i < kept; ++i) {
        const Hit& h = hits[i];
        out.append(text, from, h.start - from);
        out.append(table[h.token].value);
        from = h.start + table[h.token].token.size();
    }
    out.append(text, from, std::string_view::npos);
    return true;
}

std::string ExpandTokens(std::string_view text, std::span<const TokenValue> table) {
    try {
        std::string out;
        if (ExpandTokensOnePass(text, table, out)) return out;
    } catch (...) {
        return kErrorMarker;
    }
    return ExpandTokenPasses(text, table);
}
