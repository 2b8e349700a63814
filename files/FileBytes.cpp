/*
 * Reads a whole regular file held to a size bound, and turns each failure into a reason a user can
 * read. OpenRegularFile checks the path's kind with stat, opens without blocking, checks the kind
 * again on the descriptor, then clears O_NONBLOCK. TBoundedFile::Open adds the size check. Read
 * counts every byte in read_, so growth past the bound fails mid-read. ReadAll grows one string
 * around Read inside WithinMemory, so a memory shortage becomes NoMemoryReason.
 */
#include "FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

// A missing path, or a missing folder on the way to it, reads as absence. Permission errors keep
// the system's words in parentheses.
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

// The open descriptor and the file's size, or -1 with the reason.
int OpenRegularFile(const std::string& path, std::string& reason, uint64_t& size) {
    // Asked before the open: opening a device may already do something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        reason = WhyNotOpened(errno);
        return -1;
    }
    // The reason is assigned even for a regular file, so on success it ends empty.
    if (reason = WhatElseItIs(st.st_mode); !reason.empty()) return -1;
    // Not waiting, should it have been replaced by a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = WhyNotOpened(errno);
        return -1;
    }
    // The kind is asked again of the open descriptor, since the path may now name another object
    // than it did at stat. The size is taken from this fstat.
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
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

}  // namespace

// Picks the unit, then rounds the remainder up to tenths. For 1536 bytes: whole 1, rest 512, tenth
// (5120 + 1023) / 1024 = 5, giving "1.5 KiB". For 1025 bytes the result is "1.1 KiB".
std::string SizeInWords(uint64_t bytes) {
    if (bytes < kKiB) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    constexpr size_t kLast = std::size(kUnits) - 1;
    size_t unit = 0;
    uint64_t size = kKiB;
    while (unit < kLast && bytes / size >= kKiB) {
        size <<= 10;
        ++unit;
    }
    const uint64_t rest = bytes % size;
    uint64_t whole = bytes / size;
    uint64_t tenth = rest == 0 ? 0 : (rest * 10 + size - 1) / size;  // rounded up; rest * 10 cannot overflow
    // A tenth rounded up to 10 carries into the whole part. For 2047 bytes, rest 1023 gives tenth
    // 10, so the result is "2 KiB".
    if (tenth == 10) {
        ++whole;
        tenth = 0;
    }
    // A carry can reach 1024 of a unit. 1048575 bytes is 1023 KiB plus 1023 bytes, which carries
    // to "1 MiB".
    if (whole == kKiB && unit < kLast) {
        whole = 1;
        ++unit;
    }
    std::string text = std::to_string(whole);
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
    return "the memory ran short while it was read (it is " + SizeInWords(size) +
           "); close other programs and try again";
}

TBoundedFile::~TBoundedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool TBoundedFile::Open(const std::string& path, const TFileBound& bound, std::string& reason) {
    // Reopening closes the earlier descriptor and resets the count. On any failure fd_ ends at -1,
    // so the destructor closes nothing.
    if (fd_ >= 0) ::close(fd_);
    read_ = 0;
    bound_ = bound;
    fd_ = OpenRegularFile(path, reason, size_);
    if (fd_ < 0) return false;
    if (size_ > bound.bytes) {
        reason = TooLargeReason(size_, bound);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool TBoundedFile::Read(char* out, size_t want, size_t& got, std::string& reason) {
    got = 0;
    // A read interrupted by EINTR is retried, and a short read is followed by another. A zero read
    // ends the loop with got below want.
    while (got < want) {
        const ssize_t n = ::read(fd_, out + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // A file that tells no size, or grows while it is read, is held to the
    // same bound.
    if ((read_ += got) > bound_.bytes) {
        reason = TooLargeReason(bound_);
        return false;
    }
    return true;
}

bool TBoundedFile::ReadAll(std::string& bytes, std::string& reason) {
    bool read = true;
    const bool held = WithinMemory([&] {
        bytes.clear();
        // A byte more than the file's size: the read that comes short finds
        // its end, so a file that keeps its size is read at one allocation.
        const uint64_t most = bound_.bytes - std::min(read_, bound_.bytes) + 1;
        bytes.resize(static_cast<size_t>(std::min(size_ - std::min(read_, size_) + 1, most)));
        size_t used = 0;
        for (;;) {
            if (used == bytes.size())
                bytes.resize(static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(2 * used, 64 * kKiB), most)));
            size_t got = 0;
            if (!Read(bytes.data() + used, bytes.size() - used, got, reason)) {
                read = false;
                break;
            }
            used += got;
            if (used < bytes.size()) break;
        }
        if (read) bytes.resize(used);
    });
    // A memory shortage overrides any reason Read set. On any failure bytes is left empty.
    if (!held) reason = NoMemoryReason(size_);
    if (held && read) return true;
    bytes = std::string();
    return false;
}

bool ReadWholeFile(const std::string& path, const TFileBound& bound, std::string& bytes, std::string& reason) {
    TBoundedFile file;
    return file.Open(path, bound, reason) && file.ReadAll(bytes, reason);
}

std::string LoadFileBytes(const std::filesystem::path& path, const TFileBound& bound) {
    std::string bytes, reason;
    if (!ReadWholeFile(path.string(), bound, bytes, reason))
        throw FileReadError("Unable to read file \"" + path.string() + "\": " + reason);
    return bytes;
}
