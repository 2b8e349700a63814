/*
 * Keeps the compiler settings as a list of text lines. It loads them from the settings file in the
 * working folder, or seeds the six defaults and saves them when that file is missing. It reads
 * single settings, falling back to the defaults for missing lines. The library setting is one
 * "*"-joined line, split and joined here for editing.
 */
#include "CompilerSettings.h"

#include "FileBytes.h"
#include "SafeFile.h"

namespace fs = std::filesystem;

TStringList compsettings;

const TStringList& DefaultCompilerSettings() {
    static const TStringList defaults = {
        "-Wall -mwindows -O3",
        "\\exes",
        "\\include",
        "\\lib",
        "libgdi32.a*libuser32.a*libkernel32.a*libcomctl32.a",
        "TRUE",
    };
    return defaults;
}

fs::path CompilerSettingsFile() { return fs::current_path() / "compconfg.cfg"; }

void LoadCompilerSettings(TStringList& lines, const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) {
        lines = SplitLines(LoadFileBytes(file, kSettingsFileBound));
        return;
    }
    // Appended rather than assigned, so anything lines already held stays ahead of the defaults
    // and is saved with them.
    for (const auto& line : DefaultCompilerSettings()) lines.push_back(line);
    SaveCompilerSettings(lines, file);
}

void SaveCompilerSettings(const TStringList& lines, const fs::path& file) { WriteFileSafely(file, JoinLines(lines)); }

std::string CompilerSetting(const TStringList& lines, int index) {
    if (index >= 0 && index < static_cast<int>(lines.size())) return lines[index];
    // A list of only three lines gives the defaults for indices 3 to 5; an index of 6 or more
    // gives an empty string.
    if (index >= 0 && index < kCompilerSettingLines) return DefaultCompilerSettings()[index];
    return std::string();
}

TStringList SplitLibraries(const std::string& line) {
    // Starts with one empty piece, so an empty line gives one empty piece and "a*b*" gives "a",
    // "b" and "".
    TStringList pieces(1);
    for (char c : line) {
        if (c == '*') pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

std::string JoinLibraries(const TStringList& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "*";
    return text;
}
