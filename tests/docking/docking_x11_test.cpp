// Docking real programs on a private Xvfb display (run through run_xvfb.sh):
// a small X11 program of ours and a Win32 program under Wine. The tests play
// the user with xdotool and look at the screen through a screenshot.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QResizeEvent>
#include <QTest>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "TestSupport.h"
#include "X11Probe.h"
#include "Docking.h"

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A stand-in for the main window: Panel1 laid out as the main window's
// layout does, and the docked window fitted to it while maximised.
class TestHost : public QWidget {
public:
    explicit TestHost(int waitMs = TDocking::kWaitMs) {
        setWindowTitle("Docking host");
        panel = new QWidget(this);
        panel->setAutoFillBackground(true);
        setGeometry(50, 50, 640, 420);
        docking = std::make_unique<TDocking>(panel, waitMs);
        docking->FollowWindow(this);
    }
    QWidget* panel;
    std::unique_ptr<TDocking> docking;  // destroyed before the panel: hands back first

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        panel->setGeometry(1, 55, width() - 1, height() - 65);
        if (isMaximized() && docking) docking->FitToHost();
    }
};

struct DockResult {
    bool over = false, docked = false;
};

// Docks path into a shown host and waits for the attempt to end.
DockResult DockInto(TestHost& host, const std::string& path, int limitMs = 120000) {
    DockResult result;
    host.docking->DocTheApp(path, [&result](bool docked) {
        result.over = true;
        result.docked = docked;
    });
    (void)QTest::qWaitFor([&] { return result.over; }, limitMs);
    return result;
}

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    auto p = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return p.string();
}

// The colour on the screen at a global position, from a screenshot of the root window.
QRgb ScreenPixel(const TempDir& dir, QPoint at) {
    const std::string file = (dir.path() / "screen.png").string();
    QProcess p;
    p.start("import", {"-window", "root", QString::fromStdString(file)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return 0xDEADBEEF;
    return QImage(QString::fromStdString(file)).pixel(at) & 0xFFFFFF;
}

void EndProcess(platform::ProcessId pid) {
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// Motif hints for a caption and a system menu only: move and close, border, title and menu.
const std::vector<std::uint32_t> kCaptionAndSystemMenu{3, 4 | 32, 2 | 8 | 16, 0, 0};

// A point in the client area, below the caption that Wine draws itself.
const QPoint kInsideClient(60, 80);

struct DockeeCase {
    const char* name;
    // Builds the configured path from the folder for wrapper scripts.
    std::string (*path)(const TempDir&);
    x11probe::Size ownSize;
    QRgb colour;  // what the program paints its window with
    bool explicitHandBack;  // the designer hands it back itself before its window closes
};

void PrintTo(const DockeeCase& c, std::ostream* os) { *os << c.name; }

std::string X11Direct(const TempDir&) { return Env("QUORVEL_DOCKEE_X11"); }
// Run from a script that does not exec it: the window belongs to a descendant.
std::string X11Descendant(const TempDir& dir) {
    return WriteScript(dir, "dockee.sh", "\"" + Env("QUORVEL_DOCKEE_X11") + "\" --title Child");
}
// Started in the background by a launcher that ends at once.
std::string X11Launched(const TempDir& dir) {
    return WriteScript(dir, "launcher.sh", "\"" + Env("QUORVEL_DOCKEE_X11") + "\" --title Launched &");
}
std::string Win32Program(const TempDir&) { return Env("QUORVEL_DOCKEE_WIN32"); }

class DockingProgram : public ::testing::TestWithParam<DockeeCase> {};

TEST_P(DockingProgram, LandsInsideFollowsTheHostAndGoesBackToTheDesktop) {
    const DockeeCase& c = GetParam();
    TempDir dir;
    const std::string path = c.path(dir);
    ASSERT_FALSE(path.empty()) << "the test's program is not configured";
    RecordingPrompter prompter;
    auto host = std::make_unique<TestHost>();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), 60000));

    DockResult r = DockInto(*host, path);
    ASSERT_TRUE(r.docked) << (prompter.messages.empty() ? "" : prompter.messages.front());
    const platform::WindowHandle w = host->docking->dockedwnd;
    const platform::ProcessId started = host->docking->cppprocess.ProcessID();
    std::vector<std::uint32_t> pid = x11probe::Property32(w, "_NET_WM_PID");
    ASSERT_EQ(pid.size(), 1u);
    EXPECT_NE(pid[0], static_cast<std::uint32_t>(::getpid()));  // still the program's, not ours
    EXPECT_TRUE(x11probe::IsInside(w, static_cast<xcb_window_t>(host->panel->winId())));
    EXPECT_EQ(x11probe::Property32(w, "_MOTIF_WM_HINTS"), kCaptionAndSystemMenu);
    EXPECT_TRUE(prompter.messages.empty());

    const QPoint inside = host->panel->mapToGlobal(kInsideClient);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenPixel(dir, inside) == c.colour; }, 60000))
        << std::hex << "the screen shows " << ScreenPixel(dir, inside) << " inside the panel";
    // Shown in the panel, it keeps its own size until the host is
    // maximised or resized.
    EXPECT_EQ(x11probe::SizeOf(w), c.ownSize);

    auto fitted = [&] {
        return x11probe::SizeOf(w) == x11probe::Size{host->panel->width() - 10, host->panel->height() - 10};
    };
    // Maximised: with no window manager on the display, xdotool sizes the
    // window as the manager would.
    host->showMaximized();
    x11probe::Xdotool({"windowsize", QString::number(host->winId()), "1280", "1024"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->width() == 1280 && fitted(); }, 60000))
        << x11probe::SizeOf(w).width << "x" << x11probe::SizeOf(w).height;
    // Resized by the user.
    host->showNormal();
    x11probe::Xdotool({"windowsize", QString::number(host->winId()), "700", "500"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->width() == 700 && fitted(); }, 60000))
        << x11probe::SizeOf(w).width << "x" << x11probe::SizeOf(w).height;

    if (c.explicitHandBack) host->docking->HandBack();
    host->close();
    host.reset();
    // The program takes its window back in its own time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11probe::Parent(w) == x11probe::Root() && x11probe::Viewable(w); }, 60000));
    EXPECT_EQ(x11probe::Parent(w), x11probe::Root());
    EXPECT_TRUE(x11probe::Viewable(w));
    EXPECT_TRUE(platform::ProcessRuns(pid[0]));
    EXPECT_EQ(x11probe::Property32(w, "_MOTIF_WM_HINTS"), kCaptionAndSystemMenu);
    const QPoint onDesktop = x11probe::Origin(w) + kInsideClient;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenPixel(dir, onDesktop) == c.colour; }, 60000))
        << std::hex << "the screen shows " << ScreenPixel(dir, onDesktop) << " where the window stands";
    EndProcess(pid[0]);
    EndProcess(started);
}

