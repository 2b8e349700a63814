/*
 * Builds designer projects in code, in two layers. The by-hand constructors create definitions,
 * frames, controls, menu items and variables and link each straight into its owner's list. The
 * designer-style helpers go through the project's own operations (frame list AddFrame, AddControl,
 * AddTab, RenameControl, AddName), so names are recorded as they are when a design is edited.
 * BuildAllControlsProject and BuildShippedProject combine these helpers into whole sample
 * projects. Every step they need goes through Need, which throws std::runtime_error and leaves the
 * project built only part-way.
 */
#include "ProjectBuilder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace builder {

// ------------------------------------------------------------ by hand

Tcntrl* NewDefinition(TwfProject* p, const std::string& type, int32_t style) {
    auto* d = new Tcntrl;
    d->TypeName = type;
    d->Style = style;
    p->Cntrls->Add(d);
    return d;
}

// Appends directly to the frame list without calling its AddFrame and without checking any result,
// unlike AddFrame below.
TWinFrame* NewFrame(TwfProject* p, const std::string& name) {
    auto* f = new TWinFrame(name, p);
    p->Frames->List.Add(f);
    return f;
}

// A top-level control takes the frame's name as ParentName, and RealParent starts equal to it. The
// control joins the parent's Children or the frame's Comps, and tab pages are given
// kStyleContainer.
Tcomp* NewControl(TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name) {
    auto* c = new Tcomp(frame, frame->Project);
    c->TypeName = type;
    c->Name = name;
    c->ParentName = parent ? parent->Name : frame->Name;
    c->RealParent = c->ParentName;
    if (c->IsTabPage()) c->Style = kStyleContainer;
    (parent ? parent->Children : frame->Comps).Add(c);
    return c;
}

// Geometry is written directly, so unlike SetBounds a tab control's pages are not laid out.
Tcomp* NewControl(TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name, int left,
                  int top, int width, int height) {
    Tcomp* c = NewControl(frame, parent, type, name);
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
    return c;
}

// A null parent puts the item at the top level of menu->Root. The name is not recorded with the
// project; AddMenuItem adds that step.
TWinMenuItem* NewItem(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name, const std::string& caption,
                      const std::string& bitmap) {
    auto* item = new TWinMenuItem(menu, parent);
    item->SetName(name);
    item->SetCaption(caption);
    item->Bitmap = bitmap;
    (parent ? parent : menu->Root)->Items.push_back(item);
    return item;
}

// Replaces any main menu the frame had and names it after the frame, so frame "Long" gets
// "Long_MM".
TWinMainMenu* NewMainMenu(TWinFrame* frame) {
    frame->MainMenu = new TWinMainMenu(frame);
    frame->MainMenu->SetName(frame->Name + "_MM");
    return frame->MainMenu;
}

Tvariable* AddVariable(TvariablesList& vars, const std::string& name, int32_t kind, const std::string& value) {
    auto* v = new Tvariable;
    v->Name = name;
    v->Kind = kind;
    v->Value = value;
    vars.Add(v);
    return v;
}

// ------------------------------------------------------ as the designer

void SetProjectName(TwfProject* p, const std::string& name) {
    // The old name is removed before the new one is added, so the project's name records do not
    // keep both.
    p->RemoveName(p->Name);
    p->Name = name;
    p->AddName(name);
}

TWinFrame* AddFrame(TwfProject* p, const std::string& name) {
    // A nonzero result from the frame list means the frame was refused, and the caller then gets
    // nullptr.
    if (p->Frames->AddFrame(name, p) != 0) return nullptr;
    return p->Frames->FindFrame(name);
}

void SetBounds(Tcomp* c, int left, int top, int width, int height) {
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = height;
    // Each page fills the tab control's width and sits below a 20-pixel strip. A 300x200 tab
    // control gives pages at (0,20) that are 300x180.
    if (c->IsTabControl())
        for (Tcomp* page : c->Children.Items()) {
            page->Left = 0;
            page->Top = 20;
            page->Width = width;
            page->Height = height - 20;
        }
}

