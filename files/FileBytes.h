// The one whole-file reader: every file the designer reads whole goes
// through TBoundedFile. Only a regular file is opened, so a named pipe or a
// device is refused instead of waited on, and a file is held to a bound that
// fits its kind: a file larger than any of its kind the designer uses is
// refused at once, named with its size, instead of being read until the
// memory runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

// The most a reader takes of a file of one kind, and the words that name
// the kind in its refusal ("larger than " + kind).
struct TFileBound {
    uint64_t bytes;
    const char* kind;  // "any picture Quorvel can use"
};

inline constexpr uint64_t kKiB = uint64_t{1} << 10;
inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kGiB = uint64_t{1} << 30;

// Sources the editor opens, the generated ones among them (the header of a
// 40,000-control project is 58 MiB), and the texts the build and Update
// Code read whole.
inline constexpr TFileBound kSourceFileBound{256 * kMiB, "any source file Quorvel opens"};

// "config.ini" and "compconfg.cfg": a few lines each.
inline constexpr TFileBound kSettingsFileBound{1 * kMiB, "any settings file of Quorvel"};

// A size as a user reads it: "100 bytes", "256 MiB", "3.2 GiB". A size
// between two tenths is rounded up, so a file just over a bound never reads
// as the bound itself.
std::string SizeInWords(uint64_t bytes);

// "it is 3 GiB, larger than any picture Quorvel can use (at most 256 MiB)";
// without the size for a file that grew past the bound while it was read.
std::string TooLargeReason(uint64_t size, const TFileBound& bound);
std::string TooLargeReason(const TFileBound& bound);

// What a reader says when the memory runs out while it reads a file within
// its bound: the memory, not the file, is what fell short ("the memory ran
// short while it was read (it is 7.8 MiB); close other programs and try
// again").
std::string NoMemoryReason(uint64_t size);

// Runs work, which reads or holds a file; false when the memory ran short
// in it (std::bad_alloc, or std::length_error for a size no string takes).
template <class Work>
bool WithinMemory(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// A regular file opened for reading, within its bound.
class TBoundedFile {
public:
    TBoundedFile() = default;
    ~TBoundedFile();
    TBoundedFile(const TBoundedFile&) = delete;
    TBoundedFile& operator=(const TBoundedFile&) = delete;

    // False with the reason, which says what is wrong: "it does not exist",
    // "it is a folder, not a file", "it is a named pipe, not a file" (a
    // device, a socket), "it may not be read (...)", the system's words, or
    // that it is larger than the bound (asked before a byte is read).
    bool Open(const std::string& path, const TFileBound& bound, std::string& reason);

    // The size the file had when it was opened.
    uint64_t Size() const { return size_; }
    // For a reader that reads from the file itself; the file keeps it.
    int Descriptor() const { return fd_; }

    // Up to want bytes into out, fewer only at the end of the file; false
    // with the reason when the read fails or the file has grown past its
    // bound, which is held as it is read.
    bool Read(char* out, size_t want, size_t& got, std::string& reason);

    // The rest of the file, whole; false with the reason, also when the
    // memory runs short.
    bool ReadAll(std::string& bytes, std::string& reason);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t read_ = 0;
    TFileBound bound_{0, ""};
};

// The whole file; false with the reason.
bool ReadWholeFile(const std::string& path, const TFileBound& bound, std::string& bytes, std::string& reason);

// A file that cannot be read: "Unable to read file "<path>": " and the
// reason (it does not exist, is a folder, a pipe or a device, may not be
// read, or is larger than its bound: its size and the bound).
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole file; throws FileReadError when it cannot be opened or read, or
// is larger than bound.
std::string LoadFileBytes(const std::filesystem::path& path, const TFileBound& bound);
