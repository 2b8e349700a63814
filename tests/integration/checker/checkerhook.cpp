// Loaded into the program under test by the checker's window-procedure hook;
// answers the requests that cannot be made from another process.
#include "checker_shared.h"
#include <commctrl.h>
#include <cwchar>
#include <string>

namespace {

// Escaping keeps each item on exactly one line and leaves the three tabs as the only field
// separators, so a text such as Open<TAB>Ctrl+O is written as Open\tCtrl+O and the checker can
// split each line on its first three tabs.
void Append(std::wstring &out, const std::wstring &path, UINT id, const std::wstring &flags, const std::wstring &text)
{
    // path <TAB> id <TAB> flags <TAB> text, one item per line; texts keep their '&',
    // with backslash, tab and line breaks escaped as in C.
    out += path + L"\t" + std::to_wstring(id) + L"\t" + flags + L"\t";
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        default: out += c;
        }
    }
    out += L"\n";
}

// Walks the menu depth first and writes each item before its submenu's items, so a path such as
// 1/3/0 names item 0 of the submenu at item 3 of the submenu at item 1.
void DumpMenu(HMENU menu, const std::wstring &prefix, std::wstring &out, int depth)
{
    int count = GetMenuItemCount(menu);
    // The depth test sits in the loop condition, so a menu reached at depth 16 lists nothing and a
    // submenu that contains itself still ends the walk.
    for (int i = 0; i < count && depth < 16; ++i) {
        // Asked for its length first, so a text of any length comes whole.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        // An item whose information cannot be read gets no line, but the following items keep
        // their own positions in their paths.
        if (!GetMenuItemInfoW(menu, i, TRUE, &info))
            continue;
        // The first call reports the text's length without its closing zero, so one more character
        // is added for it.
        std::wstring buffer((size_t)info.cch + 1, L'\0');
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = buffer.data();
        // Here cch counts the whole buffer, closing zero included.
        info.cch = (UINT)buffer.size();
        if (!GetMenuItemInfoW(menu, i, TRUE, &info))
            continue;
        // Cuts the string at the first zero the call wrote.
        buffer.resize(wcslen(buffer.c_str()));
        std::wstring path = prefix.empty() ? std::to_wstring(i) : prefix + L"/" + std::to_wstring(i);
        std::wstring flags;
        if (info.hSubMenu) flags += L"P";
        if (info.fType & MFT_SEPARATOR) flags += L"S";
        if (info.fType & MFT_BITMAP) flags += L"B";
        if (info.fState & MFS_CHECKED) flags += L"C";
        if (info.fState & MFS_DISABLED) flags += L"D";
        // A dash keeps the flags field from being empty, so every line keeps its four fields.
        if (flags.empty()) flags = L"-";
        // Separators are written with an empty text whatever the call returned for them.
        Append(out, path, info.wID, flags, (info.fType & MFT_SEPARATOR) ? L"" : buffer);
        if (info.hSubMenu)
            DumpMenu(info.hSubMenu, path, out, depth + 1);
    }
}

// The program's open popup menu: a visible menu window of this thread.
HWND OpenPopup()
{
    HWND found = NULL;
    // The lambda captures nothing, so it converts to the plain callback EnumThreadWindows needs;
    // the result travels through the LPARAM, and enumeration stops at the first visible window of
    // the system's popup-menu class.
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
        wchar_t cls[16] = {0};
        GetClassNameW(w, cls, 15);
        if (wcscmp(cls, L"#32768") == 0 && IsWindowVisible(w)) {
            *(HWND *)p = w;
            return FALSE;
        }
        return TRUE;
    }, (LPARAM)&found);
    return found;
}

// Live GDI objects of this process. Wine answers GetGuiResources with 0; its
// GDI handles are indexes into one table and are found by index alone.
DWORD GdiObjects()
{
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0)
        return count;
    // GetObjectType answers 0 for a value that is no live object, so the count is the number of
    // indexes below 0x10000 in use.
    for (ULONG_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType((HGDIOBJ)index) != 0)
            ++count;
    return count;
}

