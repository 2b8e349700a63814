void InitCode()
{
// Put your own initialization code here
}

HBRUSH trbrush = NULL ;

static void TabFrameShowPage()
{
    int page = TabCtrl_GetCurSel(Tabs);
    ShowWindow(tab0GroupBox, SW_HIDE);
    ShowWindow(tab1GroupBox, SW_HIDE);
    ShowWindow(page == 0 ? tab0GroupBox : tab1GroupBox, SW_SHOW);
}

// Set when a window of another thread reads the status label while a
// command still waits in the queue: it reads the text from before that
// command.
static bool StatusReadEarly = false;

LRESULT CALLBACK StatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG waiting;
    if (message == WM_GETTEXT && InSendMessage() &&
        PeekMessage(&waiting, NULL, WM_COMMAND, WM_COMMAND, PM_NOREMOVE))
        StatusReadEarly = true;
    return CallWindowProc(StatusBaseProc, hwnd, message, wParam, lParam);
}

// The About command's work holds the queue, as a busy program's does: a
// command posted meanwhile waits there, while sent messages are answered.
// After its first second the work goes on until the status label has been
// read while a command waits, so a checker that reads without waiting for
// the queue reads too early on every run, however slow it is. A checker
// that waits posts its marker (CHECKER_MARKER_MESSAGE of the checker's
// checker_shared.h) behind what it posted; once one is there the work ends,
// so that checker waits out the first second only.
static void AboutWork()
{
    const UINT marker = RegisterWindowMessage(L"QuorvelCheckerMarker");
    const DWORD start = GetTickCount();
    MSG m;
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= 60000)
            break;
        if (spent >= 1000 && (StatusReadEarly || PeekMessage(&m, NULL, marker, marker, PM_NOREMOVE)))
            break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_SENDMESSAGE);
        PeekMessage(&m, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    StatusReadEarly = false;
}

LRESULT CALLBACK TabFrameclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ACTIVATE:
        hDlgCurrent = wParam != 0 ? hwnd : NULL;
        return 0;
    case WM_NOTIFY:
        if (((LPNMHDR)lParam)->hwndFrom == Tabs && ((LPNMHDR)lParam)->code == TCN_SELCHANGE)
            TabFrameShowPage();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case ID_PageOne:
            SetWindowText(Status, L"clicked one");
            return 0;
        case ID_PageTwo:
            SetWindowText(Status, L"clicked two");
            return 0;
        case ID_Choice:
            if (HIWORD(wParam) == CBN_SELCHANGE)
            {
                WCHAR text[32];
                wsprintf(text, L"picked %d", (int)SendMessage(Choice, CB_GETCURSEL, 0, 0));
                SetWindowText(Status, text);
            }
            return 0;
        case ID_Open:
            SetWindowText(Status, L"open");
            return 0;
        case ID_About:
            AboutWork();
            return 0;
        case ID_Exit:
            TabFrameExitCode = 3;
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (hwnd == ProgramMainWindow)
            PostQuitMessage(TabFrameExitCode);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Controls on a page report to the page window; pass that on to the frame.
LRESULT CALLBACK ForwardTabFrameMessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return TabFrameclbproc(TabFrame, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}
