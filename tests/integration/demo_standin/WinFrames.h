// Hand-written stand-in shaped like the generated demoapp: one frame
// "MainWindow" (class "MainWindowWin", client 320 x 52) with two buttons.
#define ID_MAIN_ICON 201
HWND ProgramMainWindow = NULL ;

#define ID_Button0 300
#define ID_Button1 301

HWND MainWindow ;
WNDCLASSEX MainWindowwcl ;
const WCHAR MainWindowwclstr[] = L"MainWindowWin" ;
HWND Button0 ;
HWND Button1 ;

void CreateMainWindow();
void InitializeMainWindow();
void CreateButton0();
void CreateButton1();
LRESULT CALLBACK MainWindowclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND hDlgCurrent = NULL;
void InitProgram();
void InitCode();

void CreateMainWindow()
{
    MainWindowwcl.hInstance = GetModuleHandle(NULL);
    MainWindowwcl.lpszClassName = MainWindowwclstr;
    MainWindowwcl.lpfnWndProc = MainWindowclbproc;
    MainWindowwcl.style = CS_DBLCLKS;
    MainWindowwcl.cbSize = sizeof(WNDCLASSEX);
    MainWindowwcl.hIcon = (HICON)LoadImage(MainWindowwcl.hInstance, MAKEINTRESOURCE(ID_MAIN_ICON), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
    MainWindowwcl.hIconSm = MainWindowwcl.hIcon;
    MainWindowwcl.hCursor = LoadCursor(NULL, IDC_ARROW);
    MainWindowwcl.lpszMenuName = NULL;
    MainWindowwcl.cbClsExtra = 0;
    MainWindowwcl.cbWndExtra = 0;
    MainWindowwcl.hbrBackground = CreateSolidBrush(10741554);
    RegisterClassEx(&MainWindowwcl);
    MainWindow = CreateWindowEx(0, MainWindowwclstr, L"MainWindow", WS_CAPTION | WS_SYSMENU,
                                915, 393, 320, 52, HWND_DESKTOP, NULL, MainWindowwcl.hInstance, NULL);
}

static HWND CreateStandInButton(const WCHAR *text, int left, int id, const WCHAR *name)
{
    HWND button = CreateWindowEx(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                 left, 25, 75, 25, MainWindow, (HMENU)(INT_PTR)id, GetModuleHandle(NULL), NULL);
    if (button != NULL)
        SendMessage(button, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);
    else
        MessageBox(MainWindow, name, L"Handle Error!", MB_ICONERROR);
    return button;
}

void CreateButton0() { Button0 = CreateStandInButton(L"OK", 166, ID_Button0, L"Button0"); }
void CreateButton1() { Button1 = CreateStandInButton(L"Cancel", 242, ID_Button1, L"Button1"); }

void InitializeMainWindow()
{
    CreateButton0();
    CreateButton1();
}

void InitProgram()
{
    InitCommonControls();
    CreateMainWindow();
    InitializeMainWindow();
    ProgramMainWindow = MainWindow ;
    InitCode();
}
