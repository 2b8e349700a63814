/*
 * Test helpers that stand in for user dialogs, files, processes and the GUI application.
 * RecordingPrompter and ScriptedChooser register with Tenviroment::Seams while they live: they
 * answer from queues set by the test and record every request. TempDir gives each test its own
 * folder and removes it afterwards. PipeWatch runs a background thread that notices whenever a
 * named pipe it made has been opened for reading. InChild runs a check in a forked process and
 * returns the child's answer through a pipe, so limits or user changes made there stay out of the
 * test process.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "FrameWinClasses.h"
#include "Seams.h"

// The prompter is installed on construction and removed on destruction, so it answers only while
// it lives.
RecordingPrompter::RecordingPrompter() { Tenviroment::Seams().SetPrompter(this); }
RecordingPrompter::~RecordingPrompter() { Tenviroment::Seams().SetPrompter(nullptr); }

void RecordingPrompter::Message(const std::string& text) { messages.push_back(text); }

// Records "caption|text". Once its queued answers run out, it answers false.
bool RecordingPrompter::Confirm(const std::string& caption, const std::string& text) {
    confirmations.push_back(caption + "|" + text);
    if (confirmAnswers.empty()) return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

// Records the value as it was before answering. With no queued answer it returns false and leaves
// value unchanged.
bool RecordingPrompter::Input(const std::string& caption, const std::string& prompt, std::string& value) {
    inputs.push_back(caption + "|" + prompt + "|" + value);
    if (inputAnswers.empty()) return false;
    value = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

TAnswer RecordingPrompter::Ask(const std::string& caption, const std::string& text) {
    // Without queued Ask answers it falls back to Confirm, so each call is recorded exactly once
    // either way and takes its answer from confirmAnswers.
    if (askAnswers.empty()) return Confirm(caption, text) ? TAnswer::Yes : TAnswer::No;
    confirmations.push_back(caption + "|" + text);
    const TAnswer answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
}

ScriptedChooser::ScriptedChooser() { Tenviroment::Seams().SetFileChooser(this); }
ScriptedChooser::~ScriptedChooser() { Tenviroment::Seams().SetFileChooser(nullptr); }

// Each call uses up one queued answer. An empty answer means the user cancelled.
bool ScriptedChooser::Open(const TFileDialog& dialog, bool multiple, std::vector<std::string>& files) {
    requests.push_back({false, multiple, dialog});
    if (answers.empty()) return false;
    std::vector<std::string> answer = answers.front();
    answers.pop_front();
    if (answer.empty()) return false;
    files = answer;
    return true;
}

bool ScriptedChooser::Save(const TFileDialog& dialog, std::string& file) {
    requests.push_back({true, false, dialog});
    if (answers.empty()) return false;
    std::vector<std::string> answer = answers.front();
    answers.pop_front();
    if (answer.empty()) return false;
    // A save dialog takes only the first path of the queued answer.
    file = answer.front();
    return true;
}

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so a clash just moves on to a
    // new random name. After 100 clashes it throws.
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
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

// Creates missing parent folders first. Binary mode writes the bytes unchanged.
std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
}

std::filesystem::path TempDir::Sparse(const std::string& relative, uint64_t size, const std::string& head) const {
    const auto p = Write(relative, head);
    // Sets the file to exactly size bytes after writing head: a larger size pads with zero bytes,
    // and a smaller one cuts head short.
    std::filesystem::resize_file(p, size);
    return p;
}

// Reads the kernel's per-process I/O counters as "key: value" pairs and returns the rchar count.
// Returns 0 if that counter is not found.
uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

Pixels PixelsOf(const TBitmap& b, TColor c) {
    Pixels s;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) == c) s.insert({x, y});
    return s;
}

// Half-open on the right and bottom. RectPixels(1,2,3,4) gives (1,2), (2,2), (1,3) and (2,3).
Pixels RectPixels(int l, int t, int r, int b) {
    Pixels s;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) s.insert({x, y});
    return s;
}

// State shared between the owner and the watcher thread. The mutex guards done, pipes and opened.
struct PipeWatch::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::vector<std::string> pipes, opened;
    std::thread thread;

    // Only a reader that opened the pipe lets a writer in without waiting.
    void Watch() {
        // Far beyond what a refusal takes, even on a loaded machine.
        const auto patience = std::chrono::seconds(60);
        std::unique_lock<std::mutex> lock(mutex);
        // Waits up to the patience time, and stops early if the destructor sets done. After that
        // it polls every 100 ms until done.
        if (wake.wait_for(lock, patience, [this] { return done; })) return;
        while (!wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return done; }))
            for (const std::string& pipe : pipes) {
                // (A test may have put a plain file in the pipe's place since.)
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0) continue;
                struct stat st {};
                const bool isPipe = ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
                ::close(fd);
                if (isPipe && std::find(opened.begin(), opened.end(), pipe) == opened.end()) opened.push_back(pipe);
            }
    }
};

PipeWatch::PipeWatch() : state_(std::make_unique<State>()) {
    // The thread keeps a raw pointer to State. This holds because the destructor joins the thread
    // before state_ is freed.
    state_->thread = std::thread([s = state_.get()] { s->Watch(); });
}

// done is set under the lock, the thread is woken, and then it is joined. Only after the join is
// opened read without the lock, when the thread can no longer change it.
PipeWatch::~PipeWatch() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->done = true;
    }
    state_->wake.notify_all();
    state_->thread.join();
    for (const std::string& pipe : state_->opened)
        ADD_FAILURE() << "the named pipe " << pipe << " was opened for reading, and the read waited for a writer";
}

std::string PipeWatch::Make(const std::filesystem::path& path) {
    // The path is watched even when mkfifo fails, after the failure is reported.
    if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make the named pipe " << path;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->pipes.push_back(path.string());
    return path.string();
}

std::filesystem::path SourceDir() {
    // The environment variable, when set, overrides the built-in source root.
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

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <sys/wait.h>
#include <unistd.h>

// The model draws and measures text: Qt's GUI module, no widgets.
void EnsureApp() {
    // Creates at most one QGuiApplication per process and never destroys it. argc and argv are
    // static because Qt keeps references to them.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quorvel-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

bool HasCrossCompiler() { return !QStandardPaths::findExecutable("x86_64-w64-mingw32-g++").isEmpty(); }

// Returns an empty string on success. Otherwise it returns the merged stdout and stderr, or a
// fixed message when there was no output. waitForFinished(-1) waits with no timeout.
std::string BuildProgram(const std::filesystem::path& folder) {
    auto text = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start("bash", {text(SourceDir() / "tests" / "integration" / "build_program.sh"), "--arch", "x86_64",
                         "--source", text(folder), "--out", text(folder / "build"), "--include",
                         text(SourceDir() / "toolchain" / "include"), "--name", "design"});
    build.waitForFinished(-1);
    if (build.exitStatus() == QProcess::NormalExit && build.exitCode() == 0) return std::string();
    const std::string output = build.readAll().toStdString();
    return output.empty() ? "the build did not run" : output;
}

// The child runs check and writes its answer into the pipe. It exits with 0 only if the whole
// answer was written. The parent reads until end of file and then reaps the child.
std::string InChild(const std::function<std::string()>& check, bool asOtherUser) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        std::string answer;
        // The user is switched only when running as root. The group is set before the user,
        // because once root is dropped the group can no longer be changed. Without root, check
        // runs as the current user.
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
    // A signal or a non-zero exit discards whatever was read, and returns a message instead.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally";
    return answer;
}

// In the child, the address space is capped at its current VmSize plus extra. VmSize is in KiB, so
// 200000 KiB with extra 1048576 gives a limit of 204800000 + 1048576 bytes. If no VmSize line is
// found, or setrlimit fails, it returns a skip message instead.
std::string InChildWithLittleMemory(uint64_t extra, const std::function<std::string()>& check) {
    return InChild(
        [&] {
            std::ifstream status("/proc/self/status");
            std::string key;
            uint64_t kib = 0;
            for (std::string line; std::getline(status, line);)
                if (std::istringstream(line) >> key >> kib && key == "VmSize:") {
                    const rlimit limit{kib * 1024 + extra, kib * 1024 + extra};
                    if (::setrlimit(RLIMIT_AS, &limit) != 0) break;
                    return check();
                }
            return std::string("skip: the memory cannot be limited");
        },
        false);
}
