#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& reason) {
    throw FileWriteError("Cannot write the file \"" + path.string() + "\": " + reason);
}

[[noreturn]] void FailErrno(const fs::path& path, int error) { Fail(path, std::strerror(error)); }

// The file a path finally names once every symbolic link on the way is
// followed; the last one may name a file that does not exist yet.
fs::path FollowLinks(const fs::path& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) FailErrno(path, ec.value());
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    FailErrno(path, ELOOP);
}

// Closes the descriptor on every path out; Close reports the error a
// delayed write may only give then.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all bytes at the descriptor's position; 0 or the error.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Collects pieces into large writes; keeps the first error.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(kSize); }
    void Put(std::string_view piece) {
        if (error_) return;
        if (buffer_.size() + piece.size() > kSize) {
            Flush();
            if (piece.size() >= kSize) {
                if (!error_) error_ = WriteAll(fd_, piece.data(), piece.size());
                return;
            }
        }
        buffer_.append(piece);
    }
    int Finish() {
        Flush();
        return error_;
    }

private:
    static constexpr size_t kSize = 1 << 16;
    void Flush() {
        if (!error_ && !buffer_.empty()) error_ = WriteAll(fd_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

bool NoRoomForNewFile(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// A new file beside the target that nobody else has opened: a random name
// made with O_EXCL, so an existing file is never reused.
int CreateTemporary(const fs::path& target, fs::path& temp, int& error) {
    std::random_device rd;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string stem = "." + target.filename().string().substr(0, 100);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / (stem + "." + std::to_string(rd() % 100000000u) + ".tmp");
        // 0666: the process's umask gives a new file its usual permissions.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// The old file's permissions, and its owner and group where this process
// may give them; a process that may not keeps its own.
void TakeOverIdentity(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given: the new file keeps this process's owner and group.
    }
    // After the change of owner, which may clear set-id bits.
    ::fchmod(fd, old.st_mode & 07777);
}

void WriteInPlace(const fs::path& path, const fs::path& target, const FilePieces& produce) {
    std::string text;
    produce([&text](std::string_view piece) { text.append(piece); });
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) FailErrno(path, errno);
#ifdef FALLOC_FL_KEEP_SIZE
    // Room first, so a full disk is found before the old bytes are touched.
    if (!text.empty() && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        FailErrno(path, errno);
#endif
    int error = WriteAll(fd.get(), text.data(), text.size());
    if (!error && ::ftruncate(fd.get(), static_cast<off_t>(text.size())) != 0) error = errno;
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    const int closeError = fd.Close();
    if (!error) error = closeError;
    if (error) FailErrno(path, error);
}

}  // namespace

void WriteFileSafely(const fs::path& path, std::string_view text) {
    WriteFileSafely(path, [text](const std::function<void(std::string_view)>& put) { put(text); });
}

void WriteFileSafely(const fs::path& path, const FilePieces& produce) {
    const fs::path target = FollowLinks(path);

    struct stat old {};
    bool exists = false;
    if (::stat(target.c_str(), &old) == 0) {
        exists = true;
        if (!S_ISREG(old.st_mode)) Fail(path, "it is not a regular file");
        if ((old.st_mode & 0222) == 0) Fail(path, "the file is read-only");
        if (::access(target.c_str(), W_OK) != 0) FailErrno(path, errno);
    } else if (errno != ENOENT) {
        FailErrno(path, errno);
    }

    fs::path temp;
    int error = 0;
    Descriptor fd(CreateTemporary(target, temp, error));
    if (fd.get() < 0) {
        if (exists && NoRoomForNewFile(error)) {
            WriteInPlace(path, target, produce);
            return;
        }
        FailErrno(path, error);
    }

    BufferedWriter writer(fd.get());
    try {
        produce([&writer](std::string_view piece) { writer.Put(piece); });
    } catch (...) {
        fd.Close();
        ::unlink(temp.c_str());
        throw;
    }
    error = writer.Finish();
    if (!error && exists) TakeOverIdentity(fd.get(), old);
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    const int closeError = fd.Close();
    if (!error) error = closeError;
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        FailErrno(path, error);
    }
}
