// A random user at the designer, on the shipped control library: presses,
// moves, releases and keys on real design windows, the palette, and the
// editors' own operations (renames, frames made, cloned, renamed and
// deleted, main menus, popup menus and their bindings, up-down buddies, the
// property sheet's cells typed into, or left open while the control
// changes underneath, the value choosers played through their windows, the
// Tabs Manager, save and reopen), every question answered at random. After
// each step the design must hold together, and the step must have done what
// it does for a user: a resize moves only the dragged edges and they follow
// the mouse, a move keeps sizes, a paste is a copy of what was copied, what
// was deleted is gone, undo puts a control back where it stood (never a
// second bearer of a name), a buddy follows the control it chose through
// renames, a cell writes only what was typed into it and a chooser's result
// as it closes, with one undo step when that changed the control, a saved
// project reads back equal to the model. The test judges by its own reading
// of the design (the menus, the registry's names), not by the designer's
// checks.
//
// QUORVEL_RANDOM_SEED picks the run, QUORVEL_RANDOM_EVENTS its number of
// steps (default 10000); QUORVEL_RANDOM_SECONDS cuts it by time instead (and
// by the number of steps, when that is given too). The steps are the seed's
// alone, so a failure's seed and step number repeat it, timed or not.
// QUORVEL_RANDOM_TRACE=1 prints every step. The sanitizer run is
// tests/designer/run_random.sh.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QTreeWidgetItem>
#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "../files/ProjectTestSupport.h"
#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ProjectCommands.h"
#include "ProjectReader.h"
#include "PropsFixture.h"
#include "QtDesignWindow.h"
#include "popupmen.h"

namespace {

namespace fs = std::filesystem;

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the designer itself may tell a user while designing. Any other
// message is an error's text that a handler caught: a fault.
bool KnownMessage(const std::string& text) {
    static const char* const starts[] = {
        "The container has reached the maximum number of children",
        "The container cannot contain this type of control",
        "The control cannot being a child of this control",
        "This control cannot be added in a frame",
        "You cannot copy a singular tab of a tab control",
        "Malformed frame name . The frame will not be create",
        "Invalid Name the item will",
        "The parent does not exist. The child will not be create",
        "This frame already have a main menu ",
        "The name that you selected is Invalid or already exists",
        "Cannot find specified menu!",
        "Please select only 2 Tabs for swaping",
        "Controls cannot be nested more than",
        "Menu items cannot be nested more than",
        "The value of ",
        "Error converting value from string to number.",
        "This name already exists or is malformed. The frame will be not updated ",
    };
    for (const char* s : starts)
        if (StartsWith(text, s)) return true;
    if (StartsWith(text, "The name ") && Contains(text, " already exists. Menu will not be created")) return true;
    if (StartsWith(text, "The ") && Contains(text, " its not a valid or is an already existing name")) return true;
    if (Contains(text, " must lie between ")) return true;
    if (Contains(text, ", so the program would not compile.")) return true;  // a refused name, with its reason
    if (StartsWith(text, "Name :") && Contains(text, " already exists or its invalid.")) return true;
    return false;
}

// Answers every question at random, mostly Yes; keeps what no designer
// message would say.
class CoinPrompter : public RecordingPrompter {
public:
    explicit CoinPrompter(std::mt19937& random) : random_(random) {}
    void Message(const std::string& text) override {
        ++told;
        if (!KnownMessage(text) && unknown.size() < 10) unknown.push_back(text);
    }
    bool Confirm(const std::string& caption, const std::string&) override {
        lastCaption = caption;
        lastAnswer = random_() % 3 != 0;
        return lastAnswer;
    }
    TAnswer Ask(const std::string& caption, const std::string& text) override {
        return Confirm(caption, text) ? TAnswer::Yes : TAnswer::No;
    }
    std::vector<std::string> unknown;
    int told = 0;  // messages shown
    std::string lastCaption;
    bool lastAnswer = false;

private:
    std::mt19937& random_;
};

bool IsTabs(const Tcomp* c) { return SameName(c->TypeName, "TABCONTROL"); }
bool IsPage(const Tcomp* c) { return SameName(c->TypeName, "TAB"); }

using Places = std::map<std::string, std::string>;

// Each control of the trees of roots by its place among them, in tree order.
Places PlacesIn(const std::vector<const Tcomp*>& roots) {
    Places places;
    std::vector<const Tcomp*> pending(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        const Tcomp* c = pending.back();
        pending.pop_back();
        places.emplace(c->Name, "#" + std::to_string(places.size()));
        pending.insert(pending.end(), c->Children.Items().rbegin(), c->Children.Items().rend());
    }
    return places;
}

// A control as a copy must repeat it: type, size, caption, visibility,
// variables and, below it, each child with its place. Names may differ; a
// control-list variable naming one of the copied controls (places) reads as
// its place, since the copy names that one's copy.
std::string Shape(const Tcomp* c, const Places& places = {}) {
    std::string s = c->TypeName + " " + std::to_string(c->Width) + "x" + std::to_string(c->Height) + " '" +
                    c->Caption + "'" + (c->Visible ? " shown" : "") + " tip='" + c->ToolTip + "'";
    for (int32_t i = 0; i < c->Vars.Count(); ++i) {
        const Tvariable* v = c->Vars.Get(i);
        auto place = v->Kind == kVarCntrList ? places.find(v->Value) : places.end();
        s += " " + v->Name + "=" + (place != places.end() ? place->second : v->Value);
    }
    if (c->Children.Count() == 0) return s;
    s += " (";
    for (const Tcomp* child : c->Children.Items())
        s += std::to_string(child->Left) + "," + std::to_string(child->Top) + ":" + Shape(child, places) + "; ";
    return s + ")";
}

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Bounds&) const = default;
};
Bounds BoundsOf(const Tcomp* c) { return {c->Left, c->Top, c->Width, c->Height}; }
std::string Text(const Bounds& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
}

// What the test knows of one control before a step.
struct Facts {
    const Tcomp* comp = nullptr;
    std::string name, type;
    uint64_t frame = 0, parent = 0;  // serials; parent 0: on the frame
    Bounds bounds;
    int32_t flags = 0;
};

struct Snapshot {
    std::map<uint64_t, Facts> comps;  // by serial
    std::vector<uint64_t> selection;
    const TWinFrame* current = nullptr;
    bool moving = false, resizing = false, adding = false, selecting = false;
    int32_t handle = 0;  // the grabbed handle of the first selected control
};

// An undo action the test has seen recorded: where its control stood.
struct Recorded {
    const uAction* action = nullptr;
    const Tcomp* copy = nullptr;
    uint64_t serial = 0, frame = 0, parent = 0;
};

