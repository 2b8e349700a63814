// Looks at a running Win32 program from the outside (under the same Wine)
// and checks what its windows show. Usage:
//
//   checker.exe [--timeout MS] COMMAND ARGS... [COMMAND ARGS...]...
//
// Commands run in order. The first command names the frame (top-level
// window) that the later ones look at:
//   wait CLASS           wait for a visible top-level window of that class
//   find CLASS           wait for such a window, visible or not
// Looking (SEL is "frame", a control ID such as 300, "id:300", "text:OK" or
// "class:Button"; the first matching descendant of the frame in creation
// order; bounds are relative to the frame's client area; "*" matches any
// value in the CLASS, TEXT and bound fields of "child"; "(empty)" stands for
// an empty expected text):
//   dump                             print the frame, its menu and every descendant
//   title TEXT                       the frame's title
//   client W H                       the frame's client-area size
//   has-style SEL NAME|NUMBER        every bit of the style is set (WS_... names)
//   lacks-style SEL NAME|NUMBER      no bit of the style is set
//   has-exstyle / lacks-exstyle      the same for the extended style (WS_EX_...)
//   children SEL N                   SEL has N direct child windows
//   child SEL CLASS TEXT X Y W H     class (any letter case), text and bounds
//   text SEL TEXT                    window text
//   bounds SEL X Y W H
//   exists SEL / missing SEL
//   visible SEL / hidden SEL         as the user sees it (all ancestors shown)
//   enabled SEL / disabled SEL
//   menu-count N                     top-level items of the frame's menu bar (0: no menu)
//   menu-items PATH N                items of the submenu at PATH ("0", "0/2", ...)
//   menu PATH TEXT                   the item's text ('&' included; "-" for a separator)
//   menu-id PATH ID                  the item's command identifier
//   pixel SEL X Y COLOUR             the colour ($BBGGRR or 0xBBGGRR) at a point of
//                                    SEL's client area once it has painted
//   font SEL FONT                    SEL's font: default-gui (the stock DEFAULT_GUI_FONT),
//                                    none (the system font) or a face name
//   tooltip SEL TEXT                 the text of the tooltip that SEL shows
//   tab-text SEL INDEX TEXT          the caption of page INDEX of the tab control SEL
//   item-text SEL INDEX TEXT         the text of item INDEX of the combo box or list box SEL
//   buddy SEL SEL2|none              the up-down SEL works with the window SEL2
//                                    (UDM_GETBUDDY), or with none
//   popup-count N                    items of the open popup menu (see rclick)
//   popup PATH TEXT / popup-id PATH ID   as menu and menu-id, in the open popup menu
//   ctlcolor SEL N MAX               send SEL's parent N WM_CTLCOLORSTATIC for the static SEL
//                                    (from inside the program, with SEL's device context);
//                                    the program's GDI objects grow by at most MAX
// Acting:
//   click SEL            BM_CLICK, as a mouse click on a button
//   command ID           WM_COMMAND from a menu item with that identifier
//   tab SEL INDEX        select a page of a tab control as a click on its header would
//   select SEL INDEX     select an item of a combo box or list box and notify the parent
//   rclick SEL           right-click the middle of SEL with the mouse (SendInput), once the
//                        program is idle and no popup menu is open; a popup menu must open
//   rclick-at SEL X Y    the same at the point X, Y of SEL's client area
//   popup-close          close the open popup menu; returns once the program is idle again
//   close                WM_CLOSE; the frame must be destroyed
//   close-hides          WM_CLOSE; the frame must be hidden but still exist
//   exit-code N          the frame's process ends (within the timeout) with exit code N;
//                        for programs the checker did not start itself
//   sleep MS
//
// A TEXT that begins with "pct:" is percent-encoded after it: %XX stands for
// the byte XX of its UTF-8 form (%22 a double quote, %5C a backslash, %0A a
// line break), so any text passes through the command line. "rep:N:UNIT"
// stands for UNIT written N times, so a long text does not make the command
// line too long ("rep:1000:0123456789" is a text of 10,000 characters).
// Texts of any length are read whole; long ones are shown shortened.
//
// Exit code: 0 all checks held, 1 a check failed, 2 bad command line,
// 3 the frame was not found (later commands are not run).
#include "checker_shared.h"
#include <commctrl.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

DWORD g_timeoutMs = 10000;
HWND g_frame = NULL;
HANDLE g_process = NULL;  // of the frame's program, opened while it surely runs
int g_checks = 0;
int g_failures = 0;

// ---------------------------------------------------------------- output

std::string Utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), NULL, 0, NULL, NULL);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), out.data(), n, NULL, NULL);
    return out;
}

void Print(const std::wstring &line)
{
    std::string bytes = Utf8(line) + "\n";
    fwrite(bytes.data(), 1, bytes.size(), stdout);
    fflush(stdout);
}

