// window_shown TITLE SECONDS [--keep] -- PROGRAM [ARGS...]
//
// Starts PROGRAM on the display of $DISPLAY (no window manager: top-level
// windows are children of the root) and prints the seconds from its start
// to the mapping of a top-level window whose title is TITLE, then the
// program's process id. Without --keep the program is ended (SIGTERM, then
// SIGKILL after 5 s); with it, it goes on running. The program's standard
// output goes to /dev/null. Exit code 1 when no such window is mapped
// within SECONDS or the program ends first, 2 for wrong arguments.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
    if (!r) return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(r)),
                     static_cast<size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    return text;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    if (argc < 5) {
        std::fprintf(stderr, "usage: window_shown TITLE SECONDS [--keep] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[i++];
    const double seconds = std::atof(argv[i++]);
    bool keep = false;
    if (i < argc && std::strcmp(argv[i], "--keep") == 0) {
        keep = true;
        ++i;
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) {
        std::fprintf(stderr, "window_shown: -- PROGRAM expected\n");
        return 2;
    }
    char** program = argv + i + 1;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_shown: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    xcb_flush(c);

    // Its output goes nowhere: with --keep it outlives this program's, which
    // a script reads to its end.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawnp(&pid, program[0], &actions, nullptr, program, environ) != 0) {
        std::fprintf(stderr, "window_shown: cannot start %s\n", program[0]);
        return 1;
    }
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int found = 0;
    double shown = 0;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!found && Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "window_shown: %s ended before its window was shown\n", program[0]);
            return 1;
        }
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            poll(&fd, 1, 20);
            continue;
        }
        if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto at = Clock::now();
            const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
            std::string name = Property(c, w, netName, utf8);
            if (name.empty()) name = Property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (name == title) {
                found = 1;
                shown = std::chrono::duration<double>(at - start).count();
            }
        }
        std::free(e);
    }
    xcb_disconnect(c);
    if (!found) {
        std::fprintf(stderr, "window_shown: no window \"%s\" within %g s\n", title.c_str(), seconds);
        End(pid);
        return 1;
    }
    std::printf("%.6f %d\n", shown, static_cast<int>(pid));
    std::fflush(stdout);
    if (!keep) End(pid);
    return 0;
}