INSTANTIATE_TEST_SUITE_P(X11, DockingProgram,
                         ::testing::Values(DockeeCase{"Direct", X11Direct, {300, 200}, 0x3366CC, false},
                                           DockeeCase{"Descendant", X11Descendant, {300, 200}, 0x3366CC, true},
                                           DockeeCase{"Launched", X11Launched, {300, 200}, 0x3366CC, false}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Wine, DockingProgram,
                         ::testing::Values(DockeeCase{"Win32", Win32Program, {320, 220}, 0xCC6633, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A program that has ended by itself leaves the docked window unused.
TEST(DockingX11, ProgramEndedByItselfIsNeitherFittedNorHandedBack) {
    RecordingPrompter prompter;
    TestHost host;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 60000));
    ASSERT_TRUE(DockInto(host, Env("QUORVEL_DOCKEE_X11")).docked);
    const platform::WindowHandle w = host.docking->dockedwnd;
    auto* container = host.panel->findChild<QWidget*>();
    ASSERT_NE(container, nullptr);
    const QRect before = container->geometry();

    EndProcess(host.docking->cppprocess.ProcessID());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::WindowExists(w); }, 60000));
    host.docking->FitToHost();
    EXPECT_EQ(container->geometry(), before);
    host.docking->HandBack();
    EXPECT_FALSE(platform::WindowExists(w));
    EXPECT_TRUE(prompter.messages.empty());
}

// A dialog-style window (no maximise box) is never taken: after the whole
// wait the user is told, and the program goes on undocked.
TEST(DockingX11Slow, WindowWithoutMaximiseBoxGivesTheMessageAfterTwentySeconds) {
    TempDir dir;
    const std::string path =
        WriteScript(dir, "dialog.sh", "exec \"" + Env("QUORVEL_DOCKEE_X11") + "\" --title Dialog --no-maximise");
    RecordingPrompter prompter;
    TestHost host;
    host.show();
    QElapsedTimer clock;
    clock.start();
    DockResult r = DockInto(host, path, 120000);
    const qint64 waited = clock.elapsed();
    EXPECT_TRUE(r.over);
    EXPECT_FALSE(r.docked);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"The application " + path + " did not open !"});
    EXPECT_GE(waited, 20000);  // the whole wait; when it ends depends on the machine's load
    EXPECT_EQ(host.docking->dockedwnd, 0u);
    EXPECT_TRUE(host.panel->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(platform::ProcessRuns(host.docking->cppprocess.ProcessID()));
    EndProcess(host.docking->cppprocess.ProcessID());
}

}  // namespace
