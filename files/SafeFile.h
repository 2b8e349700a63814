// The one way the program writes a file (project files, generated sources,
// settings): the new bytes go to a temporary file in the target's folder,
// which then replaces the target by rename, so a failed save never destroys
// the file that was there, nor leaves it torn.
//
// - A symbolic link is followed and the file it names is replaced; the link
//   stays.
// - A file that is read-only (no write permission for anyone, or none for
//   this process) is refused and left as it was.
// - A folder that takes no new file is refused (NoNewFileError, naming the
//   folder), even when the file itself is writable: written over in place,
//   a save that fails or is killed half-way would leave neither version.
// - The replaced file keeps its permissions and, where the process may
//   change them, its owner and group; a new file gets the usual permissions.
// - The temporary file carries the writer's process id in its name and is
//   locked while it is written. A save first removes what earlier saves of
//   the same file left when they were killed (their process is gone and
//   nobody holds their file locked); what a running save writes stays.
//
// Every failure throws FileWriteError: "Cannot write the file "<path>": "
// followed by the reason.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder takes no new file (its permissions, a read-only file system).
class NoNewFileError : public FileWriteError {
public:
    using FileWriteError::FileWriteError;
};

// Writes text as the whole new contents of the file at path.
void WriteFileSafely(const std::filesystem::path& path, std::string_view text);

// The same for contents given piece by piece: produce calls put with each
// piece in order, so a large file need not be joined into one text first.
// produce is called once.
using FilePieces = std::function<void(const std::function<void(std::string_view)>& put)>;
void WriteFileSafely(const std::filesystem::path& path, const FilePieces& produce);
