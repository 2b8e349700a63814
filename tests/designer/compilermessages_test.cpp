// Cutting the compiler's pipe into lines, line colours and the source place
// of a message.
#include <gtest/gtest.h>

#include "CompilerMessages.h"

using Lines = std::vector<std::string>;

namespace {
// Feeds the bytes in pieces of the given size, then flushes.
Lines FeedInPieces(const std::string& bytes, size_t piece) {
    // The splitter keeps whatever follows the last line end between Feed calls, while lines
    // gathers every completed line across all the pieces.
    TOutputLines splitter;
    Lines lines;
    // When piece does not divide the size, the last call takes the remainder: 10 bytes in pieces
    // of 4 are fed as 4, 4 and 2.
    for (size_t at = 0; at < bytes.size(); at += piece)
        splitter.Feed(bytes.data() + at, std::min(piece, bytes.size() - at), lines);
    // Flush hands over the rest held after the last line end, here "no end", which no Feed call
    // emits by itself.
    splitter.Flush(lines);
    return lines;
}
}  // namespace

TEST(OutputLines, ReadBoundariesNeverCutALine) {
    // "é" is two bytes in UTF-8 and the CR LF pair two more: every piece size
    // cuts one of them somewhere.
    const std::string bytes = "main.cpp:1:1: error: caf\xC3\xA9\r\n\r\nsecond\nno end";
    // No line keeps its CR or LF. The empty second line shows that a CR LF right after another CR
    // LF yields exactly one line.
    const Lines expected = {"main.cpp:1:1: error: caf\xC3\xA9", "", "second", "no end"};
    // Piece sizes run from one byte per Feed up to the whole string in a single Feed, and a
    // failure prints the size that broke it.
    for (size_t piece = 1; piece <= bytes.size(); ++piece) EXPECT_EQ(FeedInPieces(bytes, piece), expected) << piece;
}

TEST(OutputLines, HeldRestWaitsForItsEnd) {
    TOutputLines splitter;
    Lines lines;
    splitter.Feed("abc", 3, lines);
    EXPECT_TRUE(lines.empty());
    // A lone CR is still held back, since the next piece may bring the LF that makes it a CR LF
    // pair, so "abc" is not out yet.
    splitter.Feed("\r", 1, lines);
    EXPECT_TRUE(lines.empty());
    // The LF completes the pair, so "abc" comes out once and "def" with it, leaving nothing held.
    splitter.Feed("\ndef\n", 5, lines);
    EXPECT_EQ(lines, (Lines{"abc", "def"}));
    lines.clear();
    // With nothing held, Flush adds no empty line.
    splitter.Flush(lines);
    EXPECT_TRUE(lines.empty());
}

TEST(MessageLineColour, ErrorThenWarningThenPlain) {
    const std::pair<std::string, uint32_t> cases[] = {
        {"main.cpp:3:1: error: expected ';'", kErrorLineColour},
        {"main.cpp:3:1: warning: unused variable", kWarningLineColour},
        {"main.cpp:3:1: warning: this is an error: really", kErrorLineColour},
        {"main.cpp:3:1: Error: capital", kPlainLineColour},
        {"note: -Wwarning-flag", kWarningLineColour},
        {"collect2.exe: ld returned 1 exit status", kPlainLineColour},
        {"", kPlainLineColour},
    };
    // The cases fix the order. "error:" anywhere gives the error colour, even after "warning:".
    // The match is case sensitive, so "Error:" stays plain. "warning" inside a flag with no colon
    // still gives the warning colour, and an empty line is plain.
    for (const auto& [line, colour] : cases) EXPECT_EQ(MessageLineColour(line), colour) << line;
}

TEST(FindMessagePlace, CompilerLineForms) {
    struct Case {
        std::string line;
        bool found;
        std::string file;
        int lineNo, column;
    };
    const Case cases[] = {
        {"/home/u/p/main.cpp:12:5: error: 'x' was not declared", true, "main.cpp", 12, 5},
        {"C:\\work\\main.cpp:12:5: error: expected", true, "main.cpp", 12, 5},
        {"/my dir/a:b/WinFrames.h:7:30: warning: unused", true, "WinFrames.h", 7, 30},
        {"In file included from /home/u/p/main.cpp:3:", true, "main.cpp", 3, 1},
        {"                 from /home/u/p/WinFrames.h:5,", true, "WinFrames.h", 5, 1},
        {"main.cpp:40: undefined", true, "main.cpp", 40, 1},
        {"main.cpp:40::", true, "main.cpp", 40, 1},
        {"/home/u/p/main.cpp: In function 'int main()':", false, "", 0, 0},
        {"/usr/bin/x86_64-w64-mingw32-ld: /tmp/cc.o:main.cpp:(.text+0x1a): undefined reference", false, "", 0, 0},
        {"collect2: error: ld returned 1 exit status", false, "", 0, 0},
        {"   12 |   int x = ;", false, "", 0, 0},
        {"main.cpp::5: error", false, "", 0, 0},
        {"main.cpp:0:5: error", false, "", 0, 0},
        {":12:5: error", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        MessagePlace place;
        // ASSERT ends the test at the first case whose found flag differs, because the place
        // fields are then not worth comparing.
        ASSERT_EQ(FindMessagePlace(c.line, place), c.found) << c.line;
        if (!c.found) continue;
        EXPECT_EQ(place.fileName, c.file) << c.line;
        EXPECT_EQ(place.line, c.lineNo) << c.line;
        EXPECT_EQ(place.column, c.column) << c.line;
    }
}
