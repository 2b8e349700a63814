// Window procedures and forwarding procedures of frames, written in full on
// export and appended to the user's callbacks file by Update Code.
#include "CodeManagerNew.h"

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

// The procedure is named frame name + "clbproc"; HoldsWindowProc searches for that same name in
// the callbacks file, so the two must change together.
std::string WindowProcPrototype(const std::string& f) {
    return "LRESULT CALLBACK " + f + "clbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)";
}

// Installed with SetWindowLongPtr, so it is a real window procedure.
std::string ForwardProcPrototype(const std::string& f) {
    return "LRESULT CALLBACK Forward" + f + "MessageProc ( HWND hwnd , UINT uMsg , WPARAM wParam , LPARAM lParam )";
}

// The TStringList overload copies the strings in one insert; the TLineList overload pushes each
// line, so it is stored with its CR LF in the list's pieces.
void Append(TStringList& to, const TStringList& lines) { to.insert(to.end(), lines.begin(), lines.end()); }
void Append(TLineList& to, const TStringList& lines) {
    for (const std::string& line : lines) to.push_back(line);
}

}  // namespace

// Export and Update Code share this body; only the brush line differs. Export passes false and
// writes a bare DeleteObject(trbrush). WriteCallbackInto passes true and writes "if(trbrush !=
// NULL) DeleteObject(trbrush);" first.
TStringList WindowProcLines(const std::string& f, bool guarded) {
    return {
        WindowProcPrototype(f),
        "{",
        " ",
        Blanks(1) + "switch (message)",
        Blanks(4) + "{",
        Blanks(6) + "case WM_NOTIFY:",
        Blanks(13) + "switch (((LPNMHDR)lParam)->code)",
        Blanks(14) + "{",
        Blanks(16) + "case TCN_SELCHANGING:",
        Blanks(20) + "{",
        Blanks(23) + "return false;",
        Blanks(20) + "}",
        " ",
        Blanks(16) + "case TCN_SELCHANGE:",
        Blanks(20) + "{",
        Blanks(22) + f + "TabHandler( lParam );",
        Blanks(22) + "break;",
        Blanks(21) + "}",
        " ",
        Blanks(14) + "}",
        Blanks(14) + "break;",
        Blanks(8) + "case WM_CTLCOLORSTATIC: ",
        Blanks(14) + "{",
        Blanks(16) + "SetBkMode((HDC)wParam,TRANSPARENT);",
        Blanks(16) + (guarded ? "if(trbrush != NULL) DeleteObject(trbrush);" : "DeleteObject(trbrush);"),
        // The parent's device context is given back once its pixel is read.
        Blanks(16) + "{ HWND qvParent = GetParent((HWND)lParam); HDC qvParentDC = GetDC(qvParent); "
                     "trbrush = CreateSolidBrush(GetPixel(qvParentDC,0,0)); ReleaseDC(qvParent, qvParentDC); }",
        Blanks(16) + "return (LRESULT) trbrush;",
        Blanks(14) + "}",
        Blanks(14) + "break;",
        "",
        Blanks(8) + "case WM_ACTIVATE:",
        Blanks(13) + "if (0 == wParam)",
        Blanks(17) + "hDlgCurrent = NULL;",
        Blanks(17) + "else ",
        Blanks(17) + "hDlgCurrent = hwnd ;",
        Blanks(9) + "return false;",
        Blanks(7) + "case WM_CREATE:",
        "{",
        " ",
        Blanks(25) + "DWORD dwStyle = GetWindowLongPtr( hwnd, GWL_STYLE ) ;",
        Blanks(25) + "DWORD dwExStyle = GetWindowLongPtr( hwnd, GWL_EXSTYLE ) ;",
        Blanks(25) + "HMENU menu = GetMenu( hwnd ) ;",
        " ",
        Blanks(25) + "RECT rect ;",
        Blanks(25) + "GetWindowRect( hwnd , &rect);",
        " ",
        Blanks(25) + "RECT rc = { 0, 0, rect.right - rect.left, rect.bottom - rect.top };",
        " ",
        " ",
        Blanks(25) + "AdjustWindowRectEx( &rc, dwStyle, menu ? TRUE : FALSE, dwExStyle );",
        Blanks(25) + "SetWindowPos( hwnd, NULL, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOMOVE ) ;",
        " ",
        Blanks(1) + "}",
        Blanks(12) + "break;",
        " ",
        Blanks(7) + "case WM_CONTEXTMENU:",
        " ",
        Blanks(12) + "TrackPopUpMenus(  wParam , lParam ,  hwnd ); ",
        " ",
        Blanks(12) + "break;",
        " ",
        " ",
        Blanks(7) + "case WM_DESTROY:",
        Blanks(12) + "if ( ProgramMainWindow == hwnd )",
        Blanks(12) + "PostQuitMessage(0); /* send a WM_QUIT to the message queue */",
        Blanks(12) + "break;",
        Blanks(7) + "case WM_CLOSE :",
        Blanks(7) + "if ( ProgramMainWindow != hwnd )",
        Blanks(12) + "ShowWindow(hwnd , SW_HIDE);",
        Blanks(12) + "else",
        Blanks(18) + "DestroyWindow(hwnd);",
        Blanks(12) + "break;",
        Blanks(12) + "default:" + Blanks(16) + "/* for messages that we dont deal with */",
        Blanks(16) + "return DefWindowProc(hwnd, message, wParam, lParam);",
        Blanks(5) + "}",
        Blanks(5) + "return 0;",
        " ",
        "}",
        " ",
    };
}

