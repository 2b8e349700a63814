// Reading a file whole: only a regular file is opened, so a named pipe or a
// device is refused at once instead of waiting for a writer.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A file that cannot be read: "Unable to read file "<path>": " and the
// reason (it does not exist, is a folder, a pipe or a device, may not be
// read).
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file; throws FileReadError when it cannot be opened or read.
std::string LoadFileBytes(const std::filesystem::path& path);
