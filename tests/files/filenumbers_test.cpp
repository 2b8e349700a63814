// The one number reader of definition and project files.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "FileNumbers.h"

// Each case gives a text, whether ParseFileNumber must accept it, and the value it must give.
// Accepted texts are leading spaces or tabs, one optional sign, then decimal or "$" hexadecimal
// digits, with nothing after them, inside the signed 32-bit range. "$FFFFFFFF" is taken as its bit
// pattern, -1, and "-$80000000" gives INT32_MIN, while "2147483648", one past INT32_MAX, is
// refused.
TEST(FileNumbers, SyntaxAndThirtyTwoBitLimits) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"12", true, 12},
        {"  \t-5", true, -5},
        {"+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"$FF", true, 255},
        {"$00f0F0f0", true, 0xF0F0F0},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {" $7FFFFFFF", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"12x", false, 0},
        {"12 ", false, 0},
        {"1 2", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"$G", false, 0},
        {"0x10", false, 0},
        {"%101", false, 0},
        {"&17", false, 0},
        {"1.5", false, 0},
        {"\n5", false, 0},
        {"-$80000000", true, INT32_MIN},
        {"+-5", false, 0},
        {"--1", false, 0},
        {"$-0", false, 0},
        {"$+1", false, 0},
        {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        const std::optional<int32_t> v = ParseFileNumber(c.text);
        // The text goes out with a failure, so the wrong case names itself. The value is checked
        // only when the case and the reader both have one, so a text refused in error fails only
        // once.
        EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
        if (c.ok && v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