TStringList ForwardProcLines(const std::string& f) {
    // Built once and used in three cases: WM_NOTIFY, WM_COMMAND and default all return what the
    // frame's clbproc returns. WM_CONTEXTMENU is handled here and falls to "return 0".
    const std::string pass = f + "clbproc(hwnd, uMsg, wParam, lParam);";
    return {
        ForwardProcPrototype(f),
        "{",
        "switch (uMsg)",
        "{",
        "case WM_NOTIFY :",
        Blanks(20) + "return " + pass,
        Blanks(6) + "break;",
        "",
        Blanks(4) + "case WM_COMMAND :",
        Blanks(20) + "return " + pass,
        Blanks(6) + "break;",
        " ",
        Blanks(4) + "case WM_CONTEXTMENU:",
        Blanks(24) + "TrackPopUpMenus(  wParam , lParam ,  hwnd );",
        Blanks(6) + "break;",
        " ",
        Blanks(4) + "default:",
        Blanks(6) + "return " + pass,
        "",
        Blanks(6) + "break;",
        Blanks(2) + "}",
        Blanks(2) + "return 0;",
        "}",
    };
}

// The header list gets the window procedure's declaration before WriteForwardProc adds the
// forwarding one. The banner goes to the code list, and both bodies go to the callbacks list.
void TCodeFrame::WriteCallback() {
    const std::string& f = frame->Name;
    AddHeaderLine(WindowProcPrototype(f) + ";");
    CodeBanner("CallBack for " + f);
    AddCallbackLine(" ");
    Append(Output().Callbacks, WindowProcLines(f, false));
    WriteForwardProc();
}

// Ends with an empty callbacks line that separates this frame's procedures from the next frame's.
void TCodeFrame::WriteForwardProc() {
    const std::string& f = frame->Name;
    AddHeaderLine(ForwardProcPrototype(f) + ";");
    Append(Output().Callbacks, ForwardProcLines(f));
    AddCallbackLine("");
}

// Writes only into the given list, with its own banner of 26 "=" and the guarded brush line.
// Unlike WriteCallback, it adds nothing to the header list.
void WriteCallbackInto(TStringList& list, const TWinFrame* frame) {
    const std::string& f = frame->Name;
    list.push_back("//==========================CallBack for " + f);
    list.push_back(" ");
    list.push_back(" ");
    Append(list, WindowProcLines(f, true));
    Append(list, ForwardProcLines(f));
}

namespace {

// Only ASCII letters, digits and "_" count, so any other byte, including bytes above 127, ends an
// identifier.
bool IdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the text holds the frame's window procedure: its name as a whole
// identifier, letter case ignored. A name that is exactly another frame's
// procedure (frames whose names differ only in case) is that frame's.
bool HoldsWindowProc(const std::string& text, const TWinFrame* frame, const TwfProject* project) {
    const std::string wanted = frame->Name + "clbproc";
    // The loop takes position, counted from 1, to sit one past the found text once FindTextFrom
    // succeeds. Example: wanted "Aclbproc" (8 characters) found at index 1 of "xAclbproc(" gives
    // position 10, end 9 and start 1. The "x" before it then rejects the match. Each continue
    // relies on position having moved on.
    int position = 1;
    while (FindTextFrom(text, wanted, position) != kErrorMarker) {
        const size_t end = static_cast<size_t>(position) - 1, start = end - wanted.size();
        if ((start > 0 && IdentifierChar(text[start - 1])) || (end < text.size() && IdentifierChar(text[end])))
            continue;
        const std::string found = text.substr(start, wanted.size());
        bool other = false;
        for (int32_t i = 0; i < project->Frames->List.Count() && !other; ++i) {
            const TWinFrame* f = project->Frames->List.Get(i);
            // f->Name != frame->Name keeps a second frame with the very same name from hiding this
            // one's procedure.
            other = f != frame && f->Name != frame->Name && f->Name + "clbproc" == found;
        }
        if (!other) return true;
    }
    return false;
}

}  // namespace

// Frames are handled in list order. With no project or no frame list, 0 is returned and the file
// is not touched.
int32_t AddMissingCallbacks(std::string& content, const std::filesystem::path& fileName, const TwfProject* project) {
    int32_t appended = 0;
    if (!project || !project->Frames) return appended;
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i) {
        const TWinFrame* frame = project->Frames->List.Get(i);
        // content already holds the procedures appended for earlier frames of this loop, so a
        // frame is never appended twice in one call.
        if (HoldsWindowProc(content, frame, project)) continue;
        TStringList lines;
        WriteCallbackInto(lines, frame);
        // The user's bytes stay as they are; only a missing last line break is added.
        std::string updated = content;
        // An empty file gets no leading line break, and a file ending in LF or CR gets none added.
        if (!updated.empty() && updated.back() != '\n' && updated.back() != '\r') updated += kLineEnd;
        updated += JoinLines(lines);
        SaveBytesToFile(fileName, updated);
        content = std::move(updated);
        ++appended;
    }
    return appended;
}