// A buffer for a copy whose length nobody tells: the tooltip copies its
// text whole into the buffer it is given (TTM_GETTEXT stops at 1,023
// characters under Wine). The buffer's address range is reserved at once and
// its pages are committed as the copy reaches them, so a text of any length
// fits and nothing past the buffer is ever written.
class GrowingBuffer {
public:
    // Data stays null unless the range is reserved, its first page is committed and the handler is
    // installed.
    GrowingBuffer()
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        base_ = (char *)VirtualAlloc(NULL, kReserved, MEM_RESERVE, PAGE_NOACCESS);
        if (base_ && VirtualAlloc(base_, page_, MEM_COMMIT, PAGE_READWRITE)) {
            // The handler finds its buffer through this static, so it serves the most recently
            // constructed buffer.
            current_ = this;
            // The first argument of 1 puts this handler ahead of handlers already registered, so
            // the fault is committed before any other handler sees it.
            handler_ = AddVectoredExceptionHandler(1, CommitTouched);
        }
    }
    ~GrowingBuffer()
    {
        // The handler goes before the range is freed, so no fault in the released range is
        // answered by committing a page.
        if (handler_)
            RemoveVectoredExceptionHandler(handler_);
        current_ = nullptr;
        if (base_)
            VirtualFree(base_, 0, MEM_RELEASE);
    }
    GrowingBuffer(const GrowingBuffer &) = delete;
    GrowingBuffer &operator=(const GrowingBuffer &) = delete;

    // Null when the range could not be had.
    wchar_t *Data() const { return handler_ ? (wchar_t *)base_ : nullptr; }

private:
    // 2^34 bytes (16 GiB) of address space on 64-bit builds and 2^28 bytes (256 MiB) on 32-bit
    // ones; only the pages the copy touches are ever committed.
    static const SIZE_T kReserved = sizeof(void *) == 8 ? (SIZE_T(1) << 34) : (SIZE_T(1) << 28);

    // For an access violation, ExceptionInformation[1] holds the address that was touched. The
    // address is rounded down to its page: with 4,096-byte pages, base+10,000 gives 10,000/4,096 =
    // 2, so base+8,192 is committed. CONTINUE_EXECUTION then retries the faulting write, which now
    // succeeds.
    static LONG CALLBACK CommitTouched(EXCEPTION_POINTERS *e)
    {
        const EXCEPTION_RECORD *r = e->ExceptionRecord;
        GrowingBuffer *self = current_;
        // Faults of other kinds, or outside the range, go on to the handlers that follow.
        if (!self || r->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || r->NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        char *at = (char *)r->ExceptionInformation[1];
        if (at < self->base_ || at >= self->base_ + kReserved)
            return EXCEPTION_CONTINUE_SEARCH;
        char *page = self->base_ + (at - self->base_) / self->page_ * self->page_;
        // A page that cannot be committed leaves the fault to the next handler.
        if (!VirtualAlloc(page, self->page_, MEM_COMMIT, PAGE_READWRITE))
            return EXCEPTION_CONTINUE_SEARCH;
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    static GrowingBuffer *current_;
    char *base_ = nullptr;
    SIZE_T page_ = 4096;
    PVOID handler_ = nullptr;
};

GrowingBuffer *GrowingBuffer::current_ = nullptr;

// 0: no such tool; 1: found, text is its text; -1: its text could not be read.
int ToolText(HWND tooltip, HWND tool, std::wstring &text)
{
    // The first enumeration gives only the tool's identity, whose uId is compared with the window
    // handle. The second enumeration, once the tool is found, copies the text.
    int count = (int)SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TOOLINFOW info = {};
        // TTTOOLINFOW_V2_SIZE is used as the structure's size.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, (LPARAM)&info) || (HWND)info.uId != tool)
            continue;
        GrowingBuffer buffer;
        if (!buffer.Data())
            return -1;
        info.lpszText = buffer.Data();
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, (LPARAM)&info))
            return -1;
        // A resource number or the callback marker holds no text here, so the answer is then
        // empty.
        text = IS_INTRESOURCE(info.lpszText) || info.lpszText == LPSTR_TEXTCALLBACKW ? L"" : info.lpszText;
        return 1;
    }
    return 0;
}

// An answer too long for the checker's block, until it is fetched.
struct Kept {
    // These defaults make a fetch with nothing kept fail with this reason.
    CheckerStatus status = StatusFailed;
    std::wstring text = L"nothing kept to fetch";
} g_kept;

// Capacity counts the closing zero, so a text fits only when it is shorter than capacity. With
// capacity 256, an answer of 256 characters needs 257: the status becomes StatusTooLong, length
// reports 256, and the answer waits for RequestFetch through a larger block.
void Answer(CheckerShared *shared, CheckerStatus status, const std::wstring &text)
{
    shared->length = text.size();
    if (text.size() >= shared->capacity) {
        // Only the latest too-long answer is kept; a later one replaces it.
        g_kept = {status, text};
        shared->status = StatusTooLong;
        return;
    }
    // Status is written last, so a reader that sees it leave StatusPending finds the length and
    // text already in place.
    wmemcpy(shared->text, text.c_str(), text.size());
    shared->text[text.size()] = 0;
    shared->status = status;
}

