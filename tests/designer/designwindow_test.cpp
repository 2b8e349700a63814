// The design window and its menu-bar preview as Qt widgets, driven through
// real events.
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <memory>

#include "FrameWinClasses.h"
#include "MemoryViews.h"
#include "ModelFixture.h"
#include "ProjectBuilder.h"
#include "QtDesignWindow.h"
#include "QtMenuPreview.h"
#include "WidgetTest.h"

namespace {

// Frames of a model whose design windows are Qt's.
class DesignWindowTest : public ModelTest {
protected:
    // ModelTest asks this factory for design windows, so every frame made in these tests gets a
    // TQtDesignWindow.
    IDesignWindowFactory* WindowFactory() override { return &qtWindows; }

    // dynamic_cast yields nullptr when the frame's Form is some other window type, which the first
    // test checks before using it.
    static TQtDesignWindow* Window(const TWinFrame* f) { return dynamic_cast<TQtDesignWindow*>(f->Form.get()); }
    // The environment makes the new frame current, so the pointer is read back from
    // Frames->Current. An empty name lets the environment choose one, "Frame0" for the first
    // frame.
    TWinFrame* NewFrame(const std::string& name = "") {
        env->NewFrame(name);
        return p->Frames->Current;
    }

    TQtDesignWindowFactory qtWindows;
};

TEST_F(DesignWindowTest, ANewFrameGetsItsWindowNamedSizedAndShownOnTop) {
    TWinFrame* f = NewFrame();
    TQtDesignWindow* w = Window(f);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Frame0");
    EXPECT_EQ(w->windowTitle(), "Frame0");
    EXPECT_EQ(w->parent(), nullptr);
    // A top-level window with no parent widget, named after its frame and at the default size of
    // 396 by 293.
    EXPECT_EQ(w->size(), QSize(396, 293));
    // Where the window system puts it, the frame follows.
    EXPECT_TRUE(WaitFor([&] { return w->pos() == QPoint(f->Left, f->Top); }))
        << w->pos().x() << "," << w->pos().y() << " geo " << w->geometry().x() << "," << w->geometry().y() << " frame "
        << f->Left << "," << f->Top;
    // Tag points back to the frame, so a handler can reach the frame from the window that sent the
    // event.
    EXPECT_EQ(w->Tag, f);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(DesignWindowTest, ShowsThePresentedBuffer) {
    TWinFrame* f = NewFrame();
    f->Width = 60;
    f->Height = 40;
    // ApplyBounds pushes the new 60 by 40 size to the window and to the frame's bitmap.
    f->ApplyBounds();
    builder::NewControl(f, nullptr, "Panel", "Panel1", 5, 5, 20, 10)->Color = 0x00FF00;
    f->Paint();
    f->Present();
    // Equal cache keys mean the window shows the frame bitmap's own image, not a separately drawn
    // one.
    EXPECT_EQ(Window(f)->Presented().cacheKey(), f->Bitmap->Image().cacheKey());
    QImage shot(60, 40, QImage::Format_RGB32);
    Window(f)->render(&shot);
    // Pixel 6,6 lies inside the panel (x 5 to 24, y 5 to 14), so it is green with full alpha.
    // Pixel 30,30 lies outside, on the frame's grey.
    EXPECT_EQ(shot.pixel(6, 6), 0xFF00FF00u);
    EXPECT_EQ(shot.pixel(30, 30), 0xFFF0F0F0u);
}

TEST_F(DesignWindowTest, EventsReachTheHandlersInClientCoordinates) {
    TWinFrame* f = NewFrame();
    TQtDesignWindow* w = Window(f);
    std::vector<std::string> seen;
    auto button = [](TMouseButton b) { return b == TMouseButton::Left ? "L" : b == TMouseButton::Right ? "R" : "M"; };
    w->Events.MouseDown = [&](IDesignWindow* sender, TMouseButton b, TShiftState s, int x, int y) {
        EXPECT_EQ(sender->Tag, f);
        // The shift state prints as a number. For "down L13", Shift (1) and Control (4) plus the
        // left button (8) give 13.
        seen.push_back("down " + std::string(button(b)) + std::to_string(s) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    w->Events.MouseUp = [&](IDesignWindow*, TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back("up " + std::string(button(b)) + std::to_string(s) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    w->Events.MouseMove = [&](IDesignWindow*, TShiftState s, int x, int y) {
        seen.push_back("move " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    w->Events.DblClick = [&](IDesignWindow*) { seen.push_back("dblclick"); };
    w->Events.KeyDown = [&](IDesignWindow*, int& key, TShiftState s) {
        seen.push_back("key " + std::to_string(key) + " " + std::to_string(s));
    };

    QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 20));
    // Sent directly, with the left button held and no keys pressed, so the move reports state 8.
    QMouseEvent move(QEvent::MouseMove, QPointF(11, 21), w->mapToGlobal(QPointF(11, 21)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    // On release the button no longer counts as held, so the state is 0.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
    QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
    QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
    // A double click is reported first as a press with state 8 and then as "dblclick".
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(13, 23), w->mapToGlobal(QPointF(13, 23)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QTest::keyClick(w, Qt::Key_Delete);
    // With a modifier, keyClick first presses the modifier itself. Control arrives as key 17 with
    // state 4, then C as 67 with state 4.
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Menu);  // no virtual key of ours: not passed on
    // Only KeyDown is watched, so each key click adds one entry per pressed key and the Menu key
    // adds none.
    EXPECT_EQ(seen, (std::vector<std::string>{"down L13 10,20", "move 8 11,21", "up L0 12,22", "down R16 3,4",
                                              "up R0 3,4", "down L8 13,23", "dblclick", "key 46 0", "key 17 4",
                                              "key 67 4", "key 16 1", "key 37 1"}));
}

// The window system moves or resizes the window (the user drags it) and
// tells the widget so.
void UserMoves(QWidget* w, const QPoint& to) {
    const QPoint from = w->pos();
    w->move(to);
    // Taken after the move, so the event carries the new top-left and the old one.
    QMoveEvent e(w->geometry().topLeft(), from);
    // Marked spontaneous so the window treats the move as the window system's, that is the user's,
    // and not as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);  // sendEvent would clear the flag
}
void UserResizes(QWidget* w, const QSize& to) {
    const QSize from = w->size();
    w->resize(to);
    QResizeEvent e(to, from);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);  // sendEvent would clear the flag
}

TEST_F(DesignWindowTest, MovingTheWindowMovesItsFrame) {
    TWinFrame* f = NewFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(f)));
    UserResizes(Window(f), QSize(300, 200));
    EXPECT_EQ(f->Width, 300);
    EXPECT_EQ(f->Height, 200);
    // A user's resize sets the frame's size and also resizes its bitmap to match.
    EXPECT_EQ(f->Bitmap->Width(), 300);
    UserMoves(Window(f), QPoint(40, 50));
    EXPECT_EQ(f->Left, Window(f)->x());
    EXPECT_EQ(f->Top, Window(f)->y());

    // The program's own bounds are no news to the frame.
    f->Left = 70;
    // ApplyBounds moves the window itself. The move event that follows is not spontaneous, so the
    // frame keeps the Left it was given, 70.
    f->ApplyBounds();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Left, 70);
}

TEST_F(DesignWindowTest, ActivatingAWindowMakesItsFrameCurrent) {
    TWinFrame* first = NewFrame();
    TWinFrame* second = NewFrame();
    // NewFrame makes each new frame current, so the second one is current before the first window
    // is activated.
    ASSERT_EQ(p->Frames->Current, second);
    Window(first)->activateWindow();
    // Activation comes back from the window system later, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return p->Frames->Current == first; }));
}

TEST_F(DesignWindowTest, MenuBarMirrorsTheMainMenu) {
    TWinFrame* f = NewFrame();
    f->MainMenu = new TWinMainMenu(f);
    auto item = [&](TWinMenuItem* parent, const std::string& caption) {
        // An empty caption gets the name "Blank". The item is returned so calls can nest.
        return builder::NewItem(f->MainMenu, parent, caption.empty() ? "Blank" : caption, caption);
    };
    TWinMenuItem* file = item(nullptr, "File");
    item(file, "Open");
    item(item(file, "Recent"), "One");
    // A top-level entry with an empty caption holding "Help". The bar lists "Help" in its place,
    // as an entry with no menu of its own.
    item(item(nullptr, ""), "Help");
    // RebuildMenu builds the Qt menu bar from the frame's item tree.
    f->RebuildMenu();

    TQtDesignWindow* w = Window(f);
    QMenuBar* bar = w->QtMenuBar();
    ASSERT_NE(bar, nullptr);
    auto titles = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions) out << a->text();
        return out;
    };
    ASSERT_EQ(titles(bar->actions()), (QStringList{"File", "Help"}));
    QMenu* fileMenu = bar->actions().at(0)->menu();
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(titles(fileMenu->actions()), (QStringList{"Open", "Recent"}));
    ASSERT_NE(fileMenu->actions().at(1)->menu(), nullptr);
    EXPECT_EQ(titles(fileMenu->actions().at(1)->menu()->actions()), (QStringList{"One"}));
    // "Help" has no sub-entries, so its action carries no menu.
    EXPECT_EQ(bar->actions().at(1)->menu(), nullptr);

    // The client area starts below the bar.
    ASSERT_TRUE(WaitFor([&] { return w->ClientOrigin().y() > 0; }));
    // ClientOrigin's y is the bar's height, settled once the bar has been laid out.
    const int top = w->ClientOrigin().y();
    int seenY = -1;
    w->Events.MouseDown = [&](IDesignWindow*, TMouseButton, TShiftState, int, int y) { seenY = y; };
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, top + 5));
    // The press lies 5 pixels below the bar in widget coordinates and reaches the handler as y 5,
    // measured from the client area's top.
    EXPECT_EQ(seenY, 5);

