// The repaint tick with real design windows: which frames a tick looks at
// after which events, and what a hidden frame keeps.
#include <QTimer>
#include <QWindow>

#include "FrameWinClasses.h"
#include "ModelFixture.h"
#include "QtDesignWindow.h"
#include "WidgetTest.h"

namespace {

constexpr TColor kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr QRgb kGreenPixel = 0xFF00FF00u, kBluePixel = 0xFF0000FFu;

class RepaintTest : public ModelTest {
protected:
    IDesignWindowFactory* WindowFactory() override { return &qtWindows; }

    TWinFrame* NewFrame() {
        env->NewFrame("");
        return Current();
    }
    static TQtDesignWindow* Window(const TWinFrame* f) { return dynamic_cast<TQtDesignWindow*>(f->Form.get()); }
    static QPoint At(const TWinFrame* f, int x, int y) { return Window(f)->ClientOrigin() + QPoint(x, y); }
    // Mouse events reach a design window as the window system's do: through
    // its window first.
    static QWindow* Native(const TWinFrame* f) { return Window(f)->windowHandle(); }
    // The pixel the window shows at a frame point.
    static QRgb Shown(const TWinFrame* f, int x, int y) { return Window(f)->Presented().pixel(x, y); }
    Tcomp* Green(TWinFrame* f, int l, int t) {
        p->Frames->Current = f;
        Tcomp* c = Place("Button");
        c->Left = l;
        c->Top = t;
        c->Width = 40;
        c->Height = 20;
        c->Color = kGreen;
        return c;
    }
    // A tick after a change made outside any event.
    void TickAfterAChange() {
        NoteModelChange();
        p->RedrawFrames();
    }

    TQtDesignWindowFactory qtWindows;
};

TEST_F(RepaintTest, APointerPassingOverWindowsCountsNoChange) {
    TWinFrame* f = NewFrame();
    QWidget other;
    other.resize(100, 100);
    other.show();
    QApplication::processEvents();  // what showing the windows posted
    const uint64_t before = ModelChangeCount();
    for (int i = 0; i < 5; ++i) {
        QTest::mouseMove(Native(f), At(f, 10 + i, 10 + i));
        QTest::mouseMove(other.windowHandle(), QPoint(10 + i, 20));
        // as a text editor does under the pointer
        other.setCursor(i % 2 ? Qt::IBeamCursor : Qt::ArrowCursor);
    }
    EXPECT_EQ(ModelChangeCount(), before);
}

// A drag on one frame marks that frame; another frame is not looked at
// until something counts as a change of anything.
TEST_F(RepaintTest, ADragMoveRepaintsOnlyTheFrameItMoves) {
    TWinFrame* a = NewFrame();
    TWinFrame* b = NewFrame();
    Tcomp* moved = Green(a, 10, 10);
    Tcomp* behind = Green(b, 10, 10);
    TickAfterAChange();
    ASSERT_EQ(Shown(a, 15, 15), kGreenPixel);
    ASSERT_EQ(Shown(b, 15, 15), kGreenPixel);

    QTest::mouseClick(Native(a), Qt::LeftButton, {}, At(a, 20, 20));
    QTest::mousePress(Native(a), Qt::LeftButton, {}, At(a, 20, 20));
    ASSERT_TRUE(moved->Selected);
    p->RedrawFrames();
    behind->Color = kBlue;  // changed behind the counter's back
    const qint64 bShown = Window(b)->Presented().cacheKey();
    QTest::mouseMove(Native(a), At(a, 80, 60));
    p->RedrawFrames();
    EXPECT_EQ(moved->Left, 70);
    EXPECT_EQ(Shown(a, 75, 55), kGreenPixel);  // the moved control, where it went
    EXPECT_EQ(Window(b)->Presented().cacheKey(), bShown);
    QTest::mouseRelease(Native(a), Qt::LeftButton, {}, At(a, 80, 60));

    p->RedrawFrames();  // the release counts: every shown frame is looked at
    EXPECT_EQ(Shown(b, 15, 15), kBluePixel);
}

TEST_F(RepaintTest, AHiddenFrameLetsGoOfItsPixelsAndIsPaintedWhenShownAgain) {
    TWinFrame* f = NewFrame();
    Tcomp* c = Green(f, 10, 10);
    TickAfterAChange();
    ASSERT_EQ(Shown(f, 15, 15), kGreenPixel);

    Window(f)->hide();
    p->RedrawFrames();
    EXPECT_TRUE(Window(f)->Presented().isNull());
    c->Color = kBlue;
    TickAfterAChange();
    EXPECT_TRUE(Window(f)->Presented().isNull());  // nothing shows it

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [this] { p->RedrawFrames(); });
    timer.start(1);
    f->BringToFront();
    ASSERT_TRUE(WaitFor([&] { return !Window(f)->Presented().isNull(); }));
    EXPECT_EQ(Shown(f, 15, 15), kBluePixel);
    // What it shows is what a painting from scratch gives.
    const QImage shown = Window(f)->Presented().copy();
    f->InvalidatePaint();
    f->Paint();
    EXPECT_EQ(f->Bitmap->Image(), shown);
}

}  // namespace