std::wstring Quote(const std::wstring &text)
{
    // A long text shows its start, its end and its length.
    if (text.size() > 160)
        return Quote(text.substr(0, 100)) + L"..." + Quote(text.substr(text.size() - 40)) + L" (" +
               std::to_wstring(text.size()) + L" characters)";
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += L'\\';
            out += c;
        } else if (c == L'\r') {
            out += L"\\r";
        } else if (c == L'\n') {
            out += L"\\n";
        } else if (c == L'\t') {
            out += L"\\t";
        } else if (c < 32) {
            wchar_t buf[8];
            swprintf(buf, 8, L"\\x%02x", (unsigned)c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + L"\"";
}

std::wstring Hex(DWORD value)
{
    wchar_t buf[16];
    swprintf(buf, 16, L"0x%08lx", (unsigned long)value);
    return buf;
}

void Check(bool ok, const std::wstring &what, const std::wstring &detail = L"")
{
    ++g_checks;
    if (!ok)
        ++g_failures;
    Print((ok ? L"ok    " : L"FAIL  ") + what + (ok || detail.empty() ? L"" : L"  (" + detail + L")"));
}

// ---------------------------------------------------------------- window facts

struct StyleName {
    const wchar_t *name;
    DWORD bits;
};

const StyleName kStyles[] = {
    {L"WS_POPUP", WS_POPUP}, {L"WS_CHILD", WS_CHILD}, {L"WS_MINIMIZE", WS_MINIMIZE},
    {L"WS_VISIBLE", WS_VISIBLE}, {L"WS_DISABLED", WS_DISABLED}, {L"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {L"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {L"WS_MAXIMIZE", WS_MAXIMIZE}, {L"WS_CAPTION", WS_CAPTION},
    {L"WS_BORDER", WS_BORDER}, {L"WS_DLGFRAME", WS_DLGFRAME}, {L"WS_VSCROLL", WS_VSCROLL},
    {L"WS_HSCROLL", WS_HSCROLL}, {L"WS_SYSMENU", WS_SYSMENU}, {L"WS_THICKFRAME", WS_THICKFRAME},
    {L"WS_SIZEBOX", WS_SIZEBOX}, {L"WS_GROUP", WS_GROUP}, {L"WS_TABSTOP", WS_TABSTOP},
    {L"WS_MINIMIZEBOX", WS_MINIMIZEBOX}, {L"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    {L"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW}, {L"WS_POPUPWINDOW", WS_POPUPWINDOW},
};

const StyleName kExStyles[] = {
    {L"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME}, {L"WS_EX_TOPMOST", WS_EX_TOPMOST},
    {L"WS_EX_ACCEPTFILES", WS_EX_ACCEPTFILES}, {L"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
    {L"WS_EX_MDICHILD", WS_EX_MDICHILD}, {L"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
    {L"WS_EX_WINDOWEDGE", WS_EX_WINDOWEDGE}, {L"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    {L"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP}, {L"WS_EX_RIGHT", WS_EX_RIGHT},
    {L"WS_EX_RTLREADING", WS_EX_RTLREADING}, {L"WS_EX_LEFTSCROLLBAR", WS_EX_LEFTSCROLLBAR},
    {L"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT}, {L"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
    {L"WS_EX_APPWINDOW", WS_EX_APPWINDOW}, {L"WS_EX_LAYERED", WS_EX_LAYERED},
    {L"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY}, {L"WS_EX_COMPOSITED", WS_EX_COMPOSITED},
    {L"WS_EX_NOACTIVATE", WS_EX_NOACTIVATE},
};

bool ParseNumber(const std::wstring &text, long long &value)
{
    // Decimal, 0x... or $... (the designer writes colours as $BBGGRR).
    bool dollar = !text.empty() && text[0] == L'$';
    const wchar_t *start = text.c_str() + (dollar ? 1 : 0);
    if (*start == 0)
        return false;
    wchar_t *end = nullptr;
    value = wcstoll(start, &end, dollar ? 16 : 0);
    return end && *end == 0;
}

struct StyleTable {
    const StyleName *begin;
    const StyleName *end;
};

StyleTable Styles(bool extended)
{
    if (extended)
        return {std::begin(kExStyles), std::end(kExStyles)};
    return {std::begin(kStyles), std::end(kStyles)};
}

bool ParseStyle(const std::wstring &text, bool extended, DWORD &bits)
{
    StyleTable table = Styles(extended);
    for (const StyleName *s = table.begin; s != table.end; ++s)
        if (text == s->name) {
            bits = s->bits;
            return true;
        }
    long long value;
    if (!ParseNumber(text, value) || value <= 0 || value > 0xFFFFFFFFLL)
        return false;
    bits = (DWORD)value;
    return true;
}

std::wstring StyleText(DWORD style, bool extended)
{
    // Names of single bits only, so combined names do not repeat their parts.
    std::wstring names;
    StyleTable table = Styles(extended);
    // WS_GROUP and WS_TABSTOP share their bits with the minimise and maximise boxes.
    bool child = !extended && (style & WS_CHILD);
    for (const StyleName *s = table.begin; s != table.end; ++s) {
        std::wstring name = s->name;
        if ((s->bits & (s->bits - 1)) != 0 || !(style & s->bits) || name == L"WS_SIZEBOX")
            continue;
        if (!extended && (child ? (name == L"WS_MINIMIZEBOX" || name == L"WS_MAXIMIZEBOX")
                                : (name == L"WS_GROUP" || name == L"WS_TABSTOP")))
            continue;
        names += (names.empty() ? L"" : L"|") + name;
    }
    return names.empty() ? Hex(style) : Hex(style) + L"(" + names + L")";
}

std::wstring ClassOf(HWND w)
{
    wchar_t buf[256] = {0};
    GetClassNameW(w, buf, 255);
    return buf;
}

std::wstring TextOf(HWND w)
{
    // WM_GETTEXT is marshalled between processes; GetWindowText would not ask the control.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &length))
        return L"";
    std::vector<wchar_t> buf(length + 2, 0);
    DWORD_PTR got = 0;
    SendMessageTimeoutW(w, WM_GETTEXT, (WPARAM)buf.size(), (LPARAM)buf.data(), SMTO_ABORTIFHUNG, g_timeoutMs, &got);
    return std::wstring(buf.data());
}

RECT BoundsInFrame(HWND w)
{
    RECT r = {};
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, g_frame, (POINT *)&r, 2);
    return r;
}

std::wstring BoundsText(const RECT &r)
{
    return L"x=" + std::to_wstring(r.left) + L" y=" + std::to_wstring(r.top) + L" w=" +
           std::to_wstring(r.right - r.left) + L" h=" + std::to_wstring(r.bottom - r.top);
}

std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> out;
    EnumChildWindows(parent, [](HWND w, LPARAM p) -> BOOL {
        ((std::vector<HWND> *)p)->push_back(w);
        return TRUE;
    }, (LPARAM)&out);
    return out;
}

std::vector<HWND> DirectChildren(HWND parent)
{
    std::vector<HWND> out;
    for (HWND w : Descendants(parent))
        if (GetAncestor(w, GA_PARENT) == parent)
            out.push_back(w);
    return out;
}

bool SameClass(const std::wstring &a, const std::wstring &b)
{
    // Win32 class names ignore letter case ("BUTTON" is "Button").
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

HWND Resolve(const std::wstring &sel)
{
    if (sel == L"frame")
        return g_frame;
    std::wstring key, value;
    size_t colon = sel.find(L':');
    if (colon == std::wstring::npos) {
        key = L"id";
        value = sel;
    } else {
        key = sel.substr(0, colon);
        value = sel.substr(colon + 1);
    }
    long long id = 0;
    if (key == L"id" && !ParseNumber(value, id))
        return NULL;
    for (HWND w : Descendants(g_frame)) {
        if ((key == L"id" && GetDlgCtrlID(w) == id) || (key == L"text" && TextOf(w) == value) ||
            (key == L"class" && SameClass(ClassOf(w), value)))
            return w;
    }
    return NULL;
}

std::wstring Describe(HWND w)
{
    HWND parent = GetAncestor(w, GA_PARENT);
    std::wstring parentText = parent == g_frame ? L"frame" : L"id:" + std::to_wstring(GetDlgCtrlID(parent));
    return L"id=" + std::to_wstring(GetDlgCtrlID(w)) + L" class=" + Quote(ClassOf(w)) + L" text=" + Quote(TextOf(w)) +
           L" " + BoundsText(BoundsInFrame(w)) + L" visible=" + (IsWindowVisible(w) ? L"1" : L"0") + L" enabled=" +
           (IsWindowEnabled(w) ? L"1" : L"0") + L" parent=" + parentText + L" style=" +
           StyleText((DWORD)GetWindowLongW(w, GWL_STYLE), false);
}

// ---------------------------------------------------------------- the hook library

std::wstring HookLibraryPath()
{
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(NULL, path, MAX_PATH);
    std::wstring p = path;
    size_t slash = p.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? L"" : p.substr(0, slash + 1)) + L"checkerhook.dll";
}

struct Request {
    CheckerRequestKind kind;
    HWND target;
    int index, x, y;
};

// Hands one request to the hooked program through a block of `capacity`
// characters; answers its status (StatusPending: it never got there) and
// the text or, for StatusTooLong, the answer's length.
CheckerStatus Exchange(const Request &request, ULONG64 capacity, std::wstring &text, ULONG64 &length)
{
    std::wstring name = CHECKER_SHARED_PREFIX + std::to_wstring(GetCurrentProcessId());
    ULONG64 size = CheckerSharedSize(capacity);
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, (DWORD)(size >> 32), (DWORD)size,
                                        name.c_str());
    // A block of that name still open elsewhere would keep its own length.
    const bool fresh = mapping && GetLastError() != ERROR_ALREADY_EXISTS;
    auto *shared = fresh ? (CheckerShared *)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
    if (!shared) {
        text = L"cannot set up the request (" + std::to_wstring(capacity) + L" characters)";
        if (mapping)
            CloseHandle(mapping);
        return StatusPending;
    }
    ZeroMemory(shared, offsetof(CheckerShared, text));
    shared->kind = request.kind;
    shared->status = StatusPending;
    shared->target = (ULONG64)(ULONG_PTR)request.target;
    shared->index = request.index;
    shared->x = request.x;
    shared->y = request.y;
    shared->capacity = capacity;

    UINT message = RegisterWindowMessageW(CHECKER_REQUEST_MESSAGE);
    // A hook set a moment ago may miss the first message; ask again then.
    for (int attempt = 0; attempt < 3 && shared->status == StatusPending; ++attempt) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(g_frame, message, GetCurrentProcessId(), 0, SMTO_ABORTIFHUNG, g_timeoutMs, &result)) {
            text = L"the program did not answer";
            break;
        }
        if (shared->status == StatusPending) {
            text = L"the request did not reach the program's process";
            Sleep(100);
        }
    }
    CheckerStatus status = (CheckerStatus)shared->status;
    length = shared->length;
    if (status == StatusDone || status == StatusFailed)
        text.assign(shared->text, wcsnlen(shared->text, (size_t)capacity));
    UnmapViewOfFile(shared);
    CloseHandle(mapping);
    return status;
}

// Hooks the frame's thread with a procedure of the hook library; null with
// the reason in `why` when it cannot.
HHOOK HookProgram(int kind, const char *procName, std::wstring &why)
{
    static HMODULE library = LoadLibraryW(HookLibraryPath().c_str());
    if (!library) {
        why = L"cannot load " + HookLibraryPath();
        return NULL;
    }
    HOOKPROC proc = (HOOKPROC)(void *)GetProcAddress(library, procName);
    if (!proc) {
        why = L"cannot set up the request";
        return NULL;
    }
    HHOOK hook = SetWindowsHookExW(kind, proc, library, GetWindowThreadProcessId(g_frame, NULL));
    if (!hook)
        why = L"cannot hook the program (error " + std::to_wstring(GetLastError()) + L")";
    return hook;
}

// Runs one request inside the program's process; answers false with the reason in `text`.
bool AskProgram(CheckerRequestKind kind, HWND target, int index, std::wstring &text, int x = 0, int y = 0)
{
    HHOOK hook = HookProgram(WH_CALLWNDPROC, CHECKER_HOOK_PROC, text);
    if (!hook)
        return false;
    // Most answers are short; a longer one is fetched through a block of its length.
    Request request = {kind, target, index, x, y};
    ULONG64 length = 0;
    CheckerStatus status = Exchange(request, 1024, text, length);
    if (status == StatusTooLong) {
        request.kind = RequestFetch;
        status = Exchange(request, length + 1, text, length);
        if (status == StatusTooLong)
            text = L"the answer grew while it was fetched";
    }
    UnhookWindowsHookEx(hook);
    return status == StatusDone;
}

// Undoes the hook's escapes of menu texts.
std::wstring Unescape(const std::wstring &text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        wchar_t c = text[++i];
        out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c == L't' ? L'\t' : c;
    }
    return out;
}

struct MenuItem {
    std::wstring path;
    long long id = 0;
    std::wstring flags;
    std::wstring text;
};

// Answers false when the menu cannot be read; an empty list means no menu
// bar (or, for the popup, no open popup menu).
bool ReadMenu(std::vector<MenuItem> &items, std::wstring &error, CheckerRequestKind kind = RequestMenuDump)
{
    items.clear();
    std::wstring text;
    if (!AskProgram(kind, g_frame, 0, text)) {
        error = text;
        return false;
    }
    if (text == L"none")
        return true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end - start);
        start = end == std::wstring::npos ? text.size() : end + 1;
        size_t t1 = line.find(L'\t'), t2 = line.find(L'\t', t1 + 1), t3 = line.find(L'\t', t2 + 1);
        if (t3 == std::wstring::npos)
            continue;
        MenuItem item;
        item.path = line.substr(0, t1);
        ParseNumber(line.substr(t1 + 1, t2 - t1 - 1), item.id);
        item.flags = line.substr(t2 + 1, t3 - t2 - 1);
        item.text = Unescape(line.substr(t3 + 1));
        items.push_back(item);
    }
    return true;
}

