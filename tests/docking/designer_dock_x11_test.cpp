// The whole designer docking the program that "config.ini" names
// (QUORVEL_DOCKEE: an X11 program of ours, or a Win32 one under Wine), on a
// private Xvfb display (run through run_xvfb.sh): the program's window lands
// inside the main window's host panel, which grows to show it whole, follows
// a maximise, and is a running top-level window again after the designer
// has closed; a program that cannot start leaves the designer's own editor.
#include <QAction>
#include <QProcess>
#include <QScreen>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DesignerFixture.h"
#include "X11Probe.h"
#include "Docking.h"
#include "editoru.h"
#include "mainu.h"

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

class DesignerDocking : public DesignerFixture {};

TEST_F(DesignerDocking, TheConfiguredProgramLandsInThePanelFollowsAMaximiseAndGoesBack) {
    const std::string program = Env("QUORVEL_DOCKEE");
    ASSERT_FALSE(program.empty()) << "the test's program is not configured";
    dir.Write("config.ini", program + "\r\n");
    CreateForms();
    mainf->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainf, 60000));
    ASSERT_TRUE(WaitFor([] { return mainf->Docking()->Docked(); }, 120000))
        << (prompter.messages.empty() ? "" : prompter.messages.front());
    EXPECT_FALSE(editorf->isVisible());  // a program is configured: no editor
    const platform::WindowHandle w = mainf->Docking()->dockedwnd;
    EXPECT_TRUE(x11probe::IsInside(w, static_cast<xcb_window_t>(mainf->Panel1->winId())));

    // The strip grew: the whole docked window shows in the panel, on the screen.
    auto shownWhole = [&] {
        const x11probe::Size size = x11probe::SizeOf(w);
        const QRect docked(x11probe::Origin(w), QSize(size.width, size.height));
        const QRect panel(mainf->Panel1->mapToGlobal(QPoint(0, 0)), mainf->Panel1->size());
        return size.width > 0 && size.height > 0 && !mainf->Panel1->isHidden() && panel.contains(docked) &&
               mainf->screen()->geometry().contains(mainf->frameGeometry());
    };
    EXPECT_TRUE(WaitFor(shownWhole))
        << x11probe::SizeOf(w).width << "x" << x11probe::SizeOf(w).height << " in a panel of "
        << mainf->Panel1->width() << "x" << mainf->Panel1->height();

    // No window manager on the display: xdotool sizes the window as one would.
    mainf->showMaximized();
    x11probe::Xdotool({"windowsize", QString::number(mainf->winId()), "1280", "1000"});
    auto fitted = [&] {
        return x11probe::SizeOf(w) ==
               x11probe::Size{mainf->Panel1->width() - TDocking::kMargin, mainf->Panel1->height() - TDocking::kMargin};
    };
    EXPECT_TRUE(WaitFor([&] { return mainf->width() == 1280 && mainf->Panel1->height() > 500 && fitted(); }, 60000))
        << x11probe::SizeOf(w).width << "x" << x11probe::SizeOf(w).height << " in a panel of "
        << mainf->Panel1->width() << "x" << mainf->Panel1->height();

    const std::vector<std::uint32_t> pid = x11probe::Property32(w, "_NET_WM_PID");
    ASSERT_EQ(pid.size(), 1u);
    prompter.askAnswers = {TAnswer::Yes};
    mainf->close();
    FreeForms();
    // The program takes its window back in its own time.
    EXPECT_TRUE(WaitFor([&] { return x11probe::Parent(w) == x11probe::Root() && x11probe::Viewable(w); }));
    EXPECT_TRUE(platform::ProcessRuns(pid[0]));
    EXPECT_EQ(ReadFileBytes(dir.path() / "config.ini"), program + "\r\n\r\n");
    ::kill(static_cast<pid_t>(pid[0]), SIGTERM);
}

TEST_F(DesignerDocking, AProgramThatCannotStartLeavesTheEditor) {
    const std::string program = (dir.path() / "no such program").string();
    dir.Write("config.ini", program + "\r\n");
    CreateForms();
    mainf->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainf, 60000));
    ASSERT_TRUE(WaitFor([] { return editorf->isVisible(); }, 120000));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.messages[0].find(program), std::string::npos) << prompter.messages[0];
    EXPECT_FALSE(mainf->Docking()->Docked());

    // And View > Editor brings it back.
    editorf->hide();
    mainf->findChild<QAction*>("MenuItem32")->trigger();
    EXPECT_TRUE(editorf->isVisible());
    prompter.askAnswers = {TAnswer::Yes};
    mainf->close();
}

}  // namespace
