/*
 * Checks text against the character set of XML 1.0 and names the first character that cannot be
 * written. FirstUnsavableByte walks the UTF-8 text through DecodeUtf8 and XmlAllowsCharacter, and
 * DescribeUnsavable turns the offset it finds into words for a message.
 */
#include "XmlText.h"

#include "StrUtils.h"

#include <cstdint>
#include <cstdio>

// Surrogates and the two code points just above U+FFFD fall in no range, so they are refused.
bool XmlAllowsCharacter(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool FifthEditionNameCharacter(uint32_t cp) {
    struct Range {
        uint32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {'-', '.'},       {'0', ':'},       {'A', 'Z'},       {'_', '_'},       {'a', 'z'},
        {0xB7, 0xB7},     {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x37D},    {0x37F, 0x1FFF},
        {0x200C, 0x200D}, {0x203F, 0x2040}, {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
        {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
    for (const Range& r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

size_t FirstUnsavableByte(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII is always allowed, so it skips decoding; control bytes below 0x20 still
        // go through the check, which passes tab, line feed and carriage return and stops at, say,
        // 0x01.
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        const uint32_t cp = DecodeUtf8(text, i, length);
        // A decoded length of zero marks a byte that does not start valid UTF-8.
        if (length == 0 || !XmlAllowsCharacter(cp)) return i;
        i += length;
    }
    return std::string::npos;
}

std::string DescribeUnsavable(std::string_view text, size_t offset) {
    if (offset >= text.size()) return "nothing unsavable";
    size_t length;
    const uint32_t cp = DecodeUtf8(text, offset, length);
    if (length == 0) return "a byte that is not UTF-8";
    if (cp == 0) return "a NUL character";
    char buf[64];
    // %04X pads to four hex digits but grows for larger code points, as in U+1FFFE.
    std::snprintf(buf, sizeof buf, "the character U+%04X, which XML does not allow", static_cast<unsigned>(cp));
    return buf;
}
