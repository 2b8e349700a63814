#include "BuildCommand.h"

#include <QStandardPaths>

#include "FrameWinClasses.h"
#include "Platform.h"
#include "RegularFile.h"

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kExe = ".exe";
#else
constexpr const char* kExe = "";
#endif

}  // namespace

bool FindToolChain(const fs::path& workingFolder, ToolChain& chain, std::string& message) {
    chain = ToolChain();
    std::error_code ec;
    const fs::path include = workingFolder / "toolchain" / "include";
    if (fs::is_directory(include, ec)) chain.includeFolder = include.string();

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

bool HoldsNoResources(std::string_view script) {
    size_t i = 0;
    while (i < script.size()) {
        const char c = script[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
        } else if (script.compare(i, 2, "//") == 0) {
            i = script.find('\n', i);
        } else if (script.compare(i, 2, "/*") == 0) {
            const size_t end = script.find("*/", i + 2);
            if (end == std::string_view::npos) return false;  // windres says what is wrong
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

std::string WhyResourcesAreNotCompiled(const fs::path& script) {
    const std::string name = script.filename().string();
    const char* const without = ": the program is linked without resources.";
    std::error_code ec;
    if (!fs::exists(script, ec)) return "There is no " + name + without;
    std::string text, reason;
    if (!ReadRegularFile(script.string(), text, reason)) return "Cannot read " + name + " (" + reason + ")" + without;
    if (HoldsNoResources(text)) return name + " holds no resources" + without;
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
    if (!chain.includeFolder.empty()) args.push_back("-I" + chain.includeFolder);
    return args;
}
