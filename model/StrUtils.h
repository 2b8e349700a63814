// String routines shared by every subsystem: 8-bit texts, positions from 1,
// "$$error$$" as the in-band answer for "not found" / "failed".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TStringList = std::vector<std::string>;

// The in-band failure answer of the search and replace routines.
inline const std::string kErrorMarker = "$$error$$";

bool SameName(const std::string& a, const std::string& b);
// Without the blanks and control characters (codes 0 to 32) at both ends.
std::string Trim(const std::string& text);

// ASCII letter case only: every other byte (UTF-8 included) stays as it is.
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiUpper(std::string s);
std::string AsciiLower(std::string s);
// Equal but for ASCII letter case (nothing trimmed, unlike SameName).
bool SameText(const std::string& a, const std::string& b);
unsigned char UpCaseGreek(unsigned char c);
std::string UpperGreek(const std::string& s);
bool ListHasName(const std::string& name, const TStringList& list);

std::string FindFrom(const std::string& text, const std::string& pattern, int& position);
std::string FindTextFrom(const std::string& text, const std::string& pattern, int& position);

std::string ReplaceFirst(const std::string& text, const std::string& oldText, const std::string& newText);
std::string ReplaceNext(const std::string& text, const std::string& oldText, const std::string& newText,
                        int& position, bool& replaced);
std::string ReplaceInRange(const std::string& text, const std::string& oldText, const std::string& newText,
                           int from, int to);
// ReplaceInRange over the whole text: every occurrence, left to right, exact
// case, the inserted text never searched again; an empty oldText replaces
// nothing. Every expander of templates and escapes goes through it.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
// The same, appended to out; throws when memory runs out (ReplaceAll answers
// "$$error$$" then).
void AppendReplaceAll(std::string& out, std::string_view text, std::string_view oldText, std::string_view newText);

std::string CopyAdvance(const std::string& text, int count, int& position);
std::string NextToken(const std::string& text, char separator, int& position);
int BackPos(const std::string& text, char c, int position);
void SplitString(char separator, TStringList& list, const std::string& text);
// The lines of a text, as a text file is read: separated by LF, CR LF or a
// lone CR; a break at the very end closes the last line and does not start
// an empty one (an empty text has no lines).
TStringList SplitLines(const std::string& text);
std::string JoinStrings(char separator, const TStringList* list);
// CR LF, the line end of every file the program writes. AppendLine adds a
// line and its end to a text (of any allocator); JoinLines ends each line
// so, as one text, PutLines piece by piece for a writer that takes pieces.
inline constexpr std::string_view kLineEnd = "\r\n";
template <class Text>
void AppendLine(Text& text, std::string_view line) {
    text.append(line).append(kLineEnd);
}
std::string JoinLines(const TStringList& lines);
void PutLines(const TStringList& lines, const std::function<void(std::string_view)>& put);

std::string RemoveChar(const std::string& text, char c);
std::string ReplaceChar(const std::string& text, char oldChar, char newChar);
bool IsAllDigits(const std::string& text);
// An ASCII letter or "_", then letters, digits and "_".
bool IsIdentifier(const std::string& text);
// Whether a text holds nothing but white space: blanks, tabs, line breaks,
// and in UTF-8 the no-break space and the other spaces of Unicode. A row
// that holds only these is empty wherever emptiness counts.
bool IsBlankValue(std::string_view text);
// The first format character of Unicode (an invisible mark such as U+200B
// ZERO WIDTH SPACE) in a UTF-8 text, as its code and name ("U+200B ZERO
// WIDTH SPACE"); empty when it holds none.
std::string FormatCharacterIn(std::string_view text);
// The code point of the UTF-8 sequence at offset i and its length in bytes;
// length 0 for bytes that are not UTF-8 (overlong forms, surrogates and
// sequences cut short included).
uint32_t DecodeUtf8(std::string_view text, size_t i, size_t& length);

// Key state of a Windows virtual key (1 = left mouse button), as
// Tenviroment::Seams() answers it: the toolkit's, or a test's hook.
bool IsKeyDown(int virtualKey);

// A pseudo-random integer from 0 to bound - 1 (paste offsets, automatic
// names) from Tenviroment::Seams(), whose SeedRandom makes it repeatable.
int RandomBelow(int bound);
