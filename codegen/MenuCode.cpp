// Main menus of frames and the project's popup menus.
#include "CodeManagerNew.h"

namespace {

// Emits the Win32 code that builds each frame's main menu bar and the project's popup menus, as
// lines added to the header and code outputs. TCodeMainMenu and TCodePopUp each write ID defines,
// HWND declarations, prototypes and creation routines, walking items parent-first and handing each
// item to WriteMenuItem, which recurses into submenus. The ID counter is passed by reference, so
// menus written with the same counter get distinct IDs. The emitted creation routines declare one
// MENUITEMINFOW named cmii, which the item lines fill before each SetMenuItemInfo call.
// FillPopMenuStruct pairs owner windows with popup menus, and TrackPopUpMenus shows the menu whose
// owner matches.
std::string MenuName(const TWinMainMenu* menu) { return menu ? menu->GetName() : std::string(); }

// The item and its descendants, an item before its children.
template <class Visit>
void PreOrder(const TWinMenuItem* item, Visit&& visit) {
    // A null item visits nothing, so callers can pass GetItem and GetChild results without
    // checking them.
    if (!item) return;
    visit(item);
    // Children are visited in index order after their parent, so File(Open, Save) followed by Edit
    // comes out as File, Open, Save, Edit.
    for (int32_t i = 0; i < item->ChildCount(); ++i) PreOrder(item->GetChild(i), visit);
}

// Only fills cmii with a bitmap loaded from the resource named by item->Bitmap; each caller
// follows these lines with its own SetMenuItemInfo call to apply them.
void BitmapLines(const TWinMenuItem* item) {
    AddCodeLine("cmii.cbSize=sizeof(MENUITEMINFOW);");
    AddCodeLine("cmii.fMask=MIIM_BITMAP;");
    AddCodeLine("cmii.fType=MFT_STRING;");
    AddCodeLine("cmii.hbmpItem=(HBITMAP)LoadImage(GetModuleHandle(NULL),MAKEINTRESOURCE(" + item->Bitmap +
                "),IMAGE_BITMAP,0,0,LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);");
}

}  // namespace

// Writes one item at position index in its parent: an item with children becomes a popup menu
// appended to the parent and recursed into, a "-" caption a separator, and anything else a string
// item carrying ID_<name>. The emitted code uses the parent's name as an HWND variable declared by
// the handle writers.
void WriteMenuItem(const TWinMenuItem* item, int32_t index) {
    if (!item) return;
    const std::string name = item->GetName();
    // The parent is the parent item or, for a top-level item, the owning menu; an item with
    // neither gets an empty name.
    const std::string parent = item->Parent ? item->Parent->GetName() : MenuName(item->Menu);
    if (item->ChildCount() > 0) {
        AddCodeLine(name + " = (HWND)CreatePopupMenu();");
        // With no parent name the submenu is still created and its children written, but it is
        // appended nowhere.
        if (!parent.empty()) {
            AddCodeLine("AppendMenu((HMENU)" + parent + ", MF_POPUP , (UINT_PTR) " + name + ", L\"" +
                        CEscape(item->GetCaption()) + "\");");
            AddCodeLine("cmii.cbSize=sizeof(MENUITEMINFOW);");
            AddCodeLine("cmii.fMask=MIIM_ID;");
            AddCodeLine("cmii.wID=ID_" + name + ";");
            // MF_POPUP makes the submenu handle the item's ID, so ID_<name> is set afterwards by
            // position (true). The index matches the position because callers pass each child's
            // index in append order.
            AddCodeLine("SetMenuItemInfo( (HMENU)" + parent + " , " + std::to_string(index) + " , true , &cmii );");
        }
        if (!item->Bitmap.empty()) {
            BitmapLines(item);
            // Here the item is found by its ID_ value rather than its position (false).
            AddCodeLine("SetMenuItemInfo( (HMENU)" + parent + " , ID_" + name + " , false , &cmii );");
        }
        // Each child gets its own index j, so positions restart at 0 inside every submenu.
        for (int32_t j = 0; j < item->ChildCount(); ++j) WriteMenuItem(item->GetChild(j), j);
    } else if (SameName(item->GetCaption(), "-")) {
        AddCodeLine("AppendMenu((HMENU)" + parent + ", MF_SEPARATOR, 0, NULL);");
    } else {
        // A leaf item carries ID_<name> directly, so no SetMenuItemInfo call is needed to give it
        // an ID.
        AddCodeLine("AppendMenu((HMENU)" + parent + ", MF_STRING, ID_" + name + " , L\"" +
                    CEscape(item->GetCaption()) + "\");");
        if (!item->Bitmap.empty()) {
            BitmapLines(item);
            // The popup collection is no menu of the program: even when a
            // project file names it, nothing declares that name.
            const bool popup = item->Menu && !item->Menu->Frame;
            // A main-menu item looks itself up in the menu bar by ID; a popup item gets an empty
            // name here and is looked up in its parent item instead.
            const std::string menu = popup ? std::string() : MenuName(item->Menu);
            if (!menu.empty())
                AddCodeLine("SetMenuItemInfo( (HMENU)" + menu + " , ID_" + name + " , false , &cmii );");
            else
                AddCodeLine("SetMenuItemInfo( (HMENU)" + (item->Parent ? item->Parent->GetName() : std::string()) +
                            " ,  ID_" + name + " , false , &cmii );");
        }
    }
}