const MenuItem *FindItem(const std::vector<MenuItem> &items, const std::wstring &path)
{
    for (const MenuItem &item : items)
        if (item.path == path)
            return &item;
    return nullptr;
}

int CountItems(const std::vector<MenuItem> &items, const std::wstring &parent)
{
    // Direct items of the submenu at `parent` ("" for the menu bar).
    int n = 0;
    for (const MenuItem &item : items) {
        size_t slash = item.path.find_last_of(L'/');
        std::wstring up = slash == std::wstring::npos ? L"" : item.path.substr(0, slash);
        if (up == parent)
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------- commands

HWND FindTopLevel(const std::wstring &cls, bool mustBeVisible)
{
    struct Search {
        const std::wstring *cls;
        bool visible;
        HWND found;
    } search = {&cls, mustBeVisible, NULL};
    EnumWindows([](HWND w, LPARAM p) -> BOOL {
        auto *s = (Search *)p;
        if (SameClass(ClassOf(w), *s->cls) && (!s->visible || IsWindowVisible(w))) {
            s->found = w;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&search);
    return search.found;
}

bool WaitFor(const std::wstring &cls, bool mustBeVisible)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND w = FindTopLevel(cls, mustBeVisible)) {
            g_frame = w;
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (g_process)
                CloseHandle(g_process);
            g_process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
            // Returns once the program's thread serves messages again.
            DWORD_PTR r;
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &r);
            return true;
        }
        if (GetTickCount() - start > g_timeoutMs)
            return false;
        Sleep(50);
    }
}

