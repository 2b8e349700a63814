// Control previews and resize handles, checked pixel by pixel.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FrameWinClasses.h"
#include "ProjectBuilder.h"
#include "TestSupport.h"

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kGrey = 0x808080;
constexpr TColor kYellow = 0x00FFFF, kPurple = 0x800080;

// Outline of left..right-1 x top..bottom-1, one pixel wide.
Pixels Ring(int l, int t, int r, int b) {
    Pixels s = RectPixels(l, t, r, b);
    for (const auto& p : RectPixels(l + 1, t + 1, r - 1, b - 1)) s.erase(p);
    return s;
}

// Bounding box of the pixels of a colour: left, top, right, bottom (exclusive).
TRect Bounds(const TBitmap& b, TColor c) {
    TRect r{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) == c) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

// A project with one frame on which controls are placed by hand.
class Surface : public ::testing::Test {
protected:
    // Every control is placed on this one frame. The 200 x 120 target is larger than every control
    // painted here.
    Surface() {
        frame = builder::NewFrame(&project, "Frame1");
        project.Frames->Current = frame;
        target.SetSize(200, 120);
    }

    // Giving a parent turns that parent into a container. Each control is filled white, so tests
    // that care about the fill override `Color`.
    Tcomp* Place(const std::string& name, int left, int top, int width, int height, Tcomp* parent = nullptr,
                 const std::string& type = "Panel") {
        if (parent) parent->Style = kStyleContainer;
        Tcomp* c = builder::NewControl(frame, parent, type, name, left, top, width, height);
        c->Color = kWhite;
        return c;
    }

    // Every element gets a 1-pixel line in `kRed` and a `kYellow` background, so tests locate its
    // outline by red and its text cell by yellow.
    static TDrelement* AddElement(Tcomp* c, int style, int x, int y, int w, int h, const std::string& halign = "none",
                                  const std::string& valign = "none") {
        auto* e = new TDrelement();
        e->Style = style;
        e->X = x;
        e->Y = y;
        e->W = w;
        e->H = h;
        e->HAlign = halign;
        e->VAlign = valign;
        e->Border = 1;
        e->LineColor = kRed;
        e->BgColor = kYellow;
        c->Elements.Add(e);
        return e;
    }

    // Paints one control alone into a fresh target.
    void Paint(Tcomp* c) {
        target.BrushStyle = TBrushStyle::Solid;
        target.BrushColor = kPurple;
        target.FillRect(0, 0, target.Width(), target.Height());
        c->DrawAny(target);
    }

    TwfProject project{nullptr};
    TWinFrame* frame = nullptr;
    TBitmap target;
};

}  // namespace

// ------------------------------------------------------------ handles

TEST_F(Surface, HandleRectanglesFollowTheLastPainting) {
    // In control-local coordinates the edge handles are 10 x 10, centred on the edge midpoints (50
    // ± 5 for the 100-wide top edge), and the corners are 5 x 5 inside the control. The order is
    // top, bottom, left, right, then top-left, top-right, bottom-left, bottom-right.
    Tcomp* c = Place("Panel1", 30, 20, 100, 40);
    c->Selected = true;
    Paint(c);
    const TRect expected[8] = {{45, -5, 55, 5},  {45, 35, 55, 45}, {-5, 15, 5, 25}, {95, 15, 105, 25},
                               {0, 0, 5, 5},     {95, 0, 100, 5},  {0, 35, 5, 40},  {95, 35, 100, 40}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->Resizer->Handles[i].Left, expected[i].Left);
        EXPECT_EQ(c->Resizer->Handles[i].Top, expected[i].Top);
        EXPECT_EQ(c->Resizer->Handles[i].Right, expected[i].Right);
        EXPECT_EQ(c->Resizer->Handles[i].Bottom, expected[i].Bottom);
    }
    // Moving the control without a painting leaves the rectangles as they were.
    c->Width = 60;
    // Unchanged at 95 although the width is now 60, because the rectangles are only recomputed
    // when the control is painted.
    EXPECT_EQ(c->Resizer->Handles[3].Left, 95);
}

