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
            // Its work goes on in steps it posts itself, as a busy program's
            // does: a command posted meanwhile waits in the queue behind them
            // all, while sent messages are answered between the steps.
            for (int step = 0; step < 5; ++step)
                PostMessage(hwnd, WM_APP, 0, 0);
            return 0;
        case ID_Exit:
            TabFrameExitCode = 3;
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_APP:
        Sleep(200);
        return 0;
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
