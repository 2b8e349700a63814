// The compiler's output as message lines: splitting the pipe's bytes into
// lines, the colour of a line, and the source place a line names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cuts the bytes of a pipe into lines. A line that a read cut in two (and so
// a character cut in two) is held until its end arrives.
class TOutputLines {
public:
    // Appends the complete lines in bytes (without their CR LF or LF) to lines.
    void Feed(const char* bytes, size_t count, std::vector<std::string>& lines);
    // The held rest, when there is one, as the last line.
    void Flush(std::vector<std::string>& lines);
    void Clear() { pending_.clear(); }

private:
    std::string pending_;
};

// Background of a message line (Win32 colour, $00BBGGRR).
inline constexpr uint32_t kErrorLineColour = 9012983;     // $008986F7
inline constexpr uint32_t kWarningLineColour = 13163147;  // $00C8DA8B
inline constexpr uint32_t kPlainLineColour = 16777215;    // $00FFFFFF
inline constexpr uint32_t kSelectedLineColour = 8421504;  // $00808080
// The source line a double-click leads to.
inline constexpr uint32_t kSourceHighlightColour = 65535;  // $0000FFFF

// Contains "error:" (letter case counting), else contains "warning", else plain.
uint32_t MessageLineColour(const std::string& line);

// The place a compiler line names: "/p/main.cpp:12:5: error: ...",
// "C:\p\main.cpp:12:5: ...", "In file included from /p/x.h:3:" and its
// "                 from /p/y.h:5," lines. Line and column count from 1;
// a line without a column gives column 1.
struct MessagePlace {
    std::string fileName;  // without its folder
    int line = 0;
    int column = 0;
};
bool FindMessagePlace(const std::string& message, MessagePlace& place);

// The closing lines of every build.
inline const char* const kCompilingCompleted = "----------Compiling Completed----------";
