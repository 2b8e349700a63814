// Docking on X11: processes through /proc and QProcess, windows through the
// xcb connection that Qt already holds (none under the offscreen platform).
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "StrUtils.h"
#include "Platform.h"

namespace platform {

namespace {

// _MOTIF_WM_HINTS fields and bits.
constexpr std::uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
// Bits of the functions field (hints[1]) and, on the next line, of the decorations field
// (hints[2]). BoxesFromMotifHints reads the minimise and maximise bits of both fields, and
// SetCaptionAndSystemMenuOnly writes the move, close, border, title and menu bits.
constexpr std::uint32_t kFuncAll = 1, kFuncMove = 4, kFuncMinimise = 8, kFuncMaximise = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorAll = 1, kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimise = 32,
                        kDecorMaximise = 64;
constexpr int kMaxAncestry = 256;      // guards the /proc walk against a cycle
constexpr int kMaxFrameDepth = 3;      // window-manager frames around a client window

// xcb allocates each reply with malloc and leaves it to the caller, so Reply frees it with
// std::free when it goes out of scope, early returns included.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Null when there is no QGuiApplication or the platform is not X11 (the offscreen one), so every
// public call below checks it first and answers 0, false or nothing.
xcb_connection_t* Connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root window of the connection's first screen; the top-level windows that are searched and
// restored are its children.
xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// only_if_exists is 0, so the server creates the atom when it lacks it. XCB_ATOM_NONE comes back
// only when the request fails, and the property readers treat that as a missing property.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a property; empty when it is missing.
std::vector<std::uint32_t> Property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, std::uint32_t count) {
    std::vector<std::uint32_t> out;
    if (property == XCB_ATOM_NONE) return out;
    // count is in 32-bit units, so asking 5 for _MOTIF_WM_HINTS returns at most its five fields; a
    // property in any other format counts as missing.
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, count), nullptr));
    if (!r || r->format != 32) return out;
    auto* data = static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
    // The value length is in bytes, hence the division by 4: a 20-byte value gives 5 entries.
    out.assign(data, data + xcb_get_property_value_length(r.get()) / 4);
    return out;
}

bool HasProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    if (property == XCB_ATOM_NONE) return false;
    // A length of 0 fetches no data, so the reply's type alone tells whether the property is set;
    // XCB_ATOM_NONE means it is not.
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return r && r->type != XCB_ATOM_NONE;
}

// Children come in stacking order, bottom first. A failed query, as on a window that is gone,
// gives an empty list.
std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!r) return {};
    xcb_window_t* kids = xcb_query_tree_children(r.get());
    return {kids, kids + xcb_query_tree_children_length(r.get())};
}

// The client window a top-level window stands for: itself when it names its
// process, else the first window below it that a window manager marked as a
// client (WM_STATE) inside its frame.
xcb_window_t ClientOf(xcb_connection_t* c, xcb_window_t top, xcb_atom_t pidAtom, xcb_atom_t stateAtom, int depth) {
    // A top-level window counts as the client only through _NET_WM_PID; below it, WM_STATE also
    // marks one. Windows at depths 0 to 3 are examined depth-first, so the first child that yields
    // a client wins over its later siblings.
    if (HasProperty(c, top, pidAtom) || (depth > 0 && HasProperty(c, top, stateAtom))) return top;
    if (depth >= kMaxFrameDepth) return XCB_WINDOW_NONE;
    for (xcb_window_t kid : Children(c, top))
        if (xcb_window_t found = ClientOf(c, kid, pidAtom, stateAtom, depth + 1)) return found;
    return XCB_WINDOW_NONE;
}

// Viewable means the window is mapped and so are all its ancestors, so a client inside an unmapped
// frame is skipped too.
bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

// From /proc/<pid>/stat: the state letter, the parent process and the session.
bool ReadStat(ProcessId pid, ProcessId& parent, char& state, ProcessId* session = nullptr) {
    // Fails when the process does not exist, since its /proc entry then cannot be read.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    // The command name is in parentheses and may hold blanks or ')'.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    // Example: for "42 (a) b) S 1 40 40 ..." the text after the last ')' gives state S, parent 1,
    // group 40 and session 40. Searching for the first ')' would have stopped inside the name.
    std::istringstream rest(line.substr(close + 1));
    ProcessId group = 0, sid = 0;
    // The group is read only to reach the session field that follows it.
    if (!(rest >> state >> parent >> group >> sid)) return false;
    if (session) *session = sid;
    return true;
}

