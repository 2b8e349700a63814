// The safe writer: replaces by rename, follows links, refuses read-only
// files and folders that take no new file, keeps permissions and owner,
// never leaves the old file damaged, and removes what killed saves left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SafeFile.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The error text of one write, empty when it succeeded.
std::string WriteError(const fs::path& path, std::string_view text) {
    try {
        WriteFileSafely(path, text);
    } catch (const FileWriteError& e) {
        return e.what();
    }
    return {};
}

struct stat StatOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

class SafeFileTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path File(const std::string& name) const { return dir.path() / name; }
    int Entries(const fs::path& folder) const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
};

TEST_F(SafeFileTest, NewAndReplacedFilesHoldExactlyTheText) {
    const fs::path file = File("a.txt");
    WriteFileSafely(file, std::string_view("first\r\n"));
    EXPECT_EQ(ReadFileBytes(file), "first\r\n");
    // A new file gets the permissions the umask gives.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(StatOf(file).st_mode & 0777, 0666 & ~mask);

    const ino_t before = StatOf(file).st_ino;
    WriteFileSafely(file, [](const std::function<void(std::string_view)>& put) {
        put("two ");
        put(std::string(100000, 'x'));  // larger than the writer's buffer
        put("");
        put(" pieces");
    });
    EXPECT_EQ(ReadFileBytes(file), "two " + std::string(100000, 'x') + " pieces");
    EXPECT_NE(StatOf(file).st_ino, before);  // replaced by rename, not rewritten
    WriteFileSafely(file, std::string_view());
    EXPECT_EQ(ReadFileBytes(file), "");
    EXPECT_EQ(Entries(dir.path()), 1);
}

TEST_F(SafeFileTest, RefusalsNameTheFileAndTheReasonAndChangeNothing) {
    const fs::path readOnly = dir.Write("ro.txt", "keep");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    const fs::path folder = File("folder");
    fs::create_directory(folder);
    struct Case {
        fs::path path;
        const char* reason;
    } cases[] = {
        {readOnly, "the file is read-only"},
        {folder, "it is not a regular file"},
        {File("missing/x.txt"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteError(c.path, "new"), "Cannot write the file \"" + c.path.string() + "\": " + c.reason);
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "keep");
    EXPECT_EQ(StatOf(readOnly).st_mode & 0777, 0440u);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Entries(dir.path()), 2);  // no temporary file left
}

