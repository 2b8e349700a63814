// make_projects OUT_FOLDER WORKING_FOLDER N...
//
// Writes, for every N, a synthetic project of N controls with the project
// writer (OUT_FOLDER/nN/bench.wfpr) and a Qt Designer form with one widget per
// control (OUT_FOLDER/nN/bench.ui), for the benchmark script. The working
// folder holds the control library ("controls").
//
// Every frame holds 100 controls (tab pages counted): nested containers, a
// tab control with three pages, and plain controls of every type of the
// library in turn; every frame has a main menu and a popup menu.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "ProjectWriter.h"

namespace fs = std::filesystem;

namespace {

// Controls per frame, tab pages counted. MakeOne cuts N into frames of this size and gives the
// last frame the rest, so N = 250 gives frames of 100, 100 and 50.
constexpr int kPerFrame = 100;

// One placed control as the form writer sees it.
struct UiNode {
    // Qt class name written as the widget's class attribute in the form.
    std::string cls;
    std::string name;
    std::string text;
    std::string textProperty;  // "text", "title", or empty for a tooltip
    int x = 0, y = 0, w = 0, h = 0;
    bool page = false;  // a tab page: title attribute instead of geometry
    std::vector<UiNode> children;
};

// One top-level menu of a frame's menu bar. Its actions are written twice by UiFormText: as
// addaction entries inside the QMenu and as action elements declared on the frame widget.
struct UiMenu {
    std::string name, title;
    std::vector<std::pair<std::string, std::string>> actions;  // name, text
};

// One frame of the form, mirrored from the project's frame while Builder fills it.
struct UiFrame {
    std::string name, title;
    int w = 0, h = 0;
    std::vector<UiMenu> menus;
    std::vector<UiNode> children;
};

// Qt's nearest widget for each type of the shipped library.
const std::map<std::string, std::pair<std::string, std::string>>& QtClasses() {
    // Built once on first call. Keys are upper-case because Place looks them up with AsciiUpper.
    // An empty second member means the control's text is written as a toolTip instead.
    static const std::map<std::string, std::pair<std::string, std::string>> m = {
        {"BUTTON", {"QPushButton", "text"}},
        {"CHECKBOX", {"QCheckBox", "text"}},
        {"RADIOBUTTON", {"QRadioButton", "text"}},
        {"LABEL", {"QLabel", "text"}},
        {"EDITBOX", {"QLineEdit", "text"}},
        {"COMBOBOX", {"QComboBox", ""}},
        {"LISTBOX", {"QListWidget", ""}},
        {"SCROLLBAR", {"QScrollBar", ""}},
        {"DATETIMEPICKER", {"QDateTimeEdit", ""}},
        {"LISTVIEW", {"QTreeWidget", ""}},
        {"PROGRESSBAR", {"QProgressBar", ""}},
        {"STATUSBAR", {"QStatusBar", ""}},
        {"TRACKBAR", {"QSlider", ""}},
        {"TREEVIEW", {"QTreeView", ""}},
        {"UPDOWN", {"QSpinBox", ""}},
        {"GROUPBOX", {"QGroupBox", "title"}},
        {"PANEL", {"QFrame", ""}},
        {"TABCONTROL", {"QTabWidget", ""}},
    };
    return m;
}

// Escapes &, <, > and the double quote for element text in the .ui file; other characters pass
// unchanged. "Save & <more>" becomes "Save &amp; &lt;more&gt;".
std::string XmlText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

class Builder {
public:
    // Sorts the library's definitions by role. A TABCONTROL is tested first, so it never lands
    // among the containers. Containers with a parent type are skipped. Definitions whose parent
    // type is neither empty nor frame go to no list at all.
    Builder(TwfProject* project, std::vector<UiFrame>& ui) : p_(project), ui_(ui) {
        for (int32_t i = 0; i < p_->Cntrls->Count(); ++i) {
            Tcntrl* d = p_->Cntrls->Get(i);
            const std::string t = AsciiUpper(d->TypeName);
            if (t == "TABCONTROL")
                tab_ = d;
            else if (d->Style == kStyleContainer && !d->ParentType.empty())
                continue;  // a container that only lives inside another type
            else if (d->Style == kStyleContainer)
                containers_.push_back(d);
            else if (d->ParentType.empty())
                leaves_.push_back(d);
            else if (SameName(d->ParentType, "frame"))
                frameOnly_.push_back(d);
        }
        // NextLeaf cycles through leaves_ by modulo, so it needs at least one entry.
        if (leaves_.empty()) throw std::runtime_error("the control library holds no plain control type");
    }

