// The property rows of a control and the Extra Functions list.
#include <gtest/gtest.h>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

// Registers one QtTestEnvironment for the whole test binary. The pointer is kept only so that the
// call runs during static initialisation.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

using Row = MemoryPropertyGrid::Row;
// Short names for the three editors a grid row can record.
constexpr TRowEditor kPlain = TRowEditor::Plain;
constexpr TRowEditor kDots = TRowEditor::Ellipsis;
constexpr TRowEditor kPick = TRowEditor::PickList;

// Points the environment's property grid and procedure list at in-memory views, so that
// ShowProperties fills rows and lines the tests can read back.
class PropertiesTest : public FrameModelTest {
protected:
    void SetUp() override {
        FrameModelTest::SetUp();
        env->Props = &grid;
        env->ProcList = &procs;
    }

    // "key=value" of every row, in order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Row& r : grid.rows) keys.push_back(r.key + "=" + r.value);
        return keys;
    }
    // Returns the first row whose key matches exactly, or null if none does.
    const Row* RowOf(const std::string& key) const {
        for (const Row& r : grid.rows)
            if (r.key == key) return &r;
        return nullptr;
    }

    MemoryPropertyGrid grid;
    MemoryListBox procs;
};

// The key is streamed with each field check so that a failure names its row.
void ExpectRow(const Row& row, const std::string& key, const std::string& value, TRowEditor editor, bool readOnly) {
    EXPECT_EQ(row.key, key);
    EXPECT_EQ(row.value, value) << key;
    EXPECT_EQ(row.editor, editor) << key;
    EXPECT_EQ(row.readOnly, readOnly) << key;
}

// Rows come in a fixed order: Specs, Name, geometry, parent, ID, PopMenu, ToolTip (only when
// HasToolTip is set), Funcs, then one row per variable in the order the variables were added. The
// editor depends on the variable kind: check, file and string lists get an ellipsis, with
// placeholder values for the two list kinds; value and bool lists get a pick list. Kind 7 gets no
// row, and a value list with no choices falls back to plain.
TEST_F(PropertiesTest, AButtonShowsItsRowsInOrderWithTheirEditors) {
    button->HasToolTip = true;
    button->AddVariable("Caption", kVarString, "OK", "", p);
    button->AddVariable("Style", kVarCheckList, "WS_VISIBLE", "|WS_VISIBLE,|WS_TABSTOP", p);
    button->AddVariable("Files", kVarFileList, "a.txt?b.txt", "", p);
    button->AddVariable("Lines", kVarStringList, "x`y", "", p);
    button->AddVariable("Align", kVarValueList, "Left", "Left,Right", p);
    button->AddVariable("Flat", kVarBoolList, "true", "", p);
    button->AddVariable("Odd", 7, "seven", "", p);  // a kind without a row
    button->AddVariable("Empty", kVarValueList, "", "", p);
    Tproc extra;
    extra.Header = "void Click()";
    button->AddExtraProc(extra);
    // A stale line, so the test can check that the list is replaced by the definition's extra
    // procedures.
    procs.Add("stale");

    Tcomp* c = Place("Button");
    c->Left = 12;
    c->Top = 34;
    c->ToolTip = "Press";
    // Mixed case on purpose: the row must show the text as stored.
    c->PopupName = "PoPMenu1";
    env->ShowProperties(c);

    // The grid ends with one fixed column and row 0 selected.
    EXPECT_EQ(grid.fixedCols, 1);
    EXPECT_EQ(grid.current, 0);
    const std::vector<std::tuple<std::string, std::string, TRowEditor, bool>> expected = {
        {"Specs", "<SPECS>", kDots, true},
        {"Name", "Button0", kPlain, false},
        {"Top", "34", kPlain, false},
        {"Left", "12", kPlain, false},
        {"Width", "75", kPlain, false},
        {"Height", "25", kPlain, false},
        {"Parent", "Frame0", kPlain, true},
        {"Real Parent", "Frame0", kPlain, true},
        {"ID", "ID_Button0", kPlain, true},
        {"PopMenu", "PoPMenu1", kDots, false},
        {"ToolTip", "Press", kPlain, false},
        {"Funcs", "<FUNC>", kDots, true},
        {"Caption", "OK", kPlain, false},
        {"Style", "WS_VISIBLE", kDots, false},
        {"Files", "<FILELIST>", kDots, false},
        {"Lines", "<STRINGLIST>", kDots, false},
        {"Align", "Left", kPick, false},
        {"Flat", "true", kPick, false},
        {"Empty", "", kPlain, false},  // no choices: no pick list
    };
    ASSERT_EQ(grid.rows.size(), expected.size()) << ::testing::PrintToString(Keys());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [key, value, editor, readOnly] = expected[i];
        ExpectRow(grid.rows[i], key, value, editor, readOnly);
    }
    EXPECT_EQ(RowOf("Align")->pickList, (TStringList{"Left", "Right"}));
    // A bool list offers true then false even though its choices string is empty.
    EXPECT_EQ(RowOf("Flat")->pickList, (TStringList{"true", "false"}));
    EXPECT_EQ(procs.lines, (TStringList{"void Click()"}));
}

