#include "SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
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

fs::path FolderOf(const fs::path& target) { return target.parent_path().empty() ? fs::path(".") : target.parent_path(); }

// The temporary files of a target are named "." + its name (at most 100
// bytes) + "." + the writer's process id + "-" + a random number + ".tmp".
std::string TemporaryStem(const fs::path& target) { return "." + target.filename().string().substr(0, 100) + "."; }

// A write lock on the whole file, held while the descriptor is open (an
// open file description's lock, which a fork or another descriptor of the
// process does not share); false when another holds one.
bool LockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The writer's process id in a temporary file's name, or 0 when the name is
// none of the target's.
pid_t WriterOf(const std::string& name, const std::string& stem) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= stem.size() + kEnd.size() || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return 0;
    const std::string_view middle(name.data() + stem.size(), name.size() - stem.size() - kEnd.size());
    const size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size() || dash > 9) return 0;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dash && (middle[i] < '0' || middle[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

// What earlier saves of the target left when they were killed: their
// process is gone, and nobody holds their file locked (a save whose process
// id means nothing here, from another machine or container, holds its
// lock). Best effort: a file that cannot be checked stays.
void RemoveLeftovers(const fs::path& target) {
    const std::string stem = TemporaryStem(target);
    std::error_code ec;
    fs::directory_iterator it(FolderOf(target), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const pid_t writer = WriterOf(it->path().filename().string(), stem);
        if (writer <= 0 || writer == ::getpid()) continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;  // it runs (perhaps as another user)
        Descriptor fd(::open(it->path().c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && LockWhole(fd.get()))
            ::unlink(it->path().c_str());
    }
}

// A new file beside the target that nobody else has opened: a name of its
// own made with O_EXCL, so an existing file is never reused, and locked at
// once.
int CreateTemporary(const fs::path& target, fs::path& temp, int& error) {
    std::random_device rd;
    const std::string stem = TemporaryStem(target) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = FolderOf(target) / (stem + std::to_string(rd() % 100000000u) + ".tmp");
        // 0666: the process's umask gives a new file its usual permissions.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            LockWhole(fd);  // a file system without locks still has the process id
            return fd;
        }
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

    RemoveLeftovers(target);
    fs::path temp;
    int error = 0;
    Descriptor fd(CreateTemporary(target, temp, error));
    if (fd.get() < 0) {
        if (exists && NoRoomForNewFile(error))
            throw NoNewFileError("Cannot write the file \"" + path.string() + "\": its folder \"" +
                                 FolderOf(target).string() + "\" takes no new file (" + std::strerror(error) +
                                 "), and a file is only replaced through a new one beside it, so that a failed "
                                 "save cannot tear it");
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