    // An entry found by caption is removed from its parent; its last sub-entry
    // gone, an entry shows as a plain one again.
    LclMenuHit hit;
    // Searching with lower-case "one" finds "One", so the search ignores letter case. hit gives
    // the parent and the index within it.
    FindLclMenuItem(w->MenuBar(), "one", hit);
    ASSERT_NE(hit.Item, nullptr);
    hit.Parent->Delete(hit.Index);
    // "Recent" has lost its only sub-entry, so its action no longer carries a menu.
    EXPECT_EQ(fileMenu->actions().at(1)->menu(), nullptr);

    w->FreeMenuBar();
    EXPECT_EQ(w->QtMenuBar(), nullptr);
    EXPECT_EQ(w->MenuBar(), nullptr);
    // Without a bar, the client area starts at the window's top-left again.
    EXPECT_EQ(w->ClientOrigin(), QPoint(0, 0));
}

// The menu bar stands above the client area, as on the built program's
// window: the surface below it keeps the frame's whole size, with a menu,
// after bounds pushed anew, when the window system reports the size back,
// and once the menu is gone again.
TEST_F(DesignWindowTest, AMainMenuTakesNoHeightFromTheSurface) {
    TWinFrame* f = NewFrame();
    f->Width = 400;
    f->Height = 250;
    f->ApplyBounds();
    // The panel covers rows 240 to 249, the frame's last ten rows.
    builder::NewControl(f, nullptr, "Panel", "Bottom", 0, 240, 400, 10)->Color = 0x00FF00;
    f->MainMenu = new TWinMainMenu(f);
    builder::NewItem(f->MainMenu, nullptr, "FileItem", "File");
    f->RebuildMenu();
    TQtDesignWindow* w = Window(f);
    ASSERT_NE(w->QtMenuBar(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The bar is laid out after the window shows, so the test waits until the client area starts
    // directly below the bar's bottom row.
    ASSERT_TRUE(WaitFor([&] { return w->QtMenuBar()->geometry().bottom() + 1 == w->ClientOrigin().y(); }));
    EXPECT_GT(w->ClientOrigin().y(), 0);
    // The window is as tall as the bar plus 250, so the surface keeps the frame's whole height.
    EXPECT_EQ(w->height() - w->ClientOrigin().y(), 250);
    EXPECT_EQ(w->width(), 400);

    // The current size, bar included, is reported back as the window system would. The frame must
    // not lose the bar's height to it.
    UserResizes(w, w->size());
    EXPECT_EQ(f->Width, 400);
    EXPECT_EQ(f->Height, 250);
    EXPECT_EQ(f->Bitmap->Height(), 250);

    // The frame's last rows show below the bar.
    f->Paint();
    f->Present();
    QImage shot(w->size(), QImage::Format_RGB32);
    w->render(&shot);
    // Row origin + 249 is the frame's last row, inside the green panel.
    EXPECT_EQ(shot.pixel(200, w->ClientOrigin().y() + 249), 0xFF00FF00u);

    f->Height = 300;
    f->ApplyBounds();
    // The new height grows the window by the same 50 pixels, with the bar still above.
    EXPECT_EQ(w->height() - w->ClientOrigin().y(), 300);

    w->FreeMenuBar();
    EXPECT_EQ(w->ClientOrigin(), QPoint(0, 0));
    // Once the bar is freed, the window shrinks to the frame's own height of 300.
    EXPECT_EQ(w->height(), 300);
}

// Showing a frame's window that is shown already brings it to the front
// with the keyboard (the frames tree's double click, a new frame, an open).
TEST_F(DesignWindowTest, BringingAShownWindowToTheFrontActivatesIt) {
    TWinFrame* first = NewFrame();
    TWinFrame* second = NewFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window(first)));
    Window(second)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window(second)));
    // BringToFront on a window already shown also activates it, and the activation makes its frame
    // current.
    first->BringToFront();
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == Window(first); }));
    EXPECT_EQ(p->Frames->Current, first);
}

