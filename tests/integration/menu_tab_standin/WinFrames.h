// Hand-written stand-in for a generated program with a main menu, a tab
// control whose pages are STATIC windows, a combo box and a label; it lets
// the harness prove the checker's menu, tab, click and select commands.
#define ID_MAIN_ICON 201
// Set to the frame by InitProgram; the frame's window procedure posts the quit message on
// WM_DESTROY only when the destroyed window is this one.
HWND ProgramMainWindow = NULL ;

// Menu IDs come back as the low word of WM_COMMAND's wParam. Control IDs are passed through
// MakeChild as the child's HMENU, so they arrive the same way.
#define ID_Open 400
#define ID_Exit 402
#define ID_About 410
#define ID_Tabs 310
#define ID_tab0GroupBox 312
#define ID_tab1GroupBox 314
#define ID_PageOne 320
#define ID_PageTwo 321
#define ID_Choice 330
#define ID_Status 331

HWND TabFrame ;
WNDCLASSEX TabFramewcl ;
const WCHAR TabFramewclstr[] = L"TabFrameWin" ;
HWND Tabs ;
HWND tab0GroupBox ;
HWND tab1GroupBox ;
HWND PageOne ;
HWND PageTwo ;
HWND Choice ;
HWND Status ;
// The STATIC class procedure that SetWindowLongPtr returned for Status; StatusProc hands every
// message on to it.
WNDPROC StatusBaseProc ;
// Stays 0 unless the Exit command sets it to 3 before destroying the frame; WM_DESTROY passes it
// to PostQuitMessage as the exit code.
int TabFrameExitCode = 0 ;

LRESULT CALLBACK TabFrameclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ForwardTabFrameMessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The frame procedure sets this to the frame on activation and to NULL on deactivation.
HWND hDlgCurrent = NULL;
void InitProgram();
void InitCode();

// Adds WS_CHILD to every style and casts the id into the HMENU slot, which makes it the child's
// control ID. Each child is then given the stock GUI font.
static HWND MakeChild(DWORD exStyle, const WCHAR *cls, const WCHAR *text, DWORD style,
                      int x, int y, int w, int h, HWND parent, int id)
{
    HWND child = CreateWindowEx(exStyle, cls, text, WS_CHILD | style, x, y, w, h, parent,
                                (HMENU)(INT_PTR)id, GetModuleHandle(NULL), NULL);
    SendMessage(child, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);
    return child;
}

