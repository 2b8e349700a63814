// Opening a file for reading without waiting: a plain open of a named pipe
// or a device blocks until a writer comes, so only a regular file is opened.
// A file read whole is read only up to a bound that fits its kind, so a huge
// file is refused at once instead of filling the memory.
#pragma once

#include <cstdint>
#include <string>

// The open descriptor (the caller closes it) and the file's size, or -1 with
// the reason, which says what is wrong: "it does not exist", "it is a
// folder, not a file", "it is a named pipe, not a file" (a device, a
// socket), "it may not be read (...)" or the system's words.
int OpenRegularFile(const std::string& path, std::string& reason, uint64_t* size = nullptr);

// The most a reader takes of a file of one kind, and the words that name
// the kind in its refusal ("larger than " + kind).
struct TFileBound {
    uint64_t bytes;
    const char* kind;  // "any picture Quorvel can use"
};

inline constexpr uint64_t kKiB = uint64_t{1} << 10;
inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kGiB = uint64_t{1} << 30;

// A size as a user reads it: "100 bytes", "256 MiB", "3.2 GiB". A size
// between two tenths is rounded up, so a file just over a bound never reads
// as the bound itself.
std::string SizeInWords(uint64_t bytes);

// "it is 3 GiB, larger than any picture Quorvel can use (at most 256 MiB)";
// without the size for a file that grew past the bound while it was read.
std::string TooLargeReason(uint64_t size, const TFileBound& bound);
std::string TooLargeReason(const TFileBound& bound);

// "it is 3 GiB, too large to be read into memory": what a reader says when
// its memory runs out, which only a huge file makes it do.
std::string NoMemoryReason(uint64_t size);

// The whole file; false with the reason when it cannot be opened or read,
// or is larger than the bound (checked before anything is read, and again
// as it is read).
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, const TFileBound& bound);
