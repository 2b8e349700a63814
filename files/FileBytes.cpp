#include "FileBytes.h"

#include "RegularFile.h"

std::string LoadFileBytes(const std::filesystem::path& path) {
    std::string bytes, reason;
    if (!ReadRegularFile(path.string(), bytes, reason))
        throw FileReadError("Unable to read file \"" + path.string() + "\": " + reason);
    return bytes;
}
