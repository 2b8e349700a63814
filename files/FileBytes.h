// Reading a file whole, held to a bound that fits its kind: a file larger
// than any of its kind the designer uses is refused at once, named with its
// size, instead of being read until the memory runs out.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "RegularFile.h"

// A file that cannot be read: "Unable to read file "<path>": " and the
// reason (it does not exist, is a folder, a pipe or a device, may not be
// read, or is larger than its bound: its size and the bound).
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sources the editor opens, the generated ones among them (the header of a
// 40,000-control project is 58 MiB), and the texts the build and Update
// Code read whole.
inline constexpr TFileBound kSourceFileBound{256 * kMiB, "any source file Quorvel opens"};

// "config.ini" and "compconfg.cfg": a few lines each.
inline constexpr TFileBound kSettingsFileBound{1 * kMiB, "any settings file of Quorvel"};

// The whole file; throws FileReadError when it cannot be opened or read, or
// is larger than bound. A named pipe or a device is refused, not waited on.
std::string LoadFileBytes(const std::filesystem::path& path, const TFileBound& bound);