// `HitTest` takes frame coordinates and also stores its answer in `Hit`. With the control at
// 30,20, (80,17) is local (50,-3), inside the top handle. (75,15) is local (45,-5), both of whose
// edges lie on the handle's rectangle, and (86,15) is local (56,-5), just past its right side.
TEST_F(Surface, HandleHitTestCodes) {
    Tcomp* c = Place("Panel1", 30, 20, 100, 40);
    c->Selected = true;
    Paint(c);
    struct Case {
        int x, y, code;
    };
    const Case cases[] = {
        {80, 17, 1},   // 3 px above the middle of the top edge
        {32, 22, 5},   // top-left 5 x 5
        {30, 20, 5},   // the corner itself
        {80, 62, 4},   // below the bottom middle
        {27, 40, 2},   // left middle, outside the control
        {133, 40, 3},  // right middle
        {128, 22, 6},  {32, 58, 7}, {128, 58, 8},
        {80, 40, 0},   // the middle
        {90, 23, 0},   // beside the top handle
        {75, 15, 1},   // both edges of a handle count
        {86, 15, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        EXPECT_EQ(c->Resizer->HitTest(k.x, k.y), k.code);
        EXPECT_EQ(c->Resizer->Hit, k.code);
    }
}

// On a 10 x 10 control the top handle spans x 0–10 and so covers the top-left corner too. The
// answer 1 shows edge handles are tested before corners.
TEST_F(Surface, SmallControlTopLeftAnswersTheTopHandle) {
    Tcomp* c = Place("Panel1", 10, 10, 10, 10);
    c->Selected = true;
    Paint(c);
    EXPECT_EQ(c->Resizer->HitTest(10, 10), 1);
}

// (36,26) minus the summed offsets 35,25 is local (1,1), in the top-left corner. (6,6) answers 0,
// which shows raw local coordinates are not used.
TEST_F(Surface, HandleHitTestOfANestedControlSubtractsItsAncestors) {
    Tcomp* outer = Place("Panel1", 20, 10, 150, 100);
    Tcomp* inner = Place("Panel2", 10, 10, 120, 80, outer);
    Tcomp* c = Place("Panel3", 5, 5, 60, 40, inner);
    c->Selected = true;
    Paint(outer);
    // The control's top-left corner stands at 20+10+5, 10+10+5 in the frame.
    EXPECT_EQ(c->Resizer->HitTest(36, 26), 5);
    EXPECT_EQ(c->Resizer->HitTest(35 + 60 - 1, 25 + 40 - 1), 8);
    EXPECT_EQ(c->Resizer->HitTest(6, 6), 0);
}

// Deltas are subtracted. A top drag of dy 5 moves top from 50 to 45 and height from 30 to 35, and
// a right drag of dx -10 widens 40 to 50. A change that would leave a side under 15 is refused
// entirely: top with dy -16 gives 30 - 16 = 14. At a corner, one refused side blocks the other as
// well.
TEST_F(Surface, ResizeByKeepsFifteenPixels) {
    struct Case {
        const char* what;
        int hit, dx, dy;
        int l, t, w, h;  // expected; start is 50, 50, 40, 30
    };
    const Case cases[] = {
        {"top grows", 1, 0, 5, 50, 45, 40, 35},
        {"top to 15", 1, 0, -15, 50, 65, 40, 15},
        {"top to 14 refused", 1, 0, -16, 50, 50, 40, 30},
        {"left grows", 2, 7, 0, 43, 50, 47, 30},
        {"left to 14 refused", 2, -26, 0, 50, 50, 40, 30},
        {"right grows", 3, -10, 0, 50, 50, 50, 30},
        {"right to 15", 3, 25, 0, 50, 50, 15, 30},
        {"bottom to 15", 4, 0, 15, 50, 50, 40, 15},
        {"bottom to 14 refused", 4, 0, 16, 50, 50, 40, 30},
        {"top-left", 5, 5, 5, 45, 45, 45, 35},
        {"top-left, height refused", 5, 5, -16, 50, 50, 40, 30},
        {"top-left, width refused", 5, -26, 5, 50, 50, 40, 30},
        {"top-right", 6, -5, 5, 50, 45, 45, 35},
        {"top-right, width refused", 6, 26, 5, 50, 50, 40, 30},
        {"bottom-left", 7, 5, -5, 45, 50, 45, 35},
        {"bottom-left, height refused", 7, 5, 16, 50, 50, 40, 30},
        {"bottom-right", 8, -5, -5, 50, 50, 45, 35},
        {"bottom-right, both at 15", 8, 25, 15, 50, 50, 15, 15},
        {"no handle", 0, 5, 5, 50, 50, 40, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tcomp* c = Place("Panel1", 50, 50, 40, 30);
        // Flags are cleared so nothing blocks the resize, and `Hit` is set directly rather than
        // through `HitTest`.
        c->Flags = kFlagNone;
        c->Resizer->Hit = k.hit;
        c->Resizer->ResizeBy(k.dx, k.dy);
        EXPECT_EQ(c->Left, k.l);
        EXPECT_EQ(c->Top, k.t);
        EXPECT_EQ(c->Width, k.w);
        EXPECT_EQ(c->Height, k.h);
        // Removed so that the next case can place a fresh Panel1 at the same start.
        frame->Comps.DeleteByName("Panel1");
    }
}

TEST_F(Surface, LockedAndMoveOnlyControlsAreNeverResized) {
    // Each of the eight handles is tried, and the control must stay unchanged for either flag,
    // also when ORed with `kFlagNone`.
    for (int flags : {int{kFlagLocked}, int{kFlagMoveOnly}, kFlagMoveOnly | kFlagNone, kFlagLocked | kFlagNone}) {
        SCOPED_TRACE(flags);
        Tcomp* c = Place("Panel1", 50, 50, 40, 30);
        c->Flags = flags;
        for (int hit = 1; hit <= 8; ++hit) {
            c->Resizer->Hit = hit;
            c->Resizer->ResizeBy(-5, -5);
        }
        EXPECT_EQ(c->Left, 50);
        EXPECT_EQ(c->Top, 50);
        EXPECT_EQ(c->Width, 40);
        EXPECT_EQ(c->Height, 30);
        frame->Comps.DeleteByName("Panel1");
    }
}

TEST_F(Surface, ResizeGoesThroughTheLayoutFlags) {
    Tcomp* c = Place("Panel1", 50, 50, 40, 30);
    // The bottom-right drag of -10,-10 would grow both sides; the fixed width keeps 40 and only
    // the height goes from 30 to 40.
    c->Flags = kFlagWidth;  // fixed width
    c->Resizer->Hit = 8;
    c->Resizer->ResizeBy(-10, -10);
    EXPECT_EQ(c->Width, 40);
    EXPECT_EQ(c->Height, 40);
}

// -------------------------------------------------------------- texts

TEST_F(Surface, ExpandsVariablesAndPlaceholders) {
    Tcomp* parent = Place("Panel1", 0, 0, 100, 100);
    Tcomp* c = Place("Button1", 7, 8, 75, 25, parent);
    c->RealParent = "";
    auto addVar = [&](const std::string& name, const std::string& value) {
        auto* v = new Tvariable();
        v->Name = name;
        v->Value = value;
        c->Vars.Add(v);
    };
    addVar("caption", "Press $second$");
    addVar("second", "me");
    addVar("empty", "");
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"$caption$", "Press me"},
        {"$second$$second$", "meme"},
        {"[$empty$]", "[]"},
        {"$left$,$top$,$width$,$height$", "7,8,75,25"},
        {"$parent$|$realparent$|$CID$|$name$|$frame$", "Panel1||ID_Button1|Button1|Frame1"},
        {"$unknown$ $Name$", "$unknown$ $Name$"},  // case-sensitive, unknown stays
        {"", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        std::string s = k.in;
        c->ExpandVariables(s);
        c->ExpandPlaceholders(s);
        EXPECT_EQ(s, k.out);
    }
    // Inserted text is not searched again, and an empty old text changes nothing.
    EXPECT_EQ(Tcomp::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Tcomp::ReplaceAll("abc", "", "x"), "abc");
}

// As the cases show, both sides of a single '=' are expanded, trimmed and compared
// case-insensitively, so " Big " equals "BIG". A blank condition, or a lone "=", is true. A
// non-blank condition without '=', or one with more than one '=', is false.
TEST_F(Surface, EvaluatesConditions) {
    Tcomp* c = Place("Button1", 0, 0, 75, 25);
    auto* v = new Tvariable();
    v->Name = "kind";
    v->Value = " Big ";
    c->Vars.Add(v);
    struct Case {
        std::string condition;
        bool result;
    };
    const Case cases[] = {
        {"$kind$=big", true},       {"$kind$ = BIG", true}, {"$kind$=small", false},
        {"$name$=button1", true},   {"a=b=c", false},       {"a==a", false},
        {"=", true},                {"   ", true},          {"$kind$", false},
        {"$kind$=big=", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.condition);
        EXPECT_EQ(c->EvalCondition(k.condition), k.result);
    }
}

// ----------------------------------------------------------- painting

TEST_F(Surface, PaintsFillAndBorderAtItsPosition) {
    // The border is drawn inside the control's bounds. With a border of 1 the ring is 10..40 x
    // 20..35 and the green fill is 11..39 x 21..34; with a border of 4 the fill shrinks to 14..36
    // x 24..31. The bitmap keeps the control's own size.
    Tcomp* c = Place("Panel1", 10, 20, 30, 15);
    c->Color = kGreen;
    c->Border = 1;
    c->LineColor = kRed;
    Paint(c);
    EXPECT_EQ(PixelsOf(target, kRed), Ring(10, 20, 40, 35));
    EXPECT_EQ(PixelsOf(target, kGreen), RectPixels(11, 21, 39, 34));
    c->Border = 4;
    Paint(c);
    EXPECT_EQ(PixelsOf(target, kGreen), RectPixels(14, 24, 36, 31));
    EXPECT_EQ(c->Bitmap->Width(), 30);
    EXPECT_EQ(c->Bitmap->Height(), 15);
}

TEST_F(Surface, SelectedControlShowsRedOutlineAndHandles) {
    // The expected red set is the 40 x 20 ring plus every handle clipped to the control, with
    // midpoints M = 40 / 2 and N = 20 / 2. It is shifted by the control's 10,10 to get target
    // coordinates.
    Tcomp* c = Place("Panel1", 10, 10, 40, 20);
    c->Color = kGreen;
    c->Border = 3;
    c->LineColor = kYellow;
    c->Selected = true;
    Paint(c);
    // The handles' outline covers the blue selection outline.
    Pixels red = Ring(10, 10, 50, 30);
    // Inside parts of the edge handles, then the corners (M = 20, N = 10).
    for (const auto& r : {TRect{15, -5, 25, 5}, TRect{15, 15, 25, 25}, TRect{-5, 5, 5, 15}, TRect{35, 5, 45, 15},
                          TRect{0, 0, 5, 5}, TRect{35, 0, 40, 5}, TRect{0, 15, 5, 20}, TRect{35, 15, 40, 20}})
        for (const auto& p : RectPixels(std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, 40),
                                        std::min(r.Bottom, 20)))
            red.insert({p.first + 10, p.second + 10});
    EXPECT_EQ(PixelsOf(target, kRed), red);
    EXPECT_TRUE(PixelsOf(target, kBlue).empty());
    // The selection outline refilled the interior over the wide border.
    EXPECT_TRUE(PixelsOf(target, kYellow).empty());
    EXPECT_EQ(target.GetPixel(20, 20), kGreen);
}

