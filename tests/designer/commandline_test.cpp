// The designer's binary reads no command line: Qt's own options are not
// taken either, while Qt's environment variables still choose the platform.
#include <QProcess>
#include <filesystem>

#include "WidgetTest.h"

namespace fs = std::filesystem;

TEST(DesignerCommandLine, QtsOwnOptionsAreNotRead) {
    TempDir dir;
    fs::create_directory_symlink(SourceDir() / "controls", dir.path() / "controls");
    QProcess designer;
    designer.setProgram(QUORVEL_DESIGNER_BINARY);
    // A platform that does not exist would end a program that read it.
    designer.setArguments({"-platform", "no-such-platform", "-qwindowtitle", "Other"});
    designer.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    designer.setProcessChannelMode(QProcess::MergedChannels);
    designer.start();
    ASSERT_TRUE(designer.waitForStarted(30000));
    // Started on the environment's platform: its editor's showing writes the
    // compiler settings.
    const bool shown = WaitFor(
        [&] { return fs::exists(dir.path() / "compconfg.cfg") || designer.state() == QProcess::NotRunning; },
        60000);
    EXPECT_TRUE(shown);
    EXPECT_EQ(designer.state(), QProcess::Running) << designer.readAll().toStdString();
    designer.kill();
    designer.waitForFinished(30000);
}
