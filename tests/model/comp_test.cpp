/*
 * Tests for placed controls (Tcomp), built on the FrameModelTest fixture, which supplies a frame,
 * a project p, a tree, a message prompter and the Button, Panel and TabControl definitions. The
 * tests cover how a control takes its fields, variables and elements from a definition, and how
 * SetBounds applies layout flags against the 396 by 293 frame. They also cover tab pages, counters
 * and nesting limits, container rules, hit testing, selection helpers, and the two ways to copy a
 * control. CopyInto gives fresh names; Assign keeps the names.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <utility>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "TestSupport.h"

namespace {

// Registers the Qt environment with gtest before any test runs, so QImage and the other Qt objects
// in these tests can be built.
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

using CompTest = FrameModelTest;

// InitFromDefinition copies layout, colours, flags and tooltip from the definition. It puts the
// control at 0,0, clears Selected and leaves Name empty for the caller to fill.
TEST_F(CompTest, InitFromDefinitionCopiesFieldsVariablesAndElements) {
    button->Width = 80;
    button->Height = 30;
    button->BgColor = 0x123456;
    button->LineColor = 0x654321;
    button->Border = 2;
    button->Transparent = true;
    button->ConstFlags = kFlagTop | kFlagHeight;
    button->HasToolTip = true;
    button->ToolTip = "tip";
    button->AddVariable("caption", kVarString, "OK", "", p);
    // A checklist variable's choice string "|A,|B," is split at commas, and the trailing comma
    // gives no empty entry, so Choices ends as {"|A","|B"}.
    button->AddVariable("styles", kVarCheckList, "|A", "|A,|B,", p);
    // Only the checklist variable gets Choices; the string and container-list variables keep none,
    // even though this one has a non-empty choice text.
    button->AddVariable("target", kVarCntrList, "", "*", p);
    TDrelement e;
    e.Text = "$caption$";
    e.Pic = "pic.png";
    e.Picture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    button->Elements.Add(new TDrelement(e));
    // The second element has a Picture but an empty Pic, which is the case the control must not
    // share.
    TDrelement plain;  // a picture without a picture file is not shown
    plain.Text = "x";
    plain.Picture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    button->Elements.Add(new TDrelement(plain));

    Tcomp c(frame, p);
    c.Selected = true;
    c.InitFromDefinition(button);
    EXPECT_EQ(c.TypeName, "Button");
    EXPECT_EQ(c.Width, 80);
    EXPECT_EQ(c.Height, 30);
    EXPECT_EQ(c.Left, 0);
    EXPECT_EQ(c.Top, 0);
    EXPECT_EQ(c.Color, 0x123456);
    EXPECT_EQ(c.LineColor, 0x654321);
    EXPECT_EQ(c.Border, 2);
    EXPECT_TRUE(c.Transparent);
    EXPECT_EQ(c.Flags, kFlagTop | kFlagHeight);
    EXPECT_TRUE(c.HasToolTip);
    EXPECT_EQ(c.ToolTip, "tip");
    EXPECT_FALSE(c.Selected);
    EXPECT_TRUE(c.Name.empty());

    ASSERT_EQ(c.Vars.Count(), 3);
    // Choices is an optional, so "no choices" differs from an empty list.
    EXPECT_FALSE(c.Vars.Get(0)->Choices.has_value());
    ASSERT_TRUE(c.Vars.Get(1)->Choices.has_value());
    EXPECT_EQ(*c.Vars.Get(1)->Choices, (TStringList{"|A", "|B"}));
    EXPECT_FALSE(c.Vars.Get(2)->Choices.has_value());
    // Own records: editing the control leaves the template alone.
    c.Vars.Get(0)->Value = "Cancel";
    EXPECT_EQ(button->Vars.Get(0)->Value, "OK");

    // The first element is the definition's own record (same pointer); the picture-less-file
    // element is a separate copy whose Picture is dropped while the definition keeps its image.
    ASSERT_EQ(c.Elements.Count(), 2);
    // Elements are never edited: the control shows the definition's records.
    EXPECT_EQ(c.Elements.Get(0), button->Elements.Get(0));
    EXPECT_EQ(c.Elements.Get(1)->Text, "x");
    EXPECT_EQ(c.Elements.Get(1)->Picture, nullptr);
    EXPECT_NE(button->Elements.Get(1)->Picture, nullptr);
}

// Variables are copy-on-write. A const read returns the definition's record, while non-const
// access such as FindByName or a non-const Get first gives the control its own copy.
TEST_F(CompTest, VariablesAreSharedWithTheDefinitionUntilEdited) {
    button->AddVariable("caption", kVarString, "OK", "", p);
    button->AddVariable("styles", kVarCheckList, "|A", "|A,|B", p);
    const TvariablesList& templates = button->Vars;
    Tcomp a(frame, p), b(frame, p);
    a.InitFromDefinition(button);
    b.InitFromDefinition(button);
    const TvariablesList& va = a.Vars;
    const TvariablesList& vb = b.Vars;
    // va is a const reference, so Get here takes the const path and must return the template's own
    // pointer.
    EXPECT_EQ(va.Get(1), templates.Get(1));  // reading copies nothing

    // Non-const FindByName detaches only the looked-up record; the caption record at index 0 is
    // still shared afterwards.
    Tvariable* styles = a.Vars.FindByName("styles");
    ASSERT_TRUE(styles && styles->Choices);
    styles->Choices->push_back("|C");
    // After detaching, later non-const Gets return the same private record, so a pointer taken
    // once stays valid for edits.
    EXPECT_EQ(a.Vars.Get(1), styles);  // once its own, the record stays put
    EXPECT_EQ(va.Get(1)->Choices->size(), 3u);
    EXPECT_EQ(vb.Get(1)->Choices->size(), 2u);
    EXPECT_EQ(templates.Get(1)->Choices->size(), 2u);
    EXPECT_EQ(va.Get(0), templates.Get(0));

    // A template edited later leaves the placed controls as they were.
    button->Vars.Get(0)->Value = "Yes";
    // The definition detaches too when edited through its non-const Get, which is why neither
    // placed control sees "Yes".
    EXPECT_EQ(va.Get(0)->Value, "OK");
    EXPECT_EQ(vb.Get(0)->Value, "OK");

    // A copy of a control: editing either side leaves the other alone.
    Tcomp copy(frame, p);
    // Assign copies a's variable list. Each record, shared or private, must be detached on either
    // side before an edit, so changes never cross between the copy and a.
    copy.Assign(&a);
    ASSERT_EQ(copy.Vars.Count(), 2);
    copy.Vars.Get(1)->Choices->clear();
    copy.Vars.Get(0)->Value = "Copy";
    EXPECT_EQ(va.Get(1)->Choices->size(), 3u);
    EXPECT_EQ(va.Get(0)->Value, "OK");
    a.Vars.Get(0)->Value = "A";
    // std::as_const reads copy's record without detaching it, so the check sees the value actually
    // stored rather than a fresh copy.
    EXPECT_EQ(std::as_const(copy.Vars).Get(0)->Value, "Copy");
    EXPECT_EQ(vb.Get(0)->Value, "OK");
}

// The resizer and the preview bitmap are made when first used.
TEST_F(CompTest, ResizerAndBitmapAreThereUntilSetOtherwise) {
    // The first access builds a resizer owned by this control, with Color 255 and an empty bitmap
    // of width 0. Later accesses return the same object.
    Tcomp c(frame, p);
    ASSERT_TRUE(c.Resizer);
    EXPECT_EQ(c.Resizer->Owner, &c);
    EXPECT_EQ(c.Resizer->Color, 255);
    EXPECT_EQ(c.Resizer.get(), c.Resizer.get());
    ASSERT_TRUE(c.Bitmap);
    EXPECT_EQ(c.Bitmap->Width(), 0);
    const Tcomp& seen = c;
    // The const accessor yields a plain TBitmap pointer that matches the non-const get(), so both
    // paths reach one bitmap.
    EXPECT_EQ(static_cast<const TBitmap*>(seen.Bitmap), c.Bitmap.get());

    Tcomp bare(frame, p);
    // Assigning nullptr turns lazy creation off, so the resizer stays absent on later reads.
    // Assigning a new bitmap installs that exact object.
    bare.Resizer = nullptr;  // none is made later
    EXPECT_FALSE(bare.Resizer);
    auto* own = new TBitmap();
    bare.Bitmap = own;
    EXPECT_EQ(bare.Bitmap.get(), own);
}

// With Left 10 and Width 30 the right edge is 40, and with Top 20 and Height 40 the bottom is 60.
// Both edges count as inside, and one pixel beyond either is out.
TEST_F(CompTest, ContainsPointIncludesBothEdges) {
    Tcomp c(frame, p);
    c.Left = 10;
    c.Top = 20;
    c.Width = 30;
    c.Height = 40;
    EXPECT_TRUE(c.ContainsPoint(10, 20));
    EXPECT_TRUE(c.ContainsPoint(40, 60));
    EXPECT_FALSE(c.ContainsPoint(9, 30));
    EXPECT_FALSE(c.ContainsPoint(41, 30));
    EXPECT_FALSE(c.ContainsPoint(20, 61));
}

// One row of the SetBounds table: the flag bits set, and the bounds expected after SetBounds(5, 6,
// 70, 80) on a control that starts at 10,20,30,40.
struct BoundsCase {
    const char* label;
    int flags;
    int left, top, width, height;  // expected
};

class SetBoundsTest : public CompTest, public ::testing::WithParamInterface<BoundsCase> {};

// Places a real Button so SetBounds can dock against its frame, whose 396 by 293 size the expected
// numbers rely on.
TEST_P(SetBoundsTest, AppliesTheFlagsInOrder) {
    const BoundsCase& k = GetParam();
    ASSERT_EQ(frame->Width, 396);
    ASSERT_EQ(frame->Height, 293);
    Tcomp* c = Place("Button");
    c->Left = 10;
    c->Top = 20;
    c->Width = 30;
    c->Height = 40;
    c->Flags = k.flags;
    c->SetBounds(5, 6, 70, 80);
    EXPECT_EQ(c->Left, k.left);
    EXPECT_EQ(c->Top, k.top);
    EXPECT_EQ(c->Width, k.width);
    EXPECT_EQ(c->Height, k.height);
}

// Expected results follow the labels. With no flags or the locked bit the bounds do not change,
// and locked beats free. Bottom docking puts top at 293 minus 80, which is 213, or 293 minus 40,
// which is 253, when the height is fixed. Right docking puts left at 396 minus 70, which is 326,
// or 396 minus 30, which is 366. A docked edge stretches to the full other dimension. Move-only
// (32) takes the position but keeps the size. Free plus top ends docked, and top plus move keeps
// the docked width of 396 while taking 5,6.
INSTANTIATE_TEST_SUITE_P(
    Flags, SetBoundsTest,
    ::testing::Values(BoundsCase{"noFlags", 0, 10, 20, 30, 40}, BoundsCase{"locked", 1, 10, 20, 30, 40},
                      BoundsCase{"free", 256, 5, 6, 70, 80}, BoundsCase{"lockedFree", 1 | 256, 10, 20, 30, 40},
                      BoundsCase{"fixedWidth", 64, 5, 6, 30, 80}, BoundsCase{"fixedHeight", 128, 5, 6, 70, 40},
                      BoundsCase{"fixedBoth", 64 | 128, 5, 6, 30, 40}, BoundsCase{"top", 2, 0, 0, 396, 80},
                      BoundsCase{"topHeight", 2 | 128, 0, 0, 396, 40}, BoundsCase{"bottom", 4, 0, 213, 396, 80},
                      BoundsCase{"bottomHeight", 4 | 128, 0, 253, 396, 40}, BoundsCase{"left", 8, 0, 0, 70, 293},
                      BoundsCase{"leftWidth", 8 | 64, 0, 0, 30, 293}, BoundsCase{"right", 16, 326, 0, 70, 293},
                      BoundsCase{"rightWidth", 16 | 64, 366, 0, 30, 293},
                      BoundsCase{"moveOnly", 32, 5, 6, 30, 40}, BoundsCase{"freeThenTop", 256 | 2, 0, 0, 396, 80},
                      BoundsCase{"topThenMoved", 2 | 32, 5, 6, 396, 80}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.label); });

// Docking measures against the frame even inside a container at 50,50, so the child lands at 0,0
// with the frame's full width of 396 and keeps only the requested height of 6.
TEST_F(CompTest, DockingInsideAContainerIsAgainstTheFrame) {
    Tcomp* box = Place("Panel");
    box->Left = 50;
    box->Top = 50;
    Tcomp* c = Place("Button", box->Name);
    c->Flags = kFlagTop;
    c->SetBounds(3, 4, 5, 6);
    EXPECT_EQ(c->Left, 0);
    EXPECT_EQ(c->Top, 0);
    EXPECT_EQ(c->Width, 396);
    EXPECT_EQ(c->Height, 6);
}

// A tab control's SetBounds resizes every page to its full width, leaving a 20-pixel header. With
// height 100 each page gets top 20 and height 80.
TEST_F(CompTest, TabControlLaysOutItsPagesAndPagesIgnoreSetBounds) {
    Tcomp* tc = Place("TabControl");
    tc->AddTab();
    tc->AddTab();
    tc->SetBounds(0, 0, 150, 100);
    for (Tcomp* page : tc->Children.Items()) {
        EXPECT_EQ(page->Width, 150);
        EXPECT_EQ(page->Height, 80);
        EXPECT_EQ(page->Top, 20);
        EXPECT_EQ(page->Left, 0);
    }
    Tcomp* page = tc->Children.Get(0);
    // A page ignores its own SetBounds call, so only its tab control decides page geometry.
    page->SetBounds(7, 7, 7, 7);
    EXPECT_EQ(page->Width, 150);
    EXPECT_EQ(page->Top, 20);

    // A locked tab control keeps its pages as they are.
    tc->Flags = kFlagLocked;
    // Page height is set by hand to 3; the locked tab control's SetBounds must leave it there
    // instead of laying pages out again.
    page->Height = 3;
    tc->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(page->Height, 3);
}

// AddTab takes the next free tab number. With TabCount 1 and "TAB1" already registered in another
// letter case, tab1 is skipped, "tab2" is used, and the counter ends at 3, past the name just
// taken.
TEST_F(CompTest, AddTabMakesAHiddenWhitePageWithAFreeName) {
    Tcomp* tc = Place("TabControl");
    tc->Width = 200;
    tc->Height = 100;
    p->TabCount = 1;
    p->AddName("TAB1");  // taken in another letter case
    std::string name = tc->AddTab();
    EXPECT_EQ(name, "tab2");
    EXPECT_EQ(p->TabCount, 3);
    EXPECT_TRUE(Registered("tab2"));
    ASSERT_EQ(tc->Children.Count(), 1);
    Tcomp* page = tc->Children.Get(0);
    EXPECT_EQ(page->Name, "tab2");
    // A page is typed "TAB" with Style 1, no flags, hidden and white. Its parent is the tab
    // control, its RealParent and Caption are empty, and it has no variables.
    EXPECT_EQ(page->TypeName, "TAB");
    EXPECT_EQ(page->ParentName, tc->Name);
    EXPECT_EQ(page->Style, 1);
    EXPECT_EQ(page->Flags, 0);
    EXPECT_FALSE(page->Visible);
    EXPECT_EQ(page->Left, 0);
    EXPECT_EQ(page->Top, 20);
    EXPECT_EQ(page->Width, 200);
    EXPECT_EQ(page->Height, 80);
    EXPECT_EQ(page->Color, 0xFFFFFF);
    EXPECT_TRUE(page->RealParent.empty());
    EXPECT_TRUE(page->Caption.empty());
    EXPECT_EQ(page->Vars.Count(), 0);
    EXPECT_EQ(page->Frame, frame);
}

// Counters that reach their end stop there: the name at the end is used
// once, then creation is refused instead of overflowing into negative
// numbers.
TEST_F(CompTest, CountersStopAtTheirLimit) {
    // Starting the button counter at its maximum gives exactly one more automatic name, whose
    // number is that maximum; the counter then stays put.
    button->Count = kMaxCounter;
    Tcomp* last = Place("Button");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name, "Button2147483647");
    EXPECT_EQ(button->Count, kMaxCounter);
    // With the counter exhausted, AddControl returns nullptr and FreeCopyName returns an empty
    // string instead of wrapping.
    EXPECT_EQ(frame->AddControl("", "Button", "", p), nullptr);
    EXPECT_EQ(Tcomp::FreeCopyName(p, "Button"), "");

    Tcomp* tc = Place("TabControl");
    p->TabCount = kMaxCounter;
    // Tab names behave the same way. The last number is used once, the next AddTab returns "" and
    // adds no page, so the control still holds one child.
    EXPECT_EQ(tc->AddTab(), "tab2147483647");
    EXPECT_EQ(p->TabCount, kMaxCounter);
    EXPECT_EQ(tc->AddTab(), "");
    EXPECT_EQ(tc->Children.Count(), 1);

    // IncMenuCounter also saturates at the maximum instead of wrapping.
    p->MenuCount = kMaxCounter;
    p->IncMenuCounter();
    EXPECT_EQ(p->MenuCount, kMaxCounter);
}

// Controls nest as deep as a project file is read back, and no deeper.
TEST_F(CompTest, NestingStopsAtTheLimitWithAMessage) {
    // Builds a chain of Panels from the top level down to kMaxNesting levels, with each new panel
    // a child of the last.
    Tcomp* deepest = Place("Panel");
    for (int level = 2; level <= kMaxNesting; ++level) {
        deepest = deepest->AddChildFromDefinition("", panel);
        ASSERT_NE(deepest, nullptr) << level;
    }
    EXPECT_EQ(deepest->NestingLevel(), kMaxNesting);
    EXPECT_TRUE(prompter.messages.empty());
    const std::string parentName = deepest->Name;
    // Each attempt tries a different path to add below the deepest control, and each must refuse
    // and show exactly one kNestingMessage.
    struct Attempt {
        const char* what;
        std::function<bool()> placed;
    } attempts[] = {
        {"drawn in", [&] { return deepest->AddChildFromDefinition("", button) != nullptr; }},
        {"added by parent name", [&] { return frame->AddControl("", "Button", parentName, p) != nullptr; }},
        {"appended", [&] {
             // AddChild does not take ownership when it refuses, so the lambda frees the leaf
             // itself.
             auto* leaf = new Tcomp(frame, p);
             if (deepest->AddChild(leaf)) return true;
             delete leaf;
             return false;
         }},
    };
    for (const Attempt& a : attempts) {
        prompter.messages.clear();
        EXPECT_FALSE(a.placed()) << a.what;
        EXPECT_EQ(prompter.messages, std::vector<std::string>{kNestingMessage}) << a.what;
    }
    // None of the refused attempts left a child behind.
    EXPECT_EQ(deepest->Children.Count(), 0);

    // A control with a child of its own fits one level higher only.
    Tcomp* above = deepest->GetParentComp();
    ASSERT_NE(above, nullptr);
    auto* pair = new Tcomp(frame, p);
    pair->Children.Add(new Tcomp(frame, p));
    EXPECT_EQ(pair->SubtreeLevels(), 2);
    EXPECT_FALSE(above->AddChild(pair));
    EXPECT_TRUE(above->GetParentComp()->AddChild(pair));
}

// DeleteTab matches the page name in any letter case. Removing the shown page makes the next page
// visible. Only the page's own name is unregistered, and the page is dropped from the selection.
TEST_F(CompTest, DeleteTabMovesTheShownPageAndUnregistersOnlyThePage) {
    Tcomp* tc = Place("TabControl");
    for (int i = 0; i < 3; ++i) tc->AddTab();
    Tcomp* page0 = tc->Children.Get(0);
    Tcomp* page1 = tc->Children.Get(1);
    Tcomp* page2 = tc->Children.Get(2);
    page0->Visible = true;
    Tcomp* inner = page0->AddChildFromDefinition("", button);
    ASSERT_NE(inner, nullptr);
    p->Selection.Add(page0);

    tc->DeleteTab("TAB0");
    EXPECT_EQ(tc->Children.Count(), 2);
    EXPECT_TRUE(page1->Visible);
    EXPECT_FALSE(page2->Visible);
    EXPECT_FALSE(Registered("tab0"));
    EXPECT_TRUE(Registered(inner->Name));
    EXPECT_EQ(p->Selection.Count(), 0);
    // DeleteTab only detaches the page from its tab control, so the test must free it.
    delete page0;  // taken out, not freed

    // Deleting a hidden page leaves the visibility of the remaining pages unchanged.
    tc->DeleteTab("tab2");  // hidden page: the shown one stays
    EXPECT_TRUE(page1->Visible);
    EXPECT_EQ(tc->Children.Count(), 1);
    delete page2;

    // An unknown page name is ignored.
    tc->DeleteTab("nothing");
    EXPECT_EQ(tc->Children.Count(), 1);
}

// Deleting a page by name through the frame returns 0, frees the page, shows the next page, and
// removes the page from the clipboard and the name registry.
TEST_F(CompTest, DeletingATabPageThroughTheFrameFreesIt) {
    Tcomp* tc = Place("TabControl");
    tc->AddTab();
    tc->AddTab();
    tc->Children.Get(0)->Visible = true;
    p->Clipboard.Add(tc->Children.Get(0));
    EXPECT_EQ(frame->DeleteControl("tab0", p), 0);
    ASSERT_EQ(tc->Children.Count(), 1);
    EXPECT_TRUE(tc->Children.Get(0)->Visible);
    EXPECT_EQ(p->Clipboard.Count(), 0);
    EXPECT_FALSE(Registered("tab0"));
}

// HideAllTabs clears Visible on every page. SetCaption and GetCaption round-trip a page's caption.
TEST_F(CompTest, HideAllTabsAndCaption) {
    Tcomp* tc = Place("TabControl");
    tc->AddTab();
    tc->AddTab();
    for (Tcomp* page : tc->Children.Items()) page->Visible = true;
    tc->HideAllTabs();
    for (Tcomp* page : tc->Children.Items()) EXPECT_FALSE(page->Visible);
    tc->Children.Get(0)->SetCaption("First");
    EXPECT_EQ(tc->Children.Get(0)->GetCaption(), "First");
}

// ------------------------------------------------------------ container rules

TEST_F(CompTest, ContainerRulesRefuseWithTheirMessages) {
    // Group allows at most 2 children. Toolbar accepts only children of type "toolbutton", and
    // ToolButton accepts only a "TOOLBAR" parent. The checks at 387 and 388 ignore letter case, as
    // the mixed spellings show.
    Tcntrl* group = Def("Group", 1);
    group->MaxChildren = 2;
    Tcntrl* toolbar = Def("Toolbar", 1);
    toolbar->ChildType = "toolbutton";
    Tcntrl* toolButton = Def("ToolButton");
    toolButton->ParentType = "TOOLBAR";

    Tcomp* g = Place("Group");
    EXPECT_NE(g->AddChildFromDefinition("", button), nullptr);
    EXPECT_NE(g->AddChildFromDefinition("", button), nullptr);
    EXPECT_TRUE(prompter.messages.empty());
    // The third child goes over the maximum and is refused with the first message.
    EXPECT_EQ(g->AddChildFromDefinition("", button), nullptr);
    EXPECT_EQ(g->Children.Count(), 2);

    Tcomp* t = Place("Toolbar");
    // A Button is not the allowed child type, so the Toolbar refuses it with the second message.
    EXPECT_EQ(t->AddChildFromDefinition("", button), nullptr);
    EXPECT_NE(t->AddChildFromDefinition("", toolButton), nullptr);

    Tcomp* pn = Place("Panel");
    // A ToolButton cannot go into a plain Panel because its parent-type rule names Toolbar, which
    // gives the third message.
    EXPECT_EQ(pn->AddChildFromDefinition("", toolButton), nullptr);
    EXPECT_EQ(pn->Children.Count(), 0);

    ASSERT_EQ(prompter.messages.size(), 3u);
    // Message texts are compared exactly as the code produces them.
    EXPECT_EQ(prompter.messages[0], "The container has reached the maximum number of children .");
    EXPECT_EQ(prompter.messages[1], "The container cannot contain this type of control . Control allowed : toolbutton");
    EXPECT_EQ(prompter.messages[2], "The control cannot being a child of this control . Parent allowed : TOOLBAR");
}

// AddChild skips the container checks, but the children it adds still count toward the maximum, so
// the next AddChildFromDefinition is refused with one message.
TEST_F(CompTest, MaximumCountsChildrenThatCameInOtherwise) {
    Tcntrl* group = Def("Group", 1);
    group->MaxChildren = 2;
    Tcomp* g = Place("Group");
    for (int i = 0; i < 3; ++i) {
        auto* c = new Tcomp(frame, p);
        c->InitFromDefinition(button);
        c->Name = "Pasted" + std::to_string(i);
        g->AddChild(c);
    }
    EXPECT_EQ(g->AddChildFromDefinition("", button), nullptr);
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// A MaxChildren of 0, like the Panel's default, means no limit: five buttons go in with no
// message.
TEST_F(CompTest, NoLimitForMaximumZeroOrMinusOne) {
    Tcntrl* zero = Def("Zero", 1);
    zero->MaxChildren = 0;
    for (const char* type : {"Zero", "Panel"}) {
        Tcomp* box = Place(type);
        for (int i = 0; i < 5; ++i) EXPECT_NE(box->AddChildFromDefinition("", button), nullptr) << type;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// With an empty name, AddChildFromDefinition names the child after the type and the definition's
// current count. It then registers the name, raises the count by one, and adds a tree node under
// the container.
TEST_F(CompTest, AddChildFromDefinitionNamesRegistersCountsAndAddsANode) {
    Tcomp* box = Place("Panel");
    const int32_t count = button->Count;
    Tcomp* c = box->AddChildFromDefinition("", button);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Button" + std::to_string(count));
    EXPECT_EQ(c->ParentName, box->Name);
    EXPECT_EQ(c->RealParent, box->Name);
    EXPECT_EQ(c->Frame, frame);
    EXPECT_EQ(button->Count, count + 1);
    EXPECT_TRUE(Registered(c->Name));
    EXPECT_EQ(box->Children.Get(0), c);
    EXPECT_EQ(tree.Outline(), "Frame0(Panel0(" + c->Name + "))");

    Tcomp* named = box->AddChildFromDefinition("OkButton", button);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Name, "OkButton");

    // A taken or malformed name refuses silently.
    EXPECT_EQ(box->AddChildFromDefinition("okbutton", button), nullptr);
    // A name starting with a digit is malformed. The okbutton case above is taken because names
    // compare without case. Both refusals are silent.
    EXPECT_EQ(box->AddChildFromDefinition("1st", button), nullptr);
    // Registering the next automatic name by hand makes the automatic path refuse too, again with
    // no message.
    p->AddName("Button" + std::to_string(button->Count));
    EXPECT_EQ(box->AddChildFromDefinition("", button), nullptr);
    EXPECT_EQ(box->Children.Count(), 2);
    EXPECT_TRUE(prompter.messages.empty());
}

// A container marked NoParent passes the frame's name down as its children's RealParent.
TEST_F(CompTest, RealParentOfNewChildren) {
    Tcntrl* splitter = Def("Splitter", 1);
    splitter->NoParent = true;
    Tcomp* s = Place("Splitter");
    Tcomp* inSplitter = s->AddChildFromDefinition("", button);
    // Inside a tab page RealParent stays empty and the ParentType rule is not checked, so a
    // ToolButton whose only allowed parent is a Toolbar can still go there.
    EXPECT_EQ(inSplitter->RealParent, frame->Name);

    Tcomp* tc = Place("TabControl");
    tc->AddTab();
    Tcomp* page = tc->Children.Get(0);
    Tcntrl* toolButton = Def("ToolButton");
    toolButton->ParentType = "Toolbar";  // no rule applies inside a page
    Tcomp* inPage = page->AddChildFromDefinition("", toolButton);
    ASSERT_NE(inPage, nullptr);
    EXPECT_TRUE(inPage->RealParent.empty());
    EXPECT_EQ(inPage->ParentName, page->Name);
}

// ------------------------------------------------------------ lookups and hits

TEST_F(CompTest, ParentLookupAndRelativePosition) {
    // GetParentComp is null for a top-level control. FindInFrame searches the whole frame, and
    // GetDefinition returns the library entry for the control's type.
    Tcomp* outer = Place("Panel");
    outer->Left = 10;
    outer->Top = 20;
    Tcomp* inner = Place("Panel", outer->Name);
    inner->Left = 5;
    inner->Top = 5;
    Tcomp* leaf = Place("Button", inner->Name);
    EXPECT_EQ(outer->GetParentComp(), nullptr);
    EXPECT_EQ(inner->GetParentComp(), outer);
    EXPECT_EQ(leaf->GetParentComp(), inner);
    EXPECT_EQ(leaf->FindInFrame(outer->Name), outer);
    EXPECT_EQ(leaf->FindInFrame("missing"), nullptr);
    EXPECT_EQ(leaf->GetDefinition(), button);

    leaf->Left = 100;
    leaf->Top = 100;
    // MakeRelativeToParent subtracts the parents' summed offsets. Outer at 10,20 plus inner at 5,5
    // gives 15,25, so 100,100 becomes 85,75.
    leaf->MakeRelativeToParent();
    EXPECT_EQ(leaf->Left, 85);
    EXPECT_EQ(leaf->Top, 75);
}

// HitTestTop takes frame coordinates and returns the innermost control under the point. Box 50,50
// of size 100 by 60 contains child 60,60 of size 20 by 20.
TEST_F(CompTest, HitTestFindsTheInnermostControl) {
    Tcomp* box = Place("Panel");
    box->Left = 50;
    box->Top = 50;
    box->Width = 100;
    box->Height = 60;
    Tcomp* child = Place("Button", box->Name);
    child->Left = 10;
    child->Top = 10;
    child->Width = 20;
    child->Height = 20;
    EXPECT_EQ(frame->HitTestTop(65, 65), child);
    EXPECT_EQ(frame->HitTestTop(140, 100), box);
    EXPECT_EQ(frame->HitTestTop(10, 10), nullptr);
    // HitTest on a control also expects frame coordinates; 15,15 lies outside the child's frame
    // rectangle at 60,60, so nothing is found.
    EXPECT_EQ(child->HitTest(15, 15), nullptr);  // frame point outside the child
}

// A child placed along the top edge of the container overlaps where the container's resize handle
// will be drawn.
TEST_F(CompTest, HitTestOnASelectedContainersHandleAnswersTheContainer) {
    Tcomp* box = Place("Panel");
    box->Left = 50;
    box->Top = 50;
    box->Width = 100;
    box->Height = 60;
    Tcomp* child = Place("Button", box->Name);
    child->Left = 45;
    child->Top = 0;
    child->Width = 10;
    child->Height = 10;
    // While the box is not selected, the point 100,52 falls on the child and the child answers.
    EXPECT_EQ(box->HitTest(100, 52), child);
    box->Selected = true;
    box->Resizer->Rect = TRect{0, 0, 100, 60};
    // The handles' positions come from the resizer's last Draw, so Rect must be set and Draw
    // called before the hit test can see them.
    box->Resizer->Draw(*box->Bitmap);  // the handles follow the last painting
    EXPECT_EQ(box->HitTest(100, 52), box);
}

// The tab control sits at 10,10, so the TabBox values are offsets from its corner. The frame
// points below add 10 to each coordinate.
TEST_F(CompTest, HitTestOnTabHeadersShowsThePage) {
    Tcomp* tc = Place("TabControl");
    tc->Left = 10;
    tc->Top = 10;
    tc->Width = 200;
    tc->Height = 100;
    tc->AddTab();
    tc->AddTab();
    tc->SetBounds(10, 10, 200, 100);
    Tcomp* page0 = tc->Children.Get(0);
    Tcomp* page1 = tc->Children.Get(1);
    page0->TabBox = TTabBox{1, 2, 30, 20};
    page1->TabBox = TTabBox{30, 2, 30, 20};

    // All pages hidden: the body answers the tab control.
    EXPECT_EQ(frame->HitTestTop(60, 70), tc);

    // The header of a hidden page shows it (edges included).
    EXPECT_EQ(frame->HitTestTop(10 + 60, 10 + 20), page1);
    EXPECT_TRUE(page1->Visible);
    EXPECT_FALSE(page0->Visible);
    // Hitting a header shows that page and hides the one that was shown, so exactly one page is
    // visible afterwards.
    EXPECT_EQ(frame->HitTestTop(10 + 1, 10 + 2), page0);
    EXPECT_TRUE(page0->Visible);
    EXPECT_FALSE(page1->Visible);

    // The shown page's body answers the page; a hidden page never does.
    EXPECT_EQ(frame->HitTestTop(60, 70), page0);
    // HitTest on a hidden page returns nullptr even inside its area.
    EXPECT_EQ(page1->HitTest(60, 70), nullptr);
}

// ------------------------------------------------------------ selection helpers

class SelectionTest : public CompTest {
protected:
    // The fixture builds Panel0 holding Button0 and Panel1, with Panel1 holding Button1, plus
    // Button2 at the top level. All five are flagged selected and listed in the selection.
    void SetUp() override {
        CompTest::SetUp();
        outer = Place("Panel");
        b1 = Place("Button", outer->Name);
        inner = Place("Panel", outer->Name);
        b2 = Place("Button", inner->Name);
        b3 = Place("Button");
        for (Tcomp* c : {outer, b1, inner, b2, b3}) {
            c->Selected = true;
            p->Selection.Add(c);
        }
    }
    // Lists the selection in order; a "!" marks a listed control whose Selected flag is false, so
    // the test catches a flag and the list falling out of step.
    std::string Selected() const {
        std::string out;
        for (Tcomp* c : p->Selection.Items()) out += c->Name + (c->Selected ? " " : "! ");
        return out;
    }
    Tcomp *outer, *b1, *inner, *b2, *b3;
};

// Deselecting a container's descendants removes Button0, Panel1 and Panel1's Button1 from both the
// list and their flags.
TEST_F(SelectionTest, DeselectDescendantsOfAContainer) {
    outer->DeselectDescendants();
    EXPECT_EQ(Selected(), "Panel0 Button2 ");
    EXPECT_FALSE(b1->Selected);
    EXPECT_FALSE(inner->Selected);
    EXPECT_FALSE(b2->Selected);
}

// For a plain control, DeselectDescendants clears the descendants of its sibling containers:
// Button1 inside Panel1 goes, and Panel1 itself stays. A control directly on the frame has no such
// siblings.
TEST_F(SelectionTest, DeselectDescendantsOfAPlainControlClearsItsSiblingContainers) {
    b1->DeselectDescendants();
    EXPECT_EQ(Selected(), "Panel0 Button0 Panel1 Button2 ");
    b3->DeselectDescendants();  // on the frame: nothing
    EXPECT_EQ(Selected(), "Panel0 Button0 Panel1 Button2 ");
}

TEST_F(SelectionTest, DeselectOutsideKeepsOnlyChildrenOfTheParent) {
    // Called on each top-level control, DeselectOutside keeps only Panel0's direct children. This
    // also reaches Button1 nested in Panel1 and Panel0 itself.
    for (Tcomp* c : frame->Comps.Items()) c->DeselectOutside(outer->Name);
    EXPECT_EQ(Selected(), "Button0 Panel1 ");
    EXPECT_FALSE(b3->Selected);
    EXPECT_FALSE(b2->Selected);
}

// A control's destructor removes every entry for it, duplicates included, from the selection and
// the clipboard.
TEST_F(SelectionTest, AFreedControlLeavesSelectionAndClipboard) {
    auto* loose = new Tcomp(frame, p);
    p->Selection.Add(loose);
    p->Clipboard.Add(loose);
    p->Clipboard.Add(loose);
    delete loose;
    EXPECT_EQ(p->Selection.Count(), 5);
    EXPECT_EQ(p->Clipboard.Count(), 0);
}

// ------------------------------------------------------------------- copies

class CopyTest : public CompTest {
protected:
    // The Button definition gets a caption variable and a picture element. The source tree is
    // Panel0, holding Button0 and TabControl0; TabControl0 has tab0 and tab1, and the shown tab1
    // holds Button1. Each control has a popup menu or tooltip to check in the copies.
    void SetUp() override {
        CompTest::SetUp();
        button->AddVariable("caption", kVarString, "OK", "", p);
        TDrelement e;
        e.Pic = "p.png";
        e.Picture = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
        button->Elements.Add(new TDrelement(e));

        src = Place("Panel");
        src->Left = 11;
        src->Top = 12;
        src->Width = 150;
        src->Height = 140;
        src->PopupName = "PoPMenu1";
        src->ToolTip = "help";
        src->HasToolTip = true;
        srcButton = Place("Button", src->Name);  // Button0
        srcButton->Vars.Get(0)->Value = "Go";
        srcButton->PopupName = "PoPMenu2";
        srcTabs = Place("TabControl", src->Name);
        srcTabs->Width = 120;
        srcTabs->Height = 90;
        srcTabs->AddTab();  // tab0
        srcTabs->AddTab();  // tab1
        srcTabs->Children.Get(0)->SetCaption("One");
        srcTabs->Children.Get(1)->Visible = true;
        pageButton = srcTabs->Children.Get(1)->AddChildFromDefinition("", button);  // Button1
        ASSERT_NE(pageButton, nullptr);

        // Creating a new frame makes it current, so copies land on a frame other than the
        // source's.
        env->NewFrame("");
        target = p->Frames->Current;
        ASSERT_NE(target, frame);
    }
    Tcomp *src, *srcButton, *srcTabs, *pageButton;
    TWinFrame* target = nullptr;
};

TEST_F(CopyTest, CopyIntoRenamesDescendantsWithFreeNames) {
    // With Button2 and tab2 taken, the copies skip them: buttons become Button3 and Button4, and
    // pages become tab3 and tab4.
    p->AddName("Button2");  // the next automatic name is taken
    p->AddName("tab2");
    Tcomp* copy = target->AddControl("", "Panel", "", p);
    ASSERT_NE(copy, nullptr);
    copy->CopyInto(src, target->Name, target);

    EXPECT_EQ(copy->Left, 11);
    EXPECT_EQ(copy->Width, 150);
    EXPECT_EQ(copy->ParentName, target->Name);
    EXPECT_EQ(copy->RealParent, target->Name);
    // CopyInto keeps geometry and the tooltip but clears PopupName, and sets ParentName,
    // RealParent and Frame to the target.
    EXPECT_EQ(copy->PopupName, "");  // a copy is not bound to the source's popup menu
    EXPECT_EQ(copy->ToolTip, "help");
    EXPECT_EQ(copy->Frame, target);

    ASSERT_EQ(copy->Children.Count(), 2);
    Tcomp* b = copy->Children.Get(0);
    EXPECT_EQ(b->Name, "Button3");
    EXPECT_EQ(b->ParentName, copy->Name);
    EXPECT_EQ(b->RealParent, copy->Name);
    EXPECT_EQ(b->PopupName, "");
    ASSERT_EQ(b->Vars.Count(), 1);
    EXPECT_EQ(b->Vars.Get(0)->Value, "Go");
    EXPECT_NE(b->Vars.Get(0), srcButton->Vars.Get(0));
    ASSERT_EQ(b->Elements.Count(), 1);
    // Copied variables get their own records carrying the edited values, while elements still
    // share the definition's picture.
    EXPECT_EQ(b->Elements.Get(0)->Picture, button->Elements.Get(0)->Picture);

    Tcomp* t = copy->Children.Get(1);
    EXPECT_EQ(t->Name, "TabControl1");
    EXPECT_EQ(t->RealParent, copy->Name);
    ASSERT_EQ(t->Children.Count(), 2);
    EXPECT_EQ(t->Children.Get(0)->Name, "tab3");
    EXPECT_EQ(t->Children.Get(0)->Caption, "One");
    EXPECT_EQ(t->Children.Get(1)->Name, "tab4");
    EXPECT_TRUE(t->Children.Get(1)->Visible);
    EXPECT_EQ(t->Children.Get(1)->ParentName, t->Name);
    ASSERT_EQ(t->Children.Get(1)->Children.Count(), 1);
    Tcomp* pb = t->Children.Get(1)->Children.Get(0);
    EXPECT_EQ(pb->Name, "Button4");
    EXPECT_EQ(pb->ParentName, "tab4");

    for (const char* n : {"Button3", "TabControl1", "tab3", "tab4", "Button4"}) EXPECT_TRUE(Registered(n)) << n;
    // Each skipped or used name moves its counter, so both counters end at 5.
    EXPECT_EQ(button->Count, 5);
    EXPECT_EQ(p->TabCount, 5);

    // Every copied control belongs to the frame it was placed in.
    std::function<void(const Tcomp*)> check = [&](const Tcomp* c) {
        // Every copied control, however deep, points at the target frame and is left unselected.
        EXPECT_EQ(c->Frame, target) << c->Name;
        EXPECT_FALSE(c->Selected);
        for (const Tcomp* child : c->Children.Items()) check(child);
    };
    check(copy);
    // The source is untouched.
    EXPECT_EQ(src->Children.Get(0)->Name, "Button0");
    EXPECT_EQ(srcButton->Frame, frame);
}

// When the new parent is a NoParent container, the copy takes that container's RealParent
// ("Outer") instead of the container's name.
TEST_F(CopyTest, CopyIntoTakesTheRealParentOfANoParentContainer) {
    Tcntrl* splitter = Def("Splitter", 1);
    splitter->NoParent = true;
    Tcomp* s = target->AddControl("", "Splitter", "", p);
    s->RealParent = "Outer";
    Tcomp* copy = new Tcomp(target, p);
    copy->Name = "Copied";
    s->AddChild(copy);
    copy->CopyInto(srcButton, s->Name, target);
    EXPECT_EQ(copy->RealParent, "Outer");

    // A parent that is not on the frame leaves the real parent as it was.
    Tcomp lone(target, p);
    // CopyInto still stores the given ParentName even when no such control exists on the frame.
    lone.RealParent = "Before";
    lone.CopyInto(srcButton, "Nowhere", target);
    EXPECT_EQ(lone.RealParent, "Before");
    EXPECT_EQ(lone.ParentName, "Nowhere");
}

// Assign keeps the names, parent links, popup menus and values of the whole subtree, clears
// Selected, and points every copy at the frame the copy was built for.
TEST_F(CopyTest, AssignKeepsEveryNameAndTheFrameItWasMadeFor) {
    const int32_t buttons = button->Count;
    const int32_t registered = p->Names.Count();
    src->Selected = true;
    Tcomp copy(target, p);
    copy.Assign(src);

    EXPECT_EQ(copy.Name, src->Name);
    EXPECT_EQ(copy.ParentName, src->ParentName);
    EXPECT_EQ(copy.RealParent, src->RealParent);
    EXPECT_EQ(copy.PopupName, "PoPMenu1");
    EXPECT_FALSE(copy.Selected);
    EXPECT_EQ(copy.Frame, target);
    ASSERT_EQ(copy.Children.Count(), 2);
    Tcomp* b = copy.Children.Get(0);
    EXPECT_EQ(b->Name, "Button0");
    EXPECT_EQ(b->RealParent, srcButton->RealParent);
    EXPECT_EQ(b->PopupName, "PoPMenu2");
    EXPECT_EQ(b->Vars.Get(0)->Value, "Go");
    EXPECT_EQ(b->Frame, target);
    Tcomp* t = copy.Children.Get(1);
    ASSERT_EQ(t->Children.Count(), 2);
    EXPECT_EQ(t->Children.Get(0)->Name, "tab0");
    EXPECT_EQ(t->Children.Get(0)->Caption, "One");
    EXPECT_EQ(t->Children.Get(1)->Name, "tab1");
    EXPECT_TRUE(t->Children.Get(1)->Visible);
    ASSERT_EQ(t->Children.Get(1)->Children.Count(), 1);
    EXPECT_EQ(t->Children.Get(1)->Children.Get(0)->Name, pageButton->Name);
    EXPECT_EQ(t->Children.Get(1)->Children.Get(0)->Frame, target);

    // Only the two pages drew tab names; nothing else was counted or registered.
    EXPECT_EQ(button->Count, buttons);
    // Only the pages take new tab numbers: tab2 and tab3 are registered and TabCount reaches 4,
    // even though the copied pages keep tab0 and tab1. No button number is used.
    EXPECT_EQ(p->TabCount, 4);
    EXPECT_EQ(p->Names.Count(), registered + 2);
    EXPECT_TRUE(Registered("tab2"));
    EXPECT_TRUE(Registered("tab3"));
}

// A copy built with a null frame stays frameless down through its children.
TEST_F(CopyTest, AssignWithoutAFrameKeepsNone) {
    Tcomp copy(nullptr, p);
    copy.Assign(src);
    EXPECT_EQ(copy.Frame, nullptr);
    EXPECT_EQ(copy.Children.Get(0)->Frame, nullptr);
    EXPECT_EQ(copy.Children.Count(), 2);
}

// A child whose type is not in the definition library ("Gadget") still gets a free name in the
// copy; with Gadget0 taken it becomes Gadget1.
TEST_F(CopyTest, ChildOfATypeTheLibraryLacksGetsAFreeName) {
    auto* odd = new Tcomp(frame, p);
    odd->TypeName = "Gadget";
    odd->Name = "Gadget0";
    odd->ParentName = src->Name;
    p->AddName("Gadget0");
    src->AddChild(odd);
    Tcomp* copy = target->AddControl("", "Panel", "", p);
    copy->CopyInto(src, target->Name, target);
    ASSERT_EQ(copy->Children.Count(), 3);
    EXPECT_EQ(copy->Children.Get(2)->Name, "Gadget1");
    EXPECT_TRUE(Registered("Gadget1"));
}

}  // namespace
