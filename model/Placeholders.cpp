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

// The tokens by their first characters (texts are scanned for each with
// memchr) and by their first two characters (the one of a one-character
// token): chains in table order in a small hash, so that a candidate meets
// only the tokens that can stand there.
class TokenIndex {
public:
    static constexpr size_t kMaxFirsts = 8;

    // False when the tokens start with more characters than the scan follows.
    bool Build(std::span<const TokenValue> table) {
        table_ = table;
        for (const TokenValue& entry : table) {
            if (entry.token.empty()) continue;
            if (entry.token.size() == 1)
                single_ = true;
            else
                seconds_.Add(Byte(entry.token[1]));
            if (std::find(firsts_.begin(), firsts_.begin() + distinct_, entry.token[0]) != firsts_.begin() + distinct_)
                continue;
            if (distinct_ == kMaxFirsts) return false;
            firsts_[distinct_++] = entry.token[0];
        }
        slot_.fill(kEnd);
        for (size_t k = 0; k < table.size(); ++k) {
            const std::string_view token = table[k].token;
            if (token.empty()) continue;
            const uint32_t key = KeyOf(token[0], token.size() > 1 ? token[1] : '\0', token.size() > 1);
            const size_t i = Find(key);
            chain_[k] = kEnd;
            if (slot_[i] == kEnd) {
                slot_[i] = static_cast<uint8_t>(k);
                slotKey_[i] = key;
            } else {
                chain_[chainLast_[slot_[i]]] = static_cast<uint8_t>(k);
            }
            chainLast_[slot_[i]] = static_cast<uint8_t>(k);
        }
        return true;
    }

    // Calls found(k) for every token k that stands in text at p.
    template <class Found>
    void MatchAt(std::string_view text, size_t p, Found&& found) const {
        const size_t rest = text.size() - p;
        // Most candidates (the "$" that closes a placeholder) fail on the next character.
        if (!single_ && (rest < 2 || !seconds_.Has(Byte(text[p + 1])))) return;
        // Tokens of two or more characters, then those of one: at one start
        // the order does not matter, since two hits there refuse the scan.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0 ? rest < 2 : !single_) continue;
            const size_t at = Find(KeyOf(text[p], pass == 0 ? text[p + 1] : '\0', pass == 0));
            for (uint8_t k = slot_[at]; k != kEnd; k = chain_[k]) {
                const size_t size = table_[k].token.size();
                if (size > rest ||
                    (size > 2 && std::memcmp(table_[k].token.data() + 2, text.data() + p + 2, size - 2) != 0))
                    continue;
                found(k);
            }
        }
    }

    // Calls candidate(p) for every place of text that holds a token's first
    // character, in text order: the nearest of the next places of each.
    template <class Candidate>
    void EachCandidate(std::string_view text, Candidate&& candidate) const {
        std::array<size_t, kMaxFirsts> next;
        for (size_t i = 0; i < distinct_; ++i) next[i] = text.find(firsts_[i]);
        for (;;) {
            size_t at = std::string_view::npos, which = 0;
            for (size_t i = 0; i < distinct_; ++i)
                if (next[i] < at) {
                    at = next[i];
                    which = i;
                }
            if (at == std::string_view::npos) return;
            candidate(at);
            next[which] = text.find(firsts_[which], at + 1);
        }
    }

private:
    static constexpr size_t kSlots = 128;
    static constexpr uint8_t kEnd = 0xFF;
    static uint32_t KeyOf(char a, char b, bool two) { return two ? Byte(a) | Byte(b) << 8 | 1u << 16 : Byte(a); }
    size_t Find(uint32_t key) const {
        size_t i = (key * 2654435761u >> 9) & (kSlots - 1);
        while (slot_[i] != kEnd && slotKey_[i] != key) i = (i + 1) & (kSlots - 1);
        return i;
    }

    std::span<const TokenValue> table_;
    std::array<char, kMaxFirsts> firsts_;
    size_t distinct_ = 0;
    CharSet seconds_ = CharSet::Empty();
    bool single_ = false;  // a token of one character
    std::array<uint8_t, kSlots> slot_;
    std::array<uint32_t, kSlots> slotKey_;
    std::array<uint8_t, kMaxTokens> chain_, chainLast_;
};