// What the sheet may change of a control, as the test reads it.
struct SheetState {
    std::string name, popup, tip, caption;
    Bounds bounds;
    std::vector<std::string> values;  // the user variables'
    bool operator==(const SheetState&) const = default;
};
SheetState SheetStateOf(const Tcomp* c) {
    SheetState s{c->Name, c->PopupName, c->ToolTip, c->Caption, BoundsOf(c), {}};
    for (int32_t i = 0; i < c->Vars.Count(); ++i) s.values.push_back(c->Vars.Get(i)->Value);
    return s;
}
std::string Text(const SheetState& s) {
    std::string t = s.name + " " + Text(s.bounds) + " popup='" + s.popup + "' tip='" + s.tip + "' caption='" +
                    s.caption + "'";
    for (const std::string& v : s.values) t += " '" + v + "'";
    return t;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (const char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// A decimal integer a bounds row takes: blanks around it, a sign, and no
// more than a project file's coordinates hold.
std::optional<int> Coordinate(const std::string& text) {
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string t = text.substr(first, last - first + 1);
    const bool minus = t[0] == '-';
    if (t[0] == '-' || t[0] == '+') t.erase(0, 1);
    if (t.empty() || t.size() > 8 || !IsAllDigits(t)) return std::nullopt;
    const long v = std::stol(t);
    if (v > 1000000) return std::nullopt;
    return static_cast<int>(minus ? -v : v);
}

class SurfaceRandomTest : public ::testing::Test, public SheetDriver {
protected:
    static constexpr size_t kCrowded = 100;

    TQtPropertyGrid* SheetGrid() const override { return propf->properties; }

    void SetUp() override {
        seed = static_cast<unsigned>(EnvNumber("QUORVEL_RANDOM_SEED", std::random_device{}()));
        random.seed(seed);
        Tenviroment::Seams().SeedRandom(seed);
        previous = fs::current_path();
        fs::create_directory_symlink(SourceDir() / "controls", dir.path() / "controls");
        fs::current_path(dir.path());
        coin = std::make_unique<CoinPrompter>(random);
        propf = new Tpropf;
        chklist = new Tchklist;
        strlistf = new Tstrlistf;
        filelistf = new Tfilelistf;
        selectmenuf = new Tselectmenuf;
        tabsmanf = new Ttabsmanf;
        mmainud = new Tmmainud;
        popmen = new Tpopmen;
        framepropf = new Tframepropf;
        framelistv = new Tframelistv;
        TViews views;
        views.Tree = framelistv->framelv;
        views.Props = propf->properties;
        views.Windows = &qtWindows;
        commands = std::make_unique<TProjectCommands>(dir.path().string(), views, nullptr, nullptr);
        commands->Start();
        Adopt();
        for (const std::string& n : p->Names.Items()) Bear(n);
        StartingDesign();
        // The sheet stands open, as the user clicks into its cells, and so
        // does the Frame List, a window the user may turn to.
        framelistv->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(propf));
        Tenviroment::Seams().SetModalRunner(&runner);
    }

    void TearDown() override {
        Tenviroment::Seams().SetModalRunner(nullptr);
        commands.reset();
        enviroment = nullptr;
        Free(framelistv);
        Free(framepropf);
        Free(popmen);
        Free(mmainud);
        Free(tabsmanf);
        Free(selectmenuf);
        Free(filelistf);
        Free(strlistf);
        Free(chklist);
        Free(propf);
        coin.reset();
        fs::current_path(previous);
    }

    template <class Form>
    static void Free(Form*& form) {
        delete form;
        form = nullptr;
    }

    // The environment the commands made (again) becomes the one the test uses.
    void Adopt() {
        env = commands->Environment();
        p = env->Project;
        focus = nullptr;
        held = Qt::NoButton;
        undoSeen.clear();
        departed.clear();
        plan.clear();
        cell = {};
        // Opening a project hides the sheet; the user shows it again.
        propf->show();
    }

    // Three frames with containers in containers, a tab control with
    // pages, an up-down bound to an edit box, a status bar, a popup menu.
    void StartingDesign() {
        popmen->FormShow();
        popmen->MenuItem1Click();
        popmen->mentree->Select(popmen->mentree->FirstNode());
        popmen->MenuItem2Click();
        for (int i = 0; i < 3; ++i) {
            env->NewFrame("");
            Tcomp* box = Make("Panel", "", 10, 10, 160, 120);
            Make("Button", box->Name, 10, 10, 75, 25)->PopupName = "PoPMenu0";
            Tcomp* inner = Make("Panel", box->Name, 20, 50, 100, 60);
            Tcomp* edit = Make("EditBox", inner->Name, 5, 5, 60, 20);
            Tcomp* tabs = Make("TABCONTROL", "", 180, 20, 200, 180);
            for (int page = 0; page < 3; ++page) {
                const std::string name = tabs->AddTab();
                tabs->Children.FindByName(name)->SetCaption("Page " + std::to_string(page));
                env->AddTreeNode(tabs->Name, name);
            }
            tabs->Children.Get(0)->Visible = true;
            Make("Button", tabs->Children.Get(0)->Name, 10, 10, 75, 25);
            Make("GroupBox", tabs->Children.Get(1)->Name, 10, 10, 120, 80);
            Tcomp* updown = Make("UpDown", "", 20, 200, 20, 30);
            builder::SetVar(updown, "Buddy", edit->Name);
            Make("Button", "", 60, 200, 75, 25);
            if (i == 0) Make("StatusBar", "", 0, 0, 300, 22);
        }
        NoteModelChange();
    }

    Tcomp* Make(const std::string& type, const std::string& parent, int l, int t, int w, int h) {
        Tcomp* c = p->Frames->Current->AddControl("", type, parent, p);
        if (!c) throw std::runtime_error("no " + type + " for the starting design");
        c->SetBounds(l, t, w, h);
        return c;
    }

    // ------------------------------------------------------------ chance

    int Below(int bound) { return bound <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(bound)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T>
    T Pick(const std::vector<T>& from) {
        return from[Below(static_cast<int>(from.size()))];
    }
    std::string Where() const { return " at step " + std::to_string(step) + " (" + what + ")"; }

    // ------------------------------------------------------- the project

    // Every control of a frame, each before its children, with its parent.
    static void Collect(const TCompList& list, Tcomp* parent, std::vector<std::pair<Tcomp*, Tcomp*>>& out) {
        for (Tcomp* c : list.Items()) {
            out.emplace_back(c, parent);
            Collect(c->Children, c, out);
        }
    }
    std::vector<Tcomp*> Controls(const TWinFrame* f, bool pages = true) const {
        std::vector<std::pair<Tcomp*, Tcomp*>> all;
        Collect(f->Comps, nullptr, all);
        std::vector<Tcomp*> out;
        for (auto& [c, parent] : all)
            if (pages || !IsPage(c)) out.push_back(c);
        return out;
    }
    std::vector<Tcomp*> AllControls(bool pages = true) const {
        std::vector<Tcomp*> out;
        for (int32_t i = 0; i < p->Frames->Count(); ++i) {
            const std::vector<Tcomp*> some = Controls(p->Frames->GetFrame(i), pages);
            out.insert(out.end(), some.begin(), some.end());
        }
        return out;
    }
    std::vector<TWinFrame*> Frames() const { return p->Frames->List.Items(); }
    static TQtDesignWindow* Window(const TWinFrame* f) { return dynamic_cast<TQtDesignWindow*>(f->Form.get()); }

    // The frame point of a control's top-left corner (ancestors found by
    // their names, as the hit tests find them; a damaged design cannot make
    // the walk go round for ever).
    static QPoint Origin(const Tcomp* c) {
        QPoint o(c->Left, c->Top);
        int level = 0;
        for (const Tcomp* a = c->GetParentComp(); a && ++level <= kMaxNesting; a = a->GetParentComp())
            o += QPoint(a->Left, a->Top);
        return o;
    }
    static uint64_t SerialOf(const Tcomp* c) { return c ? c->Serial : 0; }
    static bool InSubtree(const Tcomp* root, const Tcomp* c) {
        if (root == c) return true;
        for (const Tcomp* child : root->Children.Items())
            if (InSubtree(child, c)) return true;
        return false;
    }
    static Tcomp* BySerial(const TCompList& list, uint64_t serial) {
        for (Tcomp* c : list.Items()) {
            if (c->Serial == serial) return c;
            if (Tcomp* deeper = BySerial(c->Children, serial)) return deeper;
        }
        return nullptr;
    }
    // The control of that identity anywhere, and its frame.
    Tcomp* Alive(uint64_t serial, TWinFrame** frame = nullptr) const {
        for (TWinFrame* f : Frames())
            if (Tcomp* c = BySerial(f->Comps, serial)) {
                if (frame) *frame = f;
                return c;
            }
        return nullptr;
    }

    // The control that holds c in its children (null on the frame), found
    // by what holds what, not by names.
    Tcomp* ParentOf(const Tcomp* c) const {
        for (TWinFrame* f : Frames()) {
            std::vector<std::pair<Tcomp*, Tcomp*>> all;
            Collect(f->Comps, nullptr, all);
            for (auto& [one, parent] : all)
                if (one == c) return parent;
        }
        return nullptr;
    }

    Snapshot Snap() const {
        Snapshot s;
        for (TWinFrame* f : Frames()) {
            std::vector<std::pair<Tcomp*, Tcomp*>> all;
            Collect(f->Comps, nullptr, all);
            for (auto& [c, parent] : all)
                s.comps[c->Serial] = {c, c->Name, c->TypeName, f->Serial, SerialOf(parent), BoundsOf(c), c->Flags};
        }
        for (const Tcomp* c : p->Selection.Items()) s.selection.push_back(c->Serial);
        s.current = p->Frames->Current;
        s.moving = p->Moving;
        s.resizing = p->Resizing;
        s.adding = p->Adding;
        s.selecting = p->Selecting;
        if (p->Selection.Count() > 0) s.handle = p->Selection.Get(0)->Resizer->Hit;
        return s;
    }

    // ------------------------------------------------------- the hand

    // A point of the frame: anywhere, or on what the user sees there (a
    // control, one of its edges, a handle of a selected control, a tab
    // header), or close to the last point.
    QPoint Guided(TWinFrame* f) {
        const std::vector<Tcomp*> all = Controls(f);
        const int r = Below(100);
        if (r < 15 || all.empty()) return {Below(f->Width + 40) - 20, Below(f->Height + 40) - 20};
        if (r < 35 && p->Selection.Count() > 0) {
            const Tcomp* c = p->Selection.Get(Below(p->Selection.Count()));
            if (c->Frame == f) {
                const TRect h = OffsetHandle(c->Resizer->Handles[Below(8)], c);
                const QPoint o = Origin(c) - QPoint(c->Left, c->Top);
                return o + QPoint(h.Left + Below(h.Right - h.Left + 1), h.Top + Below(h.Bottom - h.Top + 1));
            }
        }
        if (r < 45) {
            std::vector<Tcomp*> pages;
            for (Tcomp* c : all)
                if (IsPage(c)) pages.push_back(c);
            if (!pages.empty()) {
                const Tcomp* page = Pick(pages);
                const QPoint o = Origin(page->GetParentComp());
                const TTabBox& b = page->TabBox;
                return o + QPoint(b.X + Below(b.W + 1), b.Y + Below(std::max(1, 20 - b.Y)));
            }
        }
        if (r < 55) return last + QPoint(Below(31) - 15, Below(31) - 15);
        const Tcomp* c = Pick(all);
        const QPoint o = Origin(c);
        if (r < 70) {  // on or beside an edge
            const int along = Below(std::max(1, c->Width)), down = Below(std::max(1, c->Height)), off = Below(7) - 3;
            switch (Below(4)) {
            case 0: return o + QPoint(along, off);
            case 1: return o + QPoint(along, c->Height + off);
            case 2: return o + QPoint(off, down);
            default: return o + QPoint(c->Width + off, down);
            }
        }
        return o + QPoint(Below(std::max(1, c->Width + 1)), Below(std::max(1, c->Height + 1)));
    }

    Qt::KeyboardModifiers Mods() {
        Qt::KeyboardModifiers mods;
        if (Chance(20)) mods |= Qt::ShiftModifier;
        if (Chance(10)) mods |= Qt::ControlModifier;
        return mods;
    }

    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods, TWinFrame* f, QPoint at) {
        TQtDesignWindow* w = Window(f);
        const QPointF pos = w->ClientOrigin() + at;
        if (type == QEvent::MouseButtonPress) held |= button;
        if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
        QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, mods);
        QCoreApplication::sendEvent(w, &e);
    }
    void Key(TWinFrame* f, Qt::Key key, Qt::KeyboardModifiers mods) {
        TQtDesignWindow* w = Window(f);
        QKeyEvent press(QEvent::KeyPress, key, mods), release(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }

    // The user turns to a window now and then: it shows and becomes active.
    void Attend() {
        const std::vector<TWinFrame*> frames = Frames();
        if (focus && std::find(frames.begin(), frames.end(), focus) == frames.end()) focus = nullptr;
        if (held != Qt::NoButton && focus) return;  // the mouse is captured by the window it pressed on
        if (focus && (Below(25) != 0 || !plan.empty())) return;
        Activate(Pick(frames));
    }

    // ------------------------------------------------------------ steps

    void OneStep() {
        if (p->Frames->Count() == 0) {
            what = "New Frame, as the project has none";
            env->NewFrame("");
            return;
        }
        Attend();
        // What the user set out to do goes on, now and then with something
        // else in between.
        if (!plan.empty() && held == Qt::NoButton && Chance(85)) return NextPlanned();
        // A crowded project is thinned rather than grown: every check walks it.
        const bool crowded = AllControls().size() > kCrowded;
        struct Choice {
            int weight;
            void (SurfaceRandomTest::*run)();
        };
        std::vector<Choice> choices;
        if (held != Qt::NoButton) {
            choices = {{60, &SurfaceRandomTest::MouseStep}, {3, &SurfaceRandomTest::PressStep},
                       {8, &SurfaceRandomTest::KeyStep}, {6, &SurfaceRandomTest::TickStep}};
        } else {
            choices = {{24, &SurfaceRandomTest::MouseStep},   {18, &SurfaceRandomTest::KeyStep},
                       {crowded ? 0 : 2, &SurfaceRandomTest::ToolStep},
                       {4, &SurfaceRandomTest::TickStep},      {1, &SurfaceRandomTest::EditUndoStep},
                       {3, &SurfaceRandomTest::RenameStep},    {crowded ? 6 : 2, &SurfaceRandomTest::FrameStep},
                       {5, &SurfaceRandomTest::SheetEditStep}, {3, &SurfaceRandomTest::ChooserStep},
                       {2, &SurfaceRandomTest::PopupCellStep},
                       {cell.editor ? 14 : 0, &SurfaceRandomTest::CloseCellStep},
                       {cell.editor ? 16 : 0, &SurfaceRandomTest::UnderneathStep},
                       {2, &SurfaceRandomTest::TabsStep},
                       {2, &SurfaceRandomTest::MainMenuStep},  {2, &SurfaceRandomTest::PopupStep},
                       {1, &SurfaceRandomTest::FramePropsStep}, {1, &SurfaceRandomTest::SaveStep},
                       {3, &SurfaceRandomTest::FrameListStep},
                       {plan.empty() ? (crowded ? 2 : 6) : 0, &SurfaceRandomTest::CopyPasteTask},
                       {plan.empty() ? 6 : 0, &SurfaceRandomTest::DeleteSeveralTask},
                       {plan.empty() ? 3 : 0, &SurfaceRandomTest::DeleteRenameUndoTask},
                       {plan.empty() ? 2 : 0, &SurfaceRandomTest::BuddyTask},
                       {plan.empty() ? 2 : 0, &SurfaceRandomTest::CellOverMoveTask}};
        }
        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        int roll = Below(total);
        for (const Choice& c : choices) {
            if (roll < c.weight) {
                // A cell editor stays open while the user works on the
                // design windows; other work closes it first.
                if (cell.editor && !WhileCellOpen(c.run)) CloseCell();
                if (!HasFailure()) (this->*c.run)();
                break;
            }
            roll -= c.weight;
        }
        // The timer ticks between a user's events: handles follow the
        // painting, the sheet follows its control (less often while a cell
        // is open, so that the cell closes over rows not shown anew yet).
        if (Chance(cell.editor ? 20 : 75)) p->RedrawFrames();
    }

    static bool WhileCellOpen(void (SurfaceRandomTest::*run)()) {
        return run == &SurfaceRandomTest::MouseStep || run == &SurfaceRandomTest::PressStep ||
               run == &SurfaceRandomTest::KeyStep || run == &SurfaceRandomTest::TickStep ||
               run == &SurfaceRandomTest::EditUndoStep || run == &SurfaceRandomTest::CloseCellStep ||
               run == &SurfaceRandomTest::UnderneathStep;
    }

    void TickStep() {
        what = "a timer tick";
        p->RedrawFrames();
    }

    struct Planned {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        QPoint at;
    };

    // The next event of the gesture under way, or a new gesture, or now and
    // then a loose press or move.
    void MouseStep() {
        if (plan.empty() && held == Qt::NoButton) {
            if (Chance(70))
                PlanGesture();
            else if (Chance(60))
                return PressStep();
            else
                return Send({QEvent::MouseMove, Qt::NoButton, Mods(), Guided(focus)});
        }
        if (plan.empty()) {  // a loose press is held: drag on, or let go
            if (Chance(80)) return Send({QEvent::MouseMove, Qt::NoButton, Mods(), Drift()});
            return Send({QEvent::MouseButtonRelease, held & Qt::LeftButton ? Qt::LeftButton : Qt::RightButton, Mods(),
                         Chance(70) ? last : Guided(focus)});
        }
        NextPlanned();
    }

    void Plan(const Planned& e) {
        plan.push_back([this, e] { Send(e); });
    }
    void NextPlanned() {
        const std::function<void()> next = std::move(plan.front());
        plan.pop_front();
        next();
    }

    QPoint Drift() { return last + QPoint(Below(25) - 12, Below(25) - 12); }

    // What a hand does on a window: a click (with Shift on a sibling of the
    // selection, now and then), a drag from a control, a rubber band from
    // empty space, a handle of the selected control dragged.
    void PlanGesture() {
        TWinFrame* f = focus;
        const Qt::KeyboardModifiers mods = Mods();
        const Tcomp* selected = p->Selection.Count() > 0 && p->Selection.Get(0)->Frame == f ? p->Selection.Get(0)
                                                                                            : nullptr;
        QPoint from = Guided(f), to = from;
        int moves = 0;
        Qt::KeyboardModifiers pressMods = mods;
        // With one control selected, its handles draw the hand more often.
        const int r = selected && p->Selection.Count() == 1 && Chance(35) ? 99 : Below(100);
        if (r < 30) {
            // a click
        } else if (r < 55 && selected) {
            // Shift and clicks on siblings of the selection
            const Tcomp* parent = ParentOf(selected);
            std::vector<Tcomp*> siblings;
            for (Tcomp* c : (parent ? parent->Children : f->Comps).Items())
                if (!c->Selected) siblings.push_back(c);
            for (int clicks = 1 + Below(3); clicks > 0 && !siblings.empty(); --clicks) {
                const Tcomp* c = Pick(siblings);
                // On a corner of it: children rarely reach there.
                const QPoint at = Origin(c) + QPoint(Below(3), Below(3));
                Plan({QEvent::MouseButtonPress, Qt::LeftButton, mods | Qt::ShiftModifier, at});
                Plan({QEvent::MouseButtonRelease, Qt::LeftButton, mods | Qt::ShiftModifier, at});
            }
            return;
        } else if (r < 65) {
            to = from + QPoint(Below(161) - 80, Below(161) - 80);
            moves = 2 + Below(5);
        } else if (r < 80) {
            // a rubber band from a point where no control is
            for (int tries = 0; tries < 10 && Under(f->Comps, from, {}); ++tries)
                from = QPoint(Below(f->Width), Below(f->Height));
            to = from + QPoint(Below(301) - 100, Below(241) - 80);
            moves = 2 + Below(5);
        } else {
            if (selected && p->Selection.Count() == 1) {
                const TRect h = OffsetHandle(selected->Resizer->Handles[Below(8)], selected);
                from = Origin(selected) - QPoint(selected->Left, selected->Top) +
                       QPoint(h.Left + Below(h.Right - h.Left + 1), h.Top + Below(h.Bottom - h.Top + 1));
            }
            to = from + QPoint(Below(121) - 60, Below(121) - 60);
            moves = 1 + Below(5);
        }
        Plan({QEvent::MouseButtonPress, Qt::LeftButton, pressMods, from});
        for (int i = 1; i <= moves; ++i) {
            const QPoint at = from + (to - from) * i / moves + QPoint(Below(5) - 2, Below(5) - 2);
            Plan({QEvent::MouseMove, Qt::NoButton, mods, i == moves ? to : at});
        }
        Plan({QEvent::MouseButtonRelease, Qt::LeftButton, pressMods, to});
    }

    // A point of a control where no child of it lies, as near as ten
    // tries find one; a page's header.
    std::optional<QPoint> PointOn(const Tcomp* c) {
        if (IsPage(c)) {
            const Tcomp* tabs = ParentOf(c);
            return Origin(tabs) + QPoint(c->TabBox.X + 1 + Below(std::max(1, c->TabBox.W - 2)), 2 + Below(16));
        }
        const QPoint o = Origin(c);
        for (int tries = 0; tries < 30; ++tries) {
            const QPoint at = o + QPoint(Below(std::max(1, c->Width)), Below(std::max(1, c->Height)));
            const bool onWindow = at.x() >= 0 && at.y() >= 0 && at.x() < c->Frame->Width && at.y() < c->Frame->Height;
            if (onWindow && Under(c->Frame->Comps, at, {}) == c) return at;
        }
        return std::nullopt;
    }

    // The control the user sees at a frame point: the last drawn that holds
    // it, the deepest, hidden pages left out. Worked out here, as the
    // model's own hit test shows the pages it passes over.
    static const Tcomp* Under(const TCompList& list, QPoint at, QPoint origin) {
        const auto& items = list.Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const Tcomp* c = *it;
            if (IsPage(c) && !c->Visible) continue;
            const QPoint o = origin + QPoint(c->Left, c->Top);
            if (at.x() < o.x() || at.y() < o.y() || at.x() > o.x() + c->Width || at.y() > o.y() + c->Height) continue;
            const Tcomp* deeper = Under(c->Children, at, o);
            return deeper ? deeper : c;
        }
        return nullptr;
    }

    // A click on a control; one the mouse cannot reach is picked in the
    // Frame List.
    void PlanClick(const Tcomp* c, Qt::KeyboardModifiers mods = {}) {
        if (const std::optional<QPoint> at = PointOn(c)) {
            Plan({QEvent::MouseButtonPress, Qt::LeftButton, mods, *at});
            Plan({QEvent::MouseButtonRelease, Qt::LeftButton, mods, *at});
        } else {
            PickInFrameList(c);
        }
    }
    void PlanKey(Qt::Key key, Qt::KeyboardModifiers mods) {
        plan.push_back([this, key, mods] { PressKey(focus, key, mods); });
    }
    // The user turns to the window of frame (when it is still there).
    void PlanTurnTo(uint64_t frame) {
        plan.push_back([this, frame] {
            what = "turn to another window";
            if (TWinFrame* f = p->Frames->FindBySerial(frame)) Activate(f);
        });
    }
    void Activate(TWinFrame* f) {
        focus = f;
        TQtDesignWindow* w = Window(f);
        if (!w->Visible()) w->Show();
        if (w->Events.Activate) w->Events.Activate(w);
    }

    // Copy and paste: a control (a container more often) clicked or picked
    // in the Frame List, Ctrl+C, a container clicked (now and then one
    // inside what was copied, or on another window), Ctrl+V.
    void CopyPasteTask() {
        std::vector<Tcomp*> all = AllControls(false), containers;
        for (Tcomp* c : all)
            if (c->IsContainer()) containers.push_back(c);
        if (all.empty()) return;
        // Containers with containers inside are copied more often: a paste
        // may then go into what was copied.
        std::vector<Tcomp*> nesting;
        for (Tcomp* c : containers)
            for (const Tcomp* child : c->Children.Items())
                if (child->IsContainer()) {
                    nesting.push_back(c);
                    break;
                }
        Tcomp* source = !nesting.empty() && Chance(60)      ? Pick(nesting)
                        : !containers.empty() && Chance(50) ? Pick(containers)
                                                            : Pick(all);
        what = "copy and paste " + source->Name;
        Activate(source->Frame);
        if (Chance(50)) {
            PickInFrameList(source);
        } else {
            PlanClick(source);
        }
        PlanKey(Qt::Key_C, Qt::ControlModifier);
        std::vector<Tcomp*> inside, targets;
        for (Tcomp* c : Controls(source->Frame))
            if (c->IsContainer() && !IsTabs(c)) (c != source && InSubtree(source, c) ? inside : targets).push_back(c);
        if (Chance(20) && p->Frames->Count() > 1) {
            TWinFrame* other = Pick(Frames());
            PlanTurnTo(other->Serial);
            targets.clear();
            for (Tcomp* c : Controls(other))
                if (c->IsContainer() && !IsTabs(c)) targets.push_back(c);
        } else if (!inside.empty() && Chance(60)) {
            targets = inside;
        }
        if (!targets.empty() && Chance(80)) {
            const Tcomp* target = Pick(targets);
            const uint64_t serial = target->Serial;
            plan.push_back([this, serial] {
                what = "click on the paste's target";
                Tcomp* t = Alive(serial);
                if (!t || t->Frame != focus) return;
                if (const std::optional<QPoint> at = PointOn(t)) {
                    Send({QEvent::MouseButtonPress, Qt::LeftButton, {}, *at});
                    Send({QEvent::MouseButtonRelease, Qt::LeftButton, {}, *at});
                } else {
                    FrameListPick(t);
                }
            });
        }
        PlanKey(Qt::Key_V, Qt::ControlModifier);
    }

    // Several siblings selected by clicks with Shift, now and then another
    // window turned to, Delete.
    void DeleteSeveralTask() {
        std::vector<const TCompList*> groups;
        for (TWinFrame* f : Frames()) {
            if (f->Comps.Count() > 1) groups.push_back(&f->Comps);
            for (Tcomp* c : Controls(f))
                if (c->Children.Count() > 1 && !IsTabs(c)) groups.push_back(&c->Children);
        }
        if (groups.empty()) return;
        // Those the mouse can reach.
        std::vector<std::pair<Tcomp*, QPoint>> siblings;
        for (Tcomp* c : Pick(groups)->Items())
            if (const std::optional<QPoint> at = PointOn(c)) siblings.emplace_back(c, *at);
        if (siblings.size() < 2) return;
        what = "select several and delete them";
        Activate(siblings.front().first->Frame);
        for (int i = 0, n = 2 + Below(3); i < n && !siblings.empty(); ++i) {
            const int k = Below(static_cast<int>(siblings.size()));
            const Qt::KeyboardModifiers mods = i == 0 ? Qt::KeyboardModifiers() : Qt::ShiftModifier;
            Plan({QEvent::MouseButtonPress, Qt::LeftButton, mods, siblings[k].second});
            Plan({QEvent::MouseButtonRelease, Qt::LeftButton, mods, siblings[k].second});
            siblings.erase(siblings.begin() + k);
        }
        if (Chance(60)) {
            std::vector<TWinFrame*> others;
            for (TWinFrame* o : Frames())
                if (o != focus) others.push_back(o);
            if (!others.empty()) PlanTurnTo(Pick(others)->Serial);
        }
        PlanKey(Qt::Key_Delete, {});
    }

    // A control inside a container deleted, the container renamed (and now
    // and then its old name given to another container, or the deleted
    // control's name to another control), then undo.
    void DeleteRenameUndoTask() {
        std::vector<Tcomp*> nested;
        for (Tcomp* c : AllControls(false))
            if (ParentOf(c)) nested.push_back(c);
        if (nested.empty()) return;
        Tcomp* c = Pick(nested);
        what = "delete " + c->Name + ", rename its container, undo";
        const std::string deleted = c->Name;
        Activate(c->Frame);
        PickInFrameList(c);
        PlanKey(Qt::Key_Delete, {});
        // Now and then a popup menu the deleted controls were bound to goes
        // too, in the popup editor, before the undo brings them back.
        plan.push_back([this] {
            if (!Chance(50) || p->Undo->Count() == 0) return;
            std::vector<std::string> bound;
            std::function<void(const Tcomp*)> walk = [&](const Tcomp* s) {
                if (p->Popups->FindMenu(s->PopupName)) bound.push_back(s->PopupName);
                for (const Tcomp* child : s->Children.Items()) walk(child);
            };
            if (const Tcomp* saved = p->Undo->Get(0)->Comp) walk(saved);
            if (bound.empty()) return;
            const std::string menu = Pick(bound);
            popmen->FormShow();
            TTreeNode* node = popmen->mentree->FindNode(menu);
            if (!node) return;
            what = "PopUp Menus: delete " + menu + ", which a deleted control was bound to";
            popmen->mentree->Select(node);
            popmen->MenuItem4->trigger();
        });
        const uint64_t parent = ParentOf(c)->Serial;
        plan.push_back([this, parent] {
            Tcomp* container = Alive(parent);
            if (!container) return;
            const std::string old = container->Name;
            RenameThroughSheet(container, NewNameOrNameFor(old, 70));
            if (!Chance(30) || container->Name == old) return;
            std::vector<Tcomp*> others;
            for (Tcomp* o : AllControls(false))
                if (o->IsContainer() && o != container) others.push_back(o);
            if (!others.empty()) RenameThroughSheet(Pick(others), old);
        });
        plan.push_back([this, deleted] {
            if (!Chance(40) || NameTaken(deleted) != Taken::No) return;
            if (Tcomp* other = SomeControl(false)) RenameThroughSheet(other, deleted);
        });
        for (int i = 0, n = 1 + Below(2); i < n; ++i) PlanKey(Qt::Key_Z, Qt::ControlModifier);
    }

    // An up-down (now and then one placed from the palette first) bound to
    // a control in its Buddy cell, mostly one beside it; then what it names
    // renamed through the sheet, or selected with it, copied and pasted.
    void BuddyTask() {
        what = "an up-down's buddy";
        if (Chance(30)) {
            plan.push_back([this] {
                what = "palette tool UpDown";
                TCHClass::PaletteButtonClick("UpDown");
            });
            const QPoint at(Below(std::max(1, focus->Width - 40)), Below(std::max(1, focus->Height - 40)));
            Plan({QEvent::MouseButtonPress, Qt::LeftButton, {}, at});
            Plan({QEvent::MouseButtonRelease, Qt::LeftButton, {}, at});
        }
        // The up-down and its row, once chosen.
        auto chosen = std::make_shared<std::pair<uint64_t, std::string>>();
        plan.push_back([this, chosen] {
            std::vector<std::pair<Tcomp*, std::string>> rows;
            for (Tcomp* c : AllControls(false))
                for (int32_t i = 0; i < c->Vars.Count(); ++i)
                    if (c->Vars.Get(i)->Kind == kVarCntrList) rows.emplace_back(c, c->Vars.Get(i)->Name);
            if (rows.empty()) return;
            // The newest more often: the one just placed.
            auto newest = [](const auto& a, const auto& b) { return a.first->Serial < b.first->Serial; };
            auto [holder, key] = Chance(50) ? *std::max_element(rows.begin(), rows.end(), newest) : Pick(rows);
            *chosen = {holder->Serial, key};
            const Tcomp* parent = ParentOf(holder);
            std::vector<std::string> beside;
            for (const Tcomp* s : (parent ? parent->Children : holder->Frame->Comps).Items())
                if (s != holder) beside.push_back(s->Name);
            FrameListPick(holder);
            const int row = HasFailure() ? -1 : SheetGrid()->FindRow(key);
            if (row < 0) return;
            EditCell(holder, row, !beside.empty() && Chance(70) ? Pick(beside) : ValueFor(holder, row), Close::Now);
        });
        plan.push_back([this, chosen] {
            Tcomp* h = Alive(chosen->first);
            const Tvariable* v = h ? static_cast<const TvariablesList&>(h->Vars).FindByName(chosen->second) : nullptr;
            Tcomp* buddy = nullptr;
            for (Tcomp* c : AllControls())
                if (v && c->Name == v->Value) buddy = c;
            if (!buddy) return;
            if (Chance(25)) {
                // The up-down deleted, what it names renamed, the deletion
                // undone: it comes back naming that control's new name.
                what = "delete " + h->Name + ", rename its " + chosen->second + " " + buddy->Name + ", undo";
                Activate(h->Frame);
                PickInFrameList(h);
                PlanKey(Qt::Key_Delete, {});
                plan.push_back([this, target = buddy->Serial] {
                    if (Tcomp* b = Alive(target))
                        RenameThroughSheet(b, NewNameOrNameFor(b->Name, 50));
                });
                PlanKey(Qt::Key_Z, Qt::ControlModifier);
                return;
            }
            if (ParentOf(buddy) != ParentOf(h) || buddy->Frame != h->Frame || IsPage(buddy) || Chance(50)) {
                return RenameThroughSheet(buddy, NewNameOrNameFor(buddy->Name, 50));
            }
            // Selected together by clicks, the second with Shift.
            what = "copy " + h->Name + " with its " + chosen->second + " " + buddy->Name;
            Activate(h->Frame);
            PlanClick(h);
            PlanClick(buddy, Qt::ShiftModifier);
            PlanKey(Qt::Key_C, Qt::ControlModifier);
            PlanKey(Qt::Key_V, Qt::ControlModifier);
        });
    }

    // A cell of a control left open while arrow keys move the control
    // underneath, then closed: a position as it was given (which must not
    // be written back), or another row typed into (whose write must not
    // carry the positions the sheet showed before the move).
    void CellOverMoveTask() {
        Tcomp* c = SomeControl(false);
        if (!c) return;
        what = "a cell of " + c->Name + " open while it moves";
        const uint64_t serial = c->Serial;
        const bool typing = Chance(50);
        plan.push_back([this, serial, typing] {
            Tcomp* c = Alive(serial);
            if (!c) return;
            FrameListPick(c);
            if (HasFailure()) return;
            TQtPropertyGrid* g = SheetGrid();
            std::vector<int> rows;
            for (int r = 0; r < g->RowCount(); ++r) {
                const std::string key = g->Key(r);
                if (g->ReadOnly(r) || key == "Name") continue;
                if (typing ? !IsBoundsKey(key) : key == "Left" || key == "Top") rows.push_back(r);
            }
            if (rows.empty()) return;
            const int row = Pick(rows);
            EditCell(c, row, typing ? std::optional<std::string>(ValueFor(c, row)) : std::nullopt, Close::Later);
        });
        plan.push_back([this, serial] {
            Tcomp* c = Alive(serial);
            if (!c || !CellOpen() || cell.serial != serial || !c->Selected || p->Selection.Count() != 1) return;
            const bool across = cell.key == "Left" || (cell.key != "Top" && Chance(50));
            const bool back = Chance(50);
            PressKey(c->Frame, across ? (back ? Qt::Key_Left : Qt::Key_Right) : (back ? Qt::Key_Up : Qt::Key_Down), {});
        });
        plan.push_back([this] { CloseCell(); });
    }

    void PickInFrameList(const Tcomp* c) {
        const uint64_t serial = c->Serial;
        plan.push_back([this, serial] {
            if (Tcomp* picked = Alive(serial)) FrameListPick(picked);
        });
    }

    void RenameThroughSheet(Tcomp* c, const std::string& name) {
        what = "property Name of " + c->Name + " typed as '" + name + "'";
        env->ShowProperties(c);
        TurnToSheet();
        Type("Name", name);
    }

    void PressStep() {
        Send({QEvent::MouseButtonPress, Chance(8) ? Qt::RightButton : Qt::LeftButton, Mods(), Guided(focus)});
    }

    // One mouse event on the window the user works on, and what it must
    // have done. Only a held button is released, on the window it was
    // pressed on (the window has the mouse meanwhile).
    void Send(const Planned& e) {
        if (e.type == QEvent::MouseButtonRelease && !(held & e.button)) return;
        const char* kind = e.type == QEvent::MouseButtonPress ? "press" : e.type == QEvent::MouseButtonRelease ? "release" : "move";
        what = std::string(e.button == Qt::RightButton ? "right " : e.button == Qt::LeftButton ? "left " : "") + kind +
               " at " + std::to_string(e.at.x()) + "," + std::to_string(e.at.y()) + " on " + focus->Name +
               (e.mods & Qt::ShiftModifier ? " with Shift" : "") +
               (e.type == QEvent::MouseMove && (held & Qt::LeftButton) ? ", the left button held" : "");
        const Snapshot before = Snap();
        const QPoint from = last;
        Mouse(e.type, e.button, e.mods, focus, e.at);
        if (e.type == QEvent::MouseButtonPress) {
            if (e.button == Qt::LeftButton) last = e.at;
            ExpectBoundsKept(before, {});
        } else if (e.type == QEvent::MouseButtonRelease) {
            ExpectBoundsKept(before, {});
        } else if (before.current != focus) {
            ExpectBoundsKept(before, {});  // moves reach only the current frame
        } else {
            last = e.at;
            ExpectDrag(before, e.at - from);
        }
    }

    // A drag moves the selection, keeping sizes, or drags the grabbed
    // edges of the single selected control after the mouse; nothing else.
    void ExpectDrag(const Snapshot& before, QPoint d) {
        std::set<uint64_t> changing;
        std::map<uint64_t, Bounds> expected;
        const bool moving = before.moving && !before.adding && !before.selecting;
        if (moving) {
            for (uint64_t s : before.selection) {
                const Facts& f = before.comps.at(s);
                if (SameName(f.type, "TAB")) break;  // pages follow their tab control
                changing.insert(s);
                if (f.flags == kFlagNone)
                    expected[s] = {f.bounds.left + d.x(), f.bounds.top + d.y(), f.bounds.width, f.bounds.height};
            }
            for (uint64_t s : changing) {
                const Tcomp* c = Alive(s);
                if (!c) continue;
                if (!(c->Flags & (kFlagTop | kFlagBottom | kFlagLeft | kFlagRight))) {
                    const Bounds& b = before.comps.at(s).bounds;
                    EXPECT_EQ(c->Width, b.width) << c->Name << " changed its width while moved" << Where();
                    EXPECT_EQ(c->Height, b.height) << c->Name << " changed its height while moved" << Where();
                }
                if (expected.count(s)) {
                    EXPECT_EQ(Text(BoundsOf(c)), Text(expected[s])) << c->Name << " did not follow the mouse"
                                                                    << Where();
                }
            }
        } else if (before.resizing && !before.selection.empty()) {
            // A move drag that is also on has taken the mouse's way already.
            const uint64_t s = before.selection[0];
            const Facts& f = before.comps.at(s);
            changing.insert(s);
            const Tcomp* c = Alive(s);
            if (c && f.flags == kFlagNone && before.handle >= 1 && before.handle <= 8) ExpectResize(f, c, before.handle, d);
        }
        ExpectBoundsKept(before, changing);
    }

    // Handles: 1 top, 2 left, 3 right, 4 bottom, 5 top left, 6 top right,
    // 7 bottom left, 8 bottom right.
    void ExpectResize(const Facts& f, const Tcomp* c, int32_t handle, QPoint d) {
        const bool top = handle == 1 || handle == 5 || handle == 6;
        const bool bottom = handle == 4 || handle == 7 || handle == 8;
        const bool left = handle == 2 || handle == 5 || handle == 7;
        const bool right = handle == 3 || handle == 6 || handle == 8;
        const Bounds& b = f.bounds;
        const Bounds now = BoundsOf(c);
        if (now == b) return;  // refused: the control would have become too small
        Bounds want = b;
        if (left) want.left += d.x(), want.width -= d.x();
        if (right) want.width += d.x();
        if (top) want.top += d.y(), want.height -= d.y();
        if (bottom) want.height += d.y();
        EXPECT_EQ(Text(now), Text(want)) << c->Name << " resized by handle " << handle << " from " << Text(b)
                                         << " for a mouse move of " << d.x() << "," << d.y() << Where();
        // A side the drag changed is at least 15 pixels long.
        if (now.width != b.width) {
            EXPECT_GE(now.width, 15) << c->Name << Where();
        }
        if (now.height != b.height) {
            EXPECT_GE(now.height, 15) << c->Name << Where();
        }
    }

    // No control but those listed, and the pages of a listed tab control,
    // has other bounds than before.
    void ExpectBoundsKept(const Snapshot& before, const std::set<uint64_t>& changing) {
        const Snapshot now = Snap();
        for (const auto& [serial, f] : before.comps) {
            if (changing.count(serial) || (f.parent && changing.count(f.parent) && SameName(f.type, "TAB"))) continue;
            auto it = now.comps.find(serial);
            const Tcomp* c = it == now.comps.end() ? nullptr : it->second.comp;
            if (c && !(BoundsOf(c) == f.bounds))
                ADD_FAILURE() << c->Name << " went from " << Text(f.bounds) << " to " << Text(BoundsOf(c)) << Where();
        }
    }

    void ToolStep() {
        const Tcntrl* d = p->Cntrls->Get(Below(p->Cntrls->Count()));
        what = "palette tool " + d->TypeName;
        TCHClass::PaletteButtonClick(d->TypeName);
    }

    // A key, chosen as the selection suggests: several selected controls
    // are deleted more often, a full clipboard is pasted more often.
    void KeyStep() {
        const int32_t selected = p->Selection.Count();
        const struct {
            Qt::Key key;
            int weight;
        } keys[] = {{Qt::Key_Left, 1}, {Qt::Key_Up, 1}, {Qt::Key_Right, 1}, {Qt::Key_Down, 1},
                    {Qt::Key_Delete, selected > 1 ? 8 : 2}, {Qt::Key_C, selected > 0 ? 4 : 1},
                    {Qt::Key_V, AllControls().size() > kCrowded ? 0 : p->Clipboard.Count() > 0 ? 4 : 1},
                    {Qt::Key_Z, 2}};
        int total = 0;
        for (const auto& k : keys) total += k.weight;
        int roll = Below(total);
        Qt::Key key = Qt::Key_Left;
        for (const auto& k : keys) {
            if (roll < k.weight) {
                key = k.key;
                break;
            }
            roll -= k.weight;
        }
        Qt::KeyboardModifiers mods = Mods();
        // Copy, paste and undo mostly with Ctrl, as a user presses them.
        if ((key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_Z) && Chance(85)) mods |= Qt::ControlModifier;
        // Now and then typed into another window than the one worked on,
        // never while the mouse drags in one.
        TWinFrame* f = held == Qt::NoButton && Chance(20) ? Pick(Frames()) : focus;
        PressKey(f, key, mods);
    }

    void PressKey(TWinFrame* f, Qt::Key key, Qt::KeyboardModifiers mods) {
        what = "key " + QKeySequence(key | mods).toString().toStdString() + " on " + f->Name;
        const Snapshot before = Snap();
        const bool ctrl = mods & Qt::ControlModifier;
        if (key == Qt::Key_Delete) {
            DeleteKey(before, f, mods);
        } else if (key == Qt::Key_V && ctrl) {
            PasteKey(before, f, mods);
        } else if (key == Qt::Key_Z && ctrl) {
            // Undo is often pressed a few times in a row.
            const int times = Chance(40) ? 2 + Below(4) : 1;
            for (int i = 0; i < times && !HasFailure(); ++i) {
                const Snapshot now = i == 0 ? before : Snap();
                ExpectUndo(now, [&] { Key(f, key, mods); });
                SeeUndo(now);
            }
        } else {
            Key(f, key, mods);
            std::set<uint64_t> moved;
            const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
            if (arrow) ExpectArrowMove(before, f, key, moved);
            if (key == Qt::Key_C && ctrl) ExpectCopied(before, f);
            ExpectBoundsKept(before, moved);
        }
    }

    // The keys act on what is selected on the window they are typed on; a
    // selection left on another window stays as it is.
    std::vector<uint64_t> SelectedOn(const Snapshot& before, const TWinFrame* f) const {
        std::vector<uint64_t> own;
        for (uint64_t s : before.selection)
            if (before.comps.at(s).frame == f->Serial) own.push_back(s);
        return own;
    }

    void ExpectArrowMove(const Snapshot& before, const TWinFrame* on, Qt::Key key, std::set<uint64_t>& moved) {
        const QPoint d = key == Qt::Key_Left ? QPoint(-1, 0)
                         : key == Qt::Key_Right ? QPoint(1, 0)
                         : key == Qt::Key_Up    ? QPoint(0, -1)
                                                : QPoint(0, 1);
        for (uint64_t s : SelectedOn(before, on)) {
            moved.insert(s);
            const Facts& f = before.comps.at(s);
            const Tcomp* c = Alive(s);
            if (!c || f.flags != kFlagNone) continue;
            const Bounds want{f.bounds.left + d.x(), f.bounds.top + d.y(), f.bounds.width, f.bounds.height};
            EXPECT_EQ(Text(BoundsOf(c)), Text(want)) << c->Name << " under an arrow key" << Where();
        }
    }

    // Ctrl+C: the clipboard holds what is selected on the key's window, in
    // selection order, but a tab page.
    void ExpectCopied(const Snapshot& before, const TWinFrame* f) {
        std::vector<uint64_t> want, got;
        for (uint64_t s : SelectedOn(before, f))
            if (!SameName(before.comps.at(s).type, "TAB")) want.push_back(s);
        for (const Tcomp* c : p->Clipboard.Items()) got.push_back(c->Serial);
        EXPECT_EQ(got, want) << "copied" << Where();
        if (!before.selection.empty() && SelectedOn(before, f).empty())
            ++reached["copy typed on another window than the selection's"];
    }

    // Delete takes the controls selected on the key's window away, several
    // only when the question is answered Yes; a selection on another window
    // stays, and nothing is asked about it.
    void DeleteKey(const Snapshot& before, TWinFrame* f, Qt::KeyboardModifiers mods) {
        coin->lastCaption.clear();
        Key(f, Qt::Key_Delete, mods);
        const std::vector<uint64_t> doomed = SelectedOn(before, f);
        const bool asked = doomed.size() > 1;
        if (asked) {
            EXPECT_EQ(coin->lastCaption, "Attention") << Where();
        } else {
            EXPECT_EQ(coin->lastCaption, "") << "asked before deleting " << doomed.size() << Where();
        }
        const bool yes = !asked || coin->lastAnswer;
        if (yes && asked) ++reached["several deleted at once"];
        if (doomed.empty() && !before.selection.empty()) {
            ++reached["Delete typed on another window than the selection's"];
            EXPECT_EQ(Snap().selection, before.selection) << "the other window's selection" << Where();
        }
        for (uint64_t s : before.selection) {
            if (std::find(doomed.begin(), doomed.end(), s) == doomed.end()) {
                EXPECT_NE(Alive(s), nullptr) << before.comps.at(s).name << " went under a Delete typed on " << f->Name
                                             << Where();
            } else if (yes) {
                EXPECT_EQ(Alive(s), nullptr) << before.comps.at(s).name << " is still there after Delete" << Where();
            } else {
                EXPECT_NE(Alive(s), nullptr) << before.comps.at(s).name << " went though No was answered"
                                             << Where();
            }
        }
        if (yes && !doomed.empty()) {
            EXPECT_EQ(p->Selection.Count(), 0) << Where();
        }
        ExpectDeletedGone(before, doomed);
    }

    // What was deleted is gone with its descendants, from every frame.
    void ExpectDeletedGone(const Snapshot& before, const std::vector<uint64_t>& doomed) {
        std::set<uint64_t> gone;
        for (uint64_t s : doomed)
            if (!Alive(s)) gone.insert(s);
        for (const auto& [serial, f] : before.comps)
            for (uint64_t up = f.parent; up; up = before.comps.count(up) ? before.comps.at(up).parent : 0)
                if (gone.count(up)) {
                    if (Alive(serial))
                        ADD_FAILURE() << f.name << " outlived the deleted " << before.comps.at(up).name << Where();
                    break;
                }
    }

    // A paste puts copies of the copied controls into the single selected
    // container, or onto the frame; the copies become the selection.
    void PasteKey(const Snapshot& before, TWinFrame* f, Qt::KeyboardModifiers mods) {
        std::vector<Bounds> places;
        for (const Tcomp* c : p->Clipboard.Items()) places.push_back(BoundsOf(c));
        const std::vector<const Tcomp*> copied(p->Clipboard.Items().begin(), p->Clipboard.Items().end());
        auto shapesOf = [&](size_t count) {
            const Places copiedPlaces = PlacesIn({copied.begin(), copied.begin() + static_cast<ptrdiff_t>(count)});
            std::vector<std::string> shapes;
            for (size_t i = 0; i < count; ++i) shapes.push_back(Shape(copied[i], copiedPlaces));
            return shapes;
        };
        std::vector<std::string> shapes = shapesOf(copied.size());
        // Only a container selected on the key's window takes the paste.
        const std::vector<uint64_t> own = SelectedOn(before, f);
        const Tcomp* target = own.size() == 1 && before.comps.at(own[0]).comp->IsContainer() ? before.comps.at(own[0]).comp
                                                                                            : nullptr;
        const uint64_t targetSerial = SerialOf(target);
        for (const Tcomp* c : p->Clipboard.Items())
            if (target && c != target && InSubtree(c, target)) ++reached["pasted into a copied control's descendant"];
        const bool intoTabControl = target && IsTabs(target);
        Key(f, Qt::Key_V, mods);
        ExpectBoundsKept(before, {});
        if (intoTabControl || copied.empty()) {
            EXPECT_EQ(Snap().comps.size(), before.comps.size()) << "nothing is pasted" << Where();
            return;
        }
        const std::vector<const Tcomp*> pasted(p->Selection.Items().begin(), p->Selection.Items().end());
        ASSERT_LE(pasted.size(), copied.size()) << Where();
        // A paste that stopped early copied only the first ones together.
        if (pasted.size() < copied.size()) shapes = shapesOf(pasted.size());
        const Places copyPlaces = PlacesIn(pasted);
        for (size_t i = 0; i < pasted.size(); ++i) {
            const Tcomp* n = pasted[i];
            EXPECT_EQ(before.comps.count(n->Serial), 0u) << n->Name << " selected after a paste is no copy" << Where();
            EXPECT_EQ(Shape(n, copyPlaces), shapes[i])
                << n->Name << " is no copy of what was copied" << Where();
            TWinFrame* home = nullptr;
            Alive(n->Serial, &home);
            EXPECT_EQ(home, f) << n->Name << " pasted onto another frame than the one the key was typed on"
                               << Where();
            if (targetSerial) {
                EXPECT_EQ(SerialOf(ParentOf(n)), targetSerial) << n->Name << Where();
                EXPECT_TRUE(n->Left >= 0 && n->Left < 20 && n->Top >= 0 && n->Top < 20)
                    << n->Name << " pasted at " << n->Left << "," << n->Top << Where();
            } else {
                EXPECT_EQ(ParentOf(n), nullptr) << n->Name << Where();
                EXPECT_EQ(Text(BoundsOf(n)), Text(places[i])) << n->Name << " pasted onto the frame" << Where();
            }
        }
    }

    // The main window's Edit > Undo (the menu's command itself).
    void EditUndoStep() {
        what = "Edit > Undo";
        ExpectUndo(Snap(), [&] { p->Undo->Undo(); });
    }

    // Undo takes back the newest action: old bounds, or the deleted
    // control in the very place it was deleted from, whenever that place
    // and its name are still there.
    template <class Act>
    void ExpectUndo(const Snapshot& before, Act&& act) {
        const uAction* a = p->Undo->Count() > 0 ? p->Undo->Get(0) : nullptr;
        Recorded seen;
        for (const Recorded& r : undoSeen)
            if (r.action == a && a->Comp && r.serial == a->Comp->Serial) seen = r;
        bool mustRestore = false, nameHeld = false;
        std::string place;
        Bounds oldBounds;
        const Tcomp* boundsTarget = nullptr;
        bool exact = false;
        if (a && a->Kind == kUndoDelete && seen.action) {
            TWinFrame* frame = p->Frames->FindBySerial(seen.frame);
            Tcomp* parent = frame && seen.parent ? BySerial(frame->Comps, seen.parent) : nullptr;
            mustRestore = frame && (seen.parent == 0 || parent) && NameTaken(a->Comp->Name) == Taken::No &&
                          RulesTake(parent, a->Comp);
            nameHeld = NameTaken(a->Comp->Name) == Taken::Yes;
            place = a->Comp->TypeName + " " + a->Comp->Name + " of " + a->Comp->ParentName + " into " +
                    (parent ? parent->TypeName + " " + parent->Name : frame ? "frame " + frame->Name : "nothing");
        } else if (a && a->Kind == kUndoBounds) {
            TWinFrame* frame = p->Frames->FindBySerial(a->FrameSerial);
            if (frame && SameName(frame->Name, a->FrameName)) boundsTarget = frame->Comps.FindDeep(a->Name);
            exact = boundsTarget && boundsTarget->Flags == kFlagNone;
            oldBounds = {a->Left, a->Top, a->Width, a->Height};
        }
        // The action and its copy are freed by the undo.
        const std::string savedName = a && a->Comp ? a->Comp->Name : "", savedParent = a && a->Comp ? a->Comp->ParentName : "";
        act();
        std::set<uint64_t> changing;
        if (boundsTarget) {
            changing.insert(boundsTarget->Serial);
            if (exact) {
                EXPECT_EQ(Text(BoundsOf(boundsTarget)), Text(oldBounds)) << boundsTarget->Name << " after undo" << Where();
            }
        }
        ExpectBoundsKept(before, changing);
        if (!seen.action) return;
        TWinFrame* home = nullptr;
        const Tcomp* back = Alive(seen.serial, &home);
        // A name the registry holds would be borne twice.
        if (back && nameHeld && !before.comps.count(seen.serial))
            ADD_FAILURE() << "undo brought back " << savedName << " though its name is taken" << Where();
        if (nameHeld && !back) ++reached["not brought back, its name taken"];
        if (back) {
            ++reached[seen.parent ? "brought back into a container" : "brought back onto a frame"];
            if (seen.parent && ParentOf(back) && ParentOf(back)->Name != savedParent)
                ++reached["brought back into a container renamed since"];
            EXPECT_EQ(home ? home->Serial : 0, seen.frame) << back->Name << " came back on another frame" << Where();
            const Tcomp* parent = ParentOf(back);
            EXPECT_EQ(SerialOf(parent), seen.parent) << back->Name << " came back into "
                                                     << (parent ? parent->Name : "its frame")
                                                     << ", not where it was deleted from" << Where();
        } else {
            EXPECT_FALSE(mustRestore) << "undo lost the deleted " << savedName
                                      << " though its place and name are free: " << place << Where();
        }
    }

    // Whether the parent (null: the frame) takes the control by the
    // library's rules.
    bool RulesTake(const Tcomp* parent, const Tcomp* c) const {
        const Tcntrl* d = p->FindDefinition(c->TypeName);
        if (!parent) return !d || d->ParentType.empty() || SameName(d->ParentType, "frame");
        if (parent->NestingLevel() + c->SubtreeLevels() > kMaxNesting) return false;
        const Tcntrl* pd = p->FindDefinition(parent->TypeName);
        if (!pd || IsPage(c)) return true;
        if (pd->MaxChildren > 0 && parent->Children.Count() >= pd->MaxChildren) return false;
        if (!pd->ChildType.empty() && !SameName(pd->ChildType, c->TypeName)) return false;
        return !d || d->ParentType.empty() || SameName(d->ParentType, pd->TypeName);
    }

    // The undo actions recorded in a step, with where their controls stood
    // before it.
    void SeeUndo(const Snapshot& before) {
        std::vector<Recorded> now;
        for (int32_t i = 0; i < p->Undo->Count(); ++i) {
            const uAction* a = p->Undo->Get(i);
            if (a->Kind != kUndoDelete || !a->Comp) continue;
            Recorded r;
            // An action pushed out of the list makes room for a new one,
            // which may take its memory: the copy's identity tells them apart.
            for (const Recorded& old : undoSeen)
                if (old.action == a && old.copy == a->Comp && old.serial == a->Comp->Serial) r = old;
            if (!r.action) {
                auto it = before.comps.find(a->Comp->Serial);
                if (it == before.comps.end()) continue;
                r = {a, a->Comp, a->Comp->Serial, it->second.frame, it->second.parent};
                Touch(r.parent);
            }
            now.push_back(r);
        }
        undoSeen = now;
    }

    // ----------------------------------------------------- names

    // A name to give: a new one, one borne before and free now (a deleted
    // or renamed control's), one in use, the same in other letter case, or
    // none that is an identifier.
    std::string NameFor(const std::string& current) {
        const int r = Below(100);
        if (r < 35) return "Named" + std::to_string(++named);
        if (r < 50 && !freed.empty()) {
            const std::string& n = Pick(std::vector<std::string>(freed.begin(), freed.end()));
            if (p->CheckName(n) == 0) return n;
        }
        if (r < 65) {
            for (int tries = 0; tries < 8 && !everBorneList.empty(); ++tries) {
                const std::string& n = Pick(everBorneList);
                if (p->CheckName(n) == 0) return n;
            }
            return "Named" + std::to_string(++named);
        }
        if (r < 80 && p->Names.Count() > 0) return p->Names.Get(Below(p->Names.Count()));
        if (r < 90 && !current.empty()) {
            std::string other = current;
            other[0] = static_cast<char>(std::isupper(static_cast<unsigned char>(other[0])) ? std::tolower(other[0])
                                                                                           : std::toupper(other[0]));
            return other;
        }
        static const char* const bad[] = {"2x", "a b", "", " Padded", "dot.ted"};
        return bad[Below(std::size(bad))];
    }

    // Mostly (percent) a new name the sheet takes, otherwise NameFor's.
    std::string NewNameOrNameFor(const std::string& current, int percent) {
        return Chance(percent) ? "Named" + std::to_string(++named) : NameFor(current);
    }

    void Touch(uint64_t serial) {
        if (!serial) return;
        touched.push_back(serial);
        if (touched.size() > 8) touched.pop_front();
    }

    void Bear(const std::string& name) {
        if (name.empty()) return;
        if (everBorne.insert(UpperGreek(name)).second) everBorneList.push_back(name);
    }

    // A control of the project: the user works where they worked last (the
    // selection, the container of a control just deleted) more often than
    // anywhere.
    Tcomp* SomeControl(bool pages = true) {
        if (p->Selection.Count() > 0 && Chance(30)) return p->Selection.Get(Below(p->Selection.Count()));
        if (!touched.empty() && Chance(40))
            if (Tcomp* c = Alive(Pick(std::vector<uint64_t>(touched.begin(), touched.end())))) return c;
        const std::vector<Tcomp*> all = AllControls(pages);
        return all.empty() ? nullptr : Pick(all);
    }

    // ---------------------------------------------------- model steps

    void RenameStep() {
        if (Chance(75)) {
            Tcomp* c = SomeControl();
            if (!c) return;
            const std::string name = NameFor(c->Name);
            what = "rename " + c->Name + " to '" + name + "'";
            // Judged by the registry's names; its own name in other letter
            // case, or a name the test cannot judge, may go either way.
            const Taken taken = IsIdentifier(name) ? NameTaken(name) : Taken::Yes;
            const bool judged = taken != Taken::Unsure && !SameName(name, c->Name);
            const bool renamed = p->RenameComp(c, name) == 0;
            if (judged) {
                EXPECT_EQ(renamed, taken == Taken::No) << Where();
            }
            if (renamed) {
                EXPECT_EQ(c->Name, name) << Where();
            }
        } else {
            TWinFrame* f = Pick(Frames());
            const std::string name = NameFor(f->Name);
            what = "rename frame " + f->Name + " to '" + name + "'";
            const bool accepted = p->AcceptsName(f->Name, name);
            EXPECT_EQ(p->RenameFrame(f, name) == 0, accepted) << Where();
            if (accepted) {
                EXPECT_EQ(f->Name, name) << Where();
            }
        }
    }

    void FrameStep() {
        const int r = Below(100);
        if (r < 35 && p->Frames->Count() < 6) {
            const std::string name = Chance(80) ? std::string() : NameFor("");
            what = "New Frame '" + name + "'";
            env->NewFrame(name);
            focus = p->Frames->Current;
        } else if ((r < 65 && (p->Frames->Count() > 1 || Chance(10))) ||
                   (AllControls().size() > kCrowded && p->Frames->Count() > 1)) {
            // A crowded project loses its fullest frame.
            TWinFrame* f = Pick(Frames());
            if (AllControls().size() > kCrowded)
                for (TWinFrame* o : Frames())
                    if (Controls(o).size() > Controls(f).size()) f = o;
            what = "delete frame " + f->Name;
            const Snapshot before = Snap();
            std::vector<uint64_t> doomed;
            for (const Tcomp* c : f->Comps.Items()) doomed.push_back(c->Serial);
            const uint64_t serial = f->Serial;
            env->DeleteFrame(f->Name);
            EXPECT_EQ(p->Frames->FindBySerial(serial), nullptr) << Where();
            for (uint64_t s : doomed) EXPECT_EQ(Alive(s), nullptr) << before.comps.at(s).name << Where();
            ExpectDeletedGone(before, doomed);
        } else if (p->Frames->Current && AllControls().size() < kCrowded && p->Frames->Count() < 6) {
            TWinFrame* source = p->Frames->Current;
            what = "Clone Current Frame " + source->Name;
            std::vector<std::string> shapes;
            const Places sourcePlaces = PlacesIn({source->Comps.Items().begin(), source->Comps.Items().end()});
            for (const Tcomp* c : source->Comps.Items())
                shapes.push_back(std::to_string(c->Left) + "," + std::to_string(c->Top) + ":" + Shape(c, sourcePlaces));
            const int32_t count = p->Frames->Count();
            env->CloneCurrentFrame();
            if (p->Frames->Count() == count) return;
            TWinFrame* copy = p->Frames->Current;
            ASSERT_NE(copy, source) << Where();
            std::vector<std::string> copied;
            const Places copyPlaces = PlacesIn({copy->Comps.Items().begin(), copy->Comps.Items().end()});
            for (const Tcomp* c : copy->Comps.Items())
                copied.push_back(std::to_string(c->Left) + "," + std::to_string(c->Top) + ":" + Shape(c, copyPlaces));
            EXPECT_EQ(copied, shapes) << "the clone of " << source->Name << Where();
            focus = copy;
        }
    }

    // ------------------------------------------------- the property sheet

    // A value a user types into a row of c: a name, a bound (now and then
    // no number, or one too large), a popup's name, a pick-list entry, a
    // text.
    std::string ValueFor(const Tcomp* c, int row) {
        TQtPropertyGrid* g = SheetGrid();
        const std::string key = g->Key(row);
        if (key == "Name") return NameFor(c->Name);
        if (IsBoundsKey(key)) {
            const int now = std::atoi(g->Value(row).c_str());
            const int r = Below(100);
            const int least = key == "Width" || key == "Height" ? 15 : -50;
            return r < 5 ? "x" : r < 8 ? "99999999" : std::to_string(std::max(least, now + Below(41) - 20));
        }
        if (key == "PopMenu") return PopupText();
        if (!g->PickList(row).empty()) return Pick(g->PickList(row));
        static const char* const texts[] = {"OK", "a & b", "<tag>", "say \"hi\"", "", "Ünïcode", "two words"};
        return texts[Below(std::size(texts))];
    }
    static bool IsBoundsKey(const std::string& key) {
        return key == "Top" || key == "Left" || key == "Width" || key == "Height";
    }

    // The control the sheet's rows were filled for, when it is still there.
    Tcomp* SheetControl() const {
        const std::string& subject = SheetGrid()->Subject;
        if (subject.empty()) return nullptr;
        for (Tcomp* c : AllControls())
            if (c->Name == subject) return c;
        return nullptr;
    }

    // A cell of the sheet clicked (now and then with the window made the
    // active one first), typed into or left as it was, and closed at once
    // or left open while the user goes on elsewhere. The sheet is as it
    // stands, or filled for a control picked in the Frame List or on its
    // window.
    void SheetEditStep() {
        Tcomp* c = SheetControl();
        if (!c || Chance(60)) c = ShowSomeControl();
        if (!c) return;
        TQtPropertyGrid* g = SheetGrid();
        std::vector<int> rows;
        for (int r = 0; r < g->RowCount(); ++r)
            if (!g->ReadOnly(r)) rows.push_back(r);
        if (rows.empty()) return;
        // A cell left as it was is mostly a position or a size clicked into.
        const bool typing = Chance(65);
        std::vector<int> bounds;
        for (int r : rows)
            if (IsBoundsKey(g->Key(r))) bounds.push_back(r);
        const int row = !typing && !bounds.empty() && Chance(70) ? Pick(bounds) : Pick(rows);
        EditCell(c, row, typing ? std::optional<std::string>(ValueFor(c, row)) : std::nullopt, Close::Maybe);
    }

    // A control picked in the Frame List or shown in the sheet; null when
    // there is none.
    Tcomp* ShowSomeControl() {
        Tcomp* c = SomeControl();
        if (!c) return nullptr;
        if (Chance(70)) {
            FrameListPick(c);
            if (HasFailure()) return nullptr;
        } else {
            env->ShowProperties(c);
        }
        return c;
    }

    // A control bound through its PopMenu cell, typed into.
    void PopupCellStep() {
        Tcomp* c = ShowSomeControl();
        const int row = c ? SheetGrid()->FindRow("PopMenu") : -1;
        if (row < 0 || SheetGrid()->ReadOnly(row)) return;
        EditCell(c, row, PopupText(), Close::Maybe);
    }

    // The cell of row clicked, value typed into it or (none) left as it
    // was; closed now, left open, or either at random.
    enum class Close { Now, Maybe, Later };
    void EditCell(Tcomp* c, int row, const std::optional<std::string>& value, Close close) {
        TQtPropertyGrid* g = SheetGrid();
        const std::string key = g->Key(row);
        TurnToSheet();
        what = "cell " + key + " of " + c->Name + " clicked";
        QWidget* editor = OpenEditor(key);
        QLineEdit* line = LineEditOf(editor);
        ASSERT_NE(line, nullptr) << "no editor opened" << Where();
        const std::string shown = line->text().toStdString();
        if (value) {
            what += ", '" + *value + "' typed";
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                const int at = combo->findText(QString::fromStdString(*value));
                if (at >= 0) combo->setCurrentIndex(at);
            } else {
                line->selectAll();
                const bool ascii = std::all_of(value->begin(), value->end(), [](char ch) { return ch > 0; });
                if (value->empty())
                    QTest::keyClick(line, Qt::Key_Delete);
                else if (ascii)
                    QTest::keyClicks(line, QString::fromStdString(*value));
                else
                    line->insert(QString::fromStdString(*value));  // as an input method gives it
            }
        }
        const std::string now = line->text().toStdString();
        cell = {key, c->Serial, editor, now != shown ? std::optional<std::string>(now) : std::nullopt, BoundsOf(c),
                RowText(c, key)};
        // A bound typed closes at once: the drags and keys that may follow
        // would not be judged right.
        if (close == Close::Later) return;
        if (close == Close::Now || (cell.typed && IsBoundsKey(key)) || Chance(cell.typed ? 50 : 30)) CloseCell();
    }

    void CloseCellStep() { CloseCell(); }

    // While a cell is open, its control changes underneath: an arrow key
    // or the start of a drag on it (when it is the selection), Ctrl+Z on
    // its window, or Edit > Undo.
    void UnderneathStep() {
        Tcomp* c = Alive(cell.serial);
        if (!c) return;
        const bool alone = c->Selected && p->Selection.Count() == 1;
        const int r = Below(alone ? 4 : 2);
        if (r == 0) return PressKey(c->Frame, Qt::Key_Z, Qt::ControlModifier);
        if (r == 1) return EditUndoStep();
        if (r == 2) {
            static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
            return PressKey(c->Frame, arrows[Below(4)], {});
        }
        // Pressed on it and moved; the release comes when the user lets go.
        const std::optional<QPoint> at = PointOn(c);
        if (!at || IsPage(c)) return;
        Activate(c->Frame);
        Plan({QEvent::MouseButtonPress, Qt::LeftButton, {}, *at});
        for (int i = 1 + Below(3); i > 0; --i) Plan({QEvent::MouseMove, Qt::NoButton, {}, *at + QPoint(Below(41) - 20, Below(41) - 20)});
        NextPlanned();
    }

    // The user clicks into the Properties window, which becomes the active
    // one.
    void TurnToSheet() {
        // A window shown since (a new frame's) takes its turn first.
        QCoreApplication::processEvents();
        if (propf->isActiveWindow()) return;
        propf->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return propf->isActiveWindow(); })) << Where();
    }

    // Whether the cell editor the user left open is still open.
    bool CellOpen() const {
        if (!cell.editor) return false;
        TQtPropertyGrid* g = SheetGrid();
        const int row = g->FindRow(cell.key);
        return row >= 0 && g->indexWidget(g->model()->index(row, 1)) == cell.editor;
    }

    // The open cell closed, as a user closes it: Return, Escape, a click on
    // another row, or another window made active. It writes what was typed
    // into it (not after Escape) and nothing else: not the text it was
    // given, whatever happened to the control since. One undo step when
    // that changed the control.
    void CloseCell() {
        Tcomp* c = cell.editor ? Alive(cell.serial) : nullptr;
        if (!c || !CellOpen()) {
            cell = {};
            return;
        }
        TQtPropertyGrid* g = SheetGrid();
        const SheetState before = SheetStateOf(c);
        const UndoMark undo = MarkUndo();
        int how = Below(4);
        // Leaving the window closes a plain or pick-list editor; one with a
        // button stays open until its row is left.
        if (how == 3 && (!propf->isActiveWindow() || LineEditOf(cell.editor) != cell.editor)) how = 0;
        static const char* const ways[] = {"Return", "Escape", "a click on another row", "another window made active"};
        const bool writes = how != 1 && cell.typed;
        if (writes) written.emplace(cell.serial, cell.key);
        bool unsure = false;
        const SheetState want = writes ? TypedInto(c, cell.key, *cell.typed, unsure) : before;
        if (!(BoundsOf(c) == cell.opened)) ++reached["cells closed after their control moved underneath"];
        what = "cell " + cell.key + " of " + c->Name +
               (cell.typed ? " holding '" + *cell.typed + "'" : " as it was given") + " closed by " + ways[how];
        QLineEdit* line = LineEditOf(cell.editor);
        switch (how) {
        case 0: QTest::keyClick(line, Qt::Key_Return); break;
        case 1: QTest::keyClick(line, Qt::Key_Escape); break;
        case 2: {
            const int other = (g->FindRow(cell.key) + 1 + Below(g->RowCount() - 1)) % g->RowCount();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                              g->visualItemRect(g->item(other, 0)).center());
            break;
        }
        default:
            framelistv->activateWindow();
            ASSERT_TRUE(WaitFor([&] { return framelistv->isActiveWindow(); })) << Where();
        }
        ASSERT_TRUE(WaitFor([&] { return !CellOpen(); })) << "the cell stays open" << Where();
        QCoreApplication::processEvents();  // what the close has set going
        const std::string key = cell.key, read = cell.read;
        cell = {};
        // Work that closed the cell first may take the control away within
        // the step, the name it bore now still registered.
        if (key == "Name") Bear(c->Name);
        const SheetState now = SheetStateOf(c);
        if (!unsure) {
            EXPECT_EQ(Text(now), Text(want)) << Where();
        }
        ExpectUndoStep(undo, !(now == before));
        // Not written, a row whose control changed meanwhile shows it once
        // the timer ticks (a value refused before stays as typed till then).
        if (!writes && SheetControl() == c && RowText(c, key) != read) {
            p->RedrawFrames();
            const int row = g->FindRow(key);
            if (row >= 0) {
                EXPECT_EQ(g->Value(row), RowText(c, key)) << "the cell shows its control otherwise" << Where();
            }
        }
    }

    // What c comes to when text is typed into its row keyed key, by the
    // sheet's rules; unsure when the test cannot tell.
    SheetState TypedInto(const Tcomp* c, const std::string& key, const std::string& text, bool& unsure) {
        SheetState s = SheetStateOf(c);
        if (IsBoundsKey(key)) {
            // The layout flags decide what a control takes.
            if (IsPage(c) || c->Flags != kFlagNone) {
                unsure = true;
            } else if (const std::optional<int> v = Coordinate(text)) {
                (key == "Top" ? s.bounds.top : key == "Left" ? s.bounds.left : key == "Width" ? s.bounds.width
                                                                                 : s.bounds.height) = *v;
            }
        } else if (key == "Name") {
            if (SameName(text, c->Name)) return s;
            if (text.find(' ') != std::string::npos || !IsIdentifier(text)) {
                unsure = !IsIdentifier(Trim(text));
                return s;
            }
            const Taken taken = NameTaken(text);
            if (taken == Taken::Unsure) unsure = true;
            if (taken != Taken::No) return s;
            // What named it follows it, its own variables included.
            for (size_t i = 0; i < s.values.size(); ++i)
                if (c->Vars.Get(static_cast<int32_t>(i))->Kind == kVarCntrList && s.values[i] == c->Name)
                    s.values[i] = text;
            s.name = text;
        } else if (key == "PopMenu") {
            s.popup = BindingFor(text);
        } else if (key == "ToolTip") {
            s.tip = text;
        } else if (key == "Caption" && IsPage(c)) {
            s.caption = text;
        } else if (key != "Tabs") {
            for (int32_t i = 0; i < c->Vars.Count(); ++i) {
                const Tvariable* v = c->Vars.Get(i);
                if (v->Name != key) continue;
                if (v->Kind != kVarFileList && v->Kind != kVarStringList) s.values[i] = text;
                break;
            }
        }
        return s;
    }

    // What the row keyed key shows of c.
    static std::string RowText(const Tcomp* c, const std::string& key) {
        if (key == "Top") return std::to_string(c->Top);
        if (key == "Left") return std::to_string(c->Left);
        if (key == "Width") return std::to_string(c->Width);
        if (key == "Height") return std::to_string(c->Height);
        if (key == "Name") return c->Name;
        if (key == "PopMenu") return c->PopupName;
        if (key == "ToolTip") return c->ToolTip;
        if (key == "Caption" && IsPage(c)) return c->Caption;
        if (key == "Tabs") return "<TABS>";
        for (int32_t i = 0; i < c->Vars.Count(); ++i) {
            const Tvariable* v = c->Vars.Get(i);
            if (v->Name != key) continue;
            return v->Kind == kVarFileList ? "<FILELIST>" : v->Kind == kVarStringList ? "<STRINGLIST>" : v->Value;
        }
        return "";
    }

    // The names the generated program makes a menu for, read from the
    // popup menus themselves: each popup menu, and each entry with entries
    // of its own.
    std::set<std::string> MenusMade() const {
        std::set<std::string> made;
        std::function<void(const TWinMenuItem*, bool)> walk = [&](const TWinMenuItem* item, bool top) {
            for (const TWinMenuItem* child : item->Items) {
                if (top || child->ChildCount() > 0) made.insert(child->Name);
                walk(child, false);
            }
        };
        if (p->Popups && p->Popups->Root) walk(p->Popups->Root, true);
        return made;
    }
    // The binding a popup name typed gives: that menu in its own spelling,
    // or none.
    std::string BindingFor(const std::string& text) const {
        for (const std::string& name : MenusMade())
            if (SameName(name, text)) return name;
        return "";
    }
    // A popup name as a user types it: a menu the program makes, an entry
    // without entries (which binds nothing), either in other letter case, a
    // name no entry bears, or nothing.
    std::string PopupText() {
        const std::set<std::string> made = MenusMade();
        std::vector<std::string> all, leaves;
        PopupNames(p->Popups->Root, all);
        for (const std::string& n : all)
            if (!made.count(n)) leaves.push_back(n);
        const int r = Below(100);
        if (r < 30 && !made.empty()) return Pick(std::vector<std::string>(made.begin(), made.end()));
        if (r < 60 && !leaves.empty()) return Pick(leaves);
        if (r < 75 && !all.empty()) {
            std::string n = Pick(all);
            for (char& ch : n)
                ch = static_cast<char>(std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch) : std::toupper(ch));
            return n;
        }
        return r < 88 ? "NoSuchMenu" : "";
    }

    // Whether a name is taken, judged from what the registry holds: a name
    // there is it (letter case aside); unsure when one there is a name the
    // generator could make from it or it from one (one name the other
    // followed by more than digits, or ending in it).
    enum class Taken { No, Yes, Unsure };
    Taken NameTaken(const std::string& name) const {
        const std::string n = UpperGreek(name);
        Taken answer = Taken::No;
        for (const std::string& m : p->Names.Items()) {
            const std::string u = UpperGreek(m);
            if (u == n) return Taken::Yes;
            const std::string& shorter = u.size() < n.size() ? u : n;
            const std::string& longer = u.size() < n.size() ? n : u;
            const bool ends = longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0;
            const bool starts = longer.compare(0, shorter.size(), shorter) == 0 &&
                                !std::isdigit(static_cast<unsigned char>(longer[shorter.size()]));
            if (ends || starts) answer = Taken::Unsure;
        }
        return answer;
    }

    struct UndoMark {
        int32_t count;
        const uAction* top;
    };
    UndoMark MarkUndo() const { return {p->Undo->Count(), p->Undo->Get(0)}; }
    // One undo step more when the control changed, none otherwise.
    void ExpectUndoStep(const UndoMark& before, bool changed) {
        if (!changed) {
            EXPECT_TRUE(p->Undo->Count() == before.count && p->Undo->Get(0) == before.top)
                << "an undo step for a change of nothing" << Where();
            return;
        }
        EXPECT_EQ(p->Undo->Count(), std::min(before.count + 1, TUndoActionList::kMaxActions)) << Where();
        EXPECT_TRUE(p->Undo->Get(0) && p->Undo->Get(0)->Kind == kUndoBounds && p->Undo->Get(1) == before.top)
            << "no undo step for the change" << Where();
    }

    // A value chooser of a control (its PopMenu row, a check list, a string
    // list, a file list) played through its window: its result is in the
    // control as it closes, with one undo step when it changed it. The
    // cell's editor stays open, as it was given.
    void ChooserStep() {
        Tcomp* c = SomeControl();
        if (!c) return;
        std::vector<std::string> keys{"PopMenu"};
        for (int32_t i = 0; i < c->Vars.Count(); ++i) {
            const int32_t kind = c->Vars.Get(i)->Kind;
            if (kind == kVarCheckList || kind == kVarFileList || kind == kVarStringList)
                keys.push_back(c->Vars.Get(i)->Name);
        }
        const std::string key = Pick(keys);
        FrameListPick(c);
        if (HasFailure()) return;
        what = "the chooser of " + key + " of " + c->Name;
        chooser = {key, SheetStateOf(c), std::nullopt};
        for (int32_t i = 0; i < c->Vars.Count(); ++i)
            if (c->Vars.Get(i)->Name == key) chooser.var = i;
        const UndoMark undo = MarkUndo();
        const uint64_t serial = c->Serial;
        TurnToSheet();
        ClickEllipsis(key, false);
        if (HasFailure()) return;
        ASSERT_TRUE(chooser.want.has_value()) << "no chooser opened" << Where();
        c = Alive(serial);
        ASSERT_NE(c, nullptr) << Where();
        const SheetState now = SheetStateOf(c);
        EXPECT_EQ(Text(now), Text(*chooser.want)) << "the chooser's result as it closed" << Where();
        ExpectUndoStep(undo, !(now == chooser.before));
        const int row = SheetGrid()->FindRow(key);
        QWidget* editor = row >= 0 ? SheetGrid()->indexWidget(SheetGrid()->model()->index(row, 1)) : nullptr;
        if (editor) cell = {key, serial, editor, std::nullopt, BoundsOf(c), RowText(c, key)};
        ++reached[std::string("chooser played: ") + (key == "PopMenu" ? "popup" : "list")];
        if (Chance(40)) CloseCell();
    }

    // The chooser's window as a user works it; what it must give is worked
    // out here from what was done in it.
    int PlayChooser(QDialog& dialog) {
        if (chooser.key.empty()) return QDialog::Rejected;
        SheetState want = chooser.before;
        int result = QDialog::Rejected;
        if (&dialog == chklist) {
            const std::string value = chooser.before.values.at(chooser.var);
            std::string checked;
            for (int i = 0; i < chklist->lb->count(); ++i) {
                QListWidgetItem* item = chklist->lb->item(i);
                const std::string option = item->text().toStdString();
                std::string bare = option;
                bare.erase(std::remove(bare.begin(), bare.end(), '|'), bare.end());
                const bool preselected = !bare.empty() && Upper(value).find(Upper(bare)) != std::string::npos;
                EXPECT_EQ(item->checkState() == Qt::Checked, preselected)
                    << option << " for the value '" << value << "'" << Where();
                if (Chance(30)) item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                if (item->checkState() == Qt::Checked) checked += option;
            }
            // Nothing checked leaves the value; else it loses its first bar.
            if (!checked.empty()) want.values.at(chooser.var) = checked[0] == '|' ? checked.substr(1) : checked;
        } else if (&dialog == strlistf || &dialog == filelistf) {
            TListEditor& editor = &dialog == strlistf ? static_cast<TListEditor&>(*strlistf) : *filelistf;
            const char separator = &dialog == strlistf ? '`' : '?';
            std::vector<std::string> items;
            for (int i = 0; i < editor.memo->count(); ++i) items.push_back(editor.memo->item(i)->text().toStdString());
            for (int ops = 1 + Below(4); ops > 0; --ops) PlayList(editor, items);
            std::vector<std::string> shown;
            for (int i = 0; i < editor.memo->count(); ++i) shown.push_back(editor.memo->item(i)->text().toStdString());
            EXPECT_EQ(shown, items) << "the list editor's items" << Where();
            std::string joined;
            for (size_t i = 0; i < items.size(); ++i) joined += (i ? std::string(1, separator) : "") + items[i];
            want.values.at(chooser.var) = joined;
            result = Chance(50) ? QDialog::Accepted : QDialog::Rejected;
        } else if (&dialog == selectmenuf) {
            std::vector<TTreeNode*> nodes;
            Nodes(selectmenuf->tree, nullptr, nodes);
            if (!nodes.empty() && Chance(85)) {
                TTreeNode* node = Pick(nodes);
                selectmenuf->tree->Select(node);
                if (Chance(75)) {
                    result = QDialog::Accepted;
                    // "Select" on a popup menu binds it; on one of its
                    // items, it binds nothing.
                    want.popup = selectmenuf->tree->Parent(node) ? "" : selectmenuf->tree->NodeText(node);
                }
            }
        }
        chooser.want = want;
        return result;
    }

    // One command of a list editor's popup menu, and what it does to items.
    void PlayList(TListEditor& editor, std::vector<std::string>& items) {
        static const char* const texts[] = {"one", "two words", "a`b", "x?y", "C:\\dir\\f.txt", "Ünïcode", ""};
        // An item selected, or none.
        auto select = [&]() -> int {
            editor.memo->clearSelection();
            const int at = Below(static_cast<int>(items.size()) + 1);
            if (at < static_cast<int>(items.size())) editor.memo->item(at)->setSelected(true);
            return at < static_cast<int>(items.size()) ? at : -1;
        };
        // An input box answered with a text, or cancelled.
        auto answer = [&]() -> std::optional<std::string> {
            coin->inputAnswers.clear();
            if (!Chance(80)) return std::nullopt;
            const std::string text = texts[Below(std::size(texts))];
            coin->inputAnswers.push_back(text);
            return text;
        };
        const int r = Below(100);
        if (r < 40) {
            const std::optional<std::string> text = answer();
            editor.AddItem->trigger();
            if (text && !text->empty()) items.push_back(*text);
        } else if (r < 60) {
            const int at = select();
            const std::optional<std::string> text = at >= 0 ? answer() : std::nullopt;
            editor.EditItem->trigger();
            if (text && !text->empty()) items[at] = *text;
        } else if (r < 75) {
            const int at = select();
            editor.DeleteItem->trigger();
            if (at >= 0) items.erase(items.begin() + at);
        } else if (r < 82) {
            editor.ClearItems->trigger();
            items.clear();
        } else if (&editor == filelistf) {
            std::vector<std::string> files;
            for (int n = Chance(70) ? 1 + Below(3) : 0; n > 0; --n) files.push_back(Pick(std::vector<std::string>(texts, texts + 6)));
            fileAnswers.answers.push_back(files);
            filelistf->b1->click();
            items.insert(items.end(), files.begin(), files.end());
        }
        coin->inputAnswers.clear();
        coin->inputs.clear();
    }

    static void PopupNames(const TWinMenuItem* item, std::vector<std::string>& names) {
        for (const TWinMenuItem* child : item->Items) {
            names.push_back(child->Name);
            PopupNames(child, names);
        }
    }

    // "Frame0(Button0,Panel0(Button1))": a tree view by its texts.
    static std::string Outline(ITreeView* tree, TTreeNode* parent) {
        std::string out;
        for (int i = 0; i < tree->ChildCount(parent); ++i) {
            TTreeNode* node = tree->Child(parent, i);
            if (i) out += ",";
            out += tree->NodeText(node);
            if (tree->ChildCount(node)) out += "(" + Outline(tree, node) + ")";
        }
        return out;
    }

    // Every node of a tree view, each before its children.
    static void Nodes(ITreeView* tree, TTreeNode* parent, std::vector<TTreeNode*>& out) {
        for (int i = 0; i < tree->ChildCount(parent); ++i) {
            TTreeNode* n = tree->Child(parent, i);
            out.push_back(n);
            Nodes(tree, n, out);
        }
    }

    void TabsStep() {
        std::vector<Tcomp*> tabControls;
        for (Tcomp* c : AllControls())
            if (IsTabs(c)) tabControls.push_back(c);
        if (tabControls.empty()) return;
        Tcomp* t = Pick(tabControls);
        tabsmanf->Load(t);
        TQtTreeView* tree = tabsmanf->TreeTab;
        std::vector<TTreeNode*> pages;
        if (TTreeNode* root = tree->FirstNode())
            for (int i = 0; i < tree->ChildCount(root); ++i) pages.push_back(tree->Child(root, i));
        const int r = Below(100);
        if (r < 25 || pages.empty()) {
            what = "Tabs Manager: Create Tab on " + t->Name;
            tabsmanf->MenuItem1Click();
        } else if (r < 50) {
            TTreeNode* node = Pick(pages);
            what = "Tabs Manager: Delete Tab " + tree->NodeText(node) + " of " + t->Name;
            const Snapshot before = Snap();
            const Tcomp* page = t->Children.FindByName(tree->NodeText(node));
            ASSERT_NE(page, nullptr) << Where();
            const uint64_t serial = page->Serial;
            tree->Select(node);
            tabsmanf->MenuItem2Click();
            EXPECT_EQ(Alive(serial), nullptr) << Where();
            ExpectDeletedGone(before, {serial});
        } else if (r < 70) {
            what = "Tabs Manager: SwapTabs on " + t->Name;
            tree->clearSelection();
            TQtTreeView::Item(Pick(pages))->setSelected(true);
            TQtTreeView::Item(Pick(pages))->setSelected(true);
            tabsmanf->MenuItem3Click();
        } else {
            TTreeNode* node = Pick(pages);
            tree->Select(node);
            const std::string name = Chance(50) ? tree->NodeText(node) : NameFor(tree->NodeText(node));
            tabsmanf->nam->setText(QString::fromStdString(name));
            tabsmanf->cap->setText(Chance(50) ? "Caption & more" : "");
            what = "Tabs Manager: apply '" + name + "' to " + tree->NodeText(node);
            tabsmanf->BitBtn1Click();
        }
    }

    void MainMenuStep() {
        TWinFrame* f = Pick(Frames());
        mmainud->Load(f);
        what = "Main Menu of " + f->Name + ": ";
        MenuEditorStep(*mmainud, {{mmainud->MenuItem1, 3}, {mmainud->MenuItem3, 35}, {mmainud->MenuItem5, 10},
                                  {mmainud->MenuItem6, 10}, {mmainud->MenuItem4, 15}, {mmainud->MenuItem2, 5}},
                       "&File");
    }

    void PopupStep() {
        popmen->FormShow();
        what = "PopUp Menus: ";
        MenuEditorStep(*popmen, {{popmen->MenuItem1, 15}, {popmen->MenuItem2, 30}, {popmen->MenuItem5, 10},
                                 {popmen->MenuItem6, 10}, {popmen->MenuItem3, 13}, {popmen->MenuItem4, 7}},
                       "Cu&t");
    }

    // A menu editor as a user works it: a node of its tree selected, then
    // one of the tree's commands (the first, which makes a menu, when the
    // tree is empty), or else a name and caption typed and applied.
    void MenuEditorStep(TMenuEditPanel& editor, const std::vector<std::pair<QAction*, int>>& commands,
                        const char* caption) {
        std::vector<TTreeNode*> nodes;
        Nodes(editor.tree, nullptr, nodes);
        if (nodes.empty()) {
            what += commands.front().first->text().toStdString();
            return commands.front().first->trigger();
        }
        TTreeNode* node = Pick(nodes);
        editor.tree->Select(node);
        what += editor.tree->NodeText(node) + " ";
        int total = 20;  // the weight of apply
        for (const auto& [action, weight] : commands) total += weight;
        int roll = Below(total);
        for (const auto& [action, weight] : commands) {
            if (roll < weight) {
                what += action->text().toStdString();
                return action->trigger();
            }
            roll -= weight;
        }
        const std::string name = NameFor(editor.tree->NodeText(node));
        what += "apply '" + name + "'";
        editor.n1->setText(QString::fromStdString(name));
        editor.c1->setText(Chance(50) ? caption : "");
        editor.BitBtn2->click();
    }

    // A control picked in the Frame List: it alone is selected, its frame
    // current, and the user turns to its window.
    void FrameListStep() {
        if (Tcomp* c = SomeControl()) FrameListPick(c);
    }
    void FrameListPick(Tcomp* c) {
        what = "Frame List: " + c->Name + " clicked";
        TQtTreeView* tree = framelistv->framelv;
        TTreeNode* node = tree->FindNode(c->Name);
        ASSERT_NE(node, nullptr) << Where();
        tree->Select(node);
        framelistv->framelvClick();
        EXPECT_EQ(p->Selection.Count(), 1) << Where();
        EXPECT_TRUE(c->Selected) << Where();
        Activate(c->Frame);
    }

    // Frame Properties: a new name, or a popup menu bound to the frame.
    void FramePropsStep() {
        TWinFrame* f = Pick(Frames());
        framepropf->FrameNode = framelistv->framelv->FindNode(f->Name);
        if (!framepropf->FrameNode) return;
        framepropf->FormShow();
        if (Chance(40)) {
            const std::string name = NameFor(f->Name);
            framepropf->frn->setText(QString::fromStdString(name));
            what = "Frame Properties of " + f->Name + ": name '" + name + "'";
        } else {
            const std::string popup = PopupText();
            framepropf->popmenue->setText(QString::fromStdString(popup));
            what = "Frame Properties of " + f->Name + ": popup menu '" + popup + "'";
            const int told = coin->told;
            framepropf->SpeedButton3Click();
            // Applied unless a field was refused, with a message.
            if (coin->told == told) {
                EXPECT_EQ(f->PopupName, BindingFor(popup)) << "the frame's popup menu" << Where();
            }
            return;
        }
        framepropf->SpeedButton3Click();
    }

    // Save Project; the file reads back to the model, and now and then the
    // project is opened again from it and the work goes on there.
    void SaveStep() {
        const fs::path file = dir.path() / "random.wfpr";
        p->FileName = file.string();
        what = "Save Project";
        commands->SaveProject();
        const std::string model = DescribeProject(p);
        {
            Tenviroment other;
            LoadControlLibrary("controls", other.Project, nullptr);
            ReadProjectFile(other.Project, file.string());
            EXPECT_EQ(DescribeProject(other.Project), model) << "the saved project reads back otherwise" << Where();
        }
        if (Chance(70)) return;
        what = "Open Project of the saved file";
        commands->OpenProjectFile(file.string());
        Adopt();
        framelistv->FormShow();  // the Frame List shown again
        EXPECT_EQ(DescribeProject(p), model) << "the reopened project differs" << Where();
    }

    // ------------------------------------------------------ invariants

    void Walk(const TWinFrame* f, const Tcomp* parent, const TCompList& list, std::string& outline,
              std::vector<std::string>& borne, int level) {
        for (const Tcomp* c : list.Items()) {
            const std::string parentName = parent ? parent->Name : f->Name;
            EXPECT_TRUE(SameName(c->ParentName, parentName))
                << c->Name << " in " << parentName << " says its parent is " << c->ParentName << Where();
            EXPECT_EQ(c->Frame, f) << c->Name << Where();
            EXPECT_EQ(IsPage(c), parent && IsTabs(parent)) << c->Name << " in " << parentName << Where();
            EXPECT_TRUE(live.insert(c).second) << c->Name << " stands in two places" << Where();
            EXPECT_TRUE(serials.insert(c->Serial).second) << c->Name << " shares its identity" << Where();
            EXPECT_LE(level, kMaxNesting) << c->Name << Where();
            // The window the generated program makes its parent.
            if (!parent) {
                EXPECT_EQ(c->RealParent, f->Name) << c->Name << Where();
            } else if (const Tcntrl* pd = p->FindDefinition(parent->TypeName); pd && !IsPage(c)) {
                EXPECT_EQ(c->RealParent, pd->NoParent ? parent->RealParent : parent->Name) << c->Name << Where();
            }
            if (IsTabs(c)) {
                int shown = 0;
                for (const Tcomp* page : c->Children.Items()) shown += page->Visible ? 1 : 0;
                EXPECT_LE(shown, 1) << c->Name << " shows " << shown << " pages" << Where();
            }
            borne.push_back(c->Name);
            outline += c->Name;
            if (c->Children.Count() > 0) {
                outline += "(";
                std::string inner;
                Walk(f, c, c->Children, inner, borne, level + 1);
                outline += inner + ")";
            }
            outline += ",";
        }
        if (!outline.empty() && outline.back() == ',') outline.pop_back();
    }

    // A control-list row of a live control that names a live control: the
    // row, and the control it names by identity.
    struct Reference {
        uint64_t holder = 0, target = 0;
        std::string key;
    };
    std::vector<Reference> References() const {
        const std::vector<Tcomp*> all = AllControls();
        std::map<std::string, uint64_t> byName;
        for (const Tcomp* c : all) byName.emplace(c->Name, c->Serial);
        std::vector<Reference> refs;
        for (const Tcomp* c : all)
            for (int32_t i = 0; i < c->Vars.Count(); ++i) {
                const Tvariable* v = c->Vars.Get(i);
                auto it = v->Kind == kVarCntrList ? byName.find(v->Value) : byName.end();
                if (it != byName.end()) refs.push_back({c->Serial, it->second, v->Name});
            }
        return refs;
    }

    // A row goes on naming the control it chose, by the name that bears
    // now, and names no control once that is gone. A row written in the
    // step is judged by its cell.
    void ExpectReferencesFollow(const std::vector<Reference>& before) {
        for (const Reference& r : before) {
            const Tcomp* holder = Alive(r.holder);
            if (!holder || written.count({r.holder, r.key})) continue;
            const Tvariable* v = static_cast<const TvariablesList&>(holder->Vars).FindByName(r.key);
            if (!v) continue;
            if (const Tcomp* target = Alive(r.target)) {
                EXPECT_EQ(v->Value, target->Name)
                    << holder->Name << "'s " << r.key << " no longer names the control it chose" << Where();
                continue;
            }
            for (const Tcomp* c : AllControls())
                EXPECT_NE(v->Value, c->Name) << holder->Name << "'s " << r.key << " chose a control now gone"
                                             << Where();
        }
    }

    // A control that goes keeps what its rows named; brought back by undo,
    // a row names that control under the name it bears now.
    void ExpectReturnedReferences(const std::vector<Reference>& before) {
        for (auto it = departed.begin(); it != departed.end();) {
            const Tcomp* holder = Alive(it->first);
            if (!holder) {
                ++it;
                continue;
            }
            for (const Reference& r : it->second) {
                const Tvariable* v = static_cast<const TvariablesList&>(holder->Vars).FindByName(r.key);
                const Tcomp* target = Alive(r.target);
                if (v && target && !written.count({r.holder, r.key})) {
                    EXPECT_EQ(v->Value, target->Name)
                        << holder->Name << "'s " << r.key << ", brought back, no longer names the control it chose"
                        << Where();
                }
            }
            it = departed.erase(it);
        }
        for (const Reference& r : before)
            if (!Alive(r.holder) && !written.count({r.holder, r.key})) departed[r.holder].push_back(r);
    }

    static void MenuNames(const TWinMenuItem* item, std::vector<std::string>& borne) {
        for (const TWinMenuItem* child : item->Items) {
            borne.push_back(child->Name);
            MenuNames(child, borne);
        }
    }

    void CheckInvariants() {
        live.clear();
        serials.clear();
        std::string outline;
        std::vector<std::string> borne{p->Name};
        const std::vector<TWinFrame*> frames = Frames();
        for (const TWinFrame* f : frames) {
            borne.push_back(f->Name);
            if (f->MainMenu) {
                borne.push_back(f->MainMenu->Name);
                MenuNames(f->MainMenu->Root, borne);
            }
            if (!outline.empty()) outline += ",";
            outline += f->Name;
            std::string inner;
            Walk(f, nullptr, f->Comps, inner, borne, 1);
            if (!inner.empty()) outline += "(" + inner + ")";
        }
        MenuNames(p->Popups->Root, borne);
        EXPECT_EQ(Outline(framelistv->framelv, nullptr), outline) << "the frames tree" << Where();
        auto has = [&](const TWinFrame* f) { return std::find(frames.begin(), frames.end(), f) != frames.end(); };
        EXPECT_TRUE(!p->Frames->Current || has(p->Frames->Current)) << "a freed frame is current" << Where();
        EXPECT_TRUE(!p->MainFrame || has(p->MainFrame)) << "a freed frame is the main frame" << Where();

        // Names: each borne once and registered; a registered name that no
        // one bears was borne before, or is a page name an undo copy drew.
        std::map<std::string, std::string> bornNow;
        for (const std::string& n : borne) {
            EXPECT_TRUE(bornNow.emplace(UpperGreek(n), n).second) << n << " borne twice" << Where();
            EXPECT_TRUE(p->Names.Has(n)) << n << " not registered" << Where();
            Bear(n);
        }
        // Names given up in this step, for a user who takes one again.
        for (const auto& [upper, n] : bornLast)
            if (!bornNow.count(upper)) {
                freed.push_back(n);
                if (freed.size() > 8) freed.pop_front();
            }
        bornLast = std::move(bornNow);
        std::set<std::string> registered;
        for (const std::string& n : p->Names.Items()) {
            EXPECT_TRUE(registered.insert(UpperGreek(n)).second) << n << " registered twice" << Where();
            const bool pageName = n.rfind("tab", 0) == 0 && IsAllDigits(n.substr(3));
            EXPECT_TRUE(everBorne.count(UpperGreek(n)) || pageName) << n << " registered but never borne" << Where();
        }

        // Selection and clipboard: live controls only, each once, the
        // selection siblings; a control is marked selected exactly while it
        // is in the selection.
        std::set<const Tcomp*> selected, copied;
        for (const Tcomp* c : p->Selection.Items()) {
            EXPECT_TRUE(live.count(c)) << "a freed control selected" << Where();
            EXPECT_TRUE(selected.insert(c).second) << "selected twice" << Where();
        }
        for (const Tcomp* c : p->Clipboard.Items()) {
            EXPECT_TRUE(live.count(c)) << "a freed control on the clipboard" << Where();
            EXPECT_TRUE(copied.insert(c).second) << "copied twice" << Where();
        }
        if (HasFailure()) return;  // what follows would read freed controls
        for (const Tcomp* c : p->Selection.Items()) {
            const Tcomp* first = p->Selection.Get(0);
            EXPECT_TRUE(c->Frame == first->Frame && ParentOf(c) == ParentOf(first))
                << c->Name << " and " << first->Name << " are selected together" << Where();
        }
        for (const Tcomp* c : live)
            EXPECT_EQ(c->Selected, selected.count(c) == 1) << c->Name << Where();

        // What the generated code writes as identifiers names what exists: a
        // control-list row (an up-down's buddy) a live control or NULL, a
        // popup binding a popup menu the program makes.
        std::set<std::string> liveNames;
        for (const Tcomp* c : live) liveNames.insert(c->Name);
        const std::set<std::string> made = MenusMade();
        auto bound = [&](const std::string& popup) { return popup.empty() || made.count(popup) == 1; };
        for (const TWinFrame* f : frames)
            EXPECT_TRUE(bound(f->PopupName)) << "the frame " << f->Name << " is bound to " << f->PopupName << Where();
        for (const Tcomp* c : live) {
            EXPECT_TRUE(bound(c->PopupName)) << c->Name << " is bound to " << c->PopupName << Where();
            const TvariablesList& vars = c->Vars;
            for (int32_t i = 0; i < vars.Count(); ++i) {
                const Tvariable* v = vars.Get(i);
                if (v->Kind == kVarCntrList) {
                    EXPECT_TRUE(v->Value.empty() || v->Value == "NULL" || liveNames.count(v->Value))
                        << c->Name << "'s " << v->Name << " names " << v->Value << Where();
                }
            }
        }

        EXPECT_TRUE(coin->unknown.empty()) << "the designer said: " << coin->unknown.front() << Where();
        mostSelected = std::max(mostSelected, selected.size());
        mostControls = std::max(mostControls, live.size());
    }

    TempDir dir;
    fs::path previous;
    TQtDesignWindowFactory qtWindows;
    std::mt19937 random;
    unsigned seed = 0;
    std::unique_ptr<CoinPrompter> coin;
    std::unique_ptr<TProjectCommands> commands;
    Tenviroment* env = nullptr;
    TwfProject* p = nullptr;

    long long step = 0;
    std::string what = "the starting design";
    Qt::MouseButtons held;
    QPoint last;
    TWinFrame* focus = nullptr;
    std::vector<Recorded> undoSeen;
    // The steps of what the user has set out to do, taken one a step.
    std::deque<std::function<void()>> plan;
    std::set<std::string> everBorne;
    std::map<std::string, std::string> bornLast;  // upper-cased name -> name
    std::deque<std::string> freed;
    std::deque<uint64_t> touched;
    std::map<std::string, int> reached;
    std::vector<std::string> everBorneList;
    int named = 0;
    std::set<const Tcomp*> live;
    std::set<uint64_t> serials;
    std::set<std::pair<uint64_t, std::string>> written;  // rows a cell wrote in this step
    std::map<uint64_t, std::vector<Reference>> departed;  // what the rows of controls gone named
    // A cell editor of the sheet the user opened and has not closed: the
    // row's key, its control, and what the user typed into it, if anything.
    struct Cell {
        std::string key;
        uint64_t serial = 0;
        QPointer<QWidget> editor;
        std::optional<std::string> typed;
        Bounds opened;  // the control's bounds when the cell opened
        std::string read;  // what the row read of the control then
    } cell;
    // The chooser played next: its row, the control before, what it must
    // give (set once its window has run).
    struct Chooser {
        std::string key;
        SheetState before;
        std::optional<SheetState> want;
        size_t var = 0;
    } chooser;
    struct Runner : IModalRunner {
        explicit Runner(SurfaceRandomTest& test) : test(test) {}
        int Run(QDialog& dialog) override { return test.PlayChooser(dialog); }
        SurfaceRandomTest& test;
    } runner{*this};
    ScriptedChooser fileAnswers;
    // What the run reached, for the record.
    size_t mostSelected = 0, mostControls = 0;
};

