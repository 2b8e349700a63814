#include "FileBytes.h"

std::string LoadFileBytes(const std::filesystem::path& path, const TFileBound& bound) {
    std::string bytes, reason;
    if (!ReadRegularFile(path.string(), bytes, reason, bound))
        throw FileReadError("Unable to read file \"" + path.string() + "\": " + reason);
    return bytes;
}