// ------------------------------------------------------------- main menu

TCodeMainMenu::TCodeMainMenu(TWinFrame* f) : frame(f) {}
TCodeMainMenu::~TCodeMainMenu() = default;

// Defines ID_<name> for every item in pre-order with consecutive numbers, leaving counter one past
// the last: starting at 100 with three items gives 100, 101, 102 and counter 103.
void TCodeMainMenu::WriteMenuIds(int32_t& counter) {
    if (!frame || !frame->MainMenu) return;
    const TWinMainMenu* menu = frame->MainMenu;
    for (int32_t i = 0; i < menu->ItemCount(); ++i)
        PreOrder(menu->GetItem(i), [&](const TWinMenuItem* item) {
            AddHeaderLine("#define ID_" + item->GetName() + " " + std::to_string(counter));
            ++counter;
        });
}

// Only items with children get an HWND, since only they become menus of their own; leaf items
// appear in the emitted code only as ID_ defines.
void TCodeMainMenu::WriteMenuHandles() {
    if (!frame || !frame->MainMenu) return;
    const TWinMainMenu* menu = frame->MainMenu;
    // Declared even without items: the creation routine assigns it either way.
    AddHeaderLine("HWND " + menu->GetName() + " ;");
    for (int32_t i = 0; i < menu->ItemCount(); ++i)
        PreOrder(menu->GetItem(i), [](const TWinMenuItem* item) {
            if (item->ChildCount() > 0) AddHeaderLine("HWND " + item->GetName() + " ;");
        });
}

void TCodeMainMenu::WriteMenuPrototype() {
    if (!frame || !frame->MainMenu) return;
    AddHeaderLine("void Create" + frame->Name + "MainMenu();");
}

// Emits Create<frame>MainMenu: make the bar, write the top-level items with their positions,
// attach the bar with SetMenu, then resize the window.
void TCodeMainMenu::WriteMenuCode() {
    if (!frame || !frame->MainMenu) return;
    const TWinMainMenu* menu = frame->MainMenu;
    AddCodeLine("void Create" + frame->Name + "MainMenu()");
    AddCodeLine(" {");
    AddCodeLine(" ");
    AddCodeLine("MENUITEMINFOW cmii;");
    // The bar must exist before any item, since top-level items append to it by name.
    AddCodeLine(menu->GetName() + " = (HWND)CreateMenu();");
    for (int32_t i = 0; i < menu->ItemCount(); ++i) WriteMenuItem(menu->GetItem(i), i);
    AddCodeLine(" ");
    AddCodeLine("SetMenu(" + frame->Name + ", (HMENU)" + menu->GetName() + ");");
    // WM_CREATE fitted the client area before the menu bar took its height
    // from it: the window grows by what the bar takes.
    const std::string& f = frame->Name;
    AddCodeLine("{");
    AddCodeLine("RECT qvClient , qvWindow ;");
    AddCodeLine("GetClientRect( " + f + " , &qvClient ) ;");
    AddCodeLine("GetWindowRect( " + f + " , &qvWindow ) ;");
    // The new outer size is the current outer size plus the frame's size minus the client size, so
    // the client area ends up exactly Width by Height. With Height 378, an outer height of 416 and
    // a client height of 358 once the bar takes 20, this gives 416 + 378 - 358 = 436.
    AddCodeLine("SetWindowPos( " + f + ", NULL, 0, 0, qvWindow.right - qvWindow.left + " + std::to_string(frame->Width) +
                " - qvClient.right, qvWindow.bottom - qvWindow.top + " + std::to_string(frame->Height) +
                " - qvClient.bottom, SWP_NOZORDER | SWP_NOMOVE ) ;");
    AddCodeLine("}");
    AddCodeLine(" }");
    AddCodeLine(" ");
}