// A tab page has no definition, so it shows only fixed rows and no ToolTip row. Its geometry is
// read-only, its Real Parent is empty and Top is 20.
TEST_F(PropertiesTest, ATabPageShowsItsCaptionAndReadOnlyBounds) {
    Tcomp* tc = Place("TabControl");
    const std::string page = tc->AddTab();
    Tcomp* tab = tc->Children.FindByName(page);
    ASSERT_NE(tab, nullptr);
    tab->Caption = "First";
    procs.Add("kept");  // a page has no definition: the list stays

    env->ShowProperties(tab);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Specs=<SPECS>", "Name=tab0", "Top=20", "Left=0", "Width=75",
                                                "Height=5", "Parent=TabControl0", "Real Parent=", "ID=ID_tab0",
                                                "PopMenu=", "Funcs=<FUNC>", "Caption=First"}));
    for (const char* key : {"Top", "Left", "Width", "Height"}) EXPECT_TRUE(RowOf(key)->readOnly) << key;
    EXPECT_FALSE(RowOf("Caption")->readOnly);
    EXPECT_EQ(procs.lines, (TStringList{"kept"}));
}

// After the variable rows, a tab control gets a final Tabs row with an ellipsis.
TEST_F(PropertiesTest, ATabControlEndsWithItsTabsRow) {
    tabs->AddVariable("Style", kVarCheckList, "WS_VISIBLE", "|WS_VISIBLE", p);
    procs.Add("stale");
    Tcomp* tc = Place("TabControl");
    env->ShowProperties(tc);
    ASSERT_FALSE(grid.rows.empty());
    ExpectRow(grid.rows.back(), "Tabs", "<TABS>", kDots, false);
    EXPECT_EQ(grid.rows[grid.rows.size() - 2].key, "Style");
    EXPECT_TRUE(procs.lines.empty());  // emptied: the definition has no extra procedure
}

// With * the choices include controls of every type; otherwise only types matching the name
// ignoring case (panel matches Panel). Choices are gathered across all frames in placement order,
// nested ones and the shown control itself included, with NULL appended last. A type with no
// controls offers only NULL.
TEST_F(PropertiesTest, AControlListOffersTheControlsOfItsTypeOnEveryFrameThenNull) {
    button->AddVariable("Any", kVarCntrList, "NULL", "*", p);
    button->AddVariable("Boxes", kVarCntrList, "NULL", "panel", p);
    button->AddVariable("None", kVarCntrList, "NULL", "ListView", p);
    Tcomp* box = Place("Panel");
    Tcomp* self = Place("Button", box->Name);
    Place("Button");
    env->NewFrame("Second");
    Tcomp* other = Place("Panel");
    Place("Panel", other->Name);

    env->ShowProperties(self);
    EXPECT_EQ(RowOf("Any")->pickList,
              (TStringList{"Panel0", "Button0", "Button1", "Panel1", "Panel2", "NULL"}));
    EXPECT_EQ(RowOf("Boxes")->pickList, (TStringList{"Panel0", "Panel1", "Panel2", "NULL"}));
    EXPECT_EQ(RowOf("None")->pickList, (TStringList{"NULL"}));
    for (const char* key : {"Any", "Boxes", "None"}) EXPECT_EQ(RowOf(key)->editor, kPick) << key;
}

// The lowercase width variable does not replace the fixed Width row at index 4. It is added as the
// last row with its own pick editor.
TEST_F(PropertiesTest, AVariableNamedLikeAFixedRowGetsItsOwnEditor) {
    button->AddVariable("width", kVarBoolList, "true", "", p);
    env->ShowProperties(Place("Button"));
    ExpectRow(grid.rows[4], "Width", "75", kPlain, false);
    ExpectRow(grid.rows.back(), "width", "true", kPick, false);
}

// RefreshProperties shows rows only when exactly one control is selected. With two selected it
// empties the grid and resets current to 0, while the procedure list keeps its previous lines.
TEST_F(PropertiesTest, NoControlEmptiesTheGridAndLeavesTheFunctionList) {
    button->AddVariable("Caption", kVarString, "OK", "", p);
    Tproc extra;
    extra.Header = "void Click()";
    button->AddExtraProc(extra);
    Tcomp* a = Place("Button");
    Tcomp* b = Place("Button");

    // Refreshing follows the selection: exactly one control shows its rows.
    p->Selection.Add(a);
    env->RefreshProperties();
    EXPECT_EQ(grid.rows[1].value, "Button0");
    EXPECT_EQ(procs.lines, (TStringList{"void Click()"}));

    p->Selection.Add(b);
    // Set to a non-zero value so that the reset to 0 can be seen.
    grid.current = 5;
    env->RefreshProperties();
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_EQ(grid.current, 0);
    EXPECT_EQ(procs.lines, (TStringList{"void Click()"}));

    // Without views nothing fails.
    env->Props = nullptr;
    env->ProcList = nullptr;
    // With both views null, this call must simply return.
    env->ShowProperties(a);
}

}  // namespace
