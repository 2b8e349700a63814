/*
 * Tests the control definition type Tcntrl. It checks new-definition defaults and how AddVariable
 * splits a variable's CValues text into Choices according to its kind. It checks that AddVariable
 * offers variable names to the project's name registry, and that AddElement resolves a picture
 * path below the working folder's "controls" folder before loading it through the loader it is
 * given. It also checks how procedures are copied. Each test runs with the working directory
 * switched to a fresh temporary folder, which TearDown restores, so relative picture paths resolve
 * inside that folder.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <stdexcept>

#include "FrameWinClasses.h"
#include "TestSupport.h"

namespace {

// The model is given its picture loader (files/ holds the real one).
std::shared_ptr<const QImage> LoadByQt(const std::string& path) {
    // Throws for a missing file and for a file Qt cannot read as a picture; AddElement lets the
    // exception through.
    auto picture = std::make_shared<QImage>(QString::fromStdString(path));
    if (picture->isNull()) throw std::runtime_error("no picture: " + path);
    return picture;
}

class CntrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // The working directory is saved before the switch and restored in TearDown; the project
        // was built with nullptr.
        saved = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(saved); }

    TempDir dir;
    std::filesystem::path saved;
    TwfProject project{nullptr};
};

TEST_F(CntrlTest, NewDefinitionDefaults) {
    Tcntrl d;
    EXPECT_EQ(d.GetCount(), 0);
    // A new definition starts with MaxChildren at -1.
    EXPECT_EQ(d.MaxChildren, -1);
    EXPECT_FALSE(d.NoParent);
    EXPECT_TRUE(d.ChildType.empty());
    d.SetCount(7);
    EXPECT_EQ(d.GetCount(), 7);
}

TEST_F(CntrlTest, ChoicesAreSplitByKind) {
    Tcntrl d;
    struct Case {
        const char* name;
        int kind;
        const char* cvalues;
        std::optional<TStringList> choices;
    } cases[] = {
        {"Styles", kVarCheckList, "|WS_BORDER,|WS_TABSTOP,", TStringList{"|WS_BORDER", "|WS_TABSTOP"}},
        {"Align", kVarValueList, "", TStringList{}},
        {"Files", kVarFileList, "a.txt?b.txt", TStringList{"a.txt", "b.txt"}},
        {"Items", kVarStringList, "one`two``three", TStringList{"one", "two", "", "three"}},
        {"Text", kVarString, "a,b", std::nullopt},
        {"Flag", kVarBoolList, "true,false", std::nullopt},
        {"Buddy", kVarCntrList, "*", std::nullopt},
    };
    // Check lists split on commas, with the trailing comma giving no empty entry. File lists split
    // on '?'. String lists split on backticks, keeping an empty entry between doubled backticks.
    // An empty value list gives an empty list, and the other kinds get no Choices at all.
    for (const auto& c : cases) {
        EXPECT_EQ(d.AddVariable(c.name, c.kind, "v", c.cvalues, &project), 0);
        Tvariable* v = d.Vars.FindByName(c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->CValues, c.cvalues);
        EXPECT_EQ(v->Choices, c.choices) << c.name;
    }
}

TEST_F(CntrlTest, VariableNamesAreOfferedToTheRegistry) {
    Tcntrl a, b;
    EXPECT_EQ(a.AddVariable("Caption", kVarString, "", "", &project), 0);
    EXPECT_EQ(b.AddVariable("CAPTION", kVarString, "", "", &project), 0);
    // "CAPTION" differs from the first name only in case and "1bad" starts with a digit, so
    // neither is registered, yet both are still added to b's variables.
    EXPECT_EQ(b.AddVariable("1bad", kVarString, "", "", &project), 0);
    EXPECT_EQ(project.Names.Items(), (TStringList{"Caption"}));
    EXPECT_EQ(b.Vars.Count(), 2);  // both kept, unregistered
}

TEST_F(CntrlTest, PicturesLoadBelowTheControlsFolder) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    std::filesystem::create_directories(dir.path() / "controls" / "Standard");
    ASSERT_TRUE(img.save(QString::fromStdString((dir.path() / "controls" / "Standard" / "p.bmp").string())));

    Tcntrl d;
    TDrelement e;
    e.Style = kElementPicture;
    // The backslash path resolves to current_path/controls/Standard/p.bmp. Two adds load two
    // separate images, and a record with no Pic gets no Picture.
    e.Pic = "Standard\\p.bmp";
    d.AddElement(e, LoadByQt);
    d.AddElement(e, LoadByQt);
    ASSERT_EQ(d.Elements.Count(), 2);
    const TDrelement* first = d.Elements.Get(0);
    ASSERT_TRUE(first->Picture);
    EXPECT_EQ(first->Picture->width(), 4);
    EXPECT_EQ(std::filesystem::path(first->Pic), std::filesystem::current_path() / "controls" / "Standard" / "p.bmp");
    EXPECT_NE(first->Picture, d.Elements.Get(1)->Picture);  // each record loads its own

    TDrelement text;
    text.Text = "no picture";
    d.AddElement(text, LoadByQt);
    EXPECT_FALSE(d.Elements.Get(2)->Picture);
}

TEST_F(CntrlTest, PictureThatFailsToLoadIsAnErrorAndNotAdded) {
    Tcntrl d;
    TDrelement e;
    e.Pic = "missing.bmp";
    // Neither a missing file nor an unreadable one leaves a record behind.
    EXPECT_THROW(d.AddElement(e, LoadByQt), std::runtime_error);
    EXPECT_EQ(d.Elements.Count(), 0);
    std::filesystem::create_directories(dir.path() / "controls");
    dir.Write("controls/junk.bmp", "not a picture");
    e.Pic = "junk.bmp";
    EXPECT_THROW(d.AddElement(e, LoadByQt), std::runtime_error);
    EXPECT_EQ(d.Elements.Count(), 0);
}

TEST_F(CntrlTest, ProceduresAreCopiedWithoutCall) {
    Tcntrl d;
    // The third initialiser "f();" is dropped: the copied procedure keeps its Header and Code, but
    // its Call is empty.
    d.AddExtraProc(Tproc{"code", "void f()", "f();"});
    d.AddInitProc(Tproc{"init", "void g()", "g();"});
    ASSERT_EQ(d.ExtraProcs.Count(), 1);
    EXPECT_EQ(d.ExtraProcs.Get(0)->Header, "void f()");
    EXPECT_EQ(d.ExtraProcs.Get(0)->Call, "");
    EXPECT_EQ(d.InitProcs.Get(0)->Code, "init");
}

}  // namespace