// Without a frame the name part is empty, giving "CreateMainMenu();".
std::string TCodeMainMenu::GetCreateCall() const {
    return "Create" + (frame ? frame->Name : std::string()) + "MainMenu();";
}

// ----------------------------------------------------------- popup menus

TCodePopUp::TCodePopUp(TwfProject* p) : project(p) {}
TCodePopUp::~TCodePopUp() = default;

namespace {

const TWinMainMenu* PopupsOf(const TwfProject* project) { return project ? project->Popups : nullptr; }

// Visits the project's frames in list order; a missing project or frame list visits nothing.
template <class Visit>
void EachFrame(const TwfProject* project, Visit&& visit) {
    if (!project || !project->Frames) return;
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i) visit(project->Frames->List.Get(i));
}

}  // namespace

// Same numbering as WriteMenuIds, and each popup itself also gets an ID_ define alongside its
// items.
void TCodePopUp::WritePopupIds(int32_t& counter) {
    const TWinMainMenu* popups = PopupsOf(project);
    if (!popups) return;
    for (int32_t i = 0; i < popups->ItemCount(); ++i)
        PreOrder(popups->GetItem(i), [&](const TWinMenuItem* item) {
            AddHeaderLine("#define ID_" + item->GetName() + " " + std::to_string(counter));
            ++counter;
        });
}

// Each popup gets exactly one HWND: a childless popup gets it from the line below, and one with
// children gets it through the walk, which also declares every nested submenu.
void TCodePopUp::WritePopupHandles() {
    const TWinMainMenu* popups = PopupsOf(project);
    if (!popups) return;
    for (int32_t i = 0; i < popups->ItemCount(); ++i) {
        const TWinMenuItem* popup = popups->GetItem(i);
        // A popup menu is declared even without items: CreatePopUpMenus assigns it.
        if (popup->ChildCount() == 0) AddHeaderLine("HWND " + popup->GetName() + " ;");
        PreOrder(popup, [](const TWinMenuItem* item) {
            if (item->ChildCount() > 0) AddHeaderLine("HWND " + item->GetName() + " ;");
        });
    }
}

// Counts the controls in this subtree that name a popup, the control itself included.
void TCodePopUp::CountPopupOwners(const Tcomp* control, int32_t& counter) const {
    if (!control->PopupName.empty()) ++counter;
    for (const Tcomp* child : control->Children.Items()) CountPopupOwners(child, counter);
}

// popmenucount must equal the number of entries FillPopMenuStruct writes, so frames and controls
// are walked the same way as in WritePopupCode. A frame with its own popup plus two controls with
// popups gives 3.
void TCodePopUp::WritePopupStruct() {
    int32_t n = 0;
    EachFrame(project, [&](const TWinFrame* frame) {
        if (!frame->PopupName.empty()) ++n;
        for (const Tcomp* control : frame->Comps.Items()) CountPopupOwners(control, n);
    });
    HeaderBanner("PopUpStruct");
    AddHeaderLine("struct popmenustruct");
    AddHeaderLine(" {");
    AddHeaderLine("   HWND handle;");
    AddHeaderLine("   HMENU popmenu;");
    AddHeaderLine("");
    AddHeaderLine(" };");
    AddHeaderLine(" ");
    // The table is defined in the header, not only declared, with exactly one slot per owner
    // counted above.
    AddHeaderLine("   #define popmenucount " + std::to_string(n));
    AddHeaderLine("   popmenustruct popcontrols [popmenucount] ; ");
}

