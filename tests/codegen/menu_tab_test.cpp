// Menu, popup-menu and tab-control code.
#include "CodegenFixture.h"

namespace {

class MenuTabTest : public GenTest {
protected:
    // Thin wrappers over the builder helpers. Item puts a menu item under parent, or at the top
    // level of the menu when parent is null, with an optional bitmap resource name.
    static TWinMenuItem* Item(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name,
                              const std::string& caption, const std::string& bitmap = "") {
        return builder::NewItem(menu, parent, name, caption, bitmap);
    }
    static TWinMainMenu* MainMenu(TWinFrame* f) { return builder::NewMainMenu(f); }
};

TEST_F(MenuTabTest, MainMenuIdsHandlesAndCode) {
    TWinFrame* f = AddFrame("F");
    TWinMainMenu* menu = MainMenu(f);
    TWinMenuItem* file = Item(menu, nullptr, "File", "&File");
    Item(menu, file, "Open", "Open", "IDB_OPEN");
    Item(menu, file, "Sep", " - ");
    Item(menu, nullptr, "Help", "Help");
    f->Width = 400;
    f->Height = 250;
    Generator().Generate();

    const TStringList& header = Output().Header;
    const size_t b = IndexOf(header, "//================================================= F");
    ASSERT_NE(b, std::string::npos);
    // Menu items take identifiers from 300 in the order they were added, the separator included:
    // File 300, Open 301, Sep 302, Help 303. Only the menu itself and File, the one item with
    // sub-items, get HWND declarations.
    EXPECT_EQ(Slice(header, b, 9), Crlf(R"(//================================================= F
#define ID_File 300
#define ID_Open 301
#define ID_Sep 302
#define ID_Help 303
HWND F ;
HWND F_MM ;
HWND File ;
void CreateF();
)"));
    // The menu routine's prototype comes right after the frame's creation prototype.
    EXPECT_EQ(header[b + 9], "void CreateFMainMenu();");

    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void CreateFMainMenu()");
    ASSERT_NE(c, std::string::npos);
    // The expected routine works as follows. File has children, so it becomes a popup appended
    // with MF_POPUP, and its ID is then set by position (0, true). Open has a bitmap, which is set
    // by command ID (false) on the menu bar handle. The " - " caption becomes a separator. The
    // closing block resizes the window by the gap between its window and client rectangles, so the
    // client area becomes 400 by 250 after the menu takes room. The slice runs 30 items to show
    // that the tab initialisation routine follows directly.
    EXPECT_EQ(Slice(code, c, 30), Crlf(R"(void CreateFMainMenu()
 {
·
MENUITEMINFOW cmii;
F_MM = (HWND)CreateMenu();
File = (HWND)CreatePopupMenu();
AppendMenu((HMENU)F_MM, MF_POPUP , (UINT_PTR) File, L"&File");
cmii.cbSize=sizeof(MENUITEMINFOW);
cmii.fMask=MIIM_ID;
cmii.wID=ID_File;
SetMenuItemInfo( (HMENU)F_MM , 0 , true , &cmii );
AppendMenu((HMENU)File, MF_STRING, ID_Open , L"Open");
cmii.cbSize=sizeof(MENUITEMINFOW);
cmii.fMask=MIIM_BITMAP;
cmii.fType=MFT_STRING;
cmii.hbmpItem=(HBITMAP)LoadImage(GetModuleHandle(NULL),MAKEINTRESOURCE(IDB_OPEN),IMAGE_BITMAP,0,0,LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
SetMenuItemInfo( (HMENU)F_MM , ID_Open , false , &cmii );
AppendMenu((HMENU)File, MF_SEPARATOR, 0, NULL);
AppendMenu((HMENU)F_MM, MF_STRING, ID_Help , L"Help");
·
SetMenu(F, (HMENU)F_MM);
{
RECT qvClient , qvWindow ;
GetClientRect( F , &qvClient ) ;
GetWindowRect( F , &qvWindow ) ;
SetWindowPos( F, NULL, 0, 0, qvWindow.right - qvWindow.left + 400 - qvClient.right, qvWindow.bottom - qvWindow.top + 250 - qvClient.bottom, SWP_NOZORDER | SWP_NOMOVE ) ;
}
 }
·
void FTabcStructInitialization()·
)"));
}

// A main menu with no items still gets a handle declaration, a CreateMenu call and a call to its
// routine.
TEST_F(MenuTabTest, EmptyMainMenuIsStillDeclaredAndCreated) {
    TWinFrame* f = AddFrame("F");
    MainMenu(f);
    Generator().Generate();
    EXPECT_NE(IndexOf(Output().Header, "HWND F_MM ;"), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "F_MM = (HWND)CreateMenu();"), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "CreateFMainMenu();"), std::string::npos);
}

TEST_F(MenuTabTest, NoPopupsGiveTheEmptyTableAndRoutines) {
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t s = IndexOf(header, "//================================================= PopUpStruct");
    ASSERT_NE(s, std::string::npos);
    // With no frames and no popups, popmenucount is 0, yet the table and the three popup
    // prototypes are still declared.
    EXPECT_EQ(Slice(header, s, 15), Crlf(R"(//================================================= PopUpStruct
struct popmenustruct
 {
   HWND handle;
   HMENU popmenu;

 };
·
   #define popmenucount 0
   popmenustruct popcontrols [popmenucount] ;·
//================================================= PopUpMenu procs
void CreatePopUpMenus();
void FillPopMenuStruct( popmenustruct pcntrls[] );
void TrackPopUpMenus( WPARAM wParam , LPARAM lParam , HWND frame );
//================================================= PopUp Code
)"));
    const TStringList& code = Output().Code;
    EXPECT_EQ(Slice(code, 0, 32), Crlf(R"(void FillPopMenuStruct( popmenustruct pcntrls[] )
{
·
·
}
·
void CreatePopUpMenus()
{
·
MENUITEMINFOW cmii;
·
}
·
void TrackPopUpMenus(  WPARAM wParam , LPARAM lParam , HWND frame )
{
·
for (int i = 0 ; i < popmenucount ; i++)
 {
   HWND curcntrl = (HWND)wParam ;
   if ( (popcontrols[i].handle == curcntrl) && (popcontrols[i].popmenu != 0) )
      {
        int xPos = GET_X_LPARAM(lParam);·
        int yPos = GET_Y_LPARAM(lParam);·
········
        TrackPopupMenuEx( popcontrols[i].popmenu , TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON , xPos , yPos , frame , NULL );

        break ;
      }

 }
·
}
)"));
    // The popup routines fill the first 32 code items, so SpecialInitControls comes at item 32.
    EXPECT_EQ(code[32], "void SpecialInitControls()");
}

TEST_F(MenuTabTest, PopupMenusTakeTheFirstIdentifiersAndBindings) {
    TWinMainMenu* popups = project->Popups;
    TWinMenuItem* p0 = Item(popups, nullptr, "PoPMenu0", "");
    Item(popups, p0, "PopMitm1", "Copy", "IDB_COPY");
    TWinMenuItem* empty = Item(popups, nullptr, "PoPMenu2", "");
    (void)empty;
    TWinFrame* f = AddFrame("F");
    f->PopupName = "PoPMenu0";
    AddDefinition("Button", "b();");
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    Tcomp* page = AddComp(f, tabs, "tab0", "TAB");
    AddComp(f, page, "B0", "Button")->PopupName = "PoPMenu2";
    Generator().Generate();

    const TStringList& header = Output().Header;
    const size_t h = IndexOf(header, "#define ID_PoPMenu0 300");
    ASSERT_NE(h, std::string::npos);
    // Popup menus and their items take identifiers from 300, before any frame control. Only the
    // two top-level popups get HWND declarations; the leaf item PopMitm1 gets none.
    EXPECT_EQ(Slice(header, h, 5), Crlf(R"(#define ID_PoPMenu0 300
#define ID_PopMitm1 301
#define ID_PoPMenu2 302
HWND PoPMenu0 ;
HWND PoPMenu2 ;
)"));
    EXPECT_NE(IndexOf(header, "   #define popmenucount 2"), std::string::npos);
    // Tabs takes 303, the page 304 (unused) and 305 for its group box.
    EXPECT_NE(IndexOf(header, "#define ID_B0 306"), std::string::npos);

    const TStringList& code = Output().Code;
    // The frame's own popup binding comes first, then its control's binding. The button inside a
    // tab page is still bound, which gives two entries, matching popmenucount 2.
    EXPECT_EQ(Slice(code, 0, 9), Crlf(R"(void FillPopMenuStruct( popmenustruct pcntrls[] )
{
·
pcntrls[0].handle = F ;
pcntrls[0].popmenu = (HMENU)PoPMenu0 ;
pcntrls[1].handle = B0 ;
pcntrls[1].popmenu = (HMENU)PoPMenu2 ;
·
}
)"));
    const size_t c = IndexOf(code, "void CreatePopUpMenus()");
    ASSERT_NE(c, std::string::npos);
    // Each popup is created in collection order. Its items are appended and each bitmap is set by
    // command ID on the popup's handle. PoPMenu2 has no items but still gets CreatePopupMenu.
    EXPECT_EQ(Slice(code, c, 16), Crlf(R"(void CreatePopUpMenus()
{
·
MENUITEMINFOW cmii;
PoPMenu0 = (HWND)CreatePopupMenu();
AppendMenu((HMENU)PoPMenu0, MF_STRING, ID_PopMitm1 , L"Copy");
cmii.cbSize=sizeof(MENUITEMINFOW);
cmii.fMask=MIIM_BITMAP;
cmii.fType=MFT_STRING;
cmii.hbmpItem=(HBITMAP)LoadImage(GetModuleHandle(NULL),MAKEINTRESOURCE(IDB_COPY),IMAGE_BITMAP,0,0,LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
SetMenuItemInfo( (HMENU)PoPMenu0 ,  ID_PopMitm1 , false , &cmii );
·
PoPMenu2 = (HWND)CreatePopupMenu();
·
·
}
)"));
}

TEST_F(MenuTabTest, TabIdentifiersAndHandles) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("Button", "b();");
    AddDefinition("TABCONTROL", "t();");
    for (int i = 0; i < 5; ++i) AddComp(f, nullptr, "B" + std::to_string(i), "Button");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    AddComp(f, tabs, "tab0", "TAB");
    AddComp(f, tabs, "tab1", "TAB");
    // The tab identifiers come before the frame's other controls.
    TWinFrame* g = AddFrame("G");
    for (int i = 0; i < 5; ++i) AddComp(g, nullptr, "C" + std::to_string(i), "Button");
    Generator().Generate();
    const TStringList& header = Output().Header;
    const size_t b = IndexOf(header, "//================================================= F");
    ASSERT_NE(b, std::string::npos);
    // In frame F the tab control takes 300, even though five buttons were added before it. Each
    // page uses up one number without printing it (301 and 303) and prints its TabIndex, 0 or 1,
    // instead. Its group box takes the next number (302 and 304). Only the tab control and the
    // group boxes get handles, and one create prototype follows for each page.
    EXPECT_EQ(Slice(header, b, 15), Crlf(R"(//================================================= F
# define ID_Tabs 300
# define ID_tab0 0
# define ID_tab0GroupBox 302
# define ID_tab1 1
# define ID_tab1GroupBox 304
HWND F ;
 HWND Tabs ;
 HWND tab0GroupBox ;
 HWND tab1GroupBox ;
void CreateF();
#define Ftccount 1
TabControlStruct FTabControls[Ftccount];
void FTabHandler( LPARAM lParam ) ;
void Createtab0() ;
)"));
    EXPECT_EQ(header[b + 15], "void Createtab1() ;");
    // Buttons continue after the tab numbers: B0 to B4 take 305 to 309, so frame G's first button
    // starts at 310.
    EXPECT_NE(IndexOf(header, "#define ID_B0 305"), std::string::npos);
    EXPECT_NE(IndexOf(header, "#define ID_C0 310"), std::string::npos);
}

TEST_F(MenuTabTest, TabNumberingPerFrameAndNested) {
    TWinFrame* f = AddFrame("F");
    TWinFrame* g = AddFrame("G");
    AddDefinition("TABCONTROL", "");
    AddDefinition("Button", "");
    Tcomp* outer = AddComp(f, nullptr, "Outer", "TABCONTROL");
    Tcomp* p0 = AddComp(f, outer, "tab0", "TAB");
    Tcomp* other = AddComp(f, outer, "Odd", "Button");
    other->TabIndex = 42;
    Tcomp* p1 = AddComp(f, outer, "tab1", "TAB");
    Tcomp* inner = AddComp(f, p1, "Inner", "TABCONTROL");
    Tcomp* i0 = AddComp(f, inner, "tab2", "TAB");
    Tcomp* single = AddComp(g, nullptr, "Single", "TABCONTROL");
    // Tab numbers are already set once the generator is obtained, before Generate runs. Tab
    // controls are counted per frame in tree order: Outer 0, Inner 1, and Single 0 again in G.
    // Pages are counted within their own tab control, so tab2 is 0 under Inner. A child that is
    // not a page keeps its TabIndex of 42.
    TCodeProject& gen = Generator();
    EXPECT_EQ(outer->TabIndex, 0);
    EXPECT_EQ(inner->TabIndex, 1);
    EXPECT_EQ(single->TabIndex, 0);
    EXPECT_EQ(p0->TabIndex, 0);
    EXPECT_EQ(p1->TabIndex, 1);
    EXPECT_EQ(i0->TabIndex, 0);
    EXPECT_EQ(other->TabIndex, 42);
    gen.Generate();
    // Ftccount is 2 for F's two tab controls. Outer's tabscount is expected to be 3, for its two
    // pages plus the button child. Inner's is 1 and Single's is 0.
    EXPECT_NE(IndexOf(Output().Header, "#define Ftccount 2"), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "FTabControls[0].tabscount = 3 ;  "), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "FTabControls[1].tabscount = 1 ;  "), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "GTabControls[0].tabscount = 0 ;  "), std::string::npos);
}

TEST_F(MenuTabTest, FrameWithoutTabControlGetsEmptyTabRoutines) {
    AddFrame("F");
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t c = IndexOf(code, "void FTabcStructInitialization() ");
    ASSERT_NE(c, std::string::npos);
    // With no tab control in the frame, the structure initialisation routine is empty, and the
    // next check shows it is never called. The handler is written anyway and loops over Ftccount
    // entries, which is 0 here.
    EXPECT_EQ(Slice(code, c, 22), Crlf(R"(void FTabcStructInitialization()·
{
·
·
}
void FTabHandler( LPARAM lParam )
{
·
  for ( int i = 0 ; i < Ftccount ; i++ )
      {
        if (((LPNMHDR)lParam) -> hwndFrom == FTabControls[i].handle)
          {
            for (int j = 0 ; j < FTabControls[i].tabscount ; j++ )
            ShowWindow( FTabControls[i].gbox[j] , SW_HIDE );
            int iPage = TabCtrl_GetCurSel(FTabControls[i].handle);
            ShowWindow(FTabControls[i].gbox[iPage] , SW_SHOW);
            break;
          }
      }
·
}
·
)"));
    EXPECT_EQ(IndexOf(code, "FTabcStructInitialization();"), std::string::npos);
    const TStringList& header = Output().Header;
    const size_t t = IndexOf(header, "struct TabControlStruct");
    ASSERT_NE(t, std::string::npos);
    // The structure definition appears once, before the first frame's banner, with a page table of
    // 30 entries.
    EXPECT_EQ(Slice(header, t, 6), Crlf("struct TabControlStruct\n{\nHWND handle;\nHWND gbox [30];\nint tabscount;\n};\n"));
    EXPECT_EQ(header[t + 6], "//================================================= F");
}

TEST_F(MenuTabTest, TabHandlerShowsNoPageWhenNoneIsSelected) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    AddComp(f, tabs, "tab0", "TAB");
    Generator().Generate();
    const TStringList& code = Output().Code;
    const size_t at = IndexOf(code, "            int iPage = TabCtrl_GetCurSel(FTabControls[i].handle);");
    ASSERT_NE(at, std::string::npos);
    // Once a tab control exists, the show call is guarded. TabCtrl_GetCurSel returns -1 when no
    // tab is selected, and the index must also be below tabscount before gbox is read.
    EXPECT_EQ(code[at + 1],
              "            if (iPage >= 0 && iPage < FTabControls[i].tabscount) ShowWindow(FTabControls[i].gbox[iPage] , "
              "SW_SHOW);");
}

// The page's window is its group box; the page's own handle stays NULL.
TEST_F(MenuTabTest, BoundTabPageIsItsGroupBox) {
    Item(project->Popups, nullptr, "Pop", "");
    TWinFrame* f = AddFrame("F");
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    tabs->PopupName = "Pop";
    AddComp(f, tabs, "tab0", "TAB")->PopupName = "Pop";
    Generator().Generate();
    // The slice skips the first three items of FillPopMenuStruct (signature, brace and blank). The
    // tab control's own binding comes first. The page's binding uses tab0GroupBox as the handle.
    EXPECT_EQ(Slice(Output().Code, 3, 4), Crlf(R"(pcntrls[0].handle = Tabs ;
pcntrls[0].popmenu = (HMENU)Pop ;
pcntrls[1].handle = tab0GroupBox ;
pcntrls[1].popmenu = (HMENU)Pop ;
)"));
}

// The page table keeps 30 entries for fewer pages. Here 33 pages widen it to 33, and the last
// index filled is 32.
TEST_F(MenuTabTest, PageTableGrowsForMoreThanThirtyPages) {
    TWinFrame* f = AddFrame("F");
    AddDefinition("TABCONTROL", "");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    for (int i = 0; i < 33; ++i) AddComp(f, tabs, "tab" + std::to_string(i), "TAB");
    Generator().Generate();
    EXPECT_NE(IndexOf(Output().Header, "HWND gbox [33];"), std::string::npos);
    EXPECT_NE(IndexOf(Output().Code, "FTabControls[0].gbox[32] = tab32GroupBox;"), std::string::npos);
}

TEST_F(MenuTabTest, TabIdentifierSequenceFrom305) {
    TWinFrame* f = AddFrame("F");
    Tcomp* tabs = AddComp(f, nullptr, "Tabs", "TABCONTROL");
    AddComp(f, tabs, "tab0", "TAB");
    AddComp(f, tabs, "tab1", "TAB");
    // NumberTabs must run first, so that the pages carry TabIndex 0 and 1 for their id lines.
    NumberTabs(project.get());
    TCodeTabControl gen(f);
    int32_t counter = 305;
    // The counter is passed by reference and moves past each number used: Tabs 305, tab0 306
    // (printed as 0), its group box 307, tab1 308 and its group box 309. That leaves the counter
    // at 310.
    gen.WriteTabIds(counter);
    gen.WriteTabHandles();
    EXPECT_EQ(counter, 310);
    EXPECT_EQ(JoinLines(Output().Header), Crlf(R"(# define ID_Tabs 305
# define ID_tab0 0
# define ID_tab0GroupBox 307
# define ID_tab1 1
# define ID_tab1GroupBox 309
 HWND Tabs ;
 HWND tab0GroupBox ;
 HWND tab1GroupBox ;
)"));
    // Empties the output lists that this test wrote into directly.
    Output().Clear();
}

// A project file may name the popup collection; the program declares no
// such menu, so a popup item's bitmap is set on its popup menu.
TEST_F(MenuTabTest, NamedPopupCollectionIsNeverReferred) {
    project->Popups->SetName("AllPopups");
    TWinMenuItem* popup = Item(project->Popups, nullptr, "Pop", "");
    Item(project->Popups, popup, "Copy", "Copy", "IDB_COPY");
    TWinMenuItem* sub = Item(project->Popups, popup, "More", "More", "IDB_MORE");
    Item(project->Popups, sub, "Paste", "Paste", "IDB_PASTE");
    AddFrame("F")->PopupName = "Pop";
    Generator().Generate();
    const TStringList& code = Output().Code;
    // Pop holds the leaf Copy and the sub-menu More, and both get their bitmaps set on Pop. Paste
    // is a leaf inside More, so its bitmap is set on More. Leaf lines have two spaces before the
    // ID, while the sub-menu line has one.
    EXPECT_NE(IndexOf(code, "SetMenuItemInfo( (HMENU)Pop ,  ID_Copy , false , &cmii );"), std::string::npos);
    EXPECT_NE(IndexOf(code, "SetMenuItemInfo( (HMENU)Pop , ID_More , false , &cmii );"), std::string::npos);
    EXPECT_NE(IndexOf(code, "SetMenuItemInfo( (HMENU)More ,  ID_Paste , false , &cmii );"), std::string::npos);
    // No line in any of the three output lists may mention the collection's name.
    for (const TLineList* list : {&Output().Header, &Output().Code, &Output().Callbacks})
        for (std::string_view line : *list) EXPECT_EQ(line.find("AllPopups"), std::string::npos) << line;
}

TEST_F(MenuTabTest, SubMenuWithBitmap) {
    TWinFrame* f = AddFrame("F");
    TWinMainMenu* menu = MainMenu(f);
    TWinMenuItem* file = Item(menu, nullptr, "File", "File");
    TWinMenuItem* recent = Item(menu, file, "Recent", "Recent", "IDB_RECENT");
    Item(menu, recent, "One", "One");
    // Writes a single item without calling Generate, so the code list holds only this item's
    // lines. The position 3 passed in is the position that SetMenuItemInfo uses to set the ID.
    WriteMenuItem(recent, 3);
    // A sub-menu item is created as a popup and appended to its parent with MF_POPUP. It is then
    // given its ID, then its bitmap. Its children follow, each one appended to it.
    EXPECT_EQ(JoinLines(Output().Code), Crlf(R"(Recent = (HWND)CreatePopupMenu();
AppendMenu((HMENU)File, MF_POPUP , (UINT_PTR) Recent, L"Recent");
cmii.cbSize=sizeof(MENUITEMINFOW);
cmii.fMask=MIIM_ID;
cmii.wID=ID_Recent;
SetMenuItemInfo( (HMENU)File , 3 , true , &cmii );
cmii.cbSize=sizeof(MENUITEMINFOW);
cmii.fMask=MIIM_BITMAP;
cmii.fType=MFT_STRING;
cmii.hbmpItem=(HBITMAP)LoadImage(GetModuleHandle(NULL),MAKEINTRESOURCE(IDB_RECENT),IMAGE_BITMAP,0,0,LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
SetMenuItemInfo( (HMENU)File , ID_Recent , false , &cmii );
AppendMenu((HMENU)Recent, MF_STRING, ID_One , L"One");
)"));
    Output().Clear();
}

}  // namespace
