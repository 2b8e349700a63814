// Helpers of the project-file tests: a Qt application for the pictures and
// texts, a small control library, projects built by hand, and a text
// description of everything a project file stores (two projects are equal
// for the file when their descriptions are).
#pragma once

#include <QGuiApplication>
#include <memory>
#include <string>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectBuilder.h"
#include "ResourceScript.h"

// Builds the application only when none exists yet, for example when a global test environment
// already made one. argc and argv are static because QGuiApplication keeps references to them, so
// locals would dangle once this returns.
inline void EnsureQtApp() {
    if (QGuiApplication::instance()) return;
    static int argc = 1;
    static char name[] = "projectfile_test";
    static char* argv[] = {name, nullptr};
    // The function-local static is built once, on the first call that gets past the check above,
    // and lives until the program exits.
    static QGuiApplication app(argc, argv);
}

// Button (a caption variable), Panel (container), TABCONTROL, and Lists
// with one variable of every kind.
inline void AddTestLibrary(TwfProject* p) {
    Tcntrl* button = builder::NewDefinition(p, "Button");
    button->Width = 75;
    button->Height = 25;
    button->BgColor = 0xE1E1E1;
    button->ConstFlags = kFlagNone;
    // The fourth string is empty here; the list-kind variables of Lists below fill it.
    button->AddVariable("caption", kVarString, "Button", "", p);

    Tcntrl* panel = builder::NewDefinition(p, "Panel");
    panel->Style = kStyleContainer;
    panel->Width = 185;
    panel->Height = 105;
    panel->ConstFlags = kFlagNone;
    panel->ToolTip = "a panel";
    panel->HasToolTip = true;

    Tcntrl* tabs = builder::NewDefinition(p, "TABCONTROL");
    tabs->Style = kStyleContainer;
    tabs->Width = 200;
    tabs->Height = 150;
    tabs->ConstFlags = kFlagNone;

    Tcntrl* lists = builder::NewDefinition(p, "Lists");
    lists->Width = 100;
    lists->Height = 100;
    lists->ConstFlags = kFlagNone;
    lists->AddVariable("text", kVarString, "hello", "", p);
    // Each list kind's strings use the separator written here: commas for check and value lists,
    // '?' for file lists, '`' for string lists.
    lists->AddVariable("styles", kVarCheckList, "|A", "|A,|B,|C", p);
    lists->AddVariable("files", kVarFileList, "a.txt?b.txt", "x?y", p);
    lists->AddVariable("items", kVarStringList, "one`two", "p`q", p);
    lists->AddVariable("align", kVarValueList, "left", "left,right,center", p);
    lists->AddVariable("enabled", kVarBoolList, "true", "", p);
    // The control-list variable starts empty; its second string names Button, a type this function
    // adds above.
    lists->AddVariable("buddy", kVarCntrList, "", "Button", p);
}

inline TWinFrame* AddTestFrame(TwfProject* p, const std::string& name) {
    TWinFrame* f = builder::NewFrame(p, name);
    // Fixed Top and Left give every test frame the same known bounds, so two descriptions of
    // frames built this way agree.
    f->Top = 100;
    f->Left = 200;
    return f;
}

// A control made from its definition (or bare when the library lacks the
// type), appended to the frame or to the parent control.
inline Tcomp* AddTestComp(TwfProject* p, TWinFrame* f, Tcomp* parent, const std::string& type,
                          const std::string& name) {
    Tcomp* c = builder::NewControl(f, parent, type, name);
    // With a definition, for example "Panel", the control takes its settings and the requested
    // type name. A type missing from the library, for example "Edit", gets only a white Color and
    // keeps whatever NewControl gave it.
    if (Tcntrl* d = p->FindDefinition(type)) {
        c->InitFromDefinition(d);
        c->TypeName = type;
    } else {
        c->Color = 0xFFFFFF;
    }
    return c;
}

inline TWinMenuItem* AddTestItem(TWinMainMenu* menu, TWinMenuItem* parent, const std::string& name,
                                 const std::string& caption, const std::string& bitmap = "") {
    // Leaving bitmap empty makes an item without a picture; DescribeItem still prints it as an
    // empty quoted field.
    return builder::NewItem(menu, parent, name, caption, bitmap);
}

// A fresh project as the designer makes one for opening a file: in an
// environment whose frames get (in-memory) design windows, library loaded,
// its variable names registered.
struct TestProject {
    // Declared before env, so it is built first and destroyed after env; the environment never
    // outlives the factory its views point at.
    MemoryWindowFactory windows;
    std::unique_ptr<Tenviroment> env;
    TestProject() {
        EnsureQtApp();
        TViews views;
        views.Windows = &windows;
        env = std::make_unique<Tenviroment>(views);
        // The library goes into the project the environment created, after the environment exists.
        AddTestLibrary(env->Project);
    }
    // Lets a test use a TestProject like a pointer to its project, for example `tp->Frames`.
    TwfProject* operator->() const { return env->Project; }
    TwfProject* get() const { return env->Project; }
};

