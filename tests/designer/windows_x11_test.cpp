// The designer's question boxes as a window manager shows them, on a
// private Xvfb display with openbox (run_xvfb.sh --wm openbox): minimised
// through the window manager, a box the designer waits on comes back, in
// front of the design windows and active.
#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FormSupport.h"
#include "QtDesignWindow.h"
#include "QtPrompter.h"
#include "WidgetTest.h"
#include "X11Probe.h"

namespace {

bool HasWindowManager() { return !x11probe::Property32(x11probe::Root(), "_NET_SUPPORTING_WM_CHECK").empty(); }

bool Has(const std::vector<std::uint32_t>& values, std::uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether the window manager has had the window minimised: it unmaps the
// window then. Qt's own state change may never come, when the window is back
// before Qt reads the state (the designer asks for it back as soon as
// another of its windows becomes active).
struct MinimisedSeen : QAbstractNativeEventFilter {
    explicit MinimisedSeen(std::uint32_t id) : window(id) { qApp->installNativeEventFilter(this); }
    ~MinimisedSeen() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_UNMAP_NOTIFY &&
            reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window)
            seen = true;
        return false;
    }
    std::uint32_t window;
    bool seen = false;
};

TEST(ModalWindowsX11, AMinimisedBoxComesBackAboveTheDesignWindows) {
    if (!HasWindowManager()) GTEST_SKIP() << "no window manager to minimise the box";
    KeepOnTopWhileActive();
    KeepModalInFront();
    TQtDesignWindow design;
    design.SetStayOnTop(true);
    design.SetBounds(0, 0, 500, 400);
    design.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&design, 60000));
    const auto designId = static_cast<std::uint32_t>(design.winId());

    QtPrompter boxes;
    WithModal([&] { boxes.Confirm("Close Program", "Sure?"); },
              [&](QWidget* box) {
                  ASSERT_TRUE(QTest::qWaitForWindowActive(box, 60000));
                  const auto id = static_cast<std::uint32_t>(box->winId());
                  MinimisedSeen minimised(id);
                  x11probe::Xdotool({"windowminimize", QString::number(id)});
                  const std::uint32_t hidden = x11probe::Atom("_NET_WM_STATE_HIDDEN");
                  const std::uint32_t normal = 1;  // WM_STATE NormalState
                  auto shown = [&] {
                      const std::vector<std::uint32_t> state = x11probe::Property32(id, "WM_STATE");
                      return minimised.seen && !state.empty() && state[0] == normal &&
                             !Has(x11probe::Property32(id, "_NET_WM_STATE"), hidden) &&
                             Has(x11probe::Property32(x11probe::Root(), "_NET_ACTIVE_WINDOW"), id) &&
                             QApplication::activeWindow() == box;
                  };
                  EXPECT_TRUE(WaitFor(shown)) << "minimised: " << minimised.seen;
                  // Still in front of the design window.
                  const std::vector<std::uint32_t> stacking =
                      x11probe::Property32(x11probe::Root(), "_NET_CLIENT_LIST_STACKING");
                  const auto boxAt = std::find(stacking.begin(), stacking.end(), id);
                  const auto designAt = std::find(stacking.begin(), stacking.end(), designId);
                  ASSERT_NE(boxAt, stacking.end());
                  ASSERT_NE(designAt, stacking.end());
                  EXPECT_GT(boxAt, designAt);
                  EXPECT_TRUE(Has(x11probe::Property32(id, "_NET_WM_STATE"), x11probe::Atom("_NET_WM_STATE_ABOVE")));
              });
}

}  // namespace