TEST_F(Surface, SelectionOutlineIsBlueUnderTheHandles) {
    // Without a resizer only the blue selection outline remains.
    // A wide border shows only under the one-pixel outline's interior fill:
    // its inner band is painted over with the fill colour.
    struct Case {
        int w, h, border;
    };
    // Green always counts (w - 2)(h - 2), whatever the border: 38 x 18 = 684 for 40 x 20, and 4 x
    // 18 = 72 for 6 x 20 even with a 3-pixel border. For 2 x 2 the count is 0 and the ring is all
    // four pixels.
    for (const Case& k : {Case{40, 20, 0}, Case{40, 20, 1}, Case{40, 20, 3}, Case{6, 20, 3}, Case{2, 2, 1}}) {
        // Both 40 x 20 cases with border 3 and 6 x 20 with border 3 share the trace value 3; a
        // failure among them is told apart by its sizes.
        SCOPED_TRACE(k.border);
        Tcomp* c = Place("Panel1", 10, 10, k.w, k.h);
        c->Color = kGreen;
        c->Border = k.border;
        c->LineColor = kYellow;
        c->Selected = true;
        delete c->Resizer;
        c->Resizer = nullptr;
        Paint(c);
        EXPECT_EQ(PixelsOf(target, kBlue), Ring(10, 10, 10 + k.w, 10 + k.h));
        EXPECT_TRUE(PixelsOf(target, kYellow).empty());
        EXPECT_EQ(PixelsOf(target, kGreen).size(), static_cast<size_t>(std::max(k.w - 2, 0) * std::max(k.h - 2, 0)));
        frame->Comps.DeleteByName("Panel1");
    }
}

