// Docking on the offscreen platform, where no window is ever found, and the
// X11-free pieces it rests on: window hints and process ancestry.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "TestSupport.h"
#include "Docking.h"

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// hints holds the raw _MOTIF_WM_HINTS values. minimise and maximise are the boxes expected from
// them.
struct HintsCase {
    const char* name;
    std::vector<std::uint32_t> hints;
    bool minimise, maximise;
};

// gtest prints a case by its name in failure output, instead of dumping the struct's bytes.
void PrintTo(const HintsCase& c, std::ostream* os) { *os << c.name; }

class MotifHints : public ::testing::TestWithParam<HintsCase> {};

TEST_P(MotifHints, GiveTheBoxes) {
    const HintsCase& c = GetParam();
    // The cases show that a box needs to be both allowed by functions and drawn by decorations,
    // each field counting only when its flag is set. A value of 1 means "all but" the other bits
    // given. For example, {3, 1, 2|8|32} allows everything but draws only minimise, so it gives
    // minimise true and maximise false.
    platform::WindowBoxes boxes = platform::BoxesFromMotifHints(c.hints);
    EXPECT_EQ(boxes.minimise, c.minimise);
    EXPECT_EQ(boxes.maximise, c.maximise);
}

// Fields: flags (1 functions, 2 decorations), functions (1 all, 8 minimise,
// 16 maximise), decorations (1 all, 32 minimise, 64 maximise), ...
INSTANTIATE_TEST_SUITE_P(
    Docking, MotifHints,
    ::testing::Values(HintsCase{"None", {}, true, true}, HintsCase{"Short", {3, 0}, true, true},
                      HintsCase{"NoFlags", {0, 0, 0, 0, 0}, true, true},
                      HintsCase{"FunctionsBoth", {1, 4 | 8 | 16, 0, 0, 0}, true, true},
                      HintsCase{"FunctionsNoMaximise", {1, 4 | 8 | 32, 0, 0, 0}, true, false},
                      HintsCase{"FunctionsAll", {1, 1, 0, 0, 0}, true, true},
                      HintsCase{"FunctionsAllButMaximise", {1, 1 | 16, 0, 0, 0}, true, false},
                      HintsCase{"DecorationsNoMinimise", {2, 0, 2 | 8 | 64, 0, 0}, false, true},
                      HintsCase{"DecorationsAllButMinimise", {2, 0, 1 | 32, 0, 0}, false, true},
                      HintsCase{"AllowedButNotDrawn", {3, 1, 2 | 8 | 32, 0, 0}, true, false},
                      HintsCase{"DrawnButNotAllowed", {3, 4 | 16, 1, 0, 0}, false, true},
                      HintsCase{"CaptionAndSystemMenu", {3, 4 | 32, 2 | 8 | 16, 0, 0}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sleep child descends from this process, but not the reverse. A process counts as its own
// descendant, while pid 0 is never a descendant and never runs.
TEST(DockingProcesses, AncestryAndLiveness) {
    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const platform::ProcessId pid = child.processId(), self = ::getpid();
    EXPECT_TRUE(platform::IsSameOrDescendant(self, self));
    EXPECT_TRUE(platform::IsSameOrDescendant(pid, self));
    EXPECT_FALSE(platform::IsSameOrDescendant(self, pid));
    EXPECT_FALSE(platform::IsSameOrDescendant(0, self));
    EXPECT_TRUE(platform::ProcessRuns(pid));
    child.kill();
    child.waitForFinished();
    // waitForFinished reaps the child, so its pid no longer counts as running.
    EXPECT_FALSE(platform::ProcessRuns(pid));
    EXPECT_FALSE(platform::ProcessRuns(0));
}

std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    auto p = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    // The owner's execute bit is added so the script can be started directly as the program path.
    std::filesystem::permissions(p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    return p.string();
}

struct Attempt {
    // docked starts true, so a false proves the callback really sent false.
    bool over = false, docked = true;
    std::function<void(bool)> Done() {
        // The callback captures this, so the Attempt must outlive the docking attempt.
        return [this](bool d) {
            over = true;
            docked = d;
        };
    }
};

class DockingOffscreen : public ::testing::Test {
protected:
    TempDir dir;
    RecordingPrompter prompter;
    QWidget panel;
};

TEST_F(DockingOffscreen, NoWindowIsFoundSoTheWaitEndsWithTheMessage) {
    const std::string path = WriteScript(dir, "env.sh", "exec sleep 30");
    // The script execs sleep, so the process lives but shows no window, and the offscreen platform
    // never finds one. The short 300 wait makes the attempt end quickly.
    TDocking docking(&panel, 300);
    Attempt a;
    docking.DocTheApp(path, a.Done());
    // The wait runs on timers: the call has returned before it ends.
    EXPECT_FALSE(a.over);
    EXPECT_TRUE(docking.Waiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.over; }, 60000));
    EXPECT_FALSE(a.docked);
    EXPECT_EQ(prompter.messages, std::vector<std::string>{"The application " + path + " did not open !"});
    EXPECT_EQ(docking.dockedwnd, 0u);
    EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty());
    // Nothing docked: fitting and hand-back leave everything alone.
    docking.FitToHost();
    docking.HandBack();
    EXPECT_TRUE(panel.findChildren<QWidget*>().isEmpty());
    // One attempt per run: a second one starts no wait.
    docking.DocTheApp(path, a.Done());
    EXPECT_FALSE(docking.Waiting());
    EXPECT_EQ(prompter.messages.size(), 1u);
    const platform::ProcessId pid = docking.cppprocess.ProcessID();
    EXPECT_TRUE(platform::ProcessRuns(pid));
    ::kill(static_cast<pid_t>(pid), SIGTERM);
}

TEST_F(DockingOffscreen, AProgramThatCannotStartIsReported) {
    const std::string path = (dir.path() / "no such program").string();
    TDocking docking(&panel);
    Attempt a;
    docking.DocTheApp(path, a.Done());
    // A start failure is reported synchronously: the callback has already run before DocTheApp
    // returns.
    EXPECT_TRUE(a.over);
    EXPECT_FALSE(a.docked);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].rfind("Failed to execute " + path + " : ", 0), 0u) << prompter.messages[0];
    EXPECT_FALSE(docking.Waiting());
}

TEST_F(DockingOffscreen, AHostDestroyedDuringTheWaitEndsIt) {
    const std::string path = WriteScript(dir, "env.sh", "exec sleep 30");
    auto host = std::make_unique<QWidget>();
    TDocking docking(host.get());
    Attempt a;
    docking.DocTheApp(path, a.Done());
    // Destroying the host mid-wait ends the attempt as not docked, with no message. The sleep it
    // started is killed afterwards.
    host.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.over; }, 60000));
    EXPECT_FALSE(a.docked);
    EXPECT_TRUE(prompter.messages.empty());
    ::kill(static_cast<pid_t>(docking.cppprocess.ProcessID()), SIGTERM);
}

}  // namespace