    // controls is this frame's share of N; left_ counts it down as each control or tab page is
    // placed.
    void AddFrame(int index, int controls) {
        // The number comes from the frame list's created count, read before NewFrame adds this
        // frame.
        const std::string name = "Frame" + std::to_string(p_->Frames->List.GetCreated());
        TWinFrame* f = builder::NewFrame(p_, name);
        p_->AddName(name);
        // The caption carries &, quotes and angle brackets, so both writers must escape it.
        f->Caption = "Window " + std::to_string(index) + " & \"tools\" <" + std::to_string(controls) + ">";
        f->Width = 1000;
        f->Height = 720;
        // Positions repeat every ten frames: index 13 gives Top 43, Left 63.
        f->Top = 40 + index % 10;
        f->Left = 60 + index % 10;
        f->IsMain = index == 0;
        // Frames 1, 4, 7 and so on get a colour, alternating by parity: 1 and 7 white, 4 the other
        // value.
        if (index % 3 == 1) {
            f->ColorEnabled = true;
            f->Color = index % 2 ? 0xFFFFFF : 0xC08040;
        }
        frame_ = f;
        UiFrame uf;
        uf.name = name;
        uf.title = f->Caption;
        uf.w = f->Width;
        uf.h = f->Height;
        // The main menu comes first because both menus draw names from the same project menu
        // counter.
        AddMainMenu(uf);
        // AddPopup also sets lastPopup_, which Place hands to every seventh control. So the popup
        // must exist before any control is placed.
        f->PopupName = AddPopup();

        left_ = controls;
        x_ = 10;
        y_ = 40;
        // Nested containers first, a tab control, then plain controls.
        for (size_t i = 0; i < containers_.size() && left_ > 0; ++i) {
            Tcntrl* outer = containers_[i];
            Tcntrl* inner = containers_[(i + 1) % containers_.size()];
            Tcomp* c = Place(nullptr, outer, uf.children, 220, 200);
            // When the outer control cannot be made, nothing is counted and the pair is skipped.
            if (!c) continue;
            // The reference stays valid because nothing is pushed onto uf.children while it is in
            // use.
            UiNode& node = uf.children.back();
            Tcomp* in = Place(c, inner, node.children, 180, 130, 10, 20);
            if (in) {
                UiNode& innerNode = node.children.back();
                for (int k = 0; k < 6 && left_ > 0; ++k) Place(in, NextLeaf(), innerNode.children, 70, 22, 8 + (k % 2) * 80, 20 + (k / 2) * 32);
            }
            for (int k = 0; k < 2 && left_ > 0; ++k) Place(c, NextLeaf(), node.children, 90, 22, 10 + k * 100, 160);
        }
        // AddTab does not go through Place, so each page is counted here by hand. Only the first
        // page is visible.
        if (tab_ && left_ > 0) {
            Tcomp* t = Place(nullptr, tab_, uf.children, 300, 220);
            if (t) {
                UiNode& node = uf.children.back();
                for (int pg = 0; pg < 3 && left_ > 0; ++pg) {
                    const std::string pageName = t->AddTab();
                    Tcomp* page = t->Children.FindByName(pageName);
                    page->Caption = "Page " + std::to_string(pg + 1);
                    page->Visible = pg == 0;
                    --left_;
                    UiNode pn;
                    pn.cls = "QWidget";
                    pn.name = pageName;
                    pn.text = page->Caption;
                    pn.page = true;
                    node.children.push_back(pn);
                    // The next page is pushed onto node.children only after this page's loop is
                    // done with pageNode.
                    UiNode& pageNode = node.children.back();
                    for (int k = 0; k < 6 && left_ > 0; ++k)
                        Place(page, NextLeaf(), pageNode.children, 80, 22, 10 + (k % 3) * 90, 10 + (k / 3) * 40);
                }
            }
        }
        // Each frame-only type is stretched across the frame's full width at its bottom edge, y
        // 698 for a 720-high frame.
        for (Tcntrl* d : frameOnly_)
            if (left_ > 0) Place(nullptr, d, uf.children, f->Width, 22, 0, f->Height - 22);
        while (left_ > 0) Place(nullptr, NextLeaf(), uf.children, 90, 24);
        // The frame is moved out only after every reference into uf has been released.
        ui_.push_back(std::move(uf));
    }

private:
    // next_ is not reset per frame, so the types keep rotating across frames.
    Tcntrl* NextLeaf() { return leaves_[next_++ % leaves_.size()]; }

