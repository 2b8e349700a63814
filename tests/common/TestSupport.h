// Helpers shared by the tests: a prompter that records and answers boxes, a
// scripted file chooser, temporary folders; the in-memory views are in
// MemoryViews.h.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "FileChooser.h"
#include "MemoryViews.h"
#include "Prompter.h"

// Records every box; confirmations, questions and inputs are answered from
// queues (default: No / cancel). Installs itself for its lifetime.
class RecordingPrompter : public IPrompter {
public:
    RecordingPrompter();
    ~RecordingPrompter() override;

    void Message(const std::string& text) override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override;
    TAnswer Ask(const std::string& caption, const std::string& text) override;

    std::vector<std::string> messages;
    std::vector<std::string> confirmations;  // "caption|text", questions too
    std::deque<bool> confirmAnswers;         // questions take these when askAnswers is empty
    std::deque<TAnswer> askAnswers;
    std::vector<std::string> inputs;       // "caption|prompt|default"
    std::deque<std::string> inputAnswers;  // each answers one Input with OK
};

// Answers open and save dialogs from a script and records what each asked
// (default: cancel). Installs itself for its lifetime.
class ScriptedChooser : public IFileChooser {
public:
    ScriptedChooser();
    ~ScriptedChooser() override;

    bool Open(const TFileDialog& dialog, bool multiple, std::vector<std::string>& files) override;
    bool Save(const TFileDialog& dialog, std::string& file) override;

    struct Request {
        bool save = false;
        bool multiple = false;
        TFileDialog dialog;
    };
    std::vector<Request> requests;
    // Each answers one dialog with OK: the files of an open dialog, or the
    // first of them for a save dialog. An empty list answers Cancel.
    std::deque<std::vector<std::string>> answers;
};

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating folders) and answers its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;
    // A file of size bytes that begins with head and takes no disk beyond it
    // (the rest is a hole that reads as zero bytes).
    std::filesystem::path Sparse(const std::string& relative, uint64_t size, const std::string& head = "") const;

private:
    std::filesystem::path path_;
};

// Named pipes made for a test of their refusal. Code that opens one to
// read after all would wait for a writer for ever; after a generous while
// the watch opens each pipe's other end, which lets such a read go on (and
// end), and the test fails naming the pipe instead of hanging.
class PipeWatch {
public:
    PipeWatch();
    ~PipeWatch();
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    // Makes the pipe (a test failure when it cannot) and answers its path.
    std::string Make(const std::filesystem::path& path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The bytes this process has read from files and pipes so far.
uint64_t BytesReadSoFar();

// The points of a bitmap that have the colour.
using Pixels = std::set<std::pair<int, int>>;
Pixels PixelsOf(const TBitmap& b, TColor c);
// Every point of left..right-1 x top..bottom-1.
Pixels RectPixels(int l, int t, int r, int b);

// The source tree's root (tests run from the build folder).
std::filesystem::path SourceDir();
std::string ReadFileBytes(const std::filesystem::path& p);

// Whether the 64-bit cross compiler is on the path.
bool HasCrossCompiler();
// Builds the program whose four generated files are in folder, as the
// designer's build runs windres and g++ (into folder/build); answers the
// build's output when it fails, else empty.
std::string BuildProgram(const std::filesystem::path& folder);

// The one Qt application of a test program (a QGuiApplication: no widgets),
// made on first use; the tests run on the offscreen platform.
void EnsureApp();

#include <gtest/gtest.h>

// Gives a test program its application before the first test:
//   const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureApp(); }
};

// A user and group id that are not root's, for what root may do anyway
// (writing into folders and files without write permission).
inline constexpr unsigned kOtherUser = 65534;
inline constexpr unsigned kOtherGroup = 65534;

// Runs check in a child process, as kOtherUser when asOtherUser is set and
// this process is root. The child's answer comes back: empty when every
// expectation held, else what failed; "skip: " and the reason when the
// child could not become that user.
std::string InChild(const std::function<std::string()>& check, bool asOtherUser);

// Runs check as InChild does, in a child that may map only extra bytes more
// than it maps at the start, so that a larger allocation fails; "skip: "
// and the reason when the memory cannot be limited.
std::string InChildWithLittleMemory(uint64_t extra, const std::function<std::string()>& check);
