#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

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
    if (size) *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason) {
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, reason, &size);
    if (fd < 0) return false;
    bytes.clear();
    bytes.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
