// The canvas keeps the Win32 pixel rules the previews rely on.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <set>

#include "Canvas.h"
#include "TestSupport.h"

namespace {

// Registered once at static initialisation; gtest takes ownership of the environment and sets it
// up before any test runs.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

// TColor is laid out as 0x00BBGGRR, so red sits in the low byte.
constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// A bitmap filled white.
void Blank(TBitmap& b, int w, int h, TColor color = kWhite) {
    // Sets the size first so the fill covers the whole new area; a solid brush is forced because a
    // clear one fills nothing.
    b.SetSize(w, h);
    b.BrushStyle = TBrushStyle::Solid;
    b.BrushColor = color;
    b.FillRect(0, 0, w, h);
}


}  // namespace

// Red 0x0000FF reads back from the image as ARGB 0xFFFF0000. 0x123456 becomes red 0x56, green 0x34
// and blue 0x12, which is 0xFF563412. GetPixel returns -1 for any point off the bitmap.
TEST(Canvas, ColoursAreBgr) {
    TBitmap b;
    b.SetSize(3, 1);
    b.SetPixel(0, 0, kRed);
    b.SetPixel(1, 0, kBlue);
    b.SetPixel(2, 0, 0x123456);
    EXPECT_EQ(b.Image().pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.Image().pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(b.Image().pixel(2, 0), 0xFF563412u);
    EXPECT_EQ(b.GetPixel(2, 0), 0x123456);
    EXPECT_EQ(b.GetPixel(3, 0), -1);
    EXPECT_EQ(b.GetPixel(-1, 0), -1);
    // System colours map to the Windows defaults (button face).
    EXPECT_EQ(ColorToArgb(static_cast<TColor>(0x8000000Fu)), 0xFFF0F0F0u);
    // The top bit marks a system colour index; index 15 maps to F0F0F0 and index 5 to white.
    EXPECT_EQ(ColorToArgb(static_cast<TColor>(0x80000005u)), 0xFFFFFFFFu);
}

TEST(Canvas, SizesNeverGoNegativeAndKeepContents) {
    TBitmap b;
    // A negative width leaves both dimensions zero, and the drawing calls that follow must cope
    // with a bitmap that has no pixels.
    b.SetSize(-5, 10);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    // Drawing on an empty bitmap is harmless.
    b.FillRect(0, 0, 10, 10);
    b.Rectangle(0, 0, 10, 10);
    b.Line(0, 0, 10, 10);
    b.TextOut(0, 0, "x");
    b.SetPixel(0, 0, 0);
    Blank(b, 4, 4, kRed);
    // Growing from 4 x 4 to 6 x 6 keeps the old pixels at the same coordinates and fills the new
    // area white. Shrinking to 2 x 2 keeps the top-left pixels.
    b.SetSize(6, 6);
    EXPECT_EQ(b.GetPixel(3, 3), kRed);
    EXPECT_EQ(b.GetPixel(5, 5), kWhite);
    b.SetSize(2, 2);
    EXPECT_EQ(b.GetPixel(1, 1), kRed);
}

TEST(Canvas, FillRectCoversLeftToRightMinusOne) {
    TBitmap b;
    Blank(b, 10, 10);
    b.BrushColor = kRed;
    // Right and bottom are exclusive, so this paints columns 2 to 4 and rows 3 to 6, twelve pixels
    // in all.
    b.FillRect(2, 3, 5, 7);
    EXPECT_EQ(PixelsOf(b, kRed), RectPixels(2, 3, 5, 7));

    // Inverted rectangles, a clear brush and rectangles off the bitmap fill nothing.
    Blank(b, 10, 10);
    b.BrushColor = kRed;
    // FillRect does not swap reversed corners: left 5 past right 2 fills nothing, whereas
    // Rectangle normalises them.
    b.FillRect(5, 3, 2, 7);
    b.FillRect(-10, -10, -1, -1);
    b.BrushStyle = TBrushStyle::Clear;
    b.FillRect(0, 0, 10, 10);
    EXPECT_TRUE(PixelsOf(b, kRed).empty());

    // Clipped at the edges.
    b.BrushStyle = TBrushStyle::Solid;
    // Clipped to columns 0 to 9 and rows 8 to 9.
    b.FillRect(-3, 8, 30, 30);
    EXPECT_EQ(PixelsOf(b, kRed), RectPixels(0, 8, 10, 10));
}

TEST(Canvas, RectangleOutlineInsideAndBrushInterior) {
    struct Case {
        const char* what;
        int penWidth;
        TBrushStyle brush;
        int l, t, r, b;
        int ringL, ringT, ringR, ringB, ring;  // pen band
    };
    // The pen band is max(penWidth, 1) wide and drawn inside the bounds; the brush fills what is
    // left. With pen 2 on 0,0,10,10 the interior is 2,2,8,8. Inverted corners normalise to
    // 1,1,8,6.
    const Case cases[] = {
        {"pen 1", 1, TBrushStyle::Solid, 1, 1, 8, 6, 1, 1, 8, 6, 1},
        {"pen 0 is one pixel", 0, TBrushStyle::Solid, 1, 1, 8, 6, 1, 1, 8, 6, 1},
        {"pen 2", 2, TBrushStyle::Solid, 0, 0, 10, 10, 0, 0, 10, 10, 2},
        {"inverted corners", 1, TBrushStyle::Solid, 8, 6, 1, 1, 1, 1, 8, 6, 1},
        {"clear brush", 1, TBrushStyle::Clear, 1, 1, 8, 6, 1, 1, 8, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap b;
        Blank(b, 12, 12);
        b.PenColor = kBlue;
        b.PenWidth = c.penWidth;
        b.BrushColor = kRed;
        b.BrushStyle = c.brush;
        b.Rectangle(c.l, c.t, c.r, c.b);
        // The expected outline is the outer rectangle minus the interior shrunk by the band width.
        std::set<std::pair<int, int>> ring = RectPixels(c.ringL, c.ringT, c.ringR, c.ringB);
        const auto inner = RectPixels(c.ringL + c.ring, c.ringT + c.ring, c.ringR - c.ring, c.ringB - c.ring);
        for (const auto& p : inner) ring.erase(p);
        EXPECT_EQ(PixelsOf(b, kBlue), ring);
        if (c.brush == TBrushStyle::Solid)
            EXPECT_EQ(PixelsOf(b, kRed), inner);
        else
            EXPECT_TRUE(PixelsOf(b, kRed).empty());
    }
}

TEST(Canvas, RectangleEdgeCases) {
    TBitmap b;
    Blank(b, 10, 10);
    b.PenColor = kBlue;
    b.BrushColor = kRed;
    // Zero width draws nothing at all. The 2 x 2 rectangle is all outline with no interior to
    // fill. The one reaching to -5 shows only column 4 and row 4, from 0 to 4.
    b.Rectangle(3, 3, 3, 8);  // empty
    EXPECT_TRUE(PixelsOf(b, kBlue).empty());
    b.Rectangle(2, 2, 4, 4);  // too small for an interior
    EXPECT_EQ(PixelsOf(b, kBlue), RectPixels(2, 2, 4, 4));
    EXPECT_TRUE(PixelsOf(b, kRed).empty());
    Blank(b, 10, 10);
    b.Rectangle(-5, -5, 5, 5);  // partly outside: only the visible outline
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 5; ++i) expected.insert({4, i}), expected.insert({i, 4});
    EXPECT_EQ(PixelsOf(b, kBlue), expected);
}

TEST(Canvas, LinesLeaveOutTheirEndPixel) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> pixels;
    };
    // The start pixel is drawn and the end pixel is left out in any direction. So 0,0 to 3,3 gives
    // three pixels, and equal endpoints give none.
    const Case cases[] = {
        {"horizontal", 1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"leftwards", 5, 2, 1, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {"vertical", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {"upwards", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"single point is empty", 2, 2, 2, 2, {}},
        {"clipped", -2, 1, 2, 1, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap b;
        Blank(b, 8, 8);
        b.PenColor = kBlue;
        b.PenWidth = 0;
        b.Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(PixelsOf(b, kBlue), c.pixels);
    }
}

TEST(Canvas, WideLinesAreCentredOnThePath) {
    TBitmap b;
    Blank(b, 10, 10);
    b.PenColor = kBlue;
    b.PenWidth = 3;
    // A 3-wide pen adds one pixel on every side, past both ends too: the path 2..5 at y 5 becomes
    // columns 1 to 6 and rows 4 to 6.
    b.Line(2, 5, 6, 5);
    EXPECT_EQ(PixelsOf(b, kBlue), RectPixels(1, 4, 7, 7));
}

TEST(Canvas, TextCellIsFilledWithASolidBrush) {
    TBitmap b;
    Blank(b, 120, 40);
    // An empty string measures 0 wide, and a longer string measures wider than its prefix.
    const int tw = b.TextWidth("Hello"), th = b.TextHeight("Hello");
    ASSERT_GT(tw, 0);
    ASSERT_GT(th, 0);
    EXPECT_EQ(b.TextWidth(""), 0);
    EXPECT_GT(b.TextWidth("Hello Hello"), tw);

    b.BrushColor = kRed;
    // With a solid brush, TextOut fills a cell of TextWidth by TextHeight at its origin; black
    // pixels are counted as ink and skipped from the colour check.
    b.TextOut(10, 5, "Hello");
    // Inside the cell every pixel is the brush or the black ink; outside nothing changed.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor p = b.GetPixel(x, y);
            const bool inCell = x >= 10 && x < 10 + tw && y >= 5 && y < 5 + th;
            if (p == 0) {
                ++ink;
                continue;
            }
            EXPECT_EQ(p, inCell ? kRed : kWhite) << x << "," << y;
        }
    EXPECT_GT(ink, 0);

    // A clear brush leaves the background and draws the same ink.
    TBitmap c;
    Blank(c, 120, 40);
    c.BrushStyle = TBrushStyle::Clear;
    c.BrushColor = kRed;
    // A clear brush must leave the red cell out yet put its black ink on exactly the same pixels
    // as the solid-brush text.
    c.TextOut(10, 5, "Hello");
    EXPECT_TRUE(PixelsOf(c, kRed).empty());
    EXPECT_EQ(PixelsOf(c, 0), PixelsOf(b, 0));
}

TEST(Canvas, TextMatchesTheFontWithoutAntialiasing) {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    QFontMetrics fm(font);
    const std::string text = "Button1 jgq";
    TBitmap b;
    Blank(b, 150, 40);
    // Measurements must equal QFontMetrics for the application font with antialiasing off.
    EXPECT_EQ(b.TextWidth(text), fm.horizontalAdvance(QString::fromStdString(text)));
    EXPECT_EQ(b.TextHeight(text), fm.height());
    b.BrushStyle = TBrushStyle::Clear;
    b.TextOut(-3, 7, text);  // partly off the left edge

    QImage ref(150, 40, QImage::Format_RGB32);
    ref.fill(0xFFFFFFFFu);
    {
        QPainter p(&ref);
        p.setFont(font);
        p.setPen(Qt::black);
        // TextOut's y is the cell top, so the reference draws at y plus the ascent, where the
        // baseline lies. The whole images must match, which allows no grey edge pixels.
        p.drawText(-3, 7 + fm.ascent(), QString::fromStdString(text));
    }
    EXPECT_EQ(b.Image(), ref);
}

TEST(Canvas, DrawCopiesWithClipping) {
    TBitmap src;
    Blank(src, 4, 3, kRed);
    src.SetPixel(0, 0, kGreen);
    TBitmap dst;
    Blank(dst, 6, 6);
    // The 4 x 3 source at 3,4 fits only columns 3 to 5 and rows 4 to 5; its green corner lands on
    // 3,4.
    dst.Draw(3, 4, src);  // only 3 x 2 pixels fit
    auto expected = RectPixels(3, 4, 6, 6);
    expected.erase({3, 4});
    EXPECT_EQ(PixelsOf(dst, kRed), expected);
    EXPECT_EQ(dst.GetPixel(3, 4), kGreen);
    // Drawn at -1,-1, the source covers columns -1 to 2. Source pixel 1,1 lands on 0,0, the green
    // corner falls off, and 3,1 is beyond the source and stays white.
    dst.Draw(-1, -1, src);
    EXPECT_EQ(dst.GetPixel(0, 0), kRed);
    EXPECT_EQ(dst.GetPixel(3, 1), kWhite);
}

TEST(Canvas, DrawImageBlendsAlpha) {
    QImage pic(2, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, 0xFF00FF00u);  // opaque green
    pic.setPixel(1, 0, 0x00000000u);  // transparent
    TBitmap b;
    Blank(b, 4, 4, kRed);
    // The opaque pixel replaces red, and the fully transparent one leaves red untouched.
    b.DrawImage(1, 2, pic);
    EXPECT_EQ(b.GetPixel(1, 2), kGreen);
    EXPECT_EQ(b.GetPixel(2, 2), kRed);
}

TEST(Canvas, PrepareOverwriteLeavesASharedCopyAlone) {
    TBitmap b;
    Blank(b, 4, 4, kRed);
    const QImage shown = b.Image();  // as a window keeps it
    // The image copy taken before this call keeps red after the fill, while the bitmap shows blue
    // and keeps its size.
    b.PrepareOverwrite();
    b.BrushColor = kBlue;
    b.FillRect(0, 0, 4, 4);
    EXPECT_EQ(shown.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b.GetPixel(1, 1), kBlue);
    EXPECT_EQ(b.Width(), 4);
}

TEST(Canvas, UpdateBracketWritesPixels) {
    TBitmap b;
    Blank(b, 5, 5);
    // Writes inside the bracket reach the image; a point outside the 5 x 5 bitmap is dropped.
    b.BeginUpdate();
    b.SetPixel(1, 1, 0);
    b.SetPixel(9, 9, 0);  // outside: ignored
    b.EndUpdate();
    EXPECT_EQ(PixelsOf(b, 0), (std::set<std::pair<int, int>>{{1, 1}}));
}