void SetVar(Tcomp* c, const std::string& name, const std::string& value) {
    // A variable the control lacks is ignored, so a misspelt name leaves the control unchanged
    // without any error.
    if (Tvariable* v = c->Vars.FindByName(name)) v->Value = value;
}

Tcomp* Place(TwfProject* p, TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name,
             int left, int top, int width, int height) {
    // An unknown type returns nullptr before anything is created. A child is added from the
    // definition through its parent, a top-level control through the frame, and bounds are set
    // only when creation succeeded.
    Tcntrl* d = p->FindDefinition(type);
    if (!d) return nullptr;
    Tcomp* c = parent ? parent->AddChildFromDefinition(name, d) : frame->AddControl(name, d->TypeName, "", p);
    if (c) SetBounds(c, left, top, width, height);
    return c;
}

Tcomp* AddPage(TwfProject* p, Tcomp* tabs, const std::string& name, const std::string& caption, bool shown) {
    // AddTab picks the page's automatic name, and the page is looked up by it. When a given name
    // cannot be applied, the page comes back with its automatic name and no caption, visibility or
    // layout.
    const std::string automatic = tabs->AddTab();
    Tcomp* page = tabs->Children.FindByName(automatic);
    if (!name.empty() && p->RenameControl(page, name) != 0) return page;
    page->SetCaption(caption);
    if (shown) {
        // The other pages are hidden first, so the new page is shown alone.
        tabs->HideAllTabs();
        page->Visible = true;
    }
    // Applying the tab control's own bounds again lays the new page out like the pages before it.
    SetBounds(tabs, tabs->Left, tabs->Top, tabs->Width, tabs->Height);
    return page;
}

TWinMenuItem* AddMenuItem(TwfProject* p, TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name,
                          const std::string& caption, const std::string& bitmap) {
    TWinMenuItem* item = NewItem(menu, parent, name, caption, bitmap);
    p->AddName(name);
    return item;
}

TWinMainMenu* AddMainMenu(TwfProject* p, TWinFrame* frame) {
    TWinMainMenu* menu = NewMainMenu(frame);
    p->AddName(menu->GetName());
    return menu;
}

// The message names the failed step, for example "cannot build the project: frame AllControls".
void Need(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("cannot build the project: " + what);
}

