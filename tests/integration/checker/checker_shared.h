// What the checker and its hook library share. Some questions (the menu bar,
// tab switching with its notification) only work from inside the program's
// own process: menus are process-local under Wine and WM_NOTIFY carries a
// pointer, so the checker hooks the program's window procedure calls and
// hands the request over through a named shared-memory block.
#pragma once

#include <windows.h>
#include <cstddef>

#define CHECKER_REQUEST_MESSAGE L"QuorvelCheckerRequest"
#define CHECKER_SHARED_PREFIX L"QuorvelCheckerShared_"
#define CHECKER_HOOK_PROC "CheckerCallWndProc"
// A message posted after others comes out of the program's queue only once
// they have: the hook's GetMessage side sets the event named after the
// checker's process and the marker's number when it sees the marker.
// The menu-and-tab stand-in names the marker's message too (its About work).
#define CHECKER_MARKER_MESSAGE L"QuorvelCheckerMarker"
#define CHECKER_MARKER_PREFIX L"QuorvelCheckerMarker_"
#define CHECKER_MARKER_PROC "CheckerGetMessageProc"

enum CheckerRequestKind : LONG {
    RequestMenuDump = 1,   // text := one line per menu item of `target`'s menu bar
    RequestTabSelect = 2,  // select page `index` of tab control `target` as a click would
    RequestPixel = 3,      // text := colour (COLORREF, hex) at client point (x, y) of `target`, once painted
    RequestFont = 4,       // text := "default-gui", "none" (system font) or the face name of `target`'s font
    RequestPopupDump = 5,  // text := one line per item of the open popup menu ("none" when none is open)
    RequestPopupClose = 6, // close the open popup menu
    RequestToolTip = 7,    // text := the text of the tooltip tool that is window `target`
    RequestCtlColor = 8,   // send WM_CTLCOLORSTATIC for static `target` to its parent `index` times;
                           // text := the program's GDI object count before and after ("B A")
    RequestTabText = 9,    // text := the caption of page `index` of tab control `target`
    RequestItemText = 10,  // text := item `index` of combo box or list box `target`
    RequestFetch = 11,     // the answer kept by the request before, which answered StatusTooLong
};

enum CheckerStatus : LONG {
    StatusPending = 0,
    StatusDone = 1,
    StatusFailed = 2,      // text holds the reason
    StatusTooLong = 3,     // the answer has `length` characters, more than `capacity` holds;
                           // the program keeps it for RequestFetch
};

// The block is as long as its `capacity` makes it: the header, then the
// text. An answer of any length passes: one too long for the block is
// fetched again through a block made long enough.
struct CheckerShared {
    LONG kind;
    LONG status;
    ULONG64 target;        // a window handle
    LONG index;
    LONG x, y;
    ULONG64 capacity;      // characters that `text` holds, its closing zero included
    ULONG64 length;        // characters of the answer
    WCHAR text[1];
};

inline SIZE_T CheckerSharedSize(ULONG64 capacity)
{
    return offsetof(CheckerShared, text) + (SIZE_T)capacity * sizeof(WCHAR);
}