// Returns once the program has handled what was sent or posted to it
// before: a sent message alone is dispatched ahead of the posted ones still
// waiting, so a marker is posted behind them and waited for, then a sent one
// sees the program back at its queue. Answers false, with the reason, when
// the marker did not come through within the timeout.
bool Sync(std::wstring *why = nullptr)
{
    if (!IsWindow(g_frame))
        return true;
    std::wstring reason;
    bool seen = false;
    if (HHOOK hook = HookProgram(WH_GETMESSAGE, CHECKER_MARKER_PROC, reason)) {
        static unsigned long count = 0;
        const unsigned long number = ++count;
        const DWORD self = GetCurrentProcessId();
        std::wstring name = CHECKER_MARKER_PREFIX + std::to_wstring((unsigned long)self) + L"_" + std::to_wstring(number);
        if (HANDLE event = CreateEventW(NULL, TRUE, FALSE, name.c_str())) {
            const UINT marker = RegisterWindowMessageW(CHECKER_MARKER_MESSAGE);
            // Posted again now and then: a hook set a moment ago may miss
            // the first one, and any of them comes after what was posted.
            const DWORD start = GetTickCount();
            do {
                if (!PostMessageW(g_frame, marker, self, number))
                    break;
                seen = WaitForSingleObject(event, 250) == WAIT_OBJECT_0;
            } while (!seen && IsWindow(g_frame) && GetTickCount() - start <= g_timeoutMs);
            CloseHandle(event);
            if (!seen)
                reason = IsWindow(g_frame) ? L"the program did not take its posted messages within " +
                                                 std::to_wstring(g_timeoutMs) + L" ms"
                                           : L"the frame went away";
        } else {
            reason = L"cannot make the marker's event (error " + std::to_wstring(GetLastError()) + L")";
        }
        UnhookWindowsHookEx(hook);
    }
    DWORD_PTR r;
    if (IsWindow(g_frame))
        SendMessageTimeoutW(g_frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &r);
    if (why)
        *why = reason;
    return seen || !IsWindow(g_frame);
}

