#define ID_MAIN_ICON 201
HWND ProgramMainWindow = NULL ;
 
//helping functions
unsigned long QvStrLen(const WCHAR *buf){
unsigned long indx=0,len=0;
if (buf!=NULL){
while(buf[indx]!=0){
len++;
indx++;
}
}
return len;
}
 
 
int QvCompareStr(const WCHAR *str1,const WCHAR *str2){
if((str1!=NULL)&&(str2!=NULL)){
if (QvStrLen(str1) > QvStrLen(str2))
return 1;
else
if (QvStrLen(str1)<QvStrLen(str2))
return -1;
else{
     ULONG len=QvStrLen(str1);
     for (ULONG i=0;i<len;i++){
     if (str1[i]!=str2[i]) return 2;}
     return 0;}
} return -3; }
 
 
WCHAR *QvIntToStr(long value)
{
WCHAR *val=new WCHAR [33];
ZeroMemory(val,33*2);
if (value==0)
{
  val[0]=48;
  return val;
}
WCHAR m;
bool neg=false;
int i=0;
while (value!=0)
{
 if (value<0)
    {
     value=value*(-1);
     neg=true;
    }
m=value%10;
value=value/10;
switch (m)
{
 case 0:val[i]=48;
break;
case 1:
val[i]=49;
break;
case 2:
val[i]=50;
break;
case 3:
val[i]=51;
break;
case 4:
val[i]=52;
break;
case 5:
val[i]=53;
break;
case 6:
val[i]=54;
break;
case 7:
val[i]=55;
break;
case 8:
val[i]=56;
break;
case 9:
val[i]=57;
break;
}
i++;
}
WCHAR *res=new WCHAR[33];
ZeroMemory(res,33*2);
int j=0;
if (neg==true)
{
j++;
res[0]='-';
}
for(int i=32;i>-1;i--)
{
if (val[i]>0)
{
res[j]=val[i];
j++;
}
}
delete [] val;
return res;
}
 
 
long QvStrToInt(WCHAR * num)
{

     long ret=0;
    bool neg=false;
    int stop=0;
    int strl=QvStrLen(num);

    if (strl==0) return 0;

    if (num[0]=='-')
    {
        neg=true;
        stop=1;
    }


    int dekindex=1;

    for (int i=(strl-1);i>=stop;i--)
    {
        if ((num[i]>57)||(num[i]<48)) return 0;

        switch (num[i])
        {
            case 49:ret=ret+(1*dekindex);
            break;
            case 50:ret=ret+(2*dekindex);
            break;
            case 51:ret=ret+(3*dekindex);
            break;
            case 52:ret=ret+(4*dekindex);
            break;
            case 53:ret=ret+(5*dekindex);
            break;
            case 54:ret=ret+(6*dekindex);
            break;
            case 55:ret=ret+(7*dekindex);
            break;
            case 56:ret=ret+(8*dekindex);
            break;
            case 57:ret=ret+(9*dekindex);
            break;
        }


        dekindex=dekindex*10;
    }

    if (neg) (ret=(-ret));

    return ret;

}
//================================================= PopUpStruct
struct popmenustruct
 {
   HWND handle;
   HMENU popmenu;

 };
 
   #define popmenucount 0
   popmenustruct popcontrols [popmenucount] ; 
//================================================= PopUpMenu procs
void CreatePopUpMenus();
void FillPopMenuStruct( popmenustruct pcntrls[] );
void TrackPopUpMenus( WPARAM wParam , LPARAM lParam , HWND frame );
//================================================= PopUp Code
struct TabControlStruct
{
HWND handle;
HWND gbox [30];
int tabscount;
};
//================================================= MainWindow
HWND MainWindow ;
void CreateMainWindow();
#define MainWindowtccount 0
TabControlStruct MainWindowTabControls[MainWindowtccount];
void MainWindowTabHandler( LPARAM lParam ) ;
WNDCLASSEX MainWindowwcl ;
WCHAR MainWindowwclstr[] = L"MainWindowWin" ;
 
#define ID_Button0 300
HWND Button0 ;
void CreateButton0();
#define ID_Button1 301
HWND Button1 ;
void CreateButton1();
LRESULT CALLBACK MainWindowclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ForwardMainWindowMessageProc ( HWND hwnd , UINT uMsg , WPARAM wParam , LPARAM lParam );
void InitializeMainWindow() ;
//================================================= InitProgram
HWND hDlgCurrent = NULL;
void InitProgram();
//================================================= InitCode
void InitCode();
//================================================= SpecialInitControls
void SpecialInitControls();
 
 
 
//=============================== Windows Creation Routines Code =============================
 
 
 
void FillPopMenuStruct( popmenustruct pcntrls[] )
{
 
 
}
 
void CreatePopUpMenus()
{
 
MENUITEMINFOW cmii;
 
}
 
