// The palette widget: pages and buttons made by the control-library loader,
// laid out by the page's resize event, setting the tool when clicked.
#include <QImage>
#include <QToolButton>
#include <filesystem>

#include "ControlLibrary.h"
#include "FrameWinClasses.h"
#include "QtPalette.h"
#include "WidgetTest.h"

namespace fs = std::filesystem;

namespace {

// Each test loads definitions from a temporary folder into a palette; members are built in
// declaration order and destroyed in reverse, so the palette goes before the environment and the
// folder it was loaded from.
class PaletteWidgetTest : public ::testing::Test {
protected:
    // The global enviroment points at this fixture's environment during the test and is cleared
    // afterwards, so no later test reaches a destroyed one.
    void SetUp() override { enviroment = &env; }
    void TearDown() override { enviroment = nullptr; }

    // Writes one definition whose type is the given name, and once per top folder a blue 16x16
    // icon.png; for "Standard/button.xml" the icon lands at Standard/icon.png, shared by every
    // definition of that folder.
    void Def(const std::string& relative, const std::string& type) {
        dir.Write(relative, "<control><basics type=\"" + type +
                                "\" style=\"normal\" icon=\"icon.png\"/><uservars/><drawing><controlframe "
                                "width=\"10\" height=\"10\" bgcolor=\"0\" linecolor=\"0\" border=\"1\" "
                                "const=\"none\"/><custom/></drawing><code><create/></code></control>");
        const fs::path icon = dir.path() / *fs::path(relative).begin() / "icon.png";
        if (fs::exists(icon)) return;
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QString::fromStdString(icon.string())));
    }
    // Finds a page's button by object name, which the loader sets to the control type; null when
    // the page has no such button.
    QToolButton* Button(int page, const char* name) const {
        return palette.QtPage(page)->findChild<QToolButton*>(name);
    }

    TempDir dir;
    RecordingPrompter prompter;
    Tenviroment env;
    TQtPalette palette;
};

TEST_F(PaletteWidgetTest, PagesAndFlatButtonsWithTheirHints) {
    Def("Standard/button.xml", "Button");
    Def("Standard/edit.xml", "Edit");
    Def("Win32/tree.xml", "TreeView");
    LoadControlLibrary(dir.path().string(), env.Project, &palette);

    ASSERT_EQ(palette.count(), 2);
    EXPECT_EQ(palette.tabText(0), "Standard");
    EXPECT_EQ(palette.tabText(1), "Win32");
    EXPECT_EQ(palette.widget(0)->objectName(), "tab0");
    EXPECT_EQ(palette.widget(1)->objectName(), "tab1");
    QToolButton* button = Button(0, "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Button");
    EXPECT_TRUE(button->autoRaise());
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_NE(Button(1, "TreeView"), nullptr);

    // Loading again replaces every page.
    TwfProject fresh(nullptr);
    LoadControlLibrary(dir.path().string(), &fresh, &palette);
    ASSERT_EQ(palette.count(), 2);
    // Two buttons, not four, show that the first load's buttons were dropped rather than kept
    // beside the new ones.
    EXPECT_EQ(palette.QtPage(0)->findChildren<QToolButton*>().size(), 2);
}

TEST_F(PaletteWidgetTest, ClickingAButtonSetsTheTool) {
    Def("a/b.xml", "Button");
    Def("a/e.xml", "Edit");
    LoadControlLibrary(dir.path().string(), env.Project, &palette);
    palette.resize(300, 60);
    palette.show();
    // The palette is resized, shown and waited on so the simulated clicks land on a mapped window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    QTest::mouseClick(Button(0, "Button"), Qt::LeftButton);
    EXPECT_EQ(env.Project->Tool, "Button");
    QTest::mouseClick(Button(0, "Edit"), Qt::LeftButton);
    EXPECT_EQ(env.Project->Tool, "Edit");
}

TEST_F(PaletteWidgetTest, ResizingAPageLaysOutItsButtonsInRows) {
    for (int i = 0; i < 5; ++i) Def("a/" + std::to_string(i) + ".xml", "B" + std::to_string(i));
    LoadControlLibrary(dir.path().string(), env.Project, &palette);
    palette.show();
    TQtPalettePage* page = palette.QtPage(0);
    page->resize(100, 60);
    // Buttons step 25 pixels across and 22 down from a 2-pixel margin: a page 100 wide holds four
    // in a row, so B4 wraps to y 24; at width 40 only one fits, so B1 drops below B0.
    const QPoint expected[] = {{2, 2}, {27, 2}, {52, 2}, {77, 2}, {2, 24}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Button(0, ("B" + std::to_string(i)).c_str())->pos(), expected[i]) << i;
    page->resize(40, 60);
    EXPECT_EQ(Button(0, "B1")->pos(), QPoint(2, 24));
}

}  // namespace