TEST_F(SafeFileTest, FailingContentsLeaveTheOldFile) {
    const fs::path file = dir.Write("p.txt", "old");
    EXPECT_THROW(WriteFileSafely(file,
                                 [](const std::function<void(std::string_view)>& put) {
                                     put("half");
                                     throw std::runtime_error("no more");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(Entries(dir.path()), 1);
}

TEST_F(SafeFileTest, WriteFailingHalfWayLeavesTheOldFile) {
    // A file-size limit makes the write fail after some bytes went out.
    const fs::path file = dir.Write("p.txt", "old contents");
    const fs::path folder = dir.path();
    const std::string answer = InChild(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {
                100000, 100000
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const std::string error = WriteError(file, std::string(300000, 'y'));
            if (error.find("File too large") == std::string::npos) return "error was: " + error;
            if (ReadFileBytes(file) != "old contents") return std::string("old file changed");
            int n = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
            return n == 1 ? std::string() : std::string("temporary file left");
        },
        false);
    EXPECT_EQ(answer, "");
}

TEST_F(SafeFileTest, LinksAreFollowedAndStay) {
    fs::create_directory(File("real"));
    const fs::path target = dir.Write("real/t.txt", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real/t.txt", File("link1"));  // relative to the link's folder
    fs::create_symlink(File("link1"), File("link2"));  // a link to a link
    WriteFileSafely(File("link2"), std::string_view("through two links"));
    EXPECT_TRUE(fs::is_symlink(File("link1")));
    EXPECT_TRUE(fs::is_symlink(File("link2")));
    EXPECT_EQ(ReadFileBytes(target), "through two links");
    EXPECT_EQ(StatOf(target).st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(File("real")), 1);

    // A link to a file not made yet makes it.
    fs::create_symlink("real/new.txt", File("dangling"));
    WriteFileSafely(File("dangling"), std::string_view("made"));
    EXPECT_TRUE(fs::is_symlink(File("dangling")));
    EXPECT_EQ(ReadFileBytes(File("real/new.txt")), "made");

    // A loop of links is an error, not a hang.
    fs::create_symlink("loopB", File("loopA"));
    fs::create_symlink("loopA", File("loopB"));
    EXPECT_NE(WriteError(File("loopA"), "x").find("Too many levels of symbolic links"), std::string::npos);

    // A link to a read-only file is refused like the file.
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_NE(WriteError(File("link2"), "x").find("read-only"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(target), "through two links");
}

TEST_F(SafeFileTest, OwnerGroupAndPermissionsAreKept) {
    const fs::path file = dir.Write("owned.txt", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    }
    const struct stat before = StatOf(file);
    WriteFileSafely(file, std::string_view("new"));
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(ReadFileBytes(file), "new");
    if (!root) GTEST_SKIP() << "the owner of another user's file is kept only by a process that may change owners";
}

TEST_F(SafeFileTest, FolderWithoutRoomForATemporaryFileIsRefused) {
    // The folder belongs to root and takes no new file from the other user;
    // the files in it belong to that user. Written in place, a save that
    // failed half-way would leave neither version.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a folder another user cannot write";
    const fs::path locked = File("locked");
    fs::create_directory(locked);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    const fs::path writable = dir.Write("locked/w.txt", std::string(5000, 'o'));
    const fs::path readOnly = dir.Write("locked/r.txt", "read only");
    ASSERT_EQ(::chown(writable.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chown(readOnly.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(writable.c_str(), 0640), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const ino_t inode = StatOf(writable).st_ino;

    const std::string answer = InChild(
        [&] {
            std::string failed;
            try {
                WriteFileSafely(writable, std::string_view("in place"));
                failed += "written; ";
            } catch (const NoNewFileError& e) {
                const std::string expected = "Cannot write the file \"" + writable.string() + "\": its folder \"" +
                                             locked.string() + "\" takes no new file (Permission denied)";
                if (std::string(e.what()).rfind(expected, 0) != 0) failed += std::string("refusal: ") + e.what() + "; ";
            }
            if (ReadFileBytes(writable) != std::string(5000, 'o')) failed += "contents changed; ";
            if (std::string e = WriteError(readOnly, "x"); e.find("read-only") == std::string::npos)
                failed += "read-only: " + e + "; ";
            if (std::string e = WriteError(locked / "new.txt", "x"); e.find("Permission denied") == std::string::npos)
                failed += "new file: " + e + "; ";
            return failed;
        },
        true);
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
    EXPECT_EQ(StatOf(writable).st_ino, inode);
    EXPECT_EQ(StatOf(writable).st_uid, kOtherUser);
    EXPECT_EQ(StatOf(writable).st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFileBytes(readOnly), "read only");
    EXPECT_EQ(Entries(locked), 2);
}

// The temporary files of a target in its folder.
int Leftovers(const fs::path& folder, const std::string& target) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("." + target + ".", 0) == 0) ++n;
    return n;
}

// A lock on the whole file as the writer takes it, held by the descriptor.
bool LockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Real saves killed at random moments, by SIGKILL or by the file-size
// limit at a random byte: the file is always one version whole, and every
// later save removes what the killed ones left. QUORVEL_SAVE_KILLS sets the
// number of saves (a long run by hand: 1000).
TEST_F(SafeFileTest, SavesKilledAtRandomMomentsLeaveAWholeFileAndNoLeftovers) {
    const char* count = std::getenv("QUORVEL_SAVE_KILLS");
    const int rounds = count ? std::atoi(count) : 16;
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const fs::path file = dir.Write("p.wfpr", "version 0\n");
    auto version = [](int k) {
        return "version " + std::to_string(k) + "\n" +
               std::string(static_cast<size_t>((1 << 20) + 4099 * (k % 200)), static_cast<char>('a' + k % 26));
    };
    std::vector<std::string> written{ReadFileBytes(file)};
    int killed = 0, cut = 0;  // cut: killed before the rename, leaving a temporary file
    for (int k = 1; k <= rounds; ++k) {
        const std::string text = version(k);
        const bool byLimit = k % 3 == 0;
        const rlim_t limit = 1 + random() % text.size();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            struct rlimit none {0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            ::signal(SIGXFSZ, SIG_DFL);
            if (byLimit) {
                struct rlimit size {limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            const bool told = ::write(ready[1], "r", 1) == 1;
            try {
                WriteFileSafely(file, [&](const std::function<void(std::string_view)>& put) {
                    for (size_t at = 0; at < text.size(); at += 65536) put(std::string_view(text).substr(at, 65536));
                });
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(told ? 0 : 2);
        }
        ::close(ready[1]);
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        if (!byLimit) {
            // A random moment of the save, which takes some milliseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) ++killed;
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << k;
            written = {text};
        } else {
            written.push_back(text);  // it may have finished just before
        }
        const std::string now = ReadFileBytes(file);
        ASSERT_NE(std::find(written.begin(), written.end(), now), written.end())
            << "round " << k << ": a torn file of " << now.size() << " bytes";
        written = {now};
        // At most the temporary file of the save just killed.
        const int left = Leftovers(dir.path(), "p.wfpr");
        ASSERT_LE(left, 1) << "round " << k;
        cut += left;
    }
    std::cout << rounds << " saves: " << rounds - killed << " finished, " << killed << " killed, " << cut
              << " of them before the rename\n";
    WriteFileSafely(file, std::string_view("last"));
    EXPECT_EQ(ReadFileBytes(file), "last");
    EXPECT_EQ(Entries(dir.path()), 1);
    EXPECT_GT(killed, 0);
}

// A save that runs keeps its temporary file while another save of the same
// file comes and goes; each ends with its own whole text.
TEST_F(SafeFileTest, ARunningSaveKeepsItsTemporaryFile) {
    const fs::path file = dir.Write("p.txt", "old");
    int started[2], go[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = true;
        try {
            WriteFileSafely(file, [&](const std::function<void(std::string_view)>& put) {
                put(std::string(100000, 'c'));  // past the writer's buffer: on the disk
                char c;
                ok = ::write(started[1], "s", 1) == 1 && ::read(go[0], &c, 1) == 1;
                put("child");
            });
        } catch (...) {
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(started[0], &c, 1), 1);
    EXPECT_EQ(Leftovers(dir.path(), "p.txt"), 1);
    WriteFileSafely(file, std::string_view("parent"));
    EXPECT_EQ(ReadFileBytes(file), "parent");
    EXPECT_EQ(Leftovers(dir.path(), "p.txt"), 1);  // the child's, still being written
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(file), std::string(100000, 'c') + "child");
    EXPECT_EQ(Entries(dir.path()), 1);
}

// A leftover is removed only when it is the target's, in the writer's form
// of name, its process is gone and nobody holds it locked (a writer whose
// process id means nothing here, on another machine or in another
// container, holds its lock).
TEST_F(SafeFileTest, OnlyLeftoversOfEndedUnlockedSavesAreRemoved) {
    const fs::path file = dir.Write("p.txt", "old");
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    const fs::path leftover = dir.Write(".p.txt." + ended + "-1.tmp", "left");
    const std::vector<std::string> staying = {
        ".p.txt." + ended + "-2.tmp.keep", ".q.txt." + ended + "-1.tmp", ".p.txt.12345.tmp",
        ".p.txt." + self + "-1.tmp", ".p.txt.x" + ended + "-1.tmp",
    };
    for (const std::string& name : staying) dir.Write(name, "stays");
    fs::create_directory(File(".p.txt." + ended + "-3.tmp"));  // a folder, whatever its name
    const fs::path locked = dir.Write(".p.txt." + ended + "-4.tmp", "locked");

    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(locked.c_str(), O_WRONLY);
        char c;
        const bool ok = fd >= 0 && LockWhole(fd) && ::write(held[1], "h", 1) == 1 && ::read(release[0], &c, 1) == 1;
        ::_exit(ok ? 0 : 1);
    }
    char c;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    WriteFileSafely(file, std::string_view("new"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(locked));
    for (const std::string& name : staying) EXPECT_TRUE(fs::exists(File(name))) << name;
    EXPECT_TRUE(fs::is_directory(File(".p.txt." + ended + "-3.tmp")));

    ASSERT_EQ(::write(release[1], "r", 1), 1);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    WriteFileSafely(file, std::string_view("newer"));
    EXPECT_FALSE(fs::exists(locked));
    EXPECT_EQ(ReadFileBytes(file), "newer");
}

}  // namespace
