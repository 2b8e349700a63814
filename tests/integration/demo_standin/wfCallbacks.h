void InitCode()
{
// Put your own initialization code here
}

HBRUSH trbrush = NULL ;

LRESULT CALLBACK MainWindowclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        RECT r = {0, 0, 320, 52};
        AdjustWindowRectEx(&r, GetWindowLong(hwnd, GWL_STYLE), GetMenu(hwnd) != NULL, GetWindowLong(hwnd, GWL_EXSTYLE));
        SetWindowPos(hwnd, NULL, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);
        return 0;
    }
    case WM_ACTIVATE:
        hDlgCurrent = wParam != 0 ? hwnd : NULL;
        return 0;
    case WM_CLOSE:
        if (hwnd == ProgramMainWindow)
            DestroyWindow(hwnd);
        else
            ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_DESTROY:
        if (hwnd == ProgramMainWindow)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