void BuildAllControlsProject(TwfProject* p) {
    SetProjectName(p, "EveryControlDemo");
    p->AppIcon = "app.ico";
    // Two popups, each a top item with no caption and one entry. Pop1 is later bound to the frame
    // and Pop2 to the panel Box.
    TWinMenuItem* pop1 = AddMenuItem(p, p->Popups, nullptr, "Pop1", "");
    AddMenuItem(p, p->Popups, pop1, "PopCopy", "&Copy");
    TWinMenuItem* pop2 = AddMenuItem(p, p->Popups, nullptr, "Pop2", "");
    AddMenuItem(p, p->Popups, pop2, "PopPaste", "&Paste");

    TWinFrame* f = AddFrame(p, "AllControls");
    Need(f, "frame AllControls");
    f->Caption = "Every Control";
    f->IsMain = true;
    p->MainFrame = f;
    f->Left = 40;
    f->Top = 30;
    f->Width = 760;
    f->Height = 560;
    f->PopupName = "Pop1";
    TWinMainMenu* menu = AddMainMenu(p, f);
    TWinMenuItem* file = AddMenuItem(p, menu, nullptr, "File", "&File");
    AddMenuItem(p, menu, file, "Open", "&Open");
    AddMenuItem(p, menu, file, "Sep", "-");
    AddMenuItem(p, menu, file, "Exit", "E&xit");
    TWinMenuItem* help = AddMenuItem(p, menu, nullptr, "Help", "&Help");
    AddMenuItem(p, menu, help, "About", "&About");

    Tcomp* tabs = Place(p, f, nullptr, kTabControlType, "Tabs", 10, 10, 300, 200);
    Need(tabs, "tab control Tabs");
    Tcomp* first = AddPage(p, tabs, "First", "First", true);
    Tcomp* second = AddPage(p, tabs, "Second", "Second", false);
    Tcomp* one = Place(p, f, first, "Button", "PageOne", 20, 20, 90, 25);
    Tcomp* two = Place(p, f, second, "Button", "PageTwo", 20, 60, 90, 25);
    Need(one && two, "buttons PageOne and PageTwo");
    SetVar(one, "Caption", "Page one");
    SetVar(two, "Caption", "Page two");

    Tcomp* box = Place(p, f, nullptr, "Panel", "Box", 320, 10, 200, 120);
    Need(box, "panel Box");
    box->PopupName = "Pop2";
    Tcomp* label = Place(p, f, box, "Label", "InBox", 10, 10, 120, 20);
    Tcomp* check = Place(p, f, box, "CheckBox", "InBoxCheck", 10, 40, 120, 20);
    Need(label && check, "label InBox and check box InBoxCheck");
    SetVar(label, "Caption", "Inside the panel");
    SetVar(check, "Caption", "Check me");

    // The remaining library types go into a grid of four columns, each cell 185 wide and 75 high,
    // starting at (10,230); slot 5 lands at left 195, top 305. The tab control and Panel types are
    // skipped because they are already placed above. Sizes are capped at 175x65 so each control
    // fits its cell.
    int slot = 0;
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i) {
        const Tcntrl* d = p->Cntrls->Get(i);
        if (SameName(d->TypeName, kTabControlType) || SameName(d->TypeName, "Panel")) continue;
        const int left = 10 + (slot % 4) * 185, top = 230 + (slot / 4) * 75;
        ++slot;
        Tcomp* c = Place(p, f, nullptr, d->TypeName, "Every" + d->TypeName, left, top, std::min(d->Width, 175),
                         std::min(d->Height, 65));
        Need(c, "control Every" + d->TypeName);
        c->ToolTip = "A " + d->TypeName;
        // String list variables get three items separated by backticks, and file list variables
        // get two paths separated by '?'.
        for (int32_t v = 0; v < c->Vars.Count(); ++v) {
            Tvariable* var = c->Vars.Get(v);
            if (var->Kind == kVarStringList) var->Value = "one`two`three";
            if (var->Kind == kVarFileList) var->Value = "C:\\data\\a.txt?D:\\b.txt";
        }
    }
}

// ------------------------------------------------- the shipped controls

