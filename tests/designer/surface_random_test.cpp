// Random mouse and key input on three design windows; after every event the
// model must still hold together. The number of events and the seed come
// from QUORVEL_RANDOM_EVENTS (default 10000) and QUORVEL_RANDOM_SEED;
// QUORVEL_RANDOM_SECONDS runs for that long instead. The sanitizer run is
// tests/designer/run_random.sh.
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ModelFixture.h"
#include "QtDesignWindow.h"
#include "WidgetTest.h"

namespace {

// Answers every question at random.
class CoinPrompter : public RecordingPrompter {
public:
    explicit CoinPrompter(std::mt19937& random) : random_(random) {}
    void Message(const std::string& text) override {
        if (messages.size() > 100) messages.clear();
        RecordingPrompter::Message(text);
    }
    bool Confirm(const std::string&, const std::string&) override { return random_() % 2 == 0; }

private:
    std::mt19937& random_;
};

long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

class SurfaceRandomTest : public ModelTest {
protected:
    IDesignWindowFactory* WindowFactory() override { return &qtWindows; }

    void SetUp() override {
        ModelTest::SetUp();
        seed = static_cast<unsigned>(EnvNumber("QUORVEL_RANDOM_SEED", std::random_device{}()));
        random.seed(seed);
        SeedRandom(seed);
        coin = std::make_unique<CoinPrompter>(random);
        for (int i = 0; i < 3; ++i) {
            env->NewFrame("");
            TWinFrame* f = Current();
            Tcomp* box = Make("Panel", "", 10, 10, 160, 120);
            Make("Button", box->Name, 10, 10, 75, 25);
            Make("Panel", box->Name, 20, 50, 100, 60);
            Tcomp* tabs = Make("TabControl", "", 180, 20, 200, 180);
            for (int page = 0; page < 3; ++page) tabs->AddTab();
            tabs->SetBounds(180, 20, 200, 180);
            tabs->Children.Get(0)->Visible = true;
            Make("Button", tabs->Children.Get(0)->Name, 10, 10, 75, 25);
            Make("Button", "", 20, 200, 75, 25);
            env->AddTreeNode(f->Name, tabs->Name);  // the pages made above
        }
    }

    Tcomp* Make(const std::string& type, const std::string& parent, int l, int t, int w, int h) {
        Tcomp* c = Place(type, parent);
        c->SetBounds(l, t, w, h);
        return c;
    }

    int Below(int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); }