    // Places a control of the definition inside parent (or on the frame),
    // sized w x h at (x, y), or at the frame's next free cell when x < 0.
    Tcomp* Place(Tcomp* parent, Tcntrl* d, std::vector<UiNode>& siblings, int w, int h, int x = -1, int y = -1) {
        Tcomp* c = parent ? parent->AddChildFromDefinition("", d) : frame_->AddControl("", d->TypeName, frame_->Name, p_);
        if (!c) return nullptr;
        --left_;
        // Flow layout. A cell wraps to a new row when it would pass the frame's width less 10.
        // With 90-wide cells on a 1000-wide frame, x runs 10, 108, … 892, so ten cells fit a row.
        // The next row starts rowH_ + 8 lower.
        if (x < 0) {
            if (x_ + w > frame_->Width - 10) {
                x_ = 10;
                y_ += rowH_ + 8;
                rowH_ = 0;
            }
            x = x_;
            y = y_;
            x_ += w + 8;
            if (h > rowH_) rowH_ = h;
        }
        c->Left = x;
        c->Top = y;
        c->Width = w;
        c->Height = h;
        c->Visible = true;
        // serial_ counts every placed control in the project. Every seventh gets the latest popup,
        // every eleventh a tooltip.
        if (++serial_ % 7 == 0) c->PopupName = lastPopup_;
        if (serial_ % 11 == 0) c->ToolTip = "Tip for " + c->Name;

        UiNode n;
        // Types missing from QtClasses become QFrame for containers and QWidget otherwise.
        auto it = QtClasses().find(AsciiUpper(d->TypeName));
        n.cls = it != QtClasses().end() ? it->second.first : (d->Style == kStyleContainer ? "QFrame" : "QWidget");
        n.textProperty = it != QtClasses().end() ? it->second.second : "";
        n.name = c->Name;
        n.x = x;
        n.y = y;
        n.w = w;
        n.h = h;
        n.text = c->Name;
        // Only the first of Caption or Text that exists gets the generated value. Every fifth
        // control's value adds "& <more>" to test escaping. Without either variable, the text
        // stays the control's name.
        for (const char* var : {"Caption", "Text"}) {
            if (Tvariable* v = c->Vars.FindByName(var)) {
                v->Value = std::string(var) + " of " + c->Name + (serial_ % 5 == 0 ? " & <more>" : "");
                n.text = v->Value;
                break;
            }
        }
        siblings.push_back(std::move(n));
        return c;
    }