TEST_F(DesignWindowTest, CursorAndStayOnTop) {
    TWinFrame* f = NewFrame();
    TQtDesignWindow* w = Window(f);
    w->SetCursor(TDesignCursor::Drag);
    // The design cursor kinds map to Qt shapes, with Drag as the move cursor and Default as the
    // arrow.
    EXPECT_EQ(w->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_EQ(w->Cursor(), TDesignCursor::Drag);
    w->SetCursor(TDesignCursor::Default);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    w->SetStayOnTop(false);
    EXPECT_FALSE(w->StaysOnTop());
    f->BringToFront();
    // BringToFront turns stay-on-top on again after it was switched off, and keeps the window
    // visible.
    EXPECT_TRUE(w->StaysOnTop());
    EXPECT_TRUE(w->isVisible());
}

TEST(DesignWindowKeys, VirtualKeysAndShiftState) {
    const std::pair<int, int> keys[] = {{Qt::Key_A, 65},      {Qt::Key_Z, 90},      {Qt::Key_0, 48},
                                        {Qt::Key_Left, 37},   {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                                        {Qt::Key_Down, 40},   {Qt::Key_Delete, 46}, {Qt::Key_Return, 13},
                                        {Qt::Key_Escape, 27}, {Qt::Key_F1, 112},    {Qt::Key_F12, 123},
                                        {Qt::Key_Menu, 0}};
    // The numbers are Windows virtual-key codes. A key with none, such as Menu, maps to 0, which
    // the design window does not pass on.
    for (const auto& [qt, vk] : keys) EXPECT_EQ(VirtualKeyOf(qt), vk) << qt;
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, Qt::NoButton), 7);
    // The modifiers take the bits 1, 2 and 4 and the mouse buttons 8, 16 and 32, so they can be
    // added together in one state.
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier, Qt::LeftButton | Qt::RightButton | Qt::MiddleButton), 8 + 16 + 32);
}

}  // namespace