void TCodePopUp::WritePopupPrototypes() {
    HeaderBanner("PopUpMenu procs");
    AddHeaderLine("void CreatePopUpMenus();");
    AddHeaderLine("void FillPopMenuStruct( popmenustruct pcntrls[] );");
    AddHeaderLine("void TrackPopUpMenus( WPARAM wParam , LPARAM lParam , HWND frame );");
}

namespace {

// Writes entry k, pairing the owner window with its popup menu, then advances k to the next free
// slot.
void PopupEntry(int32_t& k, const std::string& owner, const std::string& popup) {
    AddCodeLine("pcntrls[" + std::to_string(k) + "].handle = " + owner + " ;");
    AddCodeLine("pcntrls[" + std::to_string(k) + "].popmenu = (HMENU)" + popup + " ;");
    ++k;
}

}  // namespace

void TCodePopUp::WritePopupEntries(const Tcomp* control, int32_t& entry) {
    // A tab page's window is its group box; the page's own handle is never made.
    if (!control->PopupName.empty())
        PopupEntry(entry, control->IsTabPage() ? control->Name + "GroupBox" : control->Name, control->PopupName);
    for (const Tcomp* child : control->Children.Items()) WritePopupEntries(child, entry);
}

void TCodePopUp::WritePopupCode() {
    HeaderBanner("PopUp Code");

    // Entry order follows WritePopupStruct's count: for each frame, the frame's own popup first,
    // then its controls in pre-order.
    AddCodeLine("void FillPopMenuStruct( popmenustruct pcntrls[] )");
    AddCodeLine("{");
    AddCodeLine(" ");
    int32_t k = 0;
    EachFrame(project, [&](const TWinFrame* frame) {
        if (!frame->PopupName.empty()) PopupEntry(k, frame->Name, frame->PopupName);
        for (const Tcomp* control : frame->Comps.Items()) WritePopupEntries(control, k);
    });
    AddCodeLine(" ");
    AddCodeLine("}");
    AddCodeLine(" ");

    AddCodeLine("void CreatePopUpMenus()");
    AddCodeLine("{");
    AddCodeLine(" ");
    AddCodeLine("MENUITEMINFOW cmii;");
    // Each popup is created before its items, since they append to it by name; its items take
    // positions from 0.
    if (const TWinMainMenu* popups = PopupsOf(project)) {
        for (int32_t i = 0; i < popups->ItemCount(); ++i) {
            const TWinMenuItem* popup = popups->GetItem(i);
            AddCodeLine(popup->GetName() + " = (HWND)CreatePopupMenu();");
            for (int32_t j = 0; j < popup->ChildCount(); ++j) WriteMenuItem(popup->GetChild(j), j);
            AddCodeLine(" ");
        }
    }
    AddCodeLine(" ");
    AddCodeLine("}");
    AddCodeLine(" ");

    // Compares the window handle passed in wParam with each table entry and shows the first
    // match's menu at the lParam point; commands go to frame. Entries whose menu is 0 are skipped.
    AddCodeLine("void TrackPopUpMenus(  WPARAM wParam , LPARAM lParam , HWND frame )");
    AddCodeLine("{");
    AddCodeLine(" ");
    AddCodeLine("for (int i = 0 ; i < popmenucount ; i++)");
    AddCodeLine(" {");
    AddCodeLine("   HWND curcntrl = (HWND)wParam ;");
    AddCodeLine("   if ( (popcontrols[i].handle == curcntrl) && (popcontrols[i].popmenu != 0) )");
    AddCodeLine("      {");
    AddCodeLine("        int xPos = GET_X_LPARAM(lParam); ");
    AddCodeLine("        int yPos = GET_Y_LPARAM(lParam); ");
    AddCodeLine("        ");
    AddCodeLine("        TrackPopupMenuEx( popcontrols[i].popmenu , TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON , "
                "xPos , yPos , frame , NULL );");
    AddCodeLine("");
    AddCodeLine("        break ;");
    AddCodeLine("      }");
    AddCodeLine("");
    AddCodeLine(" }");
    AddCodeLine(" ");
    AddCodeLine("}");
}

std::string TCodePopUp::GetCreateCall() const { return "CreatePopUpMenus();"; }