// A path shorter than the four characters of ".exe" is never run through Wine.
bool EndsWithExe(const std::string& path) {
    if (path.size() < 4) return false;
    return AsciiLower(path.substr(path.size() - 4)) == ".exe";
}

// What runs for path: the program itself, or Wine with the ".exe" first.
void CommandFor(const std::string& path, const std::vector<std::string>& arguments, std::string& program,
                std::vector<std::string>& args) {
    // Example: "app.exe" with arguments {"-a"} gives program "wine" with {"app.exe", "-a"}. Any
    // other path runs as given, with the arguments unchanged.
    args = arguments;
    if (EndsWithExe(path)) {
        program = "wine";
        args.insert(args.begin(), path);
    } else {
        program = path;
    }
}

// The record a watcher sends: how, then the value.
struct WatchRecord {
    std::int32_t how = -1;  // -1: still running when the watch ended
    std::int32_t value = 0;
};

void SendRecord(int fd, std::int32_t how, std::int32_t value) {
    const WatchRecord record{how, value};
    // One small write: it arrives whole.
    ssize_t written = ::write(fd, &record, sizeof record);
    (void)written;
}

long ElapsedMs(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds are subtracted separately, and the nanosecond part may be negative.
    // From 0.9 s to 1.1 s it is 1 × 1000 + (−800) = 200 ms.
    return (now.tv_sec - since.tv_sec) * 1000L + (now.tv_nsec - since.tv_nsec) / 1000000L;
}

// In the forked watcher: only calls that are safe after fork in a program
// with threads, up to its _exit.
[[noreturn]] void RunWatcher(int fd, const char* file, char* const* argv, const char* folder, int watchMs) {
    // A session of its own, as a detached start has: the program outlives
    // the designer and its terminal.
    ::setsid();
    // The fork copies the calling thread's signal mask, so it is emptied here and the program
    // starts with no signal blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The watcher forks again: the grandchild becomes the program, and the watcher stays behind to
    // wait for it.
    const pid_t child = ::fork();
    if (child == 0) {
        // An empty folder leaves the inherited working directory.
        if (folder[0] != '\0' && ::chdir(folder) != 0) {
            SendRecord(fd, static_cast<std::int32_t>(EarlyEnd::How::NotStarted), errno);
            ::_exit(127);
        }
        ::execv(file, argv);
        // execv returns only on failure. This record is written before _exit, so it reaches the
        // pipe ahead of the watcher's record for exit code 127. The reader takes only the first
        // record, so NotStarted is what gets reported.
        SendRecord(fd, static_cast<std::int32_t>(EarlyEnd::How::NotStarted), errno);
        ::_exit(127);
    }
    // The second fork failed: nothing runs, and its errno goes back as NotStarted.
    if (child < 0) {
        SendRecord(fd, static_cast<std::int32_t>(EarlyEnd::How::NotStarted), errno);
        ::_exit(0);
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    // Polls without blocking every 20 ms, so an end is noticed at most about that late.
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            if (WIFSIGNALED(status))
                SendRecord(fd, static_cast<std::int32_t>(EarlyEnd::How::Signalled), WTERMSIG(status));
            else
                SendRecord(fd, static_cast<std::int32_t>(EarlyEnd::How::Exited), WEXITSTATUS(status));
            ::_exit(0);
        }
        // Leaving now hands the program to the system, which reaps it.
        if (ElapsedMs(start) >= watchMs) {
            // A how of -1 tells the reader that the program was still running; the reader passes
            // nothing on for it.
            SendRecord(fd, -1, 0);
            ::_exit(0);
        }
        ::poll(nullptr, 0, 20);
    }
}

}  // namespace