void DumpFrame()
{
    RECT client = {};
    GetClientRect(g_frame, &client);
    RECT window = {};
    GetWindowRect(g_frame, &window);
    Print(L"frame class=" + Quote(ClassOf(g_frame)) + L" title=" + Quote(TextOf(g_frame)) + L" client=" +
          std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom) + L" window=" +
          std::to_wstring(window.right - window.left) + L"x" + std::to_wstring(window.bottom - window.top) +
          L" visible=" + (IsWindowVisible(g_frame) ? L"1" : L"0") +
          L" style=" + StyleText((DWORD)GetWindowLongW(g_frame, GWL_STYLE), false) +
          L" exstyle=" + StyleText((DWORD)GetWindowLongW(g_frame, GWL_EXSTYLE), true));
    std::vector<MenuItem> items;
    std::wstring error;
    if (!ReadMenu(items, error))
        Print(L"menu unreadable: " + error);
    else if (items.empty())
        Print(L"menu none");
    for (const MenuItem &item : items)
        Print(L"menu " + item.path + L" id=" + std::to_wstring(item.id) + L" flags=" + item.flags + L" text=" +
              Quote(item.text));
    for (HWND w : Descendants(g_frame)) {
        int depth = 0;
        for (HWND p = GetAncestor(w, GA_PARENT); p && p != g_frame; p = GetAncestor(p, GA_PARENT))
            ++depth;
        Print(std::wstring(2 * depth, L' ') + L"child " + Describe(w));
    }
}

std::wstring FromUtf8(const std::string &bytes)
{
    if (bytes.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), out.data(), n);
    return out;
}

// "(empty)" stands for an empty text, which some callers cannot pass; "pct:"
// starts a percent-encoded one, "rep:N:" one repeated N times.
std::wstring Expected(const std::wstring &text)
{
    if (text == L"(empty)")
        return L"";
    size_t colon = text.find(L':', 4);
    long long times = 0;
    if (text.rfind(L"rep:", 0) == 0 && colon != std::wstring::npos && ParseNumber(text.substr(4, colon - 4), times) &&
        times >= 0) {
        std::wstring unit = text.substr(colon + 1), out;
        out.reserve(unit.size() * (size_t)times);
        for (long long i = 0; i < times; ++i)
            out += unit;
        return out;
    }
    if (text.rfind(L"pct:", 0) != 0)
        return text;
    std::string bytes = Utf8(text.substr(4));
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size() && isxdigit((unsigned char)bytes[i + 1]) &&
            isxdigit((unsigned char)bytes[i + 2])) {
            out += (char)strtol(bytes.substr(i + 1, 2).c_str(), nullptr, 16);
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return FromUtf8(out);
}


bool MatchField(const std::wstring &expected, const std::wstring &actual)
{
    return expected == L"*" || Expected(expected) == actual;
}

bool MatchNumber(const std::wstring &expected, long actual)
{
    return expected == L"*" || expected == std::to_wstring(actual);
}

struct Args {
    std::vector<std::wstring> list;
    size_t pos = 0;
    bool Has(size_t n) const { return pos + n <= list.size(); }
};

int Usage(const std::wstring &why)
{
    Print(L"checker: " + why);
    return 2;
}