void Handle(CheckerShared *shared)
{
    HWND target = (HWND)(ULONG_PTR)shared->target;
    // The kept answer is taken and cleared before answering, so a second fetch fails. If the new
    // block is still too short, Answer keeps the answer again.
    if (shared->kind == RequestFetch) {
        Kept kept = g_kept;
        g_kept = Kept();
        Answer(shared, kept.status, kept.text);
        return;
    }
    // Popup requests do not use target, so they are handled before the window test.
    if (shared->kind == RequestPopupDump || shared->kind == RequestPopupClose) {
        HWND popup = OpenPopup();
        if (!popup) {
            Answer(shared, StatusDone, L"none");
            return;
        }
        if (shared->kind == RequestPopupClose) {
            EndMenu();
            Answer(shared, StatusDone, L"closed");
            return;
        }
        // MN_GETHMENU asks the popup menu window for the menu it shows.
        HMENU menu = (HMENU)SendMessageW(popup, MN_GETHMENU, 0, 0);
        std::wstring out;
        if (menu)
            DumpMenu(menu, L"", out, 0);
        Answer(shared, menu ? StatusDone : StatusFailed, menu ? out : L"the popup menu window has no menu");
        return;
    }
    if (!IsWindow(target)) {
        Answer(shared, StatusFailed, L"no such window");
        return;
    }
    switch (shared->kind) {
    case RequestMenuDump: {
        HMENU menu = GetMenu(target);
        std::wstring out;
        if (menu)
            DumpMenu(menu, L"", out, 0);
        Answer(shared, StatusDone, menu ? out : L"none");
        return;
    }
    case RequestTabSelect: {
        // The same sequence as a click on the page's tab header.
        HWND parent = GetParent(target);
        int count = TabCtrl_GetItemCount(target);
        if (shared->index < 0 || shared->index >= count) {
            Answer(shared, StatusFailed, L"tab control has " + std::to_wstring(count) + L" pages");
            return;
        }
        NMHDR header = {};
        header.hwndFrom = target;
        header.idFrom = GetDlgCtrlID(target);
        header.code = TCN_SELCHANGING;
        if (SendMessageW(parent, WM_NOTIFY, header.idFrom, (LPARAM)&header) != 0) {
            Answer(shared, StatusFailed, L"the program refused the change (TCN_SELCHANGING)");
            return;
        }
        TabCtrl_SetCurSel(target, shared->index);
        header.code = TCN_SELCHANGE;
        SendMessageW(parent, WM_NOTIFY, header.idFrom, (LPARAM)&header);
        // The answer is the selection read back from the control after the change.
        Answer(shared, StatusDone, std::to_wstring(TabCtrl_GetCurSel(target)));
        return;
    }
    case RequestPixel: {
        // Painting any invalid area first makes the pixel the one the program drew.
        UpdateWindow(target);
        HDC dc = GetDC(target);
        COLORREF colour = GetPixel(dc, shared->x, shared->y);
        ReleaseDC(target, dc);
        if (colour == CLR_INVALID) {
            Answer(shared, StatusFailed, L"no pixel there");
            return;
        }
        wchar_t text[16];
        // A COLORREF holds 0x00BBGGRR, so pure red, RGB(255,0,0), is written 0x0000FF.
        swprintf(text, 16, L"0x%06lX", (unsigned long)colour);
        Answer(shared, StatusDone, text);
        return;
    }
    case RequestFont: {
        HFONT font = (HFONT)SendMessageW(target, WM_GETFONT, 0, 0);
        if (!font) {
            Answer(shared, StatusDone, L"none");
            return;
        }
        // Only the stock object's own handle counts as default-gui; another font with the same
        // face is reported by its face name.
        if (font == (HFONT)GetStockObject(DEFAULT_GUI_FONT)) {
            Answer(shared, StatusDone, L"default-gui");
            return;
        }
        LOGFONTW info = {};
        // If the font cannot be read, info stays zeroed and the face name comes out empty.
        GetObjectW(font, sizeof(info), &info);
        Answer(shared, StatusDone, info.lfFaceName);
        return;
    }
    case RequestToolTip: {
        struct Search {
            HWND tool;
            std::wstring text;
            int found;
        } search = {target, L"", 0};
        EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
            auto *s = (Search *)p;
            wchar_t cls[64] = {0};
            GetClassNameW(w, cls, 63);
            if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0)
                s->found = ToolText(w, s->tool, s->text);
            // Enumeration goes on only while no tooltip has had the tool, so the first tooltip
            // that finds it or fails to read it decides the answer.
            return s->found == 0;
        }, (LPARAM)&search);
        if (search.found == 1)
            Answer(shared, StatusDone, search.text);
        else
            Answer(shared, StatusFailed, search.found ? L"the tooltip's text could not be read" : L"no tooltip for that window");
        return;
    }
    case RequestTabText: {
        // The control copies at most the buffer's length: a text that fills
        // it may have been cut, and is read again into one twice as long.
        for (size_t size = 256; size <= 0x40000000; size *= 2) {
            std::wstring buffer(size, L'\0');
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = buffer.data();
            item.cchTextMax = (int)size;
            if (!SendMessageW(target, TCM_GETITEMW, shared->index, (LPARAM)&item)) {
                Answer(shared, StatusFailed, L"no page " + std::to_wstring(shared->index));
                return;
            }
            std::wstring text = item.pszText ? item.pszText : L"";
            if (item.pszText != buffer.data() || text.size() + 1 < size) {
                Answer(shared, StatusDone, text);
                return;
            }
        }
        Answer(shared, StatusFailed, L"the page's text is too long");
        return;
    }
    case RequestItemText: {
        wchar_t cls[64] = {0};
        GetClassNameW(target, cls, 63);
        // Class names are compared without case, and any other class name is refused.
        const bool combo = _wcsicmp(cls, L"ComboBox") == 0;
        if (!combo && _wcsicmp(cls, L"ListBox") != 0) {
            Answer(shared, StatusFailed, L"neither a combo box nor a list box");
            return;
        }
        LRESULT length = SendMessageW(target, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, shared->index, 0);
        // LB_ERR and CB_ERR are both -1, which these messages return for an index with no item.
        if (length < 0) {
            Answer(shared, StatusFailed, L"no item " + std::to_wstring(shared->index));
            return;
        }
        // The reported length excludes the closing zero, so one more character is added.
        std::wstring text((size_t)length + 1, L'\0');
        SendMessageW(target, combo ? CB_GETLBTEXT : LB_GETTEXT, shared->index, (LPARAM)text.data());
        text.resize(wcslen(text.c_str()));
        Answer(shared, StatusDone, text);
        return;
    }
    case RequestCtlColor: {
        // The messages the static's painting sends, each with the static's own device context.
        HWND parent = GetParent(target);
        HDC dc = GetDC(target);
        DWORD before = GdiObjects();
        for (int i = 0; i < shared->index; ++i)
            SendMessageW(parent, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)target);
        DWORD after = GdiObjects();
        ReleaseDC(target, dc);
        Answer(shared, StatusDone, std::to_wstring(before) + L" " + std::to_wstring(after));
        return;
    }
    }
    Answer(shared, StatusFailed, L"unknown request");
}

} // namespace

