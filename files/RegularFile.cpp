/*
 * Opens a path for reading only when it names a regular file, and reads such a file whole. Both
 * functions report a failure through a reason text rather than an exception.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int OpenRegularFile(const std::string& path, std::string& reason, uint64_t* size) {
    // O_NONBLOCK keeps the open itself from waiting on a pipe or device; it is cleared again once
    // the file is known to be regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = S_ISREG(st.st_mode) ? std::strerror(errno) : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size comes from fstat at open time. ReadRegularFile uses it only as a capacity hint.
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
    // The loop reads until end of file, so a file that changes size after fstat is still read to
    // its end. An interrupted read is retried.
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
