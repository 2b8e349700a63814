// Builds projects in memory, for the tests, the benchmarks and the tools
// (one builder for all of them; not part of the designer):
//   - by hand: definitions, frames, controls and menu items made directly,
//     with no rule applied and no name registered, for tests that set up
//     exactly what they look at;
//   - as the designer: frames, controls, tab pages and menus through the
//     model's own operations (rules applied, names registered), and whole
//     projects: the every-control project of the compile-and-run test and
//     random valid projects for the compile tests. Both name the
//     application icon "app.ico" beside the project file.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FrameWinClasses.h"

namespace builder {

// ------------------------------------------------------------ by hand

// A definition of the type, appended to the project's library.
Tcntrl* NewDefinition(TwfProject* p, const std::string& type, int32_t style = kStyleNormal);
// A frame appended to the project's frames (its design window not shown).
TWinFrame* NewFrame(TwfProject* p, const std::string& name);
// A control named and typed, its parent and real parent the parent's name
// (or the frame's), appended to the parent's children or to the frame's
// controls; a tab page ("TAB") is a container.
Tcomp* NewControl(TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name);
Tcomp* NewControl(TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name, int left,
                  int top, int width, int height);
// A menu item appended to the parent's items, or at the menu's top level.
TWinMenuItem* NewItem(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name, const std::string& caption,
                      const std::string& bitmap = "");
// The frame's main menu, named frame name + "_MM".
TWinMainMenu* NewMainMenu(TWinFrame* frame);
Tvariable* AddVariable(TvariablesList& vars, const std::string& name, int32_t kind, const std::string& value);

// ------------------------------------------------------ as the designer

// As Set Project Name does: the old name is released, the new registered.
void SetProjectName(TwfProject* p, const std::string& name);
// Through the project's frames: registered, current, its window shown.
TWinFrame* AddFrame(TwfProject* p, const std::string& name);
// The bounds; a tab control's pages follow it.
void SetBounds(Tcomp* c, int left, int top, int width, int height);
void SetVar(Tcomp* c, const std::string& name, const std::string& value);
// A control on the frame (parent null) or inside a container or tab page,
// under the designer's container rules. Null when refused.
Tcomp* Place(TwfProject* p, TWinFrame* frame, Tcomp* parent, const std::string& type, const std::string& name,
             int left, int top, int width, int height);
Tcomp* AddPage(TwfProject* p, Tcomp* tabs, const std::string& name, const std::string& caption, bool shown);
// NewItem with its name registered.
TWinMenuItem* AddMenuItem(TwfProject* p, TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name,
                          const std::string& caption, const std::string& bitmap = "");
// NewMainMenu with its name registered.
TWinMainMenu* AddMainMenu(TwfProject* p, TWinFrame* frame);

// The every-control project. Its identifiers are fixed whatever the library
// holds besides: popup menus Pop1 300 (PopCopy 301) and Pop2 302 (PopPaste
// 303); main menu File 304 (Open 305, separator 306, Exit 307), Help 308
// (About 309); tab control Tabs 310 with the group boxes of First 312 and
// Second 314, the buttons PageOne 315 (on First, shown) and PageTwo 316;
// panel Box 317 with InBox 318 and InBoxCheck 319; then one control of every
// other type of the library from 320 on, with a tooltip and list values.
void BuildAllControlsProject(TwfProject* p);

// The project of the shipped controls' run-time checks, from the library of
// the working folder (it throws when the library holds a type it has no case
// for). Popup menus M<case> (300 on, each with its item I<case> "On <case>");
// frames "Popups" (main: a control C<type> of every type but the tab control,
// and C<variant> for DropDown, Simple, MultiLine, InPanel, InGroup, Buddy),
// "Tabs" (CTabControl, its page CPage and the label COnPage on it), "Texts"
// (combo boxes Upper, Lower, list box Quoted, label Trigraph), "Empty"
// (Empty<type> of every type, every check list empty) and "Long" (long texts:
// its title, the items of its menu LongMenu "&Long", its tab page's caption,
// its label's caption and tooltip: each a word padded with "-" to ten
// characters and written a thousand times, "rep:1000:Title-----" to the
// checker). The identifiers follow from that order;
// tests/integration/CMakeLists.txt lists them.
void BuildShippedProject(TwfProject* p);

// Throws std::runtime_error naming what cannot be built unless ok.
void Need(bool ok, const std::string& what);

// ------------------------------------------------------------ random

class RandomProject {
public:
    RandomProject(TwfProject* p, uint32_t seed) : p_(p), rng_(seed) {}