// Runs the command at args.pos; answers -1 to go on, else the exit code.
int RunCommand(Args &a)
{
    const std::wstring cmd = a.list[a.pos++];
    auto need = [&](size_t n) { return a.Has(n); };
    auto arg = [&]() { return a.list[a.pos++]; };

    if (cmd == L"wait" || cmd == L"find") {
        if (!need(1))
            return Usage(cmd + L" needs a class name");
        std::wstring cls = arg();
        bool ok = WaitFor(cls, cmd == L"wait");
        Check(ok, L"window of class " + Quote(cls) + (cmd == L"wait" ? L" shown" : L" exists"),
              ok ? L"" : L"not found within " + std::to_wstring(g_timeoutMs) + L" ms");
        return ok ? -1 : 3;
    }
    if (!g_frame)
        return Usage(L"\"" + cmd + L"\" before wait/find");
    if (cmd == L"sleep") {
        long long ms;
        if (!need(1) || !ParseNumber(arg(), ms))
            return Usage(L"sleep needs milliseconds");
        Sleep((DWORD)ms);
        return -1;
    }
    if (cmd == L"close" || cmd == L"close-hides") {
        PostMessageW(g_frame, WM_CLOSE, 0, 0);
        DWORD start = GetTickCount();
        bool done = false;
        while (!done && GetTickCount() - start <= g_timeoutMs) {
            done = cmd == L"close" ? !IsWindow(g_frame) : (IsWindow(g_frame) && !IsWindowVisible(g_frame));
            if (!done)
                Sleep(20);
        }
        std::wstring state = !IsWindow(g_frame) ? L"destroyed" : IsWindowVisible(g_frame) ? L"still shown" : L"hidden";
        Check(done, cmd == L"close" ? L"WM_CLOSE destroys the frame" : L"WM_CLOSE hides the frame", state);
        return -1;
    }
    if (cmd == L"exit-code") {
        long long expected;
        if (!need(1) || !ParseNumber(arg(), expected))
            return Usage(L"exit-code needs a number");
        DWORD code = 0;
        bool ended = g_process && WaitForSingleObject(g_process, g_timeoutMs) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(g_process, &code);
        Check(ended && code == (DWORD)expected, L"the program ends with exit code " + std::to_wstring(expected),
              !g_process ? L"its process could not be opened"
                         : !ended ? L"still runs" : L"ended with " + std::to_wstring(code));
        return -1;
    }
    if (!IsWindow(g_frame)) {
        Check(false, cmd, L"the frame no longer exists");
        return 1;
    }
    if (cmd == L"dump") {
        DumpFrame();
        return -1;
    }
    if (cmd == L"title") {
        if (!need(1))
            return Usage(L"title needs a text");
        std::wstring expected = Expected(arg()), actual = TextOf(g_frame);
        Check(actual == expected, L"title " + Quote(expected), L"is " + Quote(actual));
        return -1;
    }
    if (cmd == L"client") {
        long long w, h;
        if (!need(2) || !ParseNumber(arg(), w) || !ParseNumber(arg(), h))
            return Usage(L"client needs W H");
        RECT r = {};
        GetClientRect(g_frame, &r);
        Check(r.right == w && r.bottom == h, L"client area " + std::to_wstring(w) + L" x " + std::to_wstring(h),
              L"is " + std::to_wstring(r.right) + L" x " + std::to_wstring(r.bottom));
        return -1;
    }
    if (cmd == L"popup-close") {
        std::wstring answer;
        bool ok = AskProgram(RequestPopupClose, g_frame, 0, answer) && answer == L"closed";
        DWORD start = GetTickCount();
        while (ok && FindTopLevel(L"#32768", true) && GetTickCount() - start <= g_timeoutMs)
            Sleep(20);
        // A control may still be busy with the click that opened the menu.
        Sync();
        Check(ok && !FindTopLevel(L"#32768", true), L"the popup menu closes", ok ? L"still open" : answer);
        return -1;
    }
    if (cmd == L"menu-count" || cmd == L"menu-items" || cmd == L"menu" || cmd == L"menu-id" ||
        cmd == L"popup-count" || cmd == L"popup" || cmd == L"popup-id") {
        const bool popup = cmd.rfind(L"popup", 0) == 0;
        std::wstring path, expected;
        if (cmd == L"menu-count" || cmd == L"popup-count") {
            if (!need(1))
                return Usage(L"menu-count needs N");
            expected = arg();
        } else {
            if (!need(2))
                return Usage(cmd + L" needs PATH and a value");
            path = arg();
            expected = arg();
        }
        std::vector<MenuItem> items;
        std::wstring error;
        if (!ReadMenu(items, error, popup ? RequestPopupDump : RequestMenuDump)) {
            Check(false, cmd + L" " + path + L" " + Quote(expected), L"menu unreadable: " + error);
            return -1;
        }
        if (cmd == L"menu-count" || cmd == L"popup-count") {
            int n = CountItems(items, L"");
            Check(std::to_wstring(n) == expected, (popup ? L"popup menu has " : L"menu bar has ") + expected + L" items",
                  L"has " + std::to_wstring(n));
            return -1;
        }
        const MenuItem *item = FindItem(items, path);
        if (!item) {
            Check(false, cmd + L" " + path + L" " + Quote(expected), L"no menu item at " + path);
            return -1;
        }
        if (cmd == L"menu-items") {
            int n = CountItems(items, path);
            Check(std::to_wstring(n) == expected, L"submenu " + path + L" has " + expected + L" items",
                  L"has " + std::to_wstring(n));
        } else if (cmd == L"menu" || cmd == L"popup") {
            std::wstring actual = item->flags.find(L'S') != std::wstring::npos ? L"-" : item->text;
            Check(actual == Expected(expected), L"menu item " + path + L" is " + Quote(Expected(expected)),
                  L"is " + Quote(actual));
        } else {
            Check(std::to_wstring(item->id) == expected, L"menu item " + path + L" has identifier " + expected,
                  L"has " + std::to_wstring(item->id));
        }
        return -1;
    }
    if (cmd == L"command") {
        long long id;
        if (!need(1) || !ParseNumber(arg(), id))
            return Usage(L"command needs an identifier");
        // Posted, as a menu choice is, so a modal loop in the handler cannot block the checker.
        bool posted = PostMessageW(g_frame, WM_COMMAND, MAKEWPARAM((WORD)id, 0), 0) != 0;
        std::wstring why;
        bool handled = posted && Sync(&why);
        Check(handled, L"command " + std::to_wstring(id) + L" reaches the program", posted ? why : L"PostMessage failed");
        return -1;
    }

    // Commands on a selected window.
    if (!need(1))
        return Usage(cmd + L" needs a window");
    std::wstring sel = arg();
    HWND w = Resolve(sel);
    if (cmd == L"exists" || cmd == L"missing") {
        bool ok = (w != NULL) == (cmd == L"exists");
        Check(ok, L"window " + sel + (cmd == L"exists" ? L" exists" : L" is missing"), w ? Describe(w) : L"");
        return -1;
    }
    auto needWindow = [&](const std::wstring &what) {
        if (w)
            return true;
        Check(false, what, L"no window " + sel);
        return false;
    };
    // Checks a text that only the program's own process can read.
    auto checkAnswer = [&](CheckerRequestKind kind, int index, const std::wstring &expected, const std::wstring &what,
                           const std::wstring &verb) {
        if (!needWindow(what))
            return;
        std::wstring answer;
        bool ok = AskProgram(kind, w, index, answer);
        Check(ok && answer == expected, what, ok ? verb + L" " + Quote(answer) : answer);
    };
    if (cmd == L"has-style" || cmd == L"lacks-style" || cmd == L"has-exstyle" || cmd == L"lacks-exstyle") {
        bool extended = cmd.find(L"exstyle") != std::wstring::npos;
        DWORD bits;
        if (!need(1) || !ParseStyle(a.list[a.pos], extended, bits))
            return Usage(cmd + L" needs a known style name or a number");
        std::wstring name = arg();
        bool wantSet = cmd.rfind(L"has", 0) == 0;
        std::wstring what = sel + (wantSet ? L" has " : L" lacks ") + name;
        if (!needWindow(what))
            return -1;
        DWORD style = (DWORD)GetWindowLongW(w, extended ? GWL_EXSTYLE : GWL_STYLE);
        Check(wantSet ? (style & bits) == bits : (style & bits) == 0, what, L"style " + StyleText(style, extended));
        return -1;
    }
    if (cmd == L"children") {
        long long n;
        if (!need(1) || !ParseNumber(arg(), n))
            return Usage(L"children needs N");
        std::wstring what = sel + L" has " + std::to_wstring(n) + L" child windows";
        if (needWindow(what)) {
            size_t actual = DirectChildren(w).size();
            Check((long long)actual == n, what, L"has " + std::to_wstring(actual));
        }
        return -1;
    }
    if (cmd == L"child") {
        if (!need(6))
            return Usage(L"child needs SEL CLASS TEXT X Y W H");
        std::wstring cls = arg(), text = arg(), x = arg(), y = arg(), wd = arg(), ht = arg();
        std::wstring what = L"child " + sel + L" class=" + Quote(cls) + L" text=" + Quote(text) + L" x=" + x + L" y=" +
                            y + L" w=" + wd + L" h=" + ht;
        if (!needWindow(what))
            return -1;
        RECT r = BoundsInFrame(w);
        bool ok = (cls == L"*" || SameClass(cls, ClassOf(w))) && MatchField(text, TextOf(w)) && MatchNumber(x, r.left) &&
                  MatchNumber(y, r.top) && MatchNumber(wd, r.right - r.left) && MatchNumber(ht, r.bottom - r.top);
        Check(ok, what, L"is " + Describe(w));
        return -1;
    }
    if (cmd == L"text") {
        if (!need(1))
            return Usage(L"text needs a text");
        std::wstring expected = Expected(arg());
        std::wstring what = sel + L" reads " + Quote(expected);
        if (needWindow(what)) {
            std::wstring actual = TextOf(w);
            Check(actual == expected, what, L"reads " + Quote(actual));
        }
        return -1;
    }
    if (cmd == L"bounds") {
        if (!need(4))
            return Usage(L"bounds needs X Y W H");
        std::wstring x = arg(), y = arg(), wd = arg(), ht = arg();
        std::wstring what = sel + L" at x=" + x + L" y=" + y + L" w=" + wd + L" h=" + ht;
        if (needWindow(what)) {
            RECT r = BoundsInFrame(w);
            Check(MatchNumber(x, r.left) && MatchNumber(y, r.top) && MatchNumber(wd, r.right - r.left) &&
                      MatchNumber(ht, r.bottom - r.top),
                  what, L"is at " + BoundsText(r));
        }
        return -1;
    }
    if (cmd == L"visible" || cmd == L"hidden" || cmd == L"enabled" || cmd == L"disabled") {
        std::wstring what = sel + L" is " + cmd;
        if (needWindow(what)) {
            bool state = (cmd == L"visible" || cmd == L"hidden") ? IsWindowVisible(w) : IsWindowEnabled(w);
            Check(state == (cmd == L"visible" || cmd == L"enabled"), what, Describe(w));
        }
        return -1;
    }
    if (cmd == L"click") {
        if (needWindow(L"click " + sel)) {
            DWORD_PTR r;
            bool ok = SendMessageTimeoutW(w, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &r) != 0;
            Sync();
            Check(ok, L"click " + sel);
        }
        return -1;
    }
    if (cmd == L"rclick" || cmd == L"rclick-at") {
        POINT at = {};
        const bool point = cmd == L"rclick-at";
        if (point) {
            long long px, py;
            if (!need(2) || !ParseNumber(arg(), px) || !ParseNumber(arg(), py))
                return Usage(L"rclick-at needs X Y");
            at = {(LONG)px, (LONG)py};
        }
        if (needWindow(L"right-click " + sel)) {
            Sync();
            if (FindTopLevel(L"#32768", true)) {
                Check(false, L"right-click on " + sel, L"a popup menu is already open");
                return -1;
            }
            if (point) {
                ClientToScreen(w, &at);
            } else {
                RECT r = {};
                GetWindowRect(w, &r);
                at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            }
            // Absolute coordinates run from 0 to 65535 over the primary screen.
            int cx = GetSystemMetrics(SM_CXSCREEN) - 1, cy = GetSystemMetrics(SM_CYSCREEN) - 1;
            LONG x = at.x * 65535 / (cx > 0 ? cx : 1);
            LONG y = at.y * 65535 / (cy > 0 ? cy : 1);
            INPUT input[3] = {};
            for (INPUT &i : input) {
                i.type = INPUT_MOUSE;
                i.mi.dx = x;
                i.mi.dy = y;
            }
            input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            input[1].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_ABSOLUTE;
            input[2].mi.dwFlags = MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_ABSOLUTE;
            // The press goes only once the pointer is there: under load the
            // move may be applied after a press sent with it, which then
            // lands where the last click was.
            bool sent = SendInput(1, input, sizeof(INPUT)) == 1;
            DWORD start = GetTickCount();
            POINT now = {};
            // (within a pixel: the absolute scale rounds)
            while (sent && !(GetCursorPos(&now) && labs(now.x - at.x) <= 1 && labs(now.y - at.y) <= 1) &&
                   GetTickCount() - start <= g_timeoutMs)
                Sleep(20);
            sent = sent && SendInput(2, input + 1, sizeof(INPUT)) == 2;
            start = GetTickCount();
            while (sent && !FindTopLevel(L"#32768", true) && GetTickCount() - start <= g_timeoutMs)
                Sleep(20);
            Check(sent && FindTopLevel(L"#32768", true), L"right-click on " + sel + L" opens a popup menu",
                  sent ? L"no popup menu opened" : L"SendInput failed");
        }
        return -1;
    }
    if (cmd == L"tooltip") {
        if (!need(1))
            return Usage(L"tooltip needs a text");
        std::wstring expected = Expected(arg());
        checkAnswer(RequestToolTip, 0, expected, sel + L" shows the tooltip " + Quote(expected), L"shows");
        return -1;
    }
    if (cmd == L"tab-text" || cmd == L"item-text") {
        const bool tab = cmd == L"tab-text";
        long long index;
        if (!need(2) || !ParseNumber(arg(), index))
            return Usage(cmd + L" needs INDEX TEXT");
        std::wstring expected = Expected(arg());
        checkAnswer(tab ? RequestTabText : RequestItemText, (int)index, expected,
                    (tab ? L"page " : L"item ") + std::to_wstring(index) + L" of " + sel + L" reads " + Quote(expected),
                    L"reads");
        return -1;
    }
    if (cmd == L"buddy") {
        if (!need(1))
            return Usage(L"buddy needs a window or none");
        std::wstring other = arg();
        std::wstring what = sel + L" has the buddy " + other;
        if (needWindow(what)) {
            DWORD_PTR buddy = 0;
            bool ok = SendMessageTimeoutW(w, UDM_GETBUDDY, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &buddy) != 0;
            HWND expected = other == L"none" ? NULL : Resolve(other);
            Check(ok && (other == L"none" || expected) && (HWND)buddy == expected, what,
                  buddy ? L"has " + Describe((HWND)buddy) : L"has none");
        }
        return -1;
    }
    if (cmd == L"ctlcolor") {
        long long n, most;
        if (!need(2) || !ParseNumber(arg(), n) || !ParseNumber(arg(), most) || n <= 0)
            return Usage(L"ctlcolor needs N MAX");
        std::wstring what = sel + L"'s parent takes " + std::to_wstring(n) + L" WM_CTLCOLORSTATIC with at most " +
                            std::to_wstring(most) + L" more GDI objects";
        if (needWindow(what)) {
            std::wstring answer;
            bool ok = AskProgram(RequestCtlColor, w, (int)n, answer);
            long before = 0, after = 0;
            ok = ok && swscanf(answer.c_str(), L"%ld %ld", &before, &after) == 2;
            Check(ok && before > 0 && after - before <= most, what,
                  ok ? L"from " + std::to_wstring(before) + L" to " + std::to_wstring(after) : answer);
        }
        return -1;
    }
    if (cmd == L"pixel") {
        long long x, y, colour;
        if (!need(3) || !ParseNumber(arg(), x) || !ParseNumber(arg(), y) || !ParseNumber(arg(), colour))
            return Usage(L"pixel needs X Y COLOUR");
        wchar_t hex[16];
        swprintf(hex, 16, L"0x%06llX", colour);
        std::wstring what = sel + L" shows " + hex + L" at " + std::to_wstring(x) + L", " + std::to_wstring(y);
        if (needWindow(what)) {
            std::wstring answer;
            bool ok = AskProgram(RequestPixel, w, 0, answer, (int)x, (int)y);
            Check(ok && answer == hex, what, ok ? L"shows " + answer : answer);
        }
        return -1;
    }
    if (cmd == L"font") {
        if (!need(1))
            return Usage(L"font needs default-gui, none or a face name");
        std::wstring expected = arg();
        checkAnswer(RequestFont, 0, expected, sel + L" uses the font " + Quote(expected), L"uses");
        return -1;
    }
    if (cmd == L"tab" || cmd == L"select") {
        long long index;
        if (!need(1) || !ParseNumber(arg(), index))
            return Usage(cmd + L" needs an index");
        std::wstring what = cmd + L" " + sel + L" " + std::to_wstring(index);
        if (!needWindow(what))
            return -1;
        if (cmd == L"tab") {
            std::wstring answer;
            bool ok = AskProgram(RequestTabSelect, w, (int)index, answer);
            Check(ok && answer == std::to_wstring(index), what, ok ? L"current page " + answer : answer);
            return -1;
        }
        std::wstring cls = ClassOf(w);
        bool combo = SameClass(cls, L"ComboBox"), list = SameClass(cls, L"ListBox");
        if (!combo && !list) {
            Check(false, what, L"not a combo box or list box: " + Quote(cls));
            return -1;
        }
        DWORD_PTR r = 0;
        SendMessageTimeoutW(w, combo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)index, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &r);
        SendMessageTimeoutW(GetParent(w), WM_COMMAND,
                            MAKEWPARAM(GetDlgCtrlID(w), combo ? CBN_SELCHANGE : LBN_SELCHANGE), (LPARAM)w,
                            SMTO_ABORTIFHUNG, g_timeoutMs, &r);
        DWORD_PTR current = 0;
        SendMessageTimeoutW(w, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, g_timeoutMs, &current);
        Check((long long)(LONG_PTR)current == index, what, L"current item " + std::to_wstring((LONG_PTR)current));
        return -1;
    }
    return Usage(L"unknown command \"" + cmd + L"\"");
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    Args a;
    for (int i = 1; i < argc; ++i)
        a.list.push_back(argv[i]);
    if (a.Has(2) && a.list[0] == L"--timeout") {
        long long ms;
        if (!ParseNumber(a.list[1], ms) || ms <= 0)
            return Usage(L"--timeout needs milliseconds");
        g_timeoutMs = (DWORD)ms;
        a.pos = 2;
    }
    if (!a.Has(1))
        return Usage(L"no commands; see the top of checker.cpp");
    while (a.pos < a.list.size()) {
        int code = RunCommand(a);
        if (code >= 0) {
            if (code != 2)
                Print(L"checker: stopped");
            return code;
        }
    }
    Print(L"checker: " + std::to_wstring(g_checks) + L" checks, " + std::to_wstring(g_failures) + L" failed");
    return g_failures ? 1 : 0;
}