// The hits of a scan, by start; on the stack while they are few.
class HitList {
public:
    HitList() = default;
    HitList(const HitList&) = delete;
    HitList& operator=(const HitList&) = delete;

    void Add(Hit hit) {
        if (count_ == capacity_) {
            heap_.resize(2 * capacity_);
            if (hits_ == stack_.data()) std::copy(stack_.begin(), stack_.end(), heap_.begin());
            hits_ = heap_.data();
            capacity_ = heap_.size();
        }
        hits_[count_++] = hit;
    }
    size_t size() const { return count_; }
    Hit& operator[](size_t i) { return hits_[i]; }
    const Hit& operator[](size_t i) const { return hits_[i]; }
    // Drops the hits not selected, keeping the order.
    void KeepSelected() {
        size_t kept = 0;
        for (size_t i = 0; i < count_; ++i)
            if (hits_[i].selected) hits_[kept++] = hits_[i];
        count_ = kept;
    }

private:
    std::array<Hit, kStackHits> stack_;
    std::vector<Hit> heap_;
    Hit* hits_ = stack_.data();
    size_t count_ = 0, capacity_ = kStackHits;
};

// Every place of the text where a token stands, by start.
void FindHits(std::string_view text, const TokenIndex& index, HitList& hits) {
    index.EachCandidate(text, [&](size_t p) {
        index.MatchAt(text, p, [&](uint8_t k) { hits.Add(Hit{static_cast<uint32_t>(p), k, false}); });
    });
}

