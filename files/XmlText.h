// What an XML 1.0 file can carry: UTF-8 text of the characters XML allows
// (tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD,
// U+10000 to U+10FFFF). The project writer refuses any other value before
// it touches a file, and an editor can refuse it as it is typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Byte offset of the first byte that does not belong to such a character,
// or std::string::npos when the whole text can be carried.
size_t FirstUnsavableByte(std::string_view text);

// What stands at that offset, for a message: "a NUL character", "a byte
// that is not UTF-8" or "the character U+0001, which XML does not allow".
std::string DescribeUnsavable(std::string_view text, size_t offset);

// Whether XML 1.0 allows the code point as a character.
bool XmlAllowsCharacter(uint32_t cp);

// Whether the fifth edition of XML 1.0 allows the code point in a name. The
// parser keeps to the fourth edition's tables, which allow fewer characters
// beyond ASCII, so this tells why it refuses such a name.
bool FifthEditionNameCharacter(uint32_t cp);