    // Three top menus of four items each. Every name is registered through the project's menu
    // counter.
    void AddMainMenu(UiFrame& uf) {
        TWinMainMenu* menu = builder::AddMainMenu(p_, frame_);
        static const char* titles[] = {"&File", "&Edit", "&Help"};
        for (int m = 0; m < 3; ++m) {
            TWinMenuItem* top = builder::NewItem(menu, nullptr, MenuItemName(), titles[m]);
            UiMenu um;
            um.name = top->Name;
            um.title = top->Caption;
            for (int k = 0; k < 4; ++k) {
                TWinMenuItem* item = builder::NewItem(menu, top, MenuItemName(), "Item &" + std::to_string(k + 1));
                um.actions.emplace_back(item->Name, item->Caption);
            }
            uf.menus.push_back(std::move(um));
        }
    }

    // The prefix and the menu counter, as the menu editors name items; registered.
    std::string CounterName(const std::string& prefix) {
        std::string n = prefix + std::to_string(p_->MenuCounter());
        p_->IncMenuCounter();
        p_->AddName(n);
        return n;
    }
    std::string MenuItemName() { return CounterName(frame_->Name + "mitem"); }

    // A popup root with three items; the root's name doubles as its caption.
    std::string AddPopup() {
        const std::string name = CounterName("PoPMenu");
        TWinMenuItem* popup = builder::NewItem(p_->Popups, nullptr, name, name);
        for (int k = 0; k < 3; ++k)
            builder::NewItem(p_->Popups, popup, CounterName("PopMitm"), "Popup item " + std::to_string(k + 1));
        lastPopup_ = popup->Name;
        return popup->Name;
    }