namespace {

// One control of every type, on the frame, named "C" + type.
struct Case {
    const char* type;
    int left, top, width, height;
};

// One control per type, each named "C" plus its type and placed on the Popups frame at the given
// position and size.
const Case kTypes[] = {
    {"Button", 10, 10, 75, 25},
    {"CheckBox", 100, 10, 120, 17},
    {"ComboBox", 235, 10, 145, 21},
    {"EditBox", 395, 10, 121, 21},
    {"Label", 530, 10, 65, 17},
    {"RadioButton", 610, 10, 120, 17},
    {"ScrollBar", 745, 10, 150, 17},
    {"UpDown", 910, 10, 17, 23},
    {"GroupBox", 10, 50, 185, 105},
    {"ListBox", 210, 50, 120, 95},
    {"Panel", 345, 50, 185, 105},
    {"DateTimePicker", 545, 50, 130, 23},
    {"ProgressBar", 545, 90, 150, 17},
    {"TrackBar", 700, 50, 150, 30},
    {"ListView", 10, 170, 250, 150},
    {"TreeView", 275, 170, 150, 150},
    {"StatusBar", 0, 600, 300, 22},
};

// Makes popup "M"+name with one entry "I"+name captioned "On "+name. Bound points control "C"+name
// at the same "M"+name, so both must use one name.
TWinMenuItem* Popup(TwfProject* p, const std::string& name) {
    TWinMenuItem* menu = AddMenuItem(p, p->Popups, nullptr, "M" + name, "");
    AddMenuItem(p, p->Popups, menu, "I" + name, "On " + name);
    return menu;
}

Tcomp* Bound(TwfProject* p, TWinFrame* f, Tcomp* parent, const std::string& name, const std::string& type, int left,
             int top, int width, int height) {
    Tcomp* c = Place(p, f, parent, type, "C" + name, left, top, width, height);
    Need(c, "control C" + name);
    c->PopupName = "M" + name;
    return c;
}

// Frames made here carry WS_VISIBLE in their style.
TWinFrame* ShownFrame(TwfProject* p, const std::string& name, const std::string& caption, int left, int top,
                      int width, int height) {
    TWinFrame* f = AddFrame(p, name);
    Need(f, "frame " + name);
    f->Caption = caption;
    f->Left = left;
    f->Top = top;
    f->Width = width;
    f->Height = height;
    f->Style = "WS_OVERLAPPEDWINDOW | WS_VISIBLE";
    return f;
}

void BuildPopups(TwfProject* p) {
    // The variants add popups for controls bound below, and TabControl, Page and OnPage are bound
    // in BuildTabs.
    static const char* variants[] = {"DropDown", "Simple", "MultiLine", "InPanel", "InGroup", "Buddy",
                                     "TabControl", "Page", "OnPage"};
    for (const Case& c : kTypes) Popup(p, c.type);
    for (const char* v : variants) Popup(p, v);

    TWinFrame* f = ShownFrame(p, "Popups", "Popups", 10, 10, 980, 660);
    f->IsMain = true;
    // The main frame drops the WS_VISIBLE that ShownFrame set.
    f->Style = "WS_OVERLAPPEDWINDOW";
    p->MainFrame = f;
    for (const Case& c : kTypes) Bound(p, f, nullptr, c.type, c.type, c.left, c.top, c.width, c.height);

    SetVar(Bound(p, f, nullptr, "DropDown", "ComboBox", 440, 170, 145, 21), "Kind", "CBS_DROPDOWN");
    Tcomp* simple = Bound(p, f, nullptr, "Simple", "ComboBox", 440, 210, 145, 40);
    SetVar(simple, "Kind", "CBS_SIMPLE");
    SetVar(simple, "DropHeight", "60");
    SetVar(simple, "Items", "one`two");
    SetVar(Bound(p, f, nullptr, "MultiLine", "EditBox", 600, 170, 145, 60), "Multiline", "true");
    Tcomp* panel = Place(p, f, nullptr, "Panel", "HoldPanel", 760, 170, 150, 60);
    Need(panel, "panel HoldPanel");
    Bound(p, f, panel, "InPanel", "Label", 10, 10, 100, 20);
    Tcomp* group = Place(p, f, nullptr, "GroupBox", "HoldGroup", 10, 340, 185, 80);
    Need(group, "group box HoldGroup");
    Bound(p, f, group, "InGroup", "EditBox", 10, 25, 120, 21);
    Tcomp* edit = Place(p, f, nullptr, "EditBox", "BuddyEdit", 210, 340, 100, 21);
    Need(edit, "edit box BuddyEdit");
    SetVar(Bound(p, f, nullptr, "Buddy", "UpDown", 310, 340, 17, 23), "Buddy", "BuddyEdit");

    // Every type the library offers has its case, so a new one is not left out.
    std::set<std::string> covered = {kTabControlType};
    for (const Case& c : kTypes) covered.insert(c.type);
    // Any library type that is missing from kTypes and is not the tab control type makes Need
    // throw, naming that type.
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i)
        Need(covered.count(p->Cntrls->Get(i)->TypeName) == 1,
             "a popup case for the type " + p->Cntrls->Get(i)->TypeName);
}

void BuildTabs(TwfProject* p) {
    // This relies on BuildPopups having made MTabControl, MPage and MOnPage. AddPage binds no
    // popup, so the page's PopupName is set by hand.
    TWinFrame* f = ShownFrame(p, "Tabs", "Tabs", 10, 690, 340, 250);
    Tcomp* tabs = Bound(p, f, nullptr, "TabControl", kTabControlType, 10, 10, 300, 200);
    Tcomp* page = AddPage(p, tabs, "CPage", "Bound", true);
    AddPage(p, tabs, "PageFree", "Free", false);
    page->PopupName = "MPage";
    SetVar(Bound(p, f, page, "OnPage", "Label", 10, 10, 80, 20), "Caption", "On the page");
}