void TrackPopUpMenus(  WPARAM wParam , LPARAM lParam , HWND frame )
{
 
for (int i = 0 ; i < popmenucount ; i++)
 {
   HWND curcntrl = (HWND)wParam ;
   if ( (popcontrols[i].handle == curcntrl) && (popcontrols[i].popmenu != 0) )
      {
        int xPos = GET_X_LPARAM(lParam); 
        int yPos = GET_Y_LPARAM(lParam); 
        
        TrackPopupMenuEx( popcontrols[i].popmenu , TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON , xPos , yPos , frame , NULL );

        break ;
      }

 }
 
}
void MainWindowTabcStructInitialization() 
{
 
 
}
void MainWindowTabHandler( LPARAM lParam )
{
 
  for ( int i = 0 ; i < MainWindowtccount ; i++ )
      {
        if (((LPNMHDR)lParam) -> hwndFrom == MainWindowTabControls[i].handle)
          {
            for (int j = 0 ; j < MainWindowTabControls[i].tabscount ; j++ )
            ShowWindow( MainWindowTabControls[i].gbox[j] , SW_HIDE );
            int iPage = TabCtrl_GetCurSel(MainWindowTabControls[i].handle);
            ShowWindow(MainWindowTabControls[i].gbox[iPage] , SW_SHOW);
            break;
          }
      }
 
}
 
void CreateMainWindow(){
MainWindowwcl.hInstance = (HINSTANCE)GetModuleHandle(NULL);
MainWindowwcl.lpszClassName = MainWindowwclstr;
MainWindowwcl.lpfnWndProc = MainWindowclbproc; /* This function is called by windows */
MainWindowwcl.style = CS_DBLCLKS; /* Catch double-clicks */
MainWindowwcl.cbSize = sizeof (WNDCLASSEX);

/* Use default icon and mouse-pointer */
MainWindowwcl.hIcon = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),
MAKEINTRESOURCE(ID_MAIN_ICON),
IMAGE_ICON,
GetSystemMetrics(SM_CXSMICON),
GetSystemMetrics(SM_CYSMICON),
LR_DEFAULTCOLOR);

MainWindowwcl.hIconSm = (HICON)LoadImage((HINSTANCE)GetModuleHandle(NULL),
MAKEINTRESOURCE(ID_MAIN_ICON),
IMAGE_ICON,
GetSystemMetrics(SM_CXSMICON),
GetSystemMetrics(SM_CYSMICON),
LR_DEFAULTCOLOR);


MainWindowwcl.hCursor = LoadCursor (NULL, IDC_ARROW);
MainWindowwcl.lpszMenuName = NULL; /* No menu */
MainWindowwcl.cbClsExtra = 0; /* No extra bytes after the window class */
MainWindowwcl.cbWndExtra = 0; /* structure or the window instance */
/* Use Windows default colour as the background of the window */
MainWindowwcl.hbrBackground = (HBRUSH) CreateSolidBrush(10741554);

/* Register the window class, and if it fails quit the program */
RegisterClassEx (& MainWindowwcl);


MainWindow = CreateWindowEx (
0, /* Extended possibilites for variation */
MainWindowwclstr, /* Classname */
L"MainWindow", /* Title Text */
WS_CAPTION | WS_SYSMENU, /* default window */
915, 
393, /* where the window ends up on the screen */
320, /* The programs width */
52, /* and height in pixels */
HWND_DESKTOP, /* The window is a child-window to desktop */
NULL, /* No menu */
(HINSTANCE)GetModuleHandle(NULL), /* Program Instance handler */
NULL /* No Window Creation data */
);
}

 
//================================================= Button0
 
void CreateButton0()
{
 
Button0 = CreateWindowEx(0,
L"BUTTON", // Predefined class; Unicode assumed
L"OK", // Button text
WS_CHILD | WS_VISIBLE | WS_TABSTOP, // Styles
166, // x position
25, // y position
75, // Button width
25, // Button height
MainWindow, // Parent window
(HMENU)(INT_PTR)ID_Button0, // ID
(HINSTANCE)GetModuleHandle(NULL),
NULL); // Pointer not needed.
if (Button0 != NULL)
    SendMessage(Button0, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);
else
    MessageBox(MainWindow, L"Button0", L"Handle Error!", MB_ICONERROR);

 
}
 
 
//================================================= Button1
 
void CreateButton1()
{
 
Button1 = CreateWindowEx(0,
L"BUTTON", // Predefined class; Unicode assumed
L"Cancel", // Button text
WS_CHILD | WS_VISIBLE | WS_TABSTOP, // Styles
242, // x position
25, // y position
75, // Button width
25, // Button height
MainWindow, // Parent window
(HMENU)(INT_PTR)ID_Button1, // ID
(HINSTANCE)GetModuleHandle(NULL),
NULL); // Pointer not needed.
if (Button1 != NULL)
    SendMessage(Button1, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), 0);
else
    MessageBox(MainWindow, L"Button1", L"Handle Error!", MB_ICONERROR);

 
}
 
//================================================= CallBack for MainWindow
void InitializeMainWindow()
{
 
CreateButton0();
CreateButton1();
 
 
}
 
void SpecialInitControls()
{



}

void InitProgram()
{
 
InitCommonControls();
 
CreatePopUpMenus();
 
CreateMainWindow();
InitializeMainWindow();
 
CreatePopUpMenus();
 
FillPopMenuStruct(popcontrols);
 
SpecialInitControls(); 
 
ProgramMainWindow = MainWindow ;
 
InitCode();
 
}
 
