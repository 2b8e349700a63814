// Files read whole: never waited on when they are no regular file, and
// what cannot be read is named with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "FileBytes.h"
#include "TestSupport.h"

namespace {

std::string Refusal(const std::filesystem::path& path) {
    try {
        LoadFileBytes(path);
    } catch (const FileReadError& e) {
        return e.what();
    }
    return "read";
}

TEST(LoadFileBytes, ReadsTheWholeFile) {
    TempDir dir;
    const std::string text = "line\r\n" + std::string(100000, 'a') + std::string(1, '\0');
    EXPECT_EQ(LoadFileBytes(dir.Write("full.txt", text)), text);
    EXPECT_EQ(LoadFileBytes(dir.Write("empty.txt", "")), "");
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.path), "Unable to read file \"" + c.path.string() + "\": " + c.reason);
}

}  // namespace
