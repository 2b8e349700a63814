/*
 * Opens files for the user as the Windows shell would. A program or help file goes through Wine,
 * and any other file goes through QDesktopServices to the desktop's application for it. Each
 * outcome comes back as text for the user, empty when the file opened. A program given a callback
 * is started watched, and its early failure becomes a message through EarlyEndMessage. Other
 * starts go through Start, which prefers a starter set on Tenviroment::Seams(). The module also
 * holds the tick counter and the shell-like splitting of parameter text that program starts use.
 */
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QUrl>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "FrameWinClasses.h"
#include "Platform.h"
#include "Seams.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A starter set on the hub (a test's) sees the call instead.
IDetachedStarter* StarterOnHub() { return Tenviroment::Seams().DetachedStarter(); }

// Answers whether the program started. The reason StartDetached throws is dropped, so callers word
// their own message.
bool Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    if (IDetachedStarter* starter = StarterOnHub()) return starter->Start(program, arguments, folder);
    try {
        StartDetached(program, arguments, folder);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// What an exit code of Wine's own says the program lacked; empty for the
// program's own codes.
std::string LikelyCause(int exitCode) {
    // Wine ends so when the program needs a library (a DLL) it cannot find,
    // such as the tool chain's C++ runtime of a program linked without it.
    if (exitCode == 53)
        return " A library (DLL) the program needs was not found: check \"Static Linking\" in Compiler settings "
               "(the editor's Configuration button) and compile the project again.";
    return std::string();
}

// What the user is told of a program that ended at once; empty when it ended well.
std::string EarlyEndMessage(const std::string& file, const EarlyEnd& end) {
    switch (end.how) {
        case EarlyEnd::How::Exited:
            // Exit code 0 gives an empty text, which ShellOpen's watch callback takes as nothing
            // to report. Example: exit code 53 gives the exit-code sentence followed by
            // LikelyCause's hint.
            if (end.value == 0) return std::string();
            return "The program \"" + file + "\" ended at once with exit code " + std::to_string(end.value) + "." +
                   LikelyCause(end.value);
        case EarlyEnd::How::Signalled:
            return "The program \"" + file + "\" ended at once on signal " + std::to_string(end.value) + ".";
        case EarlyEnd::How::NotStarted:
            break;
    }
    // Reached only for NotStarted, whose value is an errno.
    return "Wine could not start \"" + file + "\": " + std::strerror(end.value) + ".";
}

// extension() keeps the dot and takes only the last one, so "a.tar.EXE" gives ".exe" once the
// ASCII letters are lowered.
bool HasExtension(const fs::path& file, const char* extension) {
    std::string ext = file.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == extension;
}

}  // namespace

std::string ShellOpen(const std::string& file, const std::string& parameters,
                      std::function<void(const std::string& message)> endedAtOnce, int watchMs) {
    std::error_code ec;
    // The error_code forms report a bad path through ec instead of throwing. A folder and a
    // missing file both get the "does not exist" text.
    const fs::path path = fs::absolute(fs::path(file), ec);
    if (ec || !fs::is_regular_file(path, ec)) return "The file \"" + file + "\" does not exist.";
    const std::string folder = path.parent_path().string();
    const bool program = HasExtension(path, ".exe");
    if (program || HasExtension(path, ".chm")) {
        if (QStandardPaths::findExecutable("wine").isEmpty())
            return "Wine is not installed, so \"" + file + "\" cannot be " + (program ? "run" : "opened") +
                   ". Please install Wine.";
        // Wine's own help viewer opens the help file.
        std::vector<std::string> arguments;
        // A help file gets its path as the only argument, and the parameter text is dropped. A
        // program gets the text split into words.
        if (!program) arguments.push_back(path.string());
        else arguments = SplitParameters(parameters);
        // The watch result is filtered through EarlyEndMessage, so endedAtOnce runs only for a
        // failure, never for a clean exit.
        if (program && endedAtOnce && !StarterOnHub()) {
            try {
                StartWatched(path.string(), arguments, folder, watchMs,
                             [file, endedAtOnce = std::move(endedAtOnce)](const EarlyEnd& end) {
                                 const std::string message = EarlyEndMessage(file, end);
                                 if (!message.empty()) endedAtOnce(message);
                             });
            } catch (const std::runtime_error&) {
                return "Wine could not start \"" + file + "\".";
            }
            return std::string();
        }
        // For a help file the program is "hh.exe", which StartDetached's ".exe" rule runs through
        // Wine.
        if (!Start(program ? path.string() : "hh.exe", arguments, folder))
            return "Wine could not start \"" + file + "\".";
        return std::string();
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string()))))
        return "No program opens \"" + file + "\".";
    return std::string();
}

std::uint32_t GetTickCount() {
    // Initialised on the first call, so the count starts there, not at program start.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // elapsed() is 64-bit; the cast keeps its low 32 bits, which gives the wrap the header names.
    return static_cast<std::uint32_t>(clock.elapsed());
}

std::vector<std::string> SplitParameters(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0;
            else word += c;
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < text.size() &&
                       (text[i + 1] == '"' || text[i + 1] == '\\' || text[i + 1] == '$' || text[i + 1] == '`')) {
                // Inside double quotes a backslash escapes only ", \, $ and `. Before any other
                // character it stays in the word.
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            // Outside quotes a backslash takes the next character as it is, even a blank. A
            // backslash at the very end of the text stays as itself.
            inWord = true;
            if (c == '\'' || c == '"') quote = c;
            else if (c == '\\' && i + 1 < text.size()) word += text[++i];
            else word += c;
        }
    }
    // A quote left open still ends the word at the end of the text.
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace platform
