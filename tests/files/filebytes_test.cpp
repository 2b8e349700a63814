// Files read whole: held to the bound of their kind, refused at once with
// their size when larger, never waited on when they are no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "FileBytes.h"
#include "TestSupport.h"

namespace {

constexpr TFileBound kSmall{100, "any small file"};

std::string Refusal(const std::filesystem::path& path, const TFileBound& bound) {
    try {
        LoadFileBytes(path, bound);
    } catch (const FileReadError& e) {
        return e.what();
    }
    return "read";
}

TEST(LoadFileBytes, ReadsTheWholeFileUpToItsBound) {
    TempDir dir;
    const std::string full(100, 'a');
    EXPECT_EQ(LoadFileBytes(dir.Write("full.txt", full), kSmall), full);
    EXPECT_EQ(LoadFileBytes(dir.Write("empty.txt", ""), kSmall), "");
    EXPECT_EQ(LoadFileBytes(dir.Sparse("holes.txt", 100, "ab"), kSmall), "ab" + std::string(98, '\0'));
    // A file that tells no size is read to its end.
    EXPECT_EQ(LoadFileBytes("/proc/self/environ", kSettingsFileBound), ReadFileBytes("/proc/self/environ"));
}

TEST(LoadFileBytes, WhatCannotBeReadIsNamedWithTheReason) {
    TempDir dir;
    PipeWatch pipes;
    const std::filesystem::path pipe = pipes.Make(dir.path() / "pipe.txt");
    const struct {
        std::filesystem::path path;
        std::string reason;
    } cases[] = {
        {dir.path() / "gone.txt", "it does not exist"},
        {dir.path(), "it is a folder, not a file"},
        {pipe, "it is a named pipe, not a file"},
        {dir.Write("over.txt", std::string(101, 'a')),
         "it is 101 bytes, larger than any small file (at most 100 bytes)"},
        // Refused by its size before a byte is read: no memory is asked for it.
        {dir.Sparse("huge.txt", uint64_t{64} << 30), "it is 64 GiB, larger than any small file (at most 100 bytes)"},
        // A file that tells no size (or grows while it is read) is held to the
        // bound as it is read.
        {"/proc/self/maps", "it is larger than any small file (at most 100 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.path, kSmall), "Unable to read file \"" + c.path.string() + "\": " + c.reason);
}

// When the memory cannot hold a file within its bound, the message says the
// memory ran short: neither a bare allocation failure nor that the file is
// too large.
TEST(LoadFileBytes, AFileTheMemoryCannotHoldSaysTheMemoryRanShort) {
    TempDir dir;
    const std::filesystem::path file = dir.Sparse("big.txt", 100 * kMiB);
    const std::string answer = InChildWithLittleMemory(16 * kMiB, [&] {
        const std::string expected =
            "Unable to read file \"" + file.string() +
            "\": the memory ran short while it was read (it is 100 MiB); close other programs and try again";
        const std::string got = Refusal(file, kSourceFileBound);
        return got == expected ? std::string() : got;
    });
    if (answer.rfind("skip:", 0) == 0) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

// A size just over a bound never reads as the bound itself.
TEST(SizeInWords, WholeUnitsOrTenthsRoundedUp) {
    const std::pair<uint64_t, std::string> cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {1023, "1023 bytes"},
        {1024, "1 KiB"},
        {1536, "1.5 KiB"},
        {256 * kMiB, "256 MiB"},
        {256 * kMiB + 1, "256.1 MiB"},
        {kGiB - 1, "1 GiB"},
        {3 * kGiB + 300 * kMiB, "3.3 GiB"},
    };
    for (const auto& [bytes, words] : cases) EXPECT_EQ(SizeInWords(bytes), words) << bytes;
}

}  // namespace