WindowBoxes BoxesFromMotifHints(const std::vector<std::uint32_t>& hints) {
    WindowBoxes boxes;
    // Fewer than three fields leave both boxes present, the WindowBoxes defaults.
    if (hints.size() < 3) return boxes;
    // With the ALL bit set, the other bits name what is taken away.
    auto has = [](std::uint32_t bits, std::uint32_t bit, std::uint32_t all) {
        return (bits & all) ? !(bits & bit) : (bits & bit) != 0;
    };
    // Example: for hints {1, 9, 0} the functions field has ALL (1) and MINIMISE (8), so minimise
    // is taken away and maximise kept. The decorations field is not flagged in hints[0], so it
    // does not count.
    if (hints[0] & kHintsFunctions) {
        boxes.minimise = has(hints[1], kFuncMinimise, kFuncAll);
        boxes.maximise = has(hints[1], kFuncMaximise, kFuncAll);
    }
    // A box shows only when both fields allow it: the decorations can take a box away but never
    // give one back.
    if (hints[0] & kHintsDecorations) {
        boxes.minimise = boxes.minimise && has(hints[2], kDecorMinimise, kDecorAll);
        boxes.maximise = boxes.maximise && has(hints[2], kDecorMaximise, kDecorAll);
    }
    return boxes;
}

ProcessId StartDetached(const std::string& path, const std::vector<std::string>& arguments,
                        const std::string& workingFolder) {
    QProcess process;
    std::string program;
    std::vector<std::string> words;
    CommandFor(path, arguments, program, words);
    QStringList args;
    for (const auto& a : words) args << QString::fromStdString(a);
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    if (!workingFolder.empty()) process.setWorkingDirectory(QString::fromStdString(workingFolder));
    qint64 pid = 0;
    // A failed start, or a pid that is not positive, becomes std::runtime_error carrying
    // QProcess's error text.
    if (!process.startDetached(&pid) || pid <= 0)
        throw std::runtime_error("Failed to execute " + path + " : " + process.errorString().toStdString());
    return pid;
}

void StartWatched(const std::string& path, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, int watchMs, std::function<void(const EarlyEnd&)> ended) {
    std::string program;
    std::vector<std::string> words;
    CommandFor(path, arguments, program, words);
    // Everything the watcher needs is made before the fork.
    const std::string file = program.find('/') != std::string::npos
                                 ? program
                                 : QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString();
    // execv does not search PATH, so a bare name such as "wine" is resolved to a full path before
    // the fork. A name that is not found throws here, before any process is made.
    if (file.empty()) throw std::runtime_error("Failed to execute " + path + " : " + program + " is not found");
    // argv[0] is the program as named, followed by the words from CommandFor.
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    // These pointers point into words, which stays alive until the fork has copied them into the
    // watcher.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    // O_CLOEXEC keeps both ends out of the executed program. Only the watcher then holds the write
    // end, and the read end becomes readable once the watcher writes or is gone.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("Failed to execute " + path + " : " + std::strerror(errno));
    // After the fork the parent closes its own write end. The watcher never returns from
    // RunWatcher.
    const pid_t watcher = ::fork();
    if (watcher == 0) RunWatcher(fds[1], file.c_str(), argv.data(), workingFolder.c_str(), watchMs);
    ::close(fds[1]);
    if (watcher < 0) {
        const int error = errno;
        ::close(fds[0]);
        throw std::runtime_error("Failed to execute " + path + " : " + std::strerror(error));
    }
    // The notifier has no parent and deletes itself after reading the one record, so each watched
    // start keeps one notifier until its watcher reports.
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd = fds[0], watcher, ended] {
        WatchRecord record;
        // A watcher that died without writing gives 0 bytes, which the check below drops.
        const ssize_t got = ::read(fd, &record, sizeof record);
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
        // The watcher ends right after its one record (or has died without one).
        ::waitpid(watcher, nullptr, 0);
        // Nothing is reported for a short read, for a program still running when the watch ended
        // (how -1), or when no ended callback was given.
        if (got != static_cast<ssize_t>(sizeof record) || record.how < 0 || !ended) return;
        ended(EarlyEnd{static_cast<EarlyEnd::How>(record.how), record.value});
    });
}

bool ProcessRuns(ProcessId pid) {
    if (pid <= 0) return false;
    ProcessId parent = 0;
    char state = 0;
    // 'Z' is a zombie and 'X' a dead process. A missing /proc entry also counts as not running.
    return ReadStat(pid, parent, state) && state != 'Z' && state != 'X';
}

bool IsSameOrDescendant(ProcessId pid, ProcessId ancestor) {
    if (pid <= 0 || ancestor <= 0) return false;
    // Follows parent links for up to kMaxAncestry steps and stops at pid 1. Example: pid 500 has
    // parent 400, whose parent is 1. With ancestor 400 the second step matches. With ancestor 1
    // the loop ends at pid 1 and the final test answers true.
    for (int i = 0; i < kMaxAncestry && pid > 1; ++i) {
        if (pid == ancestor) return true;
        ProcessId parent = 0;
        char state = 0;
        if (!ReadStat(pid, parent, state)) return false;
        pid = parent;
    }
    return pid == ancestor;
}

