// "compconfg.cfg" in the working folder: six lines of compiler settings, each
// ended by CR LF.
#pragma once

#include <filesystem>
#include <string>

#include "StrUtils.h"

enum CompilerSettingLine : int {
    kExtraOptionsLine = 0,  // appended to the compiler's parameters
    kOutputFolderLine,      // shown only
    kIncludePathLine,       // shown only
    kLibraryPathLine,       // shown only
    kLibrariesLine,         // the libraries, joined by "*"
    kStaticLinkLine,        // "TRUE" or "FALSE"
    kCompilerSettingLines
};

// The six lines of "compconfg.cfg", from the editor's first showing on.
extern TStringList compsettings;

const TStringList& DefaultCompilerSettings();
std::filesystem::path CompilerSettingsFile();  // in the working folder

// When the file exists, lines become its lines. Otherwise the six defaults are
// appended to what lines already holds and the whole list is saved. Throws
// std::runtime_error when the file cannot be read or written.
void LoadCompilerSettings(TStringList& lines, const std::filesystem::path& file);
void SaveCompilerSettings(const TStringList& lines, const std::filesystem::path& file);

// Line index of the settings, or its default when the list is shorter.
std::string CompilerSetting(const TStringList& lines, int index);

// The library line split at every "*" (blanks do not split; a final "*"
// gives an empty last piece).
TStringList SplitLibraries(const std::string& line);
// Every line followed by "*", the last one included.
std::string JoinLibraries(const TStringList& lines);