    void SendMouse(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods, TWinFrame* f) {
        auto* w = dynamic_cast<TQtDesignWindow*>(f->Form.get());
        const QPointF at(Below(440) - 20, Below(330) - 20);
        if (type == QEvent::MouseButtonPress) held |= button;
        if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, mods);
        QCoreApplication::sendEvent(w, &e);
    }

    void OneEvent() {
        // The user works on one window for a while, then turns to another.
        if (!focus || Below(20) == 0) focus = p->Frames->GetFrame(Below(p->Frames->Count()));
        TWinFrame* f = focus;
        auto* w = dynamic_cast<TQtDesignWindow*>(f->Form.get());
        Qt::KeyboardModifiers mods;
        if (Below(4) == 0) mods |= Qt::ShiftModifier;
        if (Below(4) == 0) mods |= Qt::ControlModifier;
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton};
        static const char* const tools[] = {"Button", "Panel", "TabControl"};
        switch (Below(12)) {
        case 0:
        case 1: SendMouse(QEvent::MouseButtonPress, buttons[Below(4)], mods, f); break;
        case 2:
        case 3:
        case 4: SendMouse(QEvent::MouseMove, Qt::NoButton, mods, f); break;
        case 5:
        case 6: SendMouse(QEvent::MouseButtonRelease, buttons[Below(4)], mods, f); break;
        case 7: {
            const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Up,  Qt::Key_Right, Qt::Key_Down,
                                    Qt::Key_Delete, Qt::Key_C, Qt::Key_V,     Qt::Key_Z};
            const Qt::Key key = keys[Below(8)];
            // Copy, paste and undo mostly with Ctrl, as a user presses them.
            if ((key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_Z) && Below(5) > 0) mods |= Qt::ControlModifier;
            // Now and then typed into another window than the one selected on.
            if (Below(4) == 0) w = dynamic_cast<TQtDesignWindow*>(p->Frames->GetFrame(Below(p->Frames->Count()))->Form.get());
            QTest::keyClick(w, key, mods);
            break;
        }
        case 8: TCHClass::PaletteButtonClick(tools[Below(3)]); break;
        case 9:
            if (w->Events.Activate) w->Events.Activate(w);
            break;
        case 10:
            if (Below(10) == 0) p->Undo->Undo();  // Edit > Undo of the main window
            [[fallthrough]];
        default: p->RedrawFrames(); break;  // the timer: handles follow the painting
        }
    }

    // ------------------------------------------------------ invariants

    void Walk(const TWinFrame* f, const Tcomp* parent, const TCompList& list, std::string& outline,
              std::set<const Tcomp*>& live, std::vector<std::string>& borne) {
        for (const Tcomp* c : list.Items()) {
            const std::string parentName = parent ? parent->Name : f->Name;
            EXPECT_TRUE(SameName(c->ParentName, parentName)) << c->Name << " in " << parentName << " says "
                                                             << c->ParentName;
            EXPECT_EQ(c->Frame, f) << c->Name;
            EXPECT_EQ(SameName(c->TypeName, "TAB"), parent && SameName(parent->TypeName, "TABCONTROL"))
                << c->Name << " in " << parentName;
            live.insert(c);
            borne.push_back(c->Name);
            outline += c->Name;
            if (c->Children.Count() > 0) {
                outline += "(";
                std::string inner;
                Walk(f, c, c->Children, inner, live, borne);
                outline += inner + ")";
            }
            outline += ",";
        }
        if (!outline.empty() && outline.back() == ',') outline.pop_back();
    }

    void CheckInvariants(long long event) {
        std::string outline;
        std::set<const Tcomp*> live;
        std::vector<std::string> borne;
        for (int32_t i = 0; i < p->Frames->Count(); ++i) {
            const TWinFrame* f = p->Frames->GetFrame(i);
            borne.push_back(f->Name);
            if (!outline.empty()) outline += ",";
            outline += f->Name;
            std::string inner;
            Walk(f, nullptr, f->Comps, inner, live, borne);
            if (!inner.empty()) outline += "(" + inner + ")";
        }
        EXPECT_EQ(tree.Outline(), outline) << "event " << event;

        // Names: each borne once and registered; a registered name that no
        // one bears was borne before, or is a page name an undo copy drew.
        std::set<std::string> bornNow;
        for (const std::string& n : borne) {
            EXPECT_TRUE(bornNow.insert(UpperGreek(n)).second) << n << " borne twice, event " << event;
            EXPECT_TRUE(p->Names.Has(n)) << n << " not registered, event " << event;
            everBorne.insert(UpperGreek(n));
        }
        std::set<std::string> registered;
        for (const std::string& n : p->Names.Items()) {
            EXPECT_TRUE(registered.insert(UpperGreek(n)).second) << n << " registered twice, event " << event;
            const bool pageName = n.rfind("tab", 0) == 0 && IsAllDigits(n.substr(3));
            EXPECT_TRUE(everBorne.count(UpperGreek(n)) || pageName || n == p->Name)
                << n << " registered but never borne, event " << event;
        }

        // Selection and clipboard: live controls only, each once; a control
        // is marked selected exactly while it is in the selection.
        std::set<const Tcomp*> selected, copied;
        for (const Tcomp* c : p->Selection.Items()) {
            EXPECT_TRUE(live.count(c)) << "a freed control selected, event " << event;
            EXPECT_TRUE(selected.insert(c).second) << "selected twice, event " << event;
        }
        for (const Tcomp* c : p->Clipboard.Items()) {
            EXPECT_TRUE(live.count(c)) << "a freed control on the clipboard, event " << event;
            EXPECT_TRUE(copied.insert(c).second) << "copied twice, event " << event;
        }
        for (const Tcomp* c : live)
            EXPECT_EQ(c->Selected, selected.count(c) == 1) << c->Name << ", event " << event;
        mostSelected = std::max(mostSelected, selected.size());
        mostControls = std::max(mostControls, live.size());
    }

    TQtDesignWindowFactory qtWindows;
    std::mt19937 random;
    unsigned seed = 0;
    std::unique_ptr<CoinPrompter> coin;
    Qt::MouseButtons held;
    std::set<std::string> everBorne;
    TWinFrame* focus = nullptr;
    // What the run reached, for the record.
    size_t mostSelected = 0, mostControls = 0;
};

TEST_F(SurfaceRandomTest, TheModelHoldsTogetherWhateverTheUserDoes) {
    const long long events = EnvNumber("QUORVEL_RANDOM_EVENTS", 10000);
    const long long seconds = EnvNumber("QUORVEL_RANDOM_SECONDS", 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    SCOPED_TRACE("QUORVEL_RANDOM_SEED=" + std::to_string(seed));
    CheckInvariants(0);
    for (long long i = 1; seconds > 0 ? std::chrono::steady_clock::now() < end : i <= events; ++i) {
        OneEvent();
        CheckInvariants(i);
        if (HasFailure()) break;
    }
    RecordProperty("most_selected", static_cast<int>(mostSelected));
    RecordProperty("most_controls", static_cast<int>(mostControls));
    std::printf("seed %u: at most %zu selected, %zu controls\n", seed, mostSelected, mostControls);
}

}  // namespace
