#include "TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

RecordingPrompter::RecordingPrompter() { SetPrompter(this); }
RecordingPrompter::~RecordingPrompter() { SetPrompter(nullptr); }

void RecordingPrompter::Message(const std::string& text) { messages.push_back(text); }

bool RecordingPrompter::Confirm(const std::string& caption, const std::string& text) {
    confirmations.push_back(caption + "|" + text);
    if (confirmAnswers.empty()) return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

bool RecordingPrompter::Input(const std::string&, const std::string&, std::string& value) {
    if (inputAnswers.empty()) return false;
    value = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

namespace {
TTreeNode* FindIn(std::vector<std::unique_ptr<TTreeNode>>& nodes, const std::string& text) {
    for (auto& n : nodes) {
        if (n->text == text) return n.get();
        if (TTreeNode* found = FindIn(n->children, text)) return found;
    }
    return nullptr;
}

void OutlineOf(const std::vector<std::unique_ptr<TTreeNode>>& nodes, std::string& out) {
    bool first = true;
    for (auto& n : nodes) {
        if (!first) out += ",";
        first = false;
        out += n->text;
        if (!n->children.empty()) {
            out += "(";
            OutlineOf(n->children, out);
            out += ")";
        }
    }
}
}  // namespace

TTreeNode* MemoryTree::FindNode(const std::string& text) { return FindIn(roots, text); }

TTreeNode* MemoryTree::AddNode(TTreeNode* parent, const std::string& text, int imageIndex) {
    auto node = std::make_unique<TTreeNode>();
    node->text = text;
    node->image = imageIndex;
    node->parent = parent;
    TTreeNode* raw = node.get();
    (parent ? parent->children : roots).push_back(std::move(node));
    return raw;
}

void MemoryTree::DeleteNode(TTreeNode* node) {
    if (!node) return;
    auto& siblings = node->parent ? node->parent->children : roots;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == node) {
            siblings.erase(it);
            return;
        }
    }
}

TTreeNode* MemoryTree::FirstNode() { return roots.empty() ? nullptr : roots.front().get(); }
std::string MemoryTree::NodeText(TTreeNode* node) { return node ? node->text : std::string(); }
void MemoryTree::Clear() { roots.clear(); }

std::string MemoryTree::Outline() const {
    std::string out;
    OutlineOf(roots, out);
    return out;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("quorvel-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("QUORVEL_SOURCE_DIR")) return dir;
    // __FILE__ may be relative to the build folder (ccache with a base folder).
    return QUORVEL_SOURCE_ROOT;
}

std::string ReadFileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

void EnsureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quorvel-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

std::string InChild(const std::function<std::string()>& check, bool asOtherUser) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        std::string answer;
        if (asOtherUser && ::geteuid() == 0 && (::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0))
            answer = "skip: cannot become user " + std::to_string(kOtherUser);
        else
            answer = check();
        const bool sent = ::write(pipeFd[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(sent ? 0 : 2);
    }
    ::close(pipeFd[1]);
    std::string answer;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipeFd[0], buf, sizeof buf)) > 0) answer.append(buf, static_cast<size_t>(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally";
    return answer;
}
