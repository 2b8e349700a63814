// A plain Win32 program for the docking tests under Wine: one overlapped
// window (minimise and maximise boxes) that stays until it is closed.
#include <windows.h>

static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int show) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(0xCC, 0x66, 0x33));
    wc.lpszClassName = L"DockeeWin";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, L"DockeeWin", L"Wine dockee", WS_OVERLAPPEDWINDOW, 60, 40, 320, 220, nullptr,
                                nullptr, inst, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
