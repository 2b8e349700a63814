#include "BuildCommand.h"

#include <QStandardPaths>
#include <algorithm>
#include <cctype>

#include "FileBytes.h"
#include "FrameWinClasses.h"
#include "Platform.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kExe = ".exe";
// The headers are found under any letter case; there the map's own
// #include <commctrl.h> would find the map's file again.
constexpr bool kNamesHaveCase = false;
#else
constexpr const char* kExe = "";
// The MinGW headers are named in lower case, whichever tool chain brings them.
constexpr bool kNamesHaveCase = true;
#endif

}  // namespace

fs::path ProgramHeaderMap(const fs::path& programFolder) { return programFolder / "toolchain" / "include"; }

bool FindToolChain(const fs::path& workingFolder, const fs::path& programFolder, ToolChain& chain,
                   std::string& message) {
    chain = ToolChain();
    std::error_code ec;
    // The user's own copy first, as the working folder's tool chain comes
    // before the system's; then the one that came with the program, which
    // finds what the user's copy lacks.
    const fs::path ownMap = workingFolder / "toolchain" / "include";
    const fs::path programMap = ProgramHeaderMap(programFolder);
    if (kNamesHaveCase) {
        if (fs::is_directory(ownMap, ec)) chain.includeFolders.push_back(ownMap.string());
        // Started in its own folder, the designer finds the program's map twice.
        if (fs::is_directory(programMap, ec) && !fs::equivalent(ownMap, programMap, ec))
            chain.includeFolders.push_back(programMap.string());
        if (chain.includeFolders.empty())
            chain.noHeaderMap = "The Windows headers that the generated code includes under mixed-case names (such "
                                "as \"COMMCTRL.h\") cannot be found: neither " + ownMap.string() + " nor " +
                                programMap.string() + " exists. Copy the folder toolchain/include of Quorvel's "
                                "sources to " + ownMap.string() + ".";
    }

    const fs::path bin = workingFolder / "mingw" / "bin";
    if (fs::is_regular_file(bin / (std::string("g++") + kExe), ec)) {
        chain.compiler = (bin / (std::string("g++") + kExe)).string();
        chain.windres = (bin / (std::string("windres") + kExe)).string();
        chain.libraryFolder = (workingFolder / "mingw" / "lib").string();
        chain.compilerFolder = bin.string();
        return true;
    }
    const QString compiler = QStandardPaths::findExecutable("x86_64-w64-mingw32-g++");
    const QString windres = QStandardPaths::findExecutable("x86_64-w64-mingw32-windres");
    if (compiler.isEmpty() || windres.isEmpty()) {
        message = "No tool chain found: the working folder has no \"mingw\" folder with g++, and the MinGW cross "
                  "compiler (x86_64-w64-mingw32-g++, x86_64-w64-mingw32-windres) is not installed.";
        return false;
    }
    chain.compiler = compiler.toStdString();
    chain.windres = windres.toStdString();
    // Debian keeps the target's libraries beside its bin folder.
    chain.libraryFolder = (fs::path(chain.compiler).parent_path().parent_path() / "x86_64-w64-mingw32" / "lib").string();
    return true;
}

std::string ProgramFileName(const std::string& projectName, int randomNumber) {
    if (IsIdentifier(projectName)) return projectName + ".exe";
    return "exe" + std::to_string(randomNumber) + ".exe";
}

fs::path BuildFolder(const TwfProject& project) {
    if (project.FileName.empty()) return fs::current_path();
    return fs::absolute(fs::path(project.FileName)).parent_path();
}