TEST_F(SurfaceRandomTest, TheDesignHoldsTogetherWhateverTheUserDoes) {
    const long long steps = EnvNumber("QUORVEL_RANDOM_EVENTS", 10000);
    const long long seconds = EnvNumber("QUORVEL_RANDOM_SECONDS", 0);
    // A timed run stops at a number of steps too when one is given.
    const long long cap = EnvNumber("QUORVEL_RANDOM_EVENTS", 0);
    // QUORVEL_RANDOM_TRACE=1 prints each step as it is taken.
    const bool trace = EnvNumber("QUORVEL_RANDOM_TRACE", 0) != 0;
    std::printf("QUORVEL_RANDOM_SEED=%u\n", seed);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    CheckInvariants();
    for (step = 1; seconds > 0 ? std::chrono::steady_clock::now() < end && (cap == 0 || step <= cap) : step <= steps;
         ++step) {
        const Snapshot before = Snap();
        const std::vector<Reference> references = References();
        written.clear();
        const Cell opened = cell;
        OneStep();
        // A typed cell the step closed (the rows filled again, another
        // window made active, another cell opened) may have written.
        if (opened.typed && (!opened.editor || opened.editor.data() != cell.editor.data()))
            written.emplace(opened.serial, opened.key);
        if (cell.editor && !CellOpen()) {
            if (cell.typed) written.emplace(cell.serial, cell.key);
            cell = {};
        }
        if (trace) {
            std::printf("%lld %s\n", step, what.c_str());
            std::fflush(stdout);
        }
        SeeUndo(before);
        if (p->Selection.Count() > 0 && Chance(30)) Touch(p->Selection.Get(0)->Serial);
        CheckInvariants();
        if (!HasFailure()) ExpectReferencesFollow(references);
        if (!HasFailure()) ExpectReturnedReferences(references);
        if (HasFailure()) {
            ADD_FAILURE() << "repeat with QUORVEL_RANDOM_SEED=" << seed << " QUORVEL_RANDOM_EVENTS=" << step;
            break;
        }
    }
    RecordProperty("most_selected", static_cast<int>(mostSelected));
    RecordProperty("most_controls", static_cast<int>(mostControls));
    std::printf("seed %u: %lld steps, at most %zu selected, %zu controls\n", seed, step - 1, mostSelected,
                mostControls);
    for (const auto& [event, count] : reached) {
        std::printf("  %s: %d\n", event.c_str(), count);
        RecordProperty(event, count);
    }
}

}  // namespace