// Refuses any two hits of different tokens that overlap; among one token's
// own the leftmost are selected, as its pass takes them, and the others
// dropped.
bool SelectDisjoint(std::span<const TokenValue> table, HitList& hits) {
    std::array<uint32_t, kMaxTokens> lastEnd{};
    uint32_t maxEnd = 0, maxEndOther = 0;  // largest end so far; largest end of a token other than maxToken's
    size_t maxToken = SIZE_MAX;
    for (size_t i = 0; i < hits.size(); ++i) {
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
    hits.KeepSelected();
    return true;
}

// What the tokens are made of, for the check that no later pass finds
// anything new: over every token a character in none of them is safe
// anywhere; the sets of the tokens after each one are made only when that
// cheap test cannot tell.
class TokenChars {
public:
    explicit TokenChars(std::span<const TokenValue> table) : table_(table) {
        for (const TokenValue& entry : table) {
            if (entry.token.empty()) continue;
            for (char c : {entry.token.front(), entry.token.back()})
                if (!allEnds_.Has(Byte(c))) {
                    allEnds_.Add(Byte(c));
                    ++endCount_;
                    lastEndChar_ = c;
                }
        }
    }

    // Whether an inserted value of token k could hold the first or last
    // character of a token after it.
    bool ValueMayJoin(size_t k, std::string_view value) {
        const bool suspect = endCount_ == 1 ? value.find(lastEndChar_) != std::string_view::npos
                                            : std::any_of(value.begin(), value.end(),
                                                          [&](char c) { return allEnds_.Has(Byte(c)); });
        if (!suspect) return false;
        MakeLater();
        return std::any_of(value.begin(), value.end(), [&](char c) { return laterEnds_[k].Has(Byte(c)); });
    }

    // Whether a token after k could stand across its value, with before and
    // after the text's characters on both sides of it.
    bool MayFormAcross(size_t k, char before, char after) {
        if (!InAnyToken(before) || !InAnyToken(after)) return false;
        MakeLater();
        return laterNotLast_[k].Has(Byte(before)) && laterNotFirst_[k].Has(Byte(after));
    }

private:
    bool InAnyToken(char c) {
        if (!charsMade_) {
            charsMade_ = true;
            for (const TokenValue& entry : table_)
                for (char t : entry.token) allChars_.Add(Byte(t));
        }
        return allChars_.Has(Byte(c));
    }

    // For each token, the tokens after it: their first and last characters,
    // every character but the last, every character but the first.
    void MakeLater() {
        if (later_) return;
        later_ = true;
        CharSet ends = CharSet::Empty(), notLast = CharSet::Empty(), notFirst = CharSet::Empty();
        for (size_t k = table_.size(); k-- > 0;) {
            laterEnds_[k] = ends;
            laterNotLast_[k] = notLast;
            laterNotFirst_[k] = notFirst;
            const std::string_view token = table_[k].token;
            if (token.empty()) continue;
            ends.Add(Byte(token.front()));
            ends.Add(Byte(token.back()));
            for (size_t i = 0; i + 1 < token.size(); ++i) notLast.Add(Byte(token[i]));
            for (size_t i = 1; i < token.size(); ++i) notFirst.Add(Byte(token[i]));
        }
    }

    std::span<const TokenValue> table_;
    CharSet allEnds_ = CharSet::Empty(), allChars_ = CharSet::Empty();
    size_t endCount_ = 0;
    char lastEndChar_ = 0;
    bool charsMade_ = false, later_ = false;
    std::array<CharSet, kMaxTokens> laterEnds_, laterNotLast_, laterNotFirst_;
};

// Whether no later pass can find anything new around the selected hits (the
// second half of the argument above ExpandTokensOnePass).
bool NothingNewForLaterPasses(std::string_view text, std::span<const TokenValue> table, const HitList& hits) {
    TokenChars chars(table);
    std::array<signed char, kMaxTokens> clean{};  // 0 not looked at, 1 clean, -1 not
    for (size_t i = 0; i < hits.size(); ++i) {
        const Hit& h = hits[i];
        if (clean[h.token] == 0) clean[h.token] = chars.ValueMayJoin(h.token, table[h.token].value) ? -1 : 1;
        if (clean[h.token] < 0) return false;
        const size_t start = h.start, end = start + table[h.token].token.size();
        // Values inserted right next to each other are not looked into.
        if (i > 0 && hits[i - 1].start + table[hits[i - 1].token].token.size() == start) return false;
        if (start > 0 && end < text.size() && chars.MayFormAcross(h.token, text[start - 1], text[end])) return false;
    }
    return true;
}

// The text with every selected hit replaced by its token's value.
void Splice(std::string_view text, std::span<const TokenValue> table, const HitList& hits, std::string& out) {
    size_t extra = 0;
    for (size_t i = 0; i < hits.size(); ++i) extra += table[hits[i].token].value.size();
    out.clear();
    out.reserve(text.size() + extra);
    size_t from = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        const Hit& h = hits[i];
        out.append(text, from, h.start - from);
        out.append(table[h.token].value);
        from = h.start + table[h.token].token.size();
    }
    out.append(text, from, std::string_view::npos);
}

}  // namespace

// Why one scan gives what the passes give, when the checks below hold:
// - Every occurrence in the text of one token is disjoint from every
//   occurrence of another, so no pass destroys or changes what a later pass
//   finds there, and each pass makes among its own occurrences the same
//   leftmost choice a scan of the original text makes (SelectDisjoint).
// - A later pass finds nothing new. An occurrence of a later token that
//   touches an inserted value either starts or ends inside it (the value would
//   hold that token's first or last character) or holds the whole value with
//   the characters on both sides of it (the neighbours in the text would have
//   to stand inside that token). Values inserted right next to each other are
//   not looked into; the passes decide then (NothingNewForLaterPasses).
bool ExpandTokensOnePass(std::string_view text, std::span<const TokenValue> table, std::string& out) {
    if (table.size() > kMaxTokens || text.size() > UINT32_MAX) return false;
    TokenIndex index;
    if (!index.Build(table)) return false;
    HitList hits;
    FindHits(text, index, hits);
    if (hits.size() == 0) {
        out.assign(text);
        return true;
    }
    if (!SelectDisjoint(table, hits) || !NothingNewForLaterPasses(text, table, hits)) return false;
    Splice(text, table, hits, out);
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