ProcessId ProcessSession(ProcessId pid) {
    ProcessId parent = 0, session = 0;
    char state = 0;
    // A pid of 0 or less, or one with no readable stat, gives 0.
    if (pid <= 0 || !ReadStat(pid, parent, state, &session)) return 0;
    return session;
}

WindowHandle FindProcessWindow(ProcessId pid, ProcessId session) {
    xcb_connection_t* c = Connection();
    if (!c || pid <= 0) return 0;
    xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID"), stateAtom = Atom(c, "WM_STATE"),
               hintsAtom = Atom(c, "_MOTIF_WM_HINTS");
    std::vector<xcb_window_t> tops = Children(c, Root(c));
    // The query lists them bottom to top; the first one asked for is the topmost.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        // Each top-level child of the root is resolved to its client window. A frame with no
        // client within the depth limit is skipped.
        xcb_window_t w = ClientOf(c, *it, pidAtom, stateAtom, 0);
        if (w == XCB_WINDOW_NONE || !Viewable(c, w)) continue;
        if (HasProperty(c, w, XCB_ATOM_WM_TRANSIENT_FOR)) continue;
        std::vector<std::uint32_t> owner = Property32(c, w, pidAtom, 1);
        if (owner.empty()) continue;
        // A window counts when its _NET_WM_PID is pid or a descendant of pid. Failing that, it
        // still counts when session is not 0 and the window's process is in that session.
        if (!IsSameOrDescendant(owner[0], pid) && (session == 0 || ProcessSession(owner[0]) != session)) continue;
        // A window with no hints gets an empty list and so counts as having both boxes. A window
        // already passed through SetCaptionAndSystemMenuOnly has neither box, so it is not found
        // again.
        WindowBoxes boxes = BoxesFromMotifHints(Property32(c, w, hintsAtom, 5));
        if (boxes.minimise && boxes.maximise) return w;
    }
    return 0;
}

bool WindowExists(WindowHandle window) {
    xcb_connection_t* c = Connection();
    if (!c || window == 0) return false;
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // A window that no longer exists answers with an error instead of a reply, so the presence of
    // a reply is the answer.
    return r != nullptr;
}

ProcessId WindowProcess(WindowHandle window) {
    xcb_connection_t* c = Connection();
    if (!c || window == 0) return 0;
    // Only the first 32-bit value of the window's own property counts.
    std::vector<std::uint32_t> owner = Property32(c, window, Atom(c, "_NET_WM_PID"), 1);
    return owner.empty() ? 0 : owner[0];
}

bool WindowSize(WindowHandle window, int& width, int& height) {
    xcb_connection_t* c = Connection();
    if (!c || window == 0) return false;
    Reply<xcb_get_geometry_reply_t> r(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!r) return false;
    width = r->width;
    height = r->height;
    return true;
}

void SetCaptionAndSystemMenuOnly(WindowHandle window) {
    xcb_connection_t* c = Connection();
    if (!c || window == 0) return;
    xcb_atom_t hints = Atom(c, "_MOTIF_WM_HINTS");
    // Without the ALL bit, each field lists what is granted: move and close, plus a border, a
    // title and a menu. The minimise and maximise boxes are left out.
    const std::uint32_t value[5] = {kHintsFunctions | kHintsDecorations, kFuncMove | kFuncClose,
                                    kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    // The property's type is the hints atom itself; its five 32-bit values replace whatever was
    // there.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, hints, hints, 32, 5, value);
    // Flushed at once so the request is sent now rather than with some later one.
    xcb_flush(c);
}

void ReparentToDesktop(WindowHandle window) {
    xcb_connection_t* c = Connection();
    if (!c || window == 0) return;
    xcb_window_t root = Root(c);
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    // The window's origin, translated to root coordinates, keeps it where it stands on screen. A
    // failed translation puts it at 0, 0.
    std::int16_t x = at ? at->dst_x : 0, y = at ? at->dst_y : 0;
    xcb_reparent_window(c, window, root, x, y);
    // Mapped after the reparent so that it shows as a top-level window.
    xcb_map_window(c, window);
    xcb_flush(c);
}

}  // namespace platform