// Must run before InitializeTabFrame, which sizes TabFrame and creates children inside it; the
// class is registered before the window that names it is created.
void CreateTabFrame()
{
    TabFramewcl.cbSize = sizeof(WNDCLASSEX);
    TabFramewcl.hInstance = GetModuleHandle(NULL);
    TabFramewcl.lpszClassName = TabFramewclstr;
    TabFramewcl.lpfnWndProc = TabFrameclbproc;
    TabFramewcl.style = CS_DBLCLKS;
    // Loads resource 201 at the small-icon size and uses that one handle for both the large and
    // the small icon.
    TabFramewcl.hIcon = (HICON)LoadImage(TabFramewcl.hInstance, MAKEINTRESOURCE(ID_MAIN_ICON), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
    TabFramewcl.hIconSm = TabFramewcl.hIcon;
    TabFramewcl.hCursor = LoadCursor(NULL, IDC_ARROW);
    // System colour brushes are given as the colour index plus one.
    TabFramewcl.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    RegisterClassEx(&TabFramewcl);
    TabFrame = CreateWindowEx(0, TabFramewclstr, L"Tabs & Menus", WS_OVERLAPPEDWINDOW,
                              100, 100, 400, 260, HWND_DESKTOP, NULL, TabFramewcl.hInstance, NULL);
}

void InitializeTabFrame()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, ID_Open, L"&Open");
    AppendMenu(file, MF_SEPARATOR, 0, NULL);
    AppendMenu(file, MF_STRING, ID_Exit, L"E&xit");
    AppendMenu(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING | MF_CHECKED, ID_About, L"&About");
    AppendMenu(bar, MF_POPUP, (UINT_PTR)help, L"&Help");
    SetMenu(TabFrame, bar);

    // The client area keeps its designed size once the menu bar is there.
    RECT r = {0, 0, 400, 260};
    // With bMenu TRUE, the 400 x 260 client rectangle grows by the borders, caption and menu bar.
    // SWP_NOMOVE then resizes the frame without moving it, so children placed at y 220 stay inside
    // the client area.
    AdjustWindowRectEx(&r, GetWindowLong(TabFrame, GWL_STYLE), TRUE, GetWindowLong(TabFrame, GWL_EXSTYLE));
    SetWindowPos(TabFrame, NULL, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);

    Tabs = MakeChild(0, WC_TABCONTROL, L"", WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 380, 200, TabFrame, ID_Tabs);
    TCITEM tie;
    // iImage -1 means the tab shows no image.
    tie.mask = TCIF_TEXT | TCIF_IMAGE;
    tie.iImage = -1;
    tie.pszText = (LPWSTR)L"First";
    TabCtrl_InsertItem(Tabs, 0, &tie);
    tie.pszText = (LPWSTR)L"Second";
    TabCtrl_InsertItem(Tabs, 1, &tie);

    // Pages are children of the tab control, placed at y 30 below the tab headers and created
    // without WS_VISIBLE. WS_EX_CONTROLPARENT lets dialog-style keyboard navigation step into
    // their buttons.
    tab0GroupBox = MakeChild(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_GROUP | SS_WHITERECT, 6, 30, 366, 160, Tabs, ID_tab0GroupBox);
    // Makes the page pass its buttons' WM_COMMAND and WM_NOTIFY to the frame procedure; every
    // other message now goes to DefWindowProc instead.
    SetWindowLongPtr(tab0GroupBox, GWLP_WNDPROC, (LONG_PTR)ForwardTabFrameMessageProc);
    tab1GroupBox = MakeChild(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_GROUP | SS_WHITERECT, 6, 30, 366, 160, Tabs, ID_tab1GroupBox);
    SetWindowLongPtr(tab1GroupBox, GWLP_WNDPROC, (LONG_PTR)ForwardTabFrameMessageProc);
    // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so page 0 has to be shown by hand to match the
    // selection.
    ShowWindow(tab0GroupBox, SW_SHOWNORMAL);
    TabCtrl_SetCurSel(Tabs, 0);

    // Each button's parent is a page, so its clicks reach the frame only through the forwarding
    // procedure.
    PageOne = MakeChild(0, L"BUTTON", L"Page one", WS_VISIBLE | WS_TABSTOP, 20, 20, 90, 25, tab0GroupBox, ID_PageOne);
    PageTwo = MakeChild(0, L"BUTTON", L"Page two", WS_VISIBLE | WS_TABSTOP, 40, 50, 90, 25, tab1GroupBox, ID_PageTwo);

    // The height 200 includes the dropped list. Without CBS_SORT the strings keep indices 0, 1, 2,
    // so choosing "one" gives "picked 1".
    Choice = MakeChild(0, L"COMBOBOX", L"", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 220, 120, 200, TabFrame, ID_Choice);
    SendMessage(Choice, CB_ADDSTRING, 0, (LPARAM)L"zero");
    SendMessage(Choice, CB_ADDSTRING, 0, (LPARAM)L"one");
    SendMessage(Choice, CB_ADDSTRING, 0, (LPARAM)L"two");
    Status = MakeChild(0, L"STATIC", L"ready", WS_VISIBLE, 140, 222, 250, 20, TabFrame, ID_Status);
    // Subclasses the label and keeps the old procedure so StatusProc can chain to it.
    StatusBaseProc = (WNDPROC)SetWindowLongPtr(Status, GWLP_WNDPROC, (LONG_PTR)StatusProc);
}

// Common controls are initialised before WC_TABCONTROL is used. ProgramMainWindow is set before
// InitCode, so it is in place when InitCode runs.
void InitProgram()
{
    InitCommonControls();
    CreateTabFrame();
    InitializeTabFrame();
    ProgramMainWindow = TabFrame ;
    InitCode();
}
