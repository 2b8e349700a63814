// The property-grid widget: rows by key, read-only rows, the ellipsis
// button, the pick list, and the end of an edit.
#include <QComboBox>
#include <functional>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include "QtPropertyGrid.h"
#include "WidgetTest.h"

namespace {

class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(340, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Clicks the value cell of a row; answers the editor that opens, if any.
    QWidget* Edit(int row) {
        grid.setCurrentCell(row, 0);
        const QRect cell = grid.visualItemRect(grid.item(row, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
        return grid.indexWidget(grid.model()->index(row, 1));
    }
    TQtPropertyGrid grid;
};

TEST_F(PropertyGridTest, TwoColumnsAndRowsFoundByKeyWithoutCase) {
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "Property");
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Value");
    EXPECT_EQ(grid.columnWidth(0), 120);
    grid.AppendRow("Name", "Button0");
    grid.AppendRow("Top", "8");
    grid.AppendRow("name", "second");
    EXPECT_EQ(grid.ValueOf("NAME"), "Button0");
    EXPECT_EQ(grid.ValueOf("Missing"), "");
    grid.SetValueOf("TOP", "9");
    EXPECT_EQ(grid.Value(1), "9");
    grid.SetValueOf("Left", "3");  // a missing key gets a row
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Key(3), "Left");
    grid.Clear();
    EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(PropertyGridTest, PlainRowsAreEditedAndSayWhenTheEditEnds) {
    grid.SetFixedCols(1);
    grid.AppendRow("Name", "Button0");
    grid.AppendRow("Parent", "Frame0");
    grid.SetReadOnlyOf("parent", true);
    QSignalSpy done(&grid, &TQtPropertyGrid::EditingDone);

    // Ended by Return, or by a click on another row while another window
    // is the active one (as with no window manager, where the click moves
    // no keyboard focus).
    QWidget other;
    const struct {
        bool elsewhere;
        std::function<void(QLineEdit*)> end;
    } ends[] = {
        {false, [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Return); }},
        {true,
         [&](QLineEdit*) {
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                               grid.visualItemRect(grid.item(1, 0)).center());
         }},
    };
    for (const auto& e : ends) {
        if (e.elsewhere) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow(); }));
        }
        done.clear();
        auto* edit = qobject_cast<QLineEdit*>(Edit(0));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        const QString typed = grid.ValueOf("Name") == "Box" ? "Pane" : "Box";
        QTest::keyClicks(edit, typed);
        e.end(edit);
        ASSERT_TRUE(WaitFor([&] { return done.count() > 0; }));
        EXPECT_EQ(grid.ValueOf("Name"), typed.toStdString());
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done.at(0).at(0).toInt(), 0);
    }

    EXPECT_EQ(Edit(1), nullptr);  // read-only: no editor
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);  // the fixed key column
}

// An edit ends, for whoever listens, only with text the user typed: an
// editor closed as it was given writes nothing, a row written while its
// editor is open shows there unless the user has typed, and Escape drops
// what was typed.
TEST_F(PropertyGridTest, OnlyATypedTextEndsAnEdit) {
    grid.AppendRow("Left", "60");
    QSignalSpy done(&grid, &TQtPropertyGrid::EditingDone);
    auto* edit = qobject_cast<QLineEdit*>(Edit(0));
    ASSERT_NE(edit, nullptr);
    grid.SetValue(0, "20");
    EXPECT_EQ(edit->text(), "20");
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(done.count(), 0);
    EXPECT_EQ(grid.Value(0), "20");

    edit = qobject_cast<QLineEdit*>(Edit(0));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "40");
    grid.SetValue(0, "30");
    EXPECT_EQ(edit->text(), "40");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return done.count() > 0; }));
    EXPECT_EQ(grid.Value(0), "40");

    edit = qobject_cast<QLineEdit*>(Edit(0));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(grid.Value(0), "40");
}

TEST_F(PropertyGridTest, EllipsisButtonIsSignalledAndMayWriteTheCell) {
    grid.AppendRow("Specs", "<SPECS>");
    grid.AppendRow("PopMenu", "");
    grid.SetEditorOf("Specs", TRowEditor::Ellipsis);
    grid.SetReadOnlyOf("Specs", true);
    grid.SetEditorOf("PopMenu", TRowEditor::Ellipsis);
    QSignalSpy clicked(&grid, &TQtPropertyGrid::ButtonClicked);
    QObject::connect(&grid, &TQtPropertyGrid::ButtonClicked, &grid, [&](int row) {
        if (grid.Key(row) == "PopMenu") grid.SetValue(row, "PoPMenu0");
    });

    QWidget* editor = Edit(1);
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>("ellipsis");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    const QLineEdit* line = editor->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "PoPMenu0");
    EXPECT_EQ(grid.ValueOf("PopMenu"), "PoPMenu0");

    // A read-only row keeps its text but still offers its button.
    editor = Edit(0);
    ASSERT_NE(editor, nullptr);
    line = editor->findChild<QLineEdit*>();
    button = editor->findChild<QToolButton*>("ellipsis");
    ASSERT_TRUE(line && button);
    EXPECT_TRUE(line->isReadOnly());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(grid.ValueOf("Specs"), "<SPECS>");
}

TEST_F(PropertyGridTest, PickListRowsOfferTheirItems) {
    grid.AppendRow("Enabled", "true");
    grid.AppendRow("Caption", "OK");
    grid.SetPickListOf("Enabled", {"true", "false"});
    grid.SetPickListOf("Caption", {});  // no items: stays a plain row
    EXPECT_EQ(grid.Editor(0), TRowEditor::PickList);
    EXPECT_EQ(grid.Editor(1), TRowEditor::Plain);
    EXPECT_EQ(grid.PickList(0), (TStringList{"true", "false"}));

    auto* combo = qobject_cast<QComboBox*>(Edit(0));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "true");
    combo->setCurrentIndex(1);
    QSignalSpy done(&grid, &TQtPropertyGrid::EditingDone);
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return done.count() > 0; }));
    EXPECT_EQ(grid.ValueOf("Enabled"), "false");
}

}  // namespace