std::vector<std::string> WindresArguments() {
    // windres hands its input's name to the preprocessor through a shell
    // command; names relative to its folder keep the project's path out of it.
    return {"resources.rc", "resources.o"};
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The script's lines as the preprocessor joins them: every line end made
// "\n", a backslash at a line's end joining it to the next.
std::string SplicedLines(std::string_view script) {
    std::string out;
    out.reserve(script.size());
    for (size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\r') {
            if (i + 1 < script.size() && script[i + 1] == '\n') ++i;
            out += '\n';
        } else if (c == '\\') {
            size_t j = i + 1;
            while (j < script.size() && IsBlank(script[j])) ++j;
            if (j < script.size() && (script[j] == '\n' || script[j] == '\r')) {
                if (script[j] == '\r' && j + 1 < script.size() && script[j + 1] == '\n') ++j;
                i = j;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Comments become a blank, as the preprocessor sees them (a directive goes
// on past a comment's line ends); quoted texts stay whole, so a "/*" in one
// opens no comment. False for a comment that is never closed.
bool WithoutComments(const std::string& text, std::string& out) {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            i = std::min(text.find('\n', i), text.size());
            out += ' ';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return false;
            i = end + 2;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + (j < text.size() && text[j] == c ? 1 : 0), text.size());
            out.append(text, i, j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return true;
}

}  // namespace

bool HoldsNoResources(std::string_view script) {
    std::string text;
    if (!WithoutComments(SplicedLines(script), text)) return false;  // windres says what is wrong
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        size_t i = lineStart;
        while (i < lineEnd && IsBlank(text[i])) ++i;
        if (i < lineEnd) {
            if (text[i] != '#') return false;
            ++i;
            while (i < lineEnd && IsBlank(text[i])) ++i;
            const size_t nameStart = i;
            while (i < lineEnd && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
            const std::string_view name(text.data() + nameStart, i - nameStart);
            if (name == "include" || name == "include_next" || name == "import") {
                while (i < lineEnd && IsBlank(text[i])) ++i;
                if (i >= lineEnd || text[i] != '<') return false;
            }
        }
        lineStart = lineEnd + 1;
    }
    return true;
}

namespace {

// The file name of a program named as it was started, without ".exe".
std::string_view ProgramName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (path.size() > 4 && SameText(std::string(path.substr(path.size() - 4)), ".exe")) path.remove_suffix(4);
    return path;
}

}  // namespace

bool SaysNoResources(std::string_view line, const std::string& windres) {
    constexpr std::string_view answer = ": no resources";
    if (line.size() <= answer.size() || line.substr(line.size() - answer.size()) != answer) return false;
    const std::string_view name = ProgramName(line.substr(0, line.size() - answer.size()));
    return !name.empty() && name == ProgramName(windres);
}

std::string NoResourcesLine(const std::string& scriptName) {
    return scriptName + " holds no resources: the program is linked without resources.";
}

std::string WhyResourcesAreNotCompiled(const fs::path& script) {
    const std::string name = script.filename().string();
    const char* const without = ": the program is linked without resources.";
    std::error_code ec;
    if (!fs::exists(script, ec)) return "There is no " + name + without;
    std::string text, reason;
    if (!ReadWholeFile(script.string(), kSourceFileBound, text, reason))
        return "Cannot read " + name + " (" + reason + ")" + without;
    if (HoldsNoResources(text)) return NoResourcesLine(name);
    return std::string();
}

std::vector<std::string> CompilerArguments(const ToolChain& chain, const fs::path& folder,
                                           const std::string& programFile, const std::string& mainFile,
                                           bool withResources, const CompilerOptions& options) {
    std::vector<std::string> args;
    args.push_back("-o" + (folder / "Exe" / programFile).string());
    args.push_back(fs::absolute(fs::path(mainFile)).string());
    if (withResources) args.push_back((folder / "resources.o").string());
    for (const auto& line : options.libraries) {
        // A line of blanks would name the library folder itself.
        const std::string library = Trim(line);
        if (!library.empty()) args.push_back((fs::path(chain.libraryFolder) / library).string());
    }
    if (options.staticLink) args.push_back("-static");
    for (auto& word : platform::SplitParameters(options.extra)) args.push_back(std::move(word));
    for (const auto& map : chain.includeFolders) args.push_back("-I" + map);
    return args;
}
