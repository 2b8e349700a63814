// The one reader of numbers in definition and project files: optional
// leading blanks or tabs, an optional sign, then decimal digits or "$" and
// hexadecimal digits; nothing may follow. Decimal values must fit 32 bits
// signed; hexadecimal ones spell the 32 bits ("$FFFFFFFF" is -1, a "-"
// negates the bits).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> ParseFileNumber(std::string_view text);
