// The desktop services the designer needs, in one module (X11 here).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ---- The shell and the system ------------------------------------------

// Opens or runs a file as the Windows shell's "open" verb does: in the file's
// own folder, with the parameter text, without waiting. A program (".exe")
// runs under Wine, a help file (".chm") opens in Wine's help viewer, any
// other file in the desktop's application for it. Answers an empty text when
// it started, otherwise the message to show the user.
//
// With endedAtOnce, a program is watched for watchMs without blocking: when
// it ends within that time with an error (an exit code other than 0, a
// signal, or no start at all), endedAtOnce gets the message to show, from
// the event loop.
//
// The program starts by StartDetached below, unless a detached starter is set
// on Tenviroment::Seams() (a test's, to see the call; nothing is watched then).
std::string ShellOpen(const std::string& file, const std::string& parameters,
                      std::function<void(const std::string& message)> endedAtOnce = {}, int watchMs = 0);

// Milliseconds since an arbitrary start; wraps around after 49.7 days.
std::uint32_t GetTickCount();

// A parameter text split into words as a POSIX shell splits them (blanks
// separate, single and double quotes group, a backslash escapes), without
// any expansion: the text never reaches a shell.
std::vector<std::string> SplitParameters(const std::string& text);

// ---- Docking another program's window ----------------------------------

// A window of the desktop (an X11 window id); 0 = none.
using WindowHandle = std::uint32_t;
using ProcessId = std::int64_t;

// Whether a window shows a minimise and a maximise box, read from the five
// 32-bit fields of its _MOTIF_WM_HINTS. No hints (or a short property)
// count as both boxes, as a window manager would draw them.
struct WindowBoxes {
    bool minimise = true;
    bool maximise = true;
};
WindowBoxes BoxesFromMotifHints(const std::vector<std::uint32_t>& hints);

// Starts the program at path without waiting for it and without tying it to
// the designer (it outlives us), with the arguments, in the working folder
// (empty: ours); a ".exe" runs through Wine. Answers its process id; throws
// std::runtime_error saying why it cannot start.
ProcessId StartDetached(const std::string& path, const std::vector<std::string>& arguments = {},
                        const std::string& workingFolder = std::string());
// How a watched program ended within its watch.
struct EarlyEnd {
    enum class How { Exited, Signalled, NotStarted };
    How how = How::Exited;
    int value = 0;  // the exit code, the signal's number, or the errno of the failed start
};
// Starts the program as StartDetached does and watches it for watchMs
// without blocking the event loop: when it ends within that time, ended runs
// from the event loop with how it ended; otherwise it is left to run on its
// own. Throws std::runtime_error when it cannot be started at all.
void StartWatched(const std::string& path, const std::vector<std::string>& arguments,
                  const std::string& workingFolder, int watchMs, std::function<void(const EarlyEnd&)> ended);
// Whether the process still runs (a zombie does not).
bool ProcessRuns(ProcessId pid);
// Whether pid is ancestor itself or one of its descendants.
bool IsSameOrDescendant(ProcessId pid, ProcessId ancestor);
// The process's session; 0 when it does not run. A detached start gets a
// session of its own, which keeps the descendants that outlive a launcher.
ProcessId ProcessSession(ProcessId pid);

// The first top-level window, from the top of the stacking order down, that
// is shown, has no owner (WM_TRANSIENT_FOR), belongs through _NET_WM_PID to
// pid or a descendant of it (or to a process of session, when not 0), and has
// both boxes; 0 when there is none. Always 0 without an X11 display (the
// offscreen platform).
WindowHandle FindProcessWindow(ProcessId pid, ProcessId session = 0);
// Whether the window still exists on the display.
bool WindowExists(WindowHandle window);
// The process the window names through _NET_WM_PID; 0 when it names none
// or is gone. A window id of an ended program may come back for another
// program's window: asking the owner tells them apart.
ProcessId WindowProcess(WindowHandle window);
// The window's size; false when it does not exist.
bool WindowSize(WindowHandle window, int& width, int& height);
// Leaves the window a caption and a system menu (move and close), nothing else.
void SetCaptionAndSystemMenuOnly(WindowHandle window);
// Makes the window a top-level window of the desktop again, where it stands
// on the screen now, and shows it.
void ReparentToDesktop(WindowHandle window);

}  // namespace platform
