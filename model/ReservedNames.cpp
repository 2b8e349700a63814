#include "ReservedNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

extern const char kReservedNamesText[];
extern const std::size_t kReservedNamesSize;

namespace {

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The committed list, one name a line, with an open-addressing index of
// the offsets of its lines made on first use: a lookup is one hash and a
// probe or two, and nothing is copied.
class TReservedIndex {
public:
    TReservedIndex() {
        const std::string_view text(kReservedNamesText, kReservedNamesSize);
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        size_t size = 1;
        while (size < 2 * lines) size <<= 1;
        mask_ = size - 1;
        slots_.assign(size, kEmpty);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            if (end > at) {
                size_t i = Hash(text.substr(at, end - at)) & mask_;
                while (slots_[i] != kEmpty) i = (i + 1) & mask_;
                slots_[i] = static_cast<uint32_t>(at);
            }
            at = end + 1;
        }
    }
    bool Has(std::string_view name) const {
        if (name.empty() || name.find('\n') != std::string_view::npos) return false;
        for (size_t i = Hash(name) & mask_; slots_[i] != kEmpty; i = (i + 1) & mask_) {
            const char* line = kReservedNamesText + slots_[i];
            const size_t left = kReservedNamesSize - slots_[i];
            if (left >= name.size() && std::memcmp(line, name.data(), name.size()) == 0 &&
                (left == name.size() || line[name.size()] == '\n'))
                return true;
        }
        return false;
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> slots_;
    size_t mask_ = 0;
};

bool IdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ReservedByRule(std::string_view name) { return !name.empty() && name[0] == '_'; }

bool IsReservedWord(std::string_view name) {
    static const TReservedIndex index;
    return ReservedByRule(name) || index.Has(name);
}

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
    for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size())) {
        size_t begin = at;
        while (begin > 0 && IdentChar(text[begin - 1])) --begin;
        size_t end = at + token.size();
        while (end < text.size() && IdentChar(text[end])) ++end;
        TNameForm form{std::string(text.substr(begin, at - begin)),
                       std::string(text.substr(at + token.size(), end - at - token.size()))};
        // The bare name is every kind's own form.
        if (form.Prefix.empty() && form.Suffix.empty()) continue;
        if (std::none_of(forms.begin(), forms.end(), [&](const TNameForm& f) {
                return f.Prefix == form.Prefix && f.Suffix == form.Suffix;
            }))
            forms.push_back(std::move(form));
    }
}
