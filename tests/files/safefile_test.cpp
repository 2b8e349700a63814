// The safe writer: replaces by rename, follows links, refuses read-only
// files, falls back to writing in place, keeps permissions and owner, and
// never leaves the old file damaged or a temporary file behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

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

TEST_F(SafeFileTest, FolderWithoutRoomForATemporaryFile) {
    // The folder belongs to root and takes no new file from the other user;
    // the files in it belong to that user.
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
            // Written in place: shorter than before, so the rest is cut off.
            if (std::string e = WriteError(writable, "in place"); !e.empty()) failed += "in place: " + e + "; ";
            if (ReadFileBytes(writable) != "in place") failed += "contents: " + ReadFileBytes(writable) + "; ";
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

}  // namespace