// Runs in the program's thread before the window procedure receives each sent message. The request
// message's wParam is the number that names the shared block.
extern "C" __declspec(dllexport) LRESULT CALLBACK CheckerCallWndProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Registration by the same name gives the checker and the program the same message number; the
    // static registers it once per process.
    static UINT requestMessage = RegisterWindowMessageW(CHECKER_REQUEST_MESSAGE);
    if (code == HC_ACTION) {
        const CWPSTRUCT *call = (const CWPSTRUCT *)lParam;
        if (call->message == requestMessage) {
            std::wstring name = CHECKER_SHARED_PREFIX + std::to_wstring((unsigned long)call->wParam);
            HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
            if (mapping) {
                // The whole block, as long as the checker made it.
                if (auto *shared = (CheckerShared *)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) {
                    MEMORY_BASIC_INFORMATION view = {};
                    // The request is answered only if it is still pending and the view, which
                    // VirtualQuery reports in whole pages, holds the header plus capacity
                    // characters, so every write stays inside the block.
                    if (shared->status == StatusPending && VirtualQuery(shared, &view, sizeof(view)) &&
                        shared->capacity > 0 && view.RegionSize >= CheckerSharedSize(shared->capacity))
                        Handle(shared);
                    UnmapViewOfFile(shared);
                }
                CloseHandle(mapping);
            }
        }
    }
    // The call is always passed on, so the program's own window procedure still receives the
    // message.
    return CallNextHookEx(NULL, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK CheckerGetMessageProc(int code, WPARAM wParam, LPARAM lParam)
{
    static UINT marker = RegisterWindowMessageW(CHECKER_MARKER_MESSAGE);
    // PM_REMOVE means the marker is leaving the queue, not being peeked at, so the event is set
    // only once the messages ahead of it have been taken out.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG *msg = (const MSG *)lParam;
        if (msg->message == marker) {
            // With wParam 1234 and lParam 7 the event is named QuorvelCheckerMarker_1234_7.
            std::wstring name = CHECKER_MARKER_PREFIX + std::to_wstring((unsigned long)msg->wParam) + L"_" +
                                std::to_wstring((unsigned long)msg->lParam);
            // Setting the event needs only EVENT_MODIFY_STATE; if no such event exists, nothing is
            // signalled.
            if (HANDLE seen = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
                SetEvent(seen);
                CloseHandle(seen);
            }
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
