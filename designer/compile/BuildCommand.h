// What a build runs: the tool chain, the resource compiler's and the
// compiler's argument lists. Plain functions, driven by tests without windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "StrUtils.h"

class TwfProject;

struct ToolChain {
    std::string windres;         // the resource compiler
    std::string compiler;        // g++
    std::string libraryFolder;   // where the settings' libraries are taken from
    std::string compilerFolder;  // g++'s working folder; empty: the build folder
    // Our maps of mixed-case header names, in the order g++ searches them;
    // none when none was found.
    std::vector<std::string> includeFolders;
    std::string noHeaderMap;     // when not empty: the line that says the map is needed and missing
};

// Where the build puts the header map: beside the program.
std::filesystem::path ProgramHeaderMap(const std::filesystem::path& programFolder);

// The working folder's "mingw" when its "bin" holds g++, otherwise Debian's
// cross tool chain on the search path. False, with the message to show, when
// there is neither. The header maps are the working folder's toolchain/include
// and the one beside the program, in this order, each when it exists.
bool FindToolChain(const std::filesystem::path& workingFolder, const std::filesystem::path& programFolder,
                   ToolChain& chain, std::string& message);

// The compiler settings the build uses (the settings dialog's fields).
struct CompilerOptions {
    std::string extra;       // extra options, split into words as a shell would
    TStringList libraries;   // file names in the tool chain's library folder
    bool staticLink = true;
};

// The project's name + ".exe" when the name is an identifier, otherwise
// "exe" + the random number + ".exe".
std::string ProgramFileName(const std::string& projectName, int randomNumber);

// The folder the build works in: the project file's folder, or the working
// folder while the project has never been saved.
std::filesystem::path BuildFolder(const TwfProject& project);

// windres runs in the build folder.
std::vector<std::string> WindresArguments();

// Whether a resource script gives windres nothing to compile (windres
// refuses it, "no resources"): nothing but blanks, comments and preprocessor
// lines. An #include of a name in quotes may bring the user's own
// resources, so it is left to windres; a header in angle brackets is a
// system one, since windres is given no include folder of ours.
bool HoldsNoResources(std::string_view script);

// Whether a line of windres's output is its own answer to a script that
// holds no resources: "<program>: no resources", the program named by its
// path or file name (".exe" or not).
bool SaysNoResources(std::string_view line, const std::string& windres);

// The line for a script that holds no resources, by its file name.
std::string NoResourcesLine(const std::string& scriptName);

// Empty when windres is to compile the resource script; otherwise the line
// that tells why it is not run and the program is linked without resources
// (no script, one that cannot be read, one that holds no resources).
std::string WhyResourcesAreNotCompiled(const std::filesystem::path& script);

// g++'s arguments: the program in folder/Exe, the main file, the compiled
// resources when withResources, every library, static linking, the extra
// options, then our include folders.
std::vector<std::string> CompilerArguments(const ToolChain& chain, const std::filesystem::path& folder,
                                           const std::string& programFile, const std::string& mainFile,
                                           bool withResources, const CompilerOptions& options);