    void Build() {
        SetProjectName(p_, Name());
        p_->AppIcon = "app.ico";
        for (int32_t i = 0; i < p_->Cntrls->Count(); ++i) types_.push_back(p_->Cntrls->Get(i));
        Need(!types_.empty(), "the control library is empty");

        const int popups = Pick(0, 3);
        for (int i = 0; i < popups; ++i) {
            TWinMenuItem* popup = AddMenuItem(p_, p_->Popups, nullptr, Name(), "");
            popupNames_.push_back(popup->GetName());
            AddItems(p_->Popups, popup, Pick(0, 4), 2);
        }

        const int frames = Pick(1, 3);
        for (int i = 0; i < frames; ++i) {
            TWinFrame* f = AddFrame(p_, Name());
            Need(f, "a frame");
            f->Caption = Caption();
            f->Left = Pick(0, 400);
            f->Top = Pick(0, 300);
            f->Width = Pick(200, 800);
            f->Height = Pick(150, 600);
            f->ColorEnabled = Pick(0, 1) == 1;
            f->Color = static_cast<TColor>(Pick(0, 0xFFFFFF));
            static const char* styles[] = {"WS_OVERLAPPEDWINDOW", "WS_CAPTION | WS_SYSMENU",
                                           "WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX"};
            static const char* exStyles[] = {"0", "WS_EX_TOOLWINDOW", "WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT"};
            f->Style = styles[Pick(0, 2)];
            f->ExStyle = exStyles[Pick(0, 2)];
            f->IsMain = i == 0 || Pick(0, 4) == 0;
            if (i == 0) p_->MainFrame = f;
            if (!popupNames_.empty() && Pick(0, 1)) f->PopupName = popupNames_[Pick(0, int(popupNames_.size()) - 1)];
            if (Pick(0, 2) > 0) {
                TWinMainMenu* menu = AddMainMenu(p_, f);
                AddItems(menu, nullptr, Pick(0, 4), 3);
            }
            const int controls = Pick(0, 10);
            for (int c = 0; c < controls; ++c) AddControl(f, nullptr, 0);
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    // Identifiers of one length, so no name is another plus a generated suffix.
    std::string Name() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
        static const std::string rest = first + "0123456789";
        for (;;) {
            std::string n(1, first[Pick(0, int(first.size()) - 1)]);
            n[0] = n[0] == 'I' ? 'J' : n[0];  // never "ID_..."
            for (int i = 0; i < 9; ++i) n += rest[Pick(0, int(rest.size()) - 1)];
            // Free for whatever it names (a frame, a control, a page, a menu entry).
            if (p_->CheckName(n, TNameKind::Frame) == 0 && p_->CheckName(n, TNameKind::Control) == 0 &&
                p_->CheckName(n, TNameKind::TabPage) == 0)
                return n;
        }
    }

    // Any printable text, some of it beyond ASCII, with line breaks; without
    // double quotes and backslashes for the pieces of list values, which the
    // generator writes with their backslashes doubled and nothing else.
    std::string Caption(bool listPiece = false) {
        static const char* extra[] = {"\xC3\xA4", "\xCE\xB1", "\xE2\x82\xAC", "&", "$w$", "*/", "/*", "%d", "'", "?\?=",
                                      "\\", "\"", "\n", "\r\n", "\\\""};
        const int extras = listPiece ? 9 : static_cast<int>(std::size(extra)) - 1;
        std::string text;
        const int n = Pick(0, 14);
        for (int i = 0; i < n; ++i) {
            if (Pick(0, 5) == 0) {
                text += extra[Pick(0, extras)];
            } else {
                char c = static_cast<char>(Pick(32, 126));
                if (listPiece && (c == '"' || c == '\\')) c = ' ';
                text += c;
            }
        }
        return text;
    }

    void AddItems(TWinMainMenu* menu, TWinMenuItem* parent, int count, int depth) {
        for (int i = 0; i < count; ++i) {
            const int kind = Pick(0, 5);
            const std::string caption = kind == 0 ? (Pick(0, 1) ? "-" : " - ") : Caption();
            const std::string bitmap = kind == 1 ? std::to_string(Pick(100, 200)) : std::string();
            TWinMenuItem* item = AddMenuItem(p_, menu, parent, Name(), caption, bitmap);
            if (depth > 0 && kind >= 4) AddItems(menu, item, Pick(0, 3), depth - 1);
        }
    }

    void Randomise(Tcomp* c) {
        if (!popupNames_.empty() && Pick(0, 3) == 0) c->PopupName = popupNames_[Pick(0, int(popupNames_.size()) - 1)];
        if (c->HasToolTip && Pick(0, 1)) c->ToolTip = Caption();
        for (int32_t i = 0; i < c->Vars.Count(); ++i) {
            Tvariable* v = c->Vars.Get(i);
            switch (v->Kind) {
            case kVarStringList: {
                std::string value;
                const int n = Pick(0, 4);
                for (int k = 0; k < n; ++k) value += (k ? "`" : "") + Caption(true);
                v->Value = value;
                break;
            }
            case kVarFileList: {
                std::string value;
                const int n = Pick(0, 3);
                for (int k = 0; k < n; ++k) value += (k ? "?" : "") + std::string("C:\\some dir\\") + Name() + ".txt";
                v->Value = value;
                break;
            }
            case kVarCheckList:
                if (v->Choices && !v->Choices->empty()) {
                    // Keep the default's options and maybe add one: a check list
                    // is never left empty by these projects.
                    const std::string& option = (*v->Choices)[Pick(0, int(v->Choices->size()) - 1)];
                    if (Pick(0, 1) && v->Value.find(option.substr(1)) == std::string::npos && !v->Value.empty())
                        v->Value += option;
                }
                break;
            case kVarValueList:
                if (v->Choices && !v->Choices->empty()) v->Value = (*v->Choices)[Pick(0, int(v->Choices->size()) - 1)];
                break;
            case kVarBoolList:
                v->Value = Pick(0, 1) ? "true" : "false";
                break;
            case kVarString:
                if (SameName(v->Name, "Caption") || SameName(v->Name, "Text")) v->Value = Caption();
                break;
            default:
                break;
            }
        }
    }

    void AddControl(TWinFrame* f, Tcomp* parent, int depth) {
        const Tcntrl* d = types_[Pick(0, int(types_.size()) - 1)];
        const int width = parent ? std::max(20, parent->Width / 2) : Pick(40, 300);
        const int height = parent ? std::max(15, parent->Height / 2) : Pick(20, 200);
        Tcomp* c = Place(p_, f, parent, d->TypeName, Name(), Pick(0, 100), Pick(0, 100), width, height);
        if (!c) return;  // refused by the container rules
        Randomise(c);
        if (depth >= 2) return;
        if (c->IsTabControl()) {
            const int pages = Pick(0, 4);
            const int shown = Pick(-1, pages - 1);
            for (int i = 0; i < pages; ++i) {
                Tcomp* page = AddPage(p_, c, Pick(0, 1) ? Name() : std::string(), Caption(), i == shown);
                const int inside = Pick(0, 3);
                for (int k = 0; k < inside; ++k) AddControl(f, page, depth + 1);
            }
        } else if (c->Style == kStyleContainer) {
            const int inside = Pick(0, 4);
            for (int k = 0; k < inside; ++k) AddControl(f, c, depth + 1);
        }
    }

    TwfProject* p_;
    std::mt19937 rng_;
    std::vector<const Tcntrl*> types_;
    std::vector<std::string> popupNames_;
};

}  // namespace builder
