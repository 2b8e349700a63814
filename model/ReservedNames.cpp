/*
 * Decides whether a name from a design may be used. A name starting with an underscore is reserved
 * by rule, and any other name is looked up in a list text and slot table embedded at build time.
 * The lookup hashes the name with the index's shared hash and probes slots holding offsets of
 * lines in that text. Separately, the file reports the prefix and suffix pairs the generator
 * builds for each kind of name, and collects further pairs from template text around each
 * "$name$".
 */
#include "ReservedNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ReservedIndex.h"

// Made at build time from reserved_names.txt (embed_reserved_names.cpp).
extern const char kReservedNamesText[];
extern const std::size_t kReservedNamesSize;
extern const uint32_t kReservedSlots[];
extern const std::size_t kReservedSlotCount;

namespace {

// The committed list, one name a line, and its index of the offsets of its
// lines: a lookup is one hash and a probe or two, and nothing is built or
// copied when the program starts.
bool InReservedList(std::string_view name) {
    // An empty name or one with a newline could match part of a line or run across two, so neither
    // is looked up.
    if (name.empty() || name.find('\n') != std::string_view::npos) return false;
    // The mask works as a modulo only because the slot count is a power of two; the probe ends at
    // the first empty slot, so the table needs at least one.
    const size_t mask = kReservedSlotCount - 1;
    for (size_t i = reserved_index::Hash(name) & mask; kReservedSlots[i] != reserved_index::kEmpty;
         i = (i + 1) & mask) {
        const char* line = kReservedNamesText + kReservedSlots[i];
        const size_t left = kReservedNamesSize - kReservedSlots[i];
        // A match needs the whole line: the name must end exactly where the line does, so "Create"
        // does not match a line "CreateWindow".
        if (left >= name.size() && std::memcmp(line, name.data(), name.size()) == 0 &&
            (left == name.size() || line[name.size()] == '\n'))
            return true;
    }
    return false;
}

bool IdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ReservedByRule(std::string_view name) { return !name.empty() && name[0] == '_'; }

bool IsReservedWord(std::string_view name) {
    return ReservedByRule(name) || InReservedList(name);
}

// Each list is built once on the first call and returned by reference; the bare form comes first
// in each, and Other gets only that.
const std::vector<TNameForm>& GeneratedForms(TNameKind kind) {
    static const std::vector<TNameForm> other = {{"", ""}};
    static const std::vector<TNameForm> frame = {
        {"", ""},          {"", "wcl"},        {"", "wclstr"},      {"", "clbproc"},
        {"Forward", "MessageProc"}, {"Create", ""}, {"Initialize", ""}, {"Create", "MainMenu"},
        {"", "tccount"},   {"", "TabControls"}, {"", "TabHandler"}, {"", "TabcStructInitialization"}};
    static const std::vector<TNameForm> control = {{"", ""}, {"ID_", ""}, {"Create", ""}, {"", "tooltip"}};
    static const std::vector<TNameForm> page = {
        {"", ""}, {"ID_", ""}, {"Create", ""}, {"", "GroupBox"}, {"ID_", "GroupBox"}};
    static const std::vector<TNameForm> entry = {{"", ""}, {"ID_", ""}};
    switch (kind) {
    case TNameKind::Frame: return frame;
    case TNameKind::Control: return control;
    case TNameKind::TabPage: return page;
    case TNameKind::MenuEntry: return entry;
    case TNameKind::Other: break;
    }
    return other;
}

void AddTemplateForms(std::string_view text, std::vector<TNameForm>& forms) {
    constexpr std::string_view token = "$name$";
    // Each search restarts just after the token, and the extension stops at '$', so in
    // "a$name$b$name$c" the two hits give ("a", "b") and ("b", "c").
    for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size())) {
        size_t begin = at;
        while (begin > 0 && IdentChar(text[begin - 1])) --begin;
        size_t end = at + token.size();
        while (end < text.size() && IdentChar(text[end])) ++end;
        TNameForm form{std::string(text.substr(begin, at - begin)),
                       std::string(text.substr(at + token.size(), end - at - token.size()))};
        // The bare name is every kind's own form.
        if (form.Prefix.empty() && form.Suffix.empty()) continue;
        // A linear check keeps forms already present, including ones copied from GeneratedForms,
        // from being added twice.
        if (std::none_of(forms.begin(), forms.end(), [&](const TNameForm& f) {
                return f.Prefix == form.Prefix && f.Suffix == form.Suffix;
            }))
            forms.push_back(std::move(form));
    }
}