namespace projtest_detail {

// Wraps s in double quotes. A backslash or double quote gets a backslash before it, and control
// bytes and DEL become \xHH in upper-case hex: a tab (9) becomes \x09. Any other byte, those above
// 127 included, is copied as is. The bytes are read as unsigned char so those above 127 are not
// negative and so do not pass the c < 32 test. Quoting keeps a space or newline inside a name from
// merging two fields or two lines of a description.
inline std::string Quote(const std::string& s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '\\' || c == '"') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            const char* hex = "0123456789ABCDEF";
            r += "\\x";
            r += hex[c >> 4];
            r += hex[c & 15];
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

inline void DescribeItem(const TWinMenuItem* item, int depth, std::string& out) {
    // Indents two spaces per depth and names the parent item when there is one. Children follow
    // their parent in order, one level deeper.
    out += std::string(depth * 2, ' ') + "item " + Quote(item->Name) + " " + Quote(item->Caption) + " " +
           Quote(item->Bitmap) + (item->Parent ? " parent=" + Quote(item->Parent->Name) : "") + "\n";
    for (int32_t i = 0; i < item->ChildCount(); ++i) DescribeItem(item->GetChild(i), depth + 1, out);
}

inline void DescribeComp(const Tcomp* c, int depth, std::string& out) {
    const std::string pad(depth * 2, ' ');
    // One line per control, with caption, bounds as left,top,width,height, and its popup, tip and
    // parent names. Its variables follow, indented two more spaces, then its children at depth+1.
    out += pad + "comp " + Quote(c->TypeName) + " " + Quote(c->Name) + " cap=" + Quote(c->GetCaption()) +
           " bounds=" + std::to_string(c->Left) + "," + std::to_string(c->Top) + "," + std::to_string(c->Width) +
           "," + std::to_string(c->Height) + " visible=" + (c->Visible ? "1" : "0") + " popup=" +
           Quote(c->PopupName) + " tip=" + Quote(c->ToolTip) + " real=" + Quote(c->RealParent) +
           " parent=" + Quote(c->ParentName) + "\n";
    for (int32_t i = 0; i < c->Vars.Count(); ++i) {
        const Tvariable* v = c->Vars.Get(i);
        out += pad + "  var " + Quote(v->Name) + " kind=" + std::to_string(v->Kind) + " value=" + Quote(v->Value) +
               " cvalues=" + Quote(v->CValues);
        // Only check lists and value lists print their choices, each one followed by ';'. A
        // missing Choices list prints "choices=" with nothing after it.
        if (v->Kind == kVarCheckList || v->Kind == kVarValueList) {
            out += " choices=";
            if (v->Choices)
                for (const auto& s : *v->Choices) out += Quote(s) + ";";
        }
        out += "\n";
    }
    for (int32_t i = 0; i < c->Children.Count(); ++i) DescribeComp(c->Children.Get(i), depth + 1, out);
}

}  // namespace projtest_detail

// Everything the project file stores, one fact a line.
inline std::string DescribeProject(const TwfProject* p) {
    using projtest_detail::Quote;
    std::string out;
    // The description is compared as one string, so the order of every line below is part of what
    // must match.
    out += "project " + Quote(p->Name) + " main=" + Quote(p->MainFile) + " tabs=" + std::to_string(p->TabCount) +
           " menus=" + std::to_string(p->MenuCount) + " icon=" + Quote(p->AppIcon) + "\n";
    for (const auto& line : ResourceScriptLines(p->ResourceScript)) out += "rc " + Quote(line) + "\n";
    // Each library type with its Count, printed unquoted and in library order.
    for (int32_t i = 0; i < p->Cntrls->Count(); ++i)
        out += "tool " + p->Cntrls->Get(i)->TypeName + " " + std::to_string(p->Cntrls->Get(i)->Count) + "\n";
    for (const auto& n : p->Names.Items()) out += "name " + Quote(n) + "\n";
    // Popups are optional; a project without them prints no popups line.
    if (p->Popups) {
        out += "popups " + Quote(p->Popups->Name) + "\n";
        for (int32_t i = 0; i < p->Popups->ItemCount(); ++i) projtest_detail::DescribeItem(p->Popups->GetItem(i), 1, out);
    }
    // Frames are printed in list order, each followed by its main menu items and then its controls
    // as a tree.
    for (int32_t i = 0; i < p->Frames->List.Count(); ++i) {
        const TWinFrame* f = p->Frames->List.Get(i);
        out += "frame " + Quote(f->Name) + " cap=" + Quote(f->Caption) + " bounds=" + std::to_string(f->Left) + "," +
               std::to_string(f->Top) + "," + std::to_string(f->Width) + "," + std::to_string(f->Height) +
               " popup=" + Quote(f->PopupName) + " main=" + (f->IsMain ? "1" : "0") + " ex=" + Quote(f->ExStyle) +
               " style=" + Quote(f->Style) + " color=" + std::to_string(f->Color) +
               " colon=" + (f->ColorEnabled ? "1" : "0") + "\n";
        if (f->MainMenu) {
            out += "  mainmenu " + Quote(f->MainMenu->Name) + "\n";
            for (int32_t k = 0; k < f->MainMenu->ItemCount(); ++k)
                projtest_detail::DescribeItem(f->MainMenu->GetItem(k), 2, out);
        }
        for (int32_t k = 0; k < f->Comps.Count(); ++k) projtest_detail::DescribeComp(f->Comps.Get(k), 1, out);
    }
    return out;
}