void BuildTexts(TwfProject* p) {
    // The \? escape keeps the source from forming a trigraph, so the text holds the three
    // characters as written. The controls below carry quotes, backslashes, a newline and such
    // sequences in their texts.
    TWinFrame* f = ShownFrame(p, "Texts", "Texts ?\?=", 1000, 10, 420, 300);
    Tcomp* upper = Place(p, f, nullptr, "ComboBox", "Upper", 10, 10, 150, 21);
    Tcomp* lower = Place(p, f, nullptr, "ComboBox", "Lower", 10, 50, 150, 21);
    Tcomp* list = Place(p, f, nullptr, "ListBox", "Quoted", 180, 10, 200, 120);
    Tcomp* label = Place(p, f, nullptr, "Label", "Trigraph", 10, 150, 200, 20);
    Need(upper && lower && list && label, "the controls of Texts");
    SetVar(upper, "Items", "say \"hi\"`Mixed Case`?\?=");
    SetVar(upper, "Style", "WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_UPPERCASE");
    SetVar(upper, "ItemIndex", "0");
    SetVar(lower, "Items", "Mixed Case");
    SetVar(lower, "Style", "WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_LOWERCASE");
    SetVar(list, "Items", "say \"hi\"`back\\slash`What?\?!`two\nlines");
    SetVar(label, "Caption", "What?\?! ?\?=");
}

void BuildEmpty(TwfProject* p) {
    TWinFrame* f = ShownFrame(p, "Empty", "Empty", 1000, 350, 420, 400);
    // Every library type is placed, including the tab control and Panel. The grid has four columns
    // 100 apart and rows 60 apart, so i=5 lands at (110,70).
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i) {
        const Tcntrl* d = p->Cntrls->Get(i);
        Tcomp* c = Place(p, f, nullptr, d->TypeName, "Empty" + d->TypeName, 10 + (i % 4) * 100, 10 + (i / 4) * 60,
                         90, 50);
        Need(c, "control Empty" + d->TypeName);
        // Check list values are cleared so these controls carry nothing checked.
        for (int32_t v = 0; v < c->Vars.Count(); ++v)
            if (c->Vars.Get(v)->Kind == kVarCheckList) c->Vars.Get(v)->Value.clear();
    }
}

// word, padded with "-" to ten characters, written a thousand times.
std::string LongText(const std::string& word) {
    // The word is padded with '-' or cut to ten characters, so "Title" becomes "Title-----" and
    // the result is always 10,000 characters.
    std::string unit = word;
    unit.resize(10, '-');
    std::string text;
    for (int i = 0; i < 1000; ++i) text += unit;
    return text;
}

// The items of LongMenu: a dump of the menu runs to 70,000 characters.
constexpr int kLongItems = 7;

// Texts of 10,000 characters wherever a program shows one.
void BuildLong(TwfProject* p) {
    TWinFrame* f = ShownFrame(p, "Long", LongText("Title"), 1000, 760, 420, 250);
    TWinMainMenu* menu = AddMainMenu(p, f);
    TWinMenuItem* top = AddMenuItem(p, menu, nullptr, "LongMenu", "&Long");
    Need(top, "menu item LongMenu");
    // Seven items of 10,000 characters each give the 70,000 noted for kLongItems.
    for (int i = 0; i < kLongItems; ++i)
        AddMenuItem(p, menu, top, "LongItem" + std::to_string(i), LongText("Item" + std::to_string(i)));
    Tcomp* tabs = Place(p, f, nullptr, kTabControlType, "LongTabs", 10, 10, 200, 150);
    Need(tabs, "tab control LongTabs");
    AddPage(p, tabs, "LongPage", LongText("Page"), true);
    Tcomp* label = Place(p, f, nullptr, "Label", "LongLabel", 220, 10, 180, 20);
    Need(label, "label LongLabel");
    SetVar(label, "Caption", LongText("Caption"));
    label->ToolTip = LongText("Tooltip");
}

}  // namespace

void BuildShippedProject(TwfProject* p) {
    SetProjectName(p, "shipped");
    p->AppIcon = "app.ico";
    // BuildPopups must run first: it makes the main frame and the popups that BuildTabs binds.
    BuildPopups(p);
    BuildTabs(p);
    BuildTexts(p);
    BuildEmpty(p);
    BuildLong(p);
}

}  // namespace builder
