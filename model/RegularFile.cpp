/*
 * Opens and reads a file only after checking that the path names a regular file, so a pipe,
 * device, socket or folder is refused instead of read. OpenRegularFile checks the path's type with
 * stat, opens without blocking, checks the type again on the open descriptor and then restores
 * blocking reads. ReadRegularFile builds on it: it refuses a file over the caller's bound before
 * reading anything and keeps counting while it reads. The remaining functions turn errno values
 * and sizes into the reasons these calls hand back, with SizeInWords writing every size in
 * 1024-based units.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>

namespace {

// Maps the usual errno values of stat and open to words for the user; any other value gives the
// system's own message.
std::string WhyNotOpened(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "it does not exist";
    case EACCES:
    case EPERM: return std::string("it may not be read (") + std::strerror(error) + ")";
    default: return std::strerror(error);
    }
}

// Empty for a regular file.
std::string WhatElseItIs(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string& reason, uint64_t* size) {
    // Asked before the open: opening a device may already do something.
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) {
        reason = WhyNotOpened(errno);
        return -1;
    }
    if (reason = WhatElseItIs(st.st_mode); !reason.empty()) return -1;
    // Not waiting, should it have been replaced by a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = WhyNotOpened(errno);
        return -1;
    }
    // The path may name something else by now, so the type is checked again on the descriptor
    // itself, and the size comes from this second look.
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (reason = WhatElseItIs(st.st_mode); !reason.empty()) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // After the flag change above, reads on the descriptor block again as ordinary reads do.
    if (size) *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

// Picks the largest unit whose count stays below 1024, then shows one decimal rounded up. For
// example, 3,400,000 bytes stops at MiB with whole 3 and rest 254,272. The tenth is then
// (2,542,720 + 1,048,575) / 1,048,576 = 3, giving "3.3 MiB".
std::string SizeInWords(uint64_t bytes) {
    if (bytes < kKiB) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    constexpr size_t kLast = std::size(kUnits) - 1;
    size_t unit = 0;
    uint64_t size = kKiB;
    // The loop stops at EiB, so size is at most 2^60 and the sums below stay within 64 bits.
    while (unit < kLast && bytes / size >= kKiB) {
        size <<= 10;
        ++unit;
    }
    const uint64_t rest = bytes % size;
    uint64_t whole = bytes / size;
    uint64_t tenth = rest == 0 ? 0 : (rest * 10 + size - 1) / size;  // rounded up; rest * 10 cannot overflow
    // Rounding up can carry into the whole part: 2,047 bytes gives whole 1 and tenth (10,230 +
    // 1,023) / 1,024 = 10, shown as "2 KiB".
    if (tenth == 10) {
        ++whole;
        tenth = 0;
    }
    // A carry that reaches 1024 of a unit is shown as 1 of the next unit instead.
    if (whole == kKiB && unit < kLast) {
        whole = 1;
        ++unit;
    }
    std::string text = std::to_string(whole);
    // A zero tenth is left out, giving "2 KiB" rather than "2.0 KiB".
    if (tenth != 0) text += "." + std::to_string(tenth);
    return text + " " + kUnits[unit];
}

std::string TooLargeReason(uint64_t size, const TFileBound& bound) {
    return "it is " + SizeInWords(size) + ", larger than " + bound.kind + " (at most " + SizeInWords(bound.bytes) + ")";
}

std::string TooLargeReason(const TFileBound& bound) {
    return std::string("it is larger than ") + bound.kind + " (at most " + SizeInWords(bound.bytes) + ")";
}

std::string NoMemoryReason(uint64_t size) {
    return "it is " + SizeInWords(size) + ", too large to be read into memory";
}

// On a refusal before reading, bytes is left as the caller passed it; after a read error it holds
// what was read so far.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason, const TFileBound& bound) {
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, reason, &size);
    if (fd < 0) return false;
    // Closes the descriptor on every return below, including the ones from the catch handlers.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (size > bound.bytes) {
        reason = TooLargeReason(size, bound);
        return false;
    }
    // Both allocation failures end here with the same reason, built from the size fstat reported,
    // and bytes is replaced by a new empty string.
    auto noMemory = [&] {
        bytes = std::string();
        reason = NoMemoryReason(size);
        return false;
    };
    try {
        bytes.clear();
        // A size above max_size throws length_error, and one that cannot be allocated throws
        // bad_alloc; both are caught below before any read.
        bytes.reserve(static_cast<size_t>(size));
        // 64 KiB on the stack per call, and each read takes at most this much.
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A read cut short by a signal is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                return false;
            }
            // Zero means end of file; a file that shrank yields fewer bytes than the reported
            // size.
            if (n == 0) break;
            // A file that grows while it is read is held to the same bound.
            if (bytes.size() + static_cast<size_t>(n) > bound.bytes) {
                reason = TooLargeReason(bound);
                bytes.clear();
                return false;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return noMemory();
    } catch (const std::length_error&) {
        return noMemory();
    }
    return true;
}