    TwfProject* p_;
    std::vector<UiFrame>& ui_;
    // Filled by the constructor and only read afterwards.
    std::vector<Tcntrl*> leaves_, containers_, frameOnly_;
    Tcntrl* tab_ = nullptr;
    TWinFrame* frame_ = nullptr;
    std::string lastPopup_;
    size_t next_ = 0;
    // left_ is the current frame's remaining budget, x_ and y_ the next free flow cell, rowH_ the
    // tallest cell in the current row.
    int left_ = 0, x_ = 0, y_ = 0, rowH_ = 0;
    int serial_ = 0;
};

void Geometry(std::string& out, const std::string& pad, int x, int y, int w, int h) {
    out += pad + "<property name=\"geometry\">\n" + pad + " <rect>\n" + pad + "  <x>" + std::to_string(x) + "</x>\n" +
           pad + "  <y>" + std::to_string(y) + "</y>\n" + pad + "  <width>" + std::to_string(w) + "</width>\n" + pad +
           "  <height>" + std::to_string(h) + "</height>\n" + pad + " </rect>\n" + pad + "</property>\n";
}

void StringProperty(std::string& out, const std::string& pad, const std::string& name, const std::string& value) {
    out += pad + "<property name=\"" + name + "\">\n" + pad + " <string>" + XmlText(value) + "</string>\n" + pad +
           "</property>\n";
}

// Tab pages get a title attribute and no geometry. Other widgets get geometry plus their text
// property, or toolTip when there is none. Children nest one space deeper.
void WriteNode(std::string& out, const UiNode& n, const std::string& pad) {
    out += pad + "<widget class=\"" + n.cls + "\" name=\"" + n.name + "\">\n";
    const std::string in = pad + " ";
    if (n.page) {
        out += in + "<attribute name=\"title\">\n" + in + " <string>" + XmlText(n.text) + "</string>\n" + in +
               "</attribute>\n";
    } else {
        Geometry(out, in, n.x, n.y, n.w, n.h);
        StringProperty(out, in, n.textProperty.empty() ? "toolTip" : n.textProperty, n.text);
    }
    for (const UiNode& c : n.children) WriteNode(out, c, in);
    out += pad + "</widget>\n";
}

// One form holding every frame as a child widget with its menu bar.
std::string UiFormText(const std::vector<UiFrame>& frames) {
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>BenchForm</class>\n";
    out += " <widget class=\"QWidget\" name=\"BenchForm\">\n";
    Geometry(out, "  ", 0, 0, 1020, 740);
    StringProperty(out, "  ", "windowTitle", "Bench form");
    for (const UiFrame& f : frames) {
        out += "  <widget class=\"QWidget\" name=\"" + f.name + "\">\n";
        Geometry(out, "   ", 0, 0, f.w, f.h);
        StringProperty(out, "   ", "windowTitle", f.title);
        out += "   <widget class=\"QMenuBar\" name=\"" + f.name + "_MM\">\n";
        Geometry(out, "    ", 0, 0, f.w, 22);
        for (const UiMenu& m : f.menus) {
            out += "    <widget class=\"QMenu\" name=\"" + m.name + "\">\n";
            StringProperty(out, "     ", "title", m.title);
            for (const auto& a : m.actions) out += "     <addaction name=\"" + a.first + "\"/>\n";
            out += "    </widget>\n";
        }
        for (const UiMenu& m : f.menus) out += "    <addaction name=\"" + m.name + "\"/>\n";
        out += "   </widget>\n";
        for (const UiNode& n : f.children) WriteNode(out, n, "   ");
        for (const UiMenu& m : f.menus) {
            for (const auto& a : m.actions) {
                out += "   <action name=\"" + a.first + "\">\n";
                StringProperty(out, "    ", "text", a.second);
                out += "   </action>\n";
            }
        }
        out += "  </widget>\n";
    }
    out += " </widget>\n <resources/>\n <connections/>\n</ui>\n";
    return out;
}

// Recursive, so tab pages and everything nested inside containers are counted.
int CountControls(const TCompList& list) {
    int n = 0;
    for (const Tcomp* c : list.Items()) n += 1 + CountControls(c->Children);
    return n;
}

// The library is loaded from "controls" relative to the current folder, which main has set to
// WORKING_FOLDER.
void MakeOne(int n, const fs::path& out) {
    const fs::path dir = out / ("n" + std::to_string(n));
    fs::create_directories(dir);
    auto project = std::make_unique<TwfProject>(nullptr);
    LoadControlLibrary("controls", project.get(), nullptr);
    if (QuitRequested()) throw std::runtime_error("the control library was rejected");
    project->Name = "BenchProject" + std::to_string(n);
    project->AddName(project->Name);
    project->MainFile = "main.cpp";
    project->ResourceScript = "#include <windows.h>\n#include \"resource.h\"\n\nIDI_BENCH ICON \"bench.ico\"\n";

    std::vector<UiFrame> ui;
    Builder builder(project.get(), ui);
    // left drops by kPerFrame each pass; N = 0 makes no frames.
    for (int i = 0, left = n; left > 0; ++i, left -= kPerFrame) builder.AddFrame(i, left < kPerFrame ? left : kPerFrame);

    int placed = 0;
    // Counts the controls actually created, so any shortfall in Builder's budget shows up as a
    // mismatch here.
    for (int32_t i = 0; i < project->Frames->List.Count(); ++i) placed += CountControls(project->Frames->List.Get(i)->Comps);
    if (placed != n) throw std::runtime_error("placed " + std::to_string(placed) + " controls instead of " + std::to_string(n));

    WriteProjectFile(project.get(), (dir / "bench.wfpr").string());
    std::ofstream form(dir / "bench.ui", std::ios::binary);
    form << UiFormText(ui);
    // Flushing forces the write now, so a write failure shows in the stream state.
    if (!form.flush()) throw std::runtime_error("cannot write " + (dir / "bench.ui").string());
    std::printf("%s: %d controls in %d frames\n", (dir / "bench.wfpr").string().c_str(), placed,
                project->Frames->List.Count());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_projects OUT_FOLDER WORKING_FOLDER N...\n");
        return 2;
    }
    try {
        // OUT_FOLDER is made absolute before changing folder; otherwise a relative path would
        // resolve against WORKING_FOLDER.
        const fs::path out = fs::absolute(argv[1]);
        fs::current_path(argv[2]);
        // A non-numeric N makes std::stoi throw, which is caught below and gives exit code 1.
        for (int i = 3; i < argc; ++i) MakeOne(std::stoi(argv[i]), out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_projects: %s\n", e.what());
        return 1;
    }
    return 0;
}