// Centring places the element at half the control minus half its size, with integer division
// truncating toward zero. For 11 x 7 that is 20 - 5 = 15 and 15 - 3 = 12. For -11 x -7 it is 20 +
// 5 = 25 and 15 + 3 = 18, and the element runs back to 14 and 11. Alignment names ignore case.
// left/top and right/bottom ignore x and y and use 0 or the control size minus the element size.
TEST_F(Surface, ElementAlignments) {
    struct Case {
        const char* what;
        std::string halign, valign;
        int x, y, w, h;
        TRect outline;  // in the control (41 x 31)
    };
    const Case cases[] = {
        {"none", "none", "none", 3, 4, 10, 6, {3, 4, 13, 10}},
        {"center truncates", "center", "center", 0, 0, 11, 7, {15, 12, 26, 19}},
        {"center, negative half", "Center", "CENTER", 0, 0, -11, -7, {14, 11, 25, 18}},
        {"left top", "left", "top", 9, 9, 10, 6, {0, 0, 10, 6}},
        {"right bottom", "right", "bottom", 9, 9, 10, 6, {31, 25, 41, 31}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tcomp* c = Place("Panel1", 0, 0, 41, 31);
        AddElement(c, 1, k.x, k.y, k.w, k.h, k.halign, k.valign);
        Paint(c);
        EXPECT_EQ(Bounds(target, kRed).Left, k.outline.Left);
        EXPECT_EQ(Bounds(target, kRed).Top, k.outline.Top);
        EXPECT_EQ(Bounds(target, kRed).Right, k.outline.Right);
        EXPECT_EQ(Bounds(target, kRed).Bottom, k.outline.Bottom);
        frame->Comps.DeleteByName("Panel1");
    }
}

// Right alignment takes 2 more pixels off than the text width: 81 - tw - 2. Bottom uses 41 - th,
// and centring uses 81 / 2 - tw / 2.
TEST_F(Surface, TextAlignments) {
    TBitmap measure;
    const int tw = measure.TextWidth("Hi"), th = measure.TextHeight("Hi");
    struct Case {
        std::string halign, valign;
        int tx, ty;
    };
    const Case cases[] = {
        {"none", "none", 5, 6},
        {"left", "top", 0, 0},
        {"right", "bottom", 81 - tw - 2, 41 - th},
        {"center", "center", 81 / 2 - tw / 2, 41 / 2 - th / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.halign);
        Tcomp* c = Place("Panel1", 0, 0, 81, 41);
        TDrelement* e = AddElement(c, 1, 5, 6, 0, 0, k.halign, k.valign);
        e->Border = 0;  // text only: its cell is filled with the element's colour
        e->Text = "Hi";
        Paint(c);
        const TRect cell = Bounds(target, kYellow);
        EXPECT_EQ(cell.Left, k.tx);
        EXPECT_EQ(cell.Top, k.ty);
        EXPECT_EQ(cell.Right, k.tx + tw);
        EXPECT_EQ(cell.Bottom, k.ty + th);
        EXPECT_TRUE(PixelsOf(target, kRed).empty());  // border 0: no rectangle
        frame->Comps.DeleteByName("Panel1");
    }
}

// With `AutoSize`, a negative width is counted from the control's right edge, so the line ends at
// 50 - 1 = 49. The end pixel is excluded, leaving x 0..48 on row 5.
TEST_F(Surface, AutoSizedLineRunsToTheEndPoint) {
    Tcomp* c = Place("Panel1", 0, 0, 50, 20);
    AddElement(c, 0, 0, 5, -1, 5)->AutoSize = true;
    Paint(c);
    EXPECT_EQ(PixelsOf(target, kRed), RectPixels(0, 5, 49, 6));
}

TEST_F(Surface, AutoSizedRectangleSpansTheControl) {
    Tcomp* c = Place("Panel1", 0, 0, 50, 20);
    AddElement(c, 1, 2, 3, -4, 0)->AutoSize = true;  // x1 = 50 - 4, y1 = 20
    Paint(c);
    EXPECT_EQ(PixelsOf(target, kRed), Ring(2, 3, 46, 20));
}

// Black ink (colour 0) is merged with the red pixels because the text may cover parts of the
// outline. A transparent element paints no yellow background, and the control's brush is back to
// solid afterwards.
TEST_F(Surface, TransparentElementKeepsTheFill) {
    Tcomp* c = Place("Panel1", 0, 0, 60, 30);
    c->Color = kGreen;
    TDrelement* e = AddElement(c, 1, 2, 2, 20, 10);
    e->Transparent = true;
    e->Text = "Hi";
    Paint(c);
    // The outline shows where the text's ink does not cover it.
    Pixels outline = PixelsOf(target, kRed);
    for (const auto& p : PixelsOf(target, 0)) outline.insert(p);
    for (const auto& p : Ring(2, 2, 22, 12)) EXPECT_TRUE(outline.count(p)) << p.first << "," << p.second;
    EXPECT_TRUE(PixelsOf(target, kYellow).empty());
    EXPECT_EQ(target.GetPixel(40, 20), kGreen);
    EXPECT_EQ(c->Bitmap->BrushStyle, TBrushStyle::Solid);
}

// An offset of 4,4 lands at 8,8, so the 3 x 2 picture covers 8..11 x 8..10. The second element's
// empty `Pic` name draws nothing although `Picture` is set.
TEST_F(Surface, PictureLandsAtTwiceItsOffset) {
    auto pic = std::make_shared<QImage>(3, 2, QImage::Format_RGB32);
    pic->fill(0xFF00FF00u);
    Tcomp* c = Place("Panel1", 0, 0, 30, 30);
    TDrelement* e = AddElement(c, 2, 4, 4, 3, 2);
    e->Pic = "pic.bmp";
    e->Picture = pic;
    TDrelement* missing = AddElement(c, 2, 0, 0, 3, 2);
    missing->Pic = "";
    missing->Picture = pic;  // an empty name draws no picture
    Paint(c);
    EXPECT_EQ(PixelsOf(target, kGreen), RectPixels(8, 8, 11, 10));
}

// `VisibleIf` is evaluated on every paint with the variable's current value, and the comparison
// ignores case, so "flat" matches "FLAT".
TEST_F(Surface, ElementConditionsDecideVisibility) {
    Tcomp* c = Place("Panel1", 0, 0, 30, 30);
    auto* v = new Tvariable();
    v->Name = "look";
    v->Value = "flat";
    c->Vars.Add(v);
    AddElement(c, 1, 0, 0, 10, 10)->VisibleIf = "$look$=FLAT";
    Paint(c);
    EXPECT_FALSE(PixelsOf(target, kRed).empty());
    v->Value = "raised";
    Paint(c);
    EXPECT_TRUE(PixelsOf(target, kRed).empty());
}

// The child covers frame 25..35 x 15..25, but the parent ends at 30,20. Every green, blue or red
// pixel therefore falls in 25..30 x 15..20, and none is outside it.
TEST_F(Surface, ChildrenAreClippedToTheirParent) {
    Tcomp* parent = Place("Panel1", 10, 10, 20, 10);
    Tcomp* child = Place("Panel2", 15, 5, 10, 10, parent);
    child->Color = kGreen;
    child->Selected = true;
    Paint(parent);
    Pixels inParent;
    for (const auto& p : RectPixels(25, 15, 30, 20)) inParent.insert(p);
    Pixels drawn = PixelsOf(target, kGreen);
    for (const auto& p : PixelsOf(target, kBlue)) drawn.insert(p);
    for (const auto& p : PixelsOf(target, kRed)) drawn.insert(p);
    EXPECT_EQ(drawn, inParent);
}

// ------------------------------------------------------------ tab control

class TabSurface : public Surface {
protected:
    // `AddTab` returns the new page's name, which is looked up among the children. Pages start
    // hidden, so each test shows pages itself.
    void SetUp() override {
        tabs = Place("Tabs1", 0, 0, 180, 100, nullptr, "TABCONTROL");
        tabs->Color = kGreen;
        for (const char* caption : {"One", "Two", "Three"}) {
            Tcomp* page = tabs->Children.FindByName(tabs->AddTab());
            ASSERT_NE(page, nullptr);
            page->Caption = caption;
        }
    }
    Tcomp* Page(int i) { return tabs->Children.Get(i); }
    Tcomp* tabs = nullptr;
};

// Header boxes start at x 1; each next box starts at the previous X plus the caption width plus 9.
// Since a box is text width + 10 wide, neighbouring boxes overlap by one pixel. Boxes sit at y 2
// and are 20 high.
TEST_F(TabSurface, HeaderBoxesShareOneColumn) {
    Paint(tabs);
    const int one = target.TextWidth("One"), two = target.TextWidth("Two");
    EXPECT_EQ(Page(0)->TabBox.X, 1);
    EXPECT_EQ(Page(1)->TabBox.X, 1 + one + 9);
    EXPECT_EQ(Page(2)->TabBox.X, 1 + one + 9 + two + 9);
    EXPECT_EQ(Page(1)->TabBox.Y, 2);
    EXPECT_EQ(Page(1)->TabBox.W, two + 10);
    EXPECT_EQ(Page(1)->TabBox.H, 20);
}

// With no visible page there is no blue frame and no white body. The grey headers span x 1 to the
// last box's right edge and rows 2..22, and the control's name is drawn centred in the whole
// control.
TEST_F(TabSurface, AllPagesHiddenShowsGreyHeadersAndTheName) {
    Paint(tabs);
    EXPECT_TRUE(PixelsOf(target, kBlue).empty());
    EXPECT_TRUE(PixelsOf(target, kWhite).empty());  // no page body
    const TTabBox& last = Page(2)->TabBox;
    const TRect grey = Bounds(target, kGrey);
    EXPECT_EQ(grey.Left, 1);
    EXPECT_EQ(grey.Top, 2);
    EXPECT_EQ(grey.Right, last.X + last.W);
    EXPECT_EQ(grey.Bottom, 22);
    // The name stands centred below the headers: black ink there.
    const int nx = 180 / 2 - target.TextWidth("Tabs1") / 2, ny = 100 / 2 - target.TextHeight("Tabs1") / 2;
    bool ink = false;
    for (int y = ny; y < ny + target.TextHeight("Tabs1"); ++y)
        for (int x = nx; x < nx + target.TextWidth("Tabs1"); ++x) ink = ink || target.GetPixel(x, y) == 0;
    EXPECT_TRUE(ink);
}

// The shown page's header is outlined in blue on both sides for rows 2..20 and along row 1. The
// page frame uses x 1, x pw - 2 and row ph + 18. The line along row 20 breaks under the open
// header, where the white page shows through.
TEST_F(TabSurface, ShownPageHasBlueFrameAndOpenHeader) {
    Page(1)->Visible = true;
    Paint(tabs);
    const TTabBox b = Page(1)->TabBox;
    const int pw = Page(1)->Width, ph = Page(1)->Height;
    // The open header.
    for (int y = 2; y <= 20; ++y) {
        EXPECT_EQ(target.GetPixel(b.X, y), kBlue) << y;
        EXPECT_EQ(target.GetPixel(b.X + b.W, y), kBlue) << y;
    }
    for (int x = b.X; x < b.X + b.W; ++x) EXPECT_EQ(target.GetPixel(x, 1), kBlue) << x;
    // The page frame lines.
    EXPECT_EQ(target.GetPixel(1, 50), kBlue);
    EXPECT_EQ(target.GetPixel(pw - 2, 50), kBlue);
    EXPECT_EQ(target.GetPixel(50, ph + 18), kBlue);
    EXPECT_EQ(target.GetPixel(pw - 3, ph + 18), kBlue);
    EXPECT_EQ(target.GetPixel(0, 20), kBlue);
    EXPECT_EQ(target.GetPixel(b.X - 1, 20), kBlue);
    EXPECT_EQ(target.GetPixel(b.X + b.W, 20), kBlue);
    EXPECT_EQ(target.GetPixel(b.X + 3, 20), kWhite);  // under the open header: the page
    // The white page body, and grey boxes for the other two pages.
    EXPECT_EQ(target.GetPixel(50, 60), kWhite);
    EXPECT_EQ(target.GetPixel(Page(0)->TabBox.X, 10), kGrey);
    EXPECT_EQ(target.GetPixel(Page(2)->TabBox.X + Page(2)->TabBox.W - 1, 10), kGrey);
}

// With pages 0 and 2 visible, page 0's header is drawn open and page 2's is not.
TEST_F(TabSurface, LowestVisiblePageIsTheShownOne) {
    Page(0)->Visible = true;
    Page(2)->Visible = true;
    Paint(tabs);
    EXPECT_EQ(target.GetPixel(Page(0)->TabBox.X, 10), kBlue);
    EXPECT_NE(target.GetPixel(Page(2)->TabBox.X, 10), kBlue);
}

// A selected page draws its own red outline at x 0 and along row 99 instead of the blue lines at x
// 1 and ph + 18; its corner handle shows at 1,21.
TEST_F(TabSurface, SelectedPageGetsItsOwnOutlineInsteadOfTheFrameLines) {
    Page(0)->Visible = true;
    Page(0)->Selected = true;
    Paint(tabs);
    // The page's own red outline runs along its left at x 0 and its bottom.
    EXPECT_EQ(target.GetPixel(0, 50), kRed);
    EXPECT_EQ(target.GetPixel(1, 50), kWhite);  // no frame line at x 1
    EXPECT_EQ(target.GetPixel(50, 99), kRed);
    EXPECT_EQ(target.GetPixel(50, 98), kWhite);  // no frame line at PH + 18
    EXPECT_EQ(target.GetPixel(1, 21), kRed);     // a corner handle
    // The open header is still drawn.
    EXPECT_EQ(target.GetPixel(Page(0)->TabBox.X, 10), kBlue);
}

// Headers are drawn before the control's border sets the pen. The first paint therefore uses the
// canvas's initial width of 1, and the second uses the 3 the previous border left; the grey column
// at the right edge grows from 1 to 3 pixels. A selected control is drawn with width 1 again.
TEST_F(TabSurface, HeadersKeepThePenWidthOfThePreviousPainting) {
    tabs->Border = 3;
    tabs->LineColor = kYellow;
    const TTabBox* last = &Page(2)->TabBox;
    Paint(tabs);  // headers with the canvas's first width, 1
    int right = last->X + last->W;
    EXPECT_EQ(target.GetPixel(right - 1, 12), kGrey);
    EXPECT_EQ(target.GetPixel(right - 2, 12), kGreen);
    Paint(tabs);  // now with the 3 the border left
    EXPECT_EQ(target.GetPixel(right - 3, 12), kGrey);
    EXPECT_EQ(target.GetPixel(right - 4, 12), kGreen);
    // A selected tab control draws with 1 again.
    tabs->Selected = true;
    Paint(tabs);
    EXPECT_EQ(target.GetPixel(right - 2, 12), kGreen);
}

TEST_F(TabSurface, TabControlLowerThanItsHeader) {
    // Pages are given 10 - 20 = -10 as height. The shown page's bitmap ends up 0 x 0, while the
    // tab control keeps its height of 10.
    tabs->SetBounds(0, 0, 120, 10);  // flags 0: SetBounds keeps it; set by hand
    tabs->Height = 10;
    for (Tcomp* p : tabs->Children.Items()) p->Height = tabs->Height - 20;
    Page(0)->Visible = true;
    Page(0)->Selected = true;
    Paint(tabs);
    EXPECT_EQ(Page(0)->Bitmap->Width(), 0);
    EXPECT_EQ(Page(0)->Bitmap->Height(), 0);
    EXPECT_EQ(tabs->Bitmap->Height(), 10);
}

TEST_F(TabSurface, TypeNameIsComparedLikeANameForTheTabDrawing) {
    // The type name is trimmed and compared case-insensitively, so the tab drawing still runs and
    // lays out the headers past x 1.
    tabs->TypeName = " tabcontrol ";
    Paint(tabs);
    EXPECT_GT(Page(1)->TabBox.X, 1);
}
