void InitCode()
{
// Put your own initialization code here
}
 
HBRUSH trbrush = NULL ;
 
LRESULT CALLBACK MainWindowclbproc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
 
 switch (message)
    {
      case WM_NOTIFY:
             switch (((LPNMHDR)lParam)->code)
              {
                case TCN_SELCHANGING:
                    {
                       return false;
                    }
 
                case TCN_SELCHANGE:
                    {
                      MainWindowTabHandler( lParam );
                      break;
                     }
 
              }
              break;
        case WM_CTLCOLORSTATIC: 
              {
                SetBkMode((HDC)wParam,TRANSPARENT);
                DeleteObject(trbrush);
                { HWND qvParent = GetParent((HWND)lParam); HDC qvParentDC = GetDC(qvParent); trbrush = CreateSolidBrush(GetPixel(qvParentDC,0,0)); ReleaseDC(qvParent, qvParentDC); }
                return (LRESULT) trbrush;
              }
              break;

        case WM_ACTIVATE:
             if (0 == wParam)
                 hDlgCurrent = NULL;
                 else 
                 hDlgCurrent = hwnd ;
         return false;
       case WM_CREATE:
{
 
                         DWORD dwStyle = GetWindowLongPtr( hwnd, GWL_STYLE ) ;
                         DWORD dwExStyle = GetWindowLongPtr( hwnd, GWL_EXSTYLE ) ;
                         HMENU menu = GetMenu( hwnd ) ;
 
                         RECT rect ;
                         GetWindowRect( hwnd , &rect);
 
                         RECT rc = { 0, 0, rect.right - rect.left, rect.bottom - rect.top };
 
 
                         AdjustWindowRectEx( &rc, dwStyle, menu ? TRUE : FALSE, dwExStyle );
                         SetWindowPos( hwnd, NULL, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOMOVE ) ;
 
 }
            break;
 
       case WM_CONTEXTMENU:
 
            TrackPopUpMenus(  wParam , lParam ,  hwnd ); 
 
            break;
 
 
       case WM_DESTROY:
            if ( ProgramMainWindow == hwnd )
            PostQuitMessage(0); /* send a WM_QUIT to the message queue */
            break;
       case WM_CLOSE :
       if ( ProgramMainWindow != hwnd )
            ShowWindow(hwnd , SW_HIDE);
            else
                  DestroyWindow(hwnd);
            break;
            default:                /* for messages that we dont deal with */
                return DefWindowProc(hwnd, message, wParam, lParam);
     }
     return 0;
 
}
 
LRESULT CALLBACK ForwardMainWindowMessageProc ( HWND hwnd , UINT uMsg , WPARAM wParam , LPARAM lParam )
{
switch (uMsg)
{
case WM_NOTIFY :
                    return MainWindowclbproc(hwnd, uMsg, wParam, lParam);
      break;

    case WM_COMMAND :
                    return MainWindowclbproc(hwnd, uMsg, wParam, lParam);
      break;
 
    case WM_CONTEXTMENU:
                        TrackPopUpMenus(  wParam , lParam ,  hwnd );
      break;
 
    default:
      return MainWindowclbproc(hwnd, uMsg, wParam, lParam);

      break;
  }
  return 0;
}

