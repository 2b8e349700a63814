// Helpers shared by the tests: a prompter that records and answers boxes,
// an in-memory frames tree, temporary folders.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Prompter.h"
#include "Views.h"

// Records every box; confirmations and inputs are answered from queues
// (default: No / cancel). Installs itself for its lifetime.
class RecordingPrompter : public IPrompter {
public:
    RecordingPrompter();
    ~RecordingPrompter() override;

    void Message(const std::string& text) override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override;

    std::vector<std::string> messages;
    std::vector<std::string> confirmations;  // "caption|text"
    std::deque<bool> confirmAnswers;
    std::deque<std::string> inputAnswers;  // each answers one Input with OK
};

struct TTreeNode {
    std::string text;
    int image = 0;
    TTreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TTreeNode>> children;
};

// The frames tree as a plain tree of nodes.
class MemoryTree : public IFramesTree {
public:
    TTreeNode* FindNode(const std::string& text) override;
    TTreeNode* AddNode(TTreeNode* parent, const std::string& text, int imageIndex) override;
    void DeleteNode(TTreeNode* node) override;
    TTreeNode* FirstNode() override;
    std::string NodeText(TTreeNode* node) override;
    void Clear() override;

    // "Frame0(Button0,Panel0(Button1))"-style outline of the whole tree.
    std::string Outline() const;
    std::vector<std::unique_ptr<TTreeNode>> roots;
};

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file (creating folders) and answers its path.
    std::filesystem::path Write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// The source tree's root (tests run from the build folder).
std::filesystem::path SourceDir();
std::string ReadFileBytes(const std::filesystem::path& p);

// The one QApplication of a test program, made on first use (offscreen).
void EnsureApp();

#include <gtest/gtest.h>

// Gives a test program its QApplication before the first test:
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
