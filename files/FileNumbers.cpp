/*
 * Implements ParseFileNumber by skipping blanks, taking one sign and an optional "$", then letting
 * std::from_chars read the rest unsigned; it must consume every remaining character.
 */
#include "FileNumbers.h"

#include <charconv>

std::optional<int32_t> ParseFileNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // Unsigned, so a second sign is refused like any other stray character.
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (first == last) return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, hex ? 16 : 10);
    if (error != std::errc() || end != last) return std::nullopt;
    if (hex) {
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
        uint32_t bits = static_cast<uint32_t>(magnitude);
        // The negation wraps in unsigned arithmetic: "-$1" gives 0xFFFFFFFF, which reads as -1.
        if (negative) bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    // A negative decimal may reach 2147483648, so "-2147483648" gives INT32_MIN.
    if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return std::nullopt;
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}
