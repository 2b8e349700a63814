#include "QtDesignWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "FrameWinClasses.h"
#include "QtMenuPreview.h"

namespace {

bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
    switch (qt) {
    case Qt::LeftButton: button = TMouseButton::Left; return true;
    case Qt::RightButton: button = TMouseButton::Right; return true;
    case Qt::MiddleButton: button = TMouseButton::Middle; return true;
    default: return false;
    }
}

}  // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShiftShift;
    if (modifiers & Qt::AltModifier) shift |= kShiftAlt;
    if (modifiers & Qt::ControlModifier) shift |= kShiftCtrl;
    if (buttons & Qt::LeftButton) shift |= kShiftLeft;
    if (buttons & Qt::RightButton) shift |= kShiftRight;
    if (buttons & Qt::MiddleButton) shift |= kShiftMiddle;
    return shift;
}

int VirtualKeyOf(int qtKey) {
    // Letters and digits carry their ASCII codes in both.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return kKeyDelete;
    default: return 0;
    }
}

TQtDesignWindow::TQtDesignWindow() : QWidget(nullptr, Qt::Window) {
    // Mouse moves arrive without a button held, as on a native window.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Its handler marks the frames a move changes.
    MarksItsOwnMoves(this);
}

TQtDesignWindow::~TQtDesignWindow() {
    // The entries hold actions of the bar, which goes with the widget.
    menu_.reset();
}

std::string TQtDesignWindow::Name() { return objectName().toStdString(); }
void TQtDesignWindow::SetName(const std::string& name) { setObjectName(QString::fromStdString(name)); }
int TQtDesignWindow::Left() { return x(); }
int TQtDesignWindow::Top() { return y(); }
int TQtDesignWindow::Width() { return width(); }
// The menu bar's row lies above the frame's client area, as on the built
// program's window, so the surface below it has the frame's whole size.
int TQtDesignWindow::Height() { return height() - barHeight_; }

void TQtDesignWindow::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    resize(width, height + barHeight_);
}

std::string TQtDesignWindow::Caption() { return windowTitle().toStdString(); }
void TQtDesignWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
bool TQtDesignWindow::StaysOnTop() { return windowFlags() & Qt::WindowStaysOnTopHint; }
void TQtDesignWindow::SetStayOnTop(bool onTop) { setWindowFlag(Qt::WindowStaysOnTopHint, onTop); }
bool TQtDesignWindow::Visible() { return isVisible(); }
void TQtDesignWindow::Show() {
    show();
    // A window shown already comes to the front as well.
    raise();
    activateWindow();
}
void TQtDesignWindow::Hide() { hide(); }
TDesignCursor TQtDesignWindow::Cursor() { return cursor_; }

void TQtDesignWindow::SetCursor(TDesignCursor cursor) {
    cursor_ = cursor;
    if (cursor == TDesignCursor::Drag)
        setCursor(Qt::DragMoveCursor);
    else
        unsetCursor();
}

void TQtDesignWindow::Present(const QImage& buffer) {
    buffer_ = buffer;
    update();
}

const QImage& TQtDesignWindow::Presented() { return buffer_; }

IMenuEntry* TQtDesignWindow::MenuBar() { return menu_.get(); }

IMenuEntry* TQtDesignWindow::NewMenuBar() {
    FreeMenuBar();
    const int surface = Height();
    bar_ = new QMenuBar(this);
    bar_->setNativeMenuBar(false);
    // One row whatever the entries, so that adding the first one keeps the
    // surface's size.
    QAction* probe = bar_->addAction("X");
    barHeight_ = bar_->sizeHint().height();
    bar_->removeAction(probe);
    delete probe;
    bar_->setFixedHeight(barHeight_);
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addStretch(1);
    }
    box->setMenuBar(bar_);
    bar_->show();
    resize(width(), surface + barHeight_);
    menu_ = std::make_unique<TQtMenuEntry>(bar_);
    return menu_.get();
}

void TQtDesignWindow::FreeMenuBar() {
    menu_.reset();
    if (!bar_) return;
    const int surface = Height();
    if (layout()) layout()->setMenuBar(nullptr);
    delete bar_;
    bar_ = nullptr;
    barHeight_ = 0;
    resize(width(), surface);
}

QPoint TQtDesignWindow::ClientOrigin() const { return QPoint(0, barHeight_); }

void TQtDesignWindow::paintEvent(QPaintEvent*) {
    if (!buffer_.isNull()) {
        QPainter p(this);
        p.drawImage(ClientOrigin(), buffer_);
    }
    if (Events.Paint) Events.Paint(this);
}

void TQtDesignWindow::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!Events.MouseDown || !ButtonOf(event->button(), button)) return;
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    Events.MouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()), pt.x(), pt.y());
}

void TQtDesignWindow::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!Events.MouseUp || !ButtonOf(event->button(), button)) return;
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    Events.MouseUp(this, button, ShiftStateOf(event->modifiers(), event->buttons()), pt.x(), pt.y());
}

void TQtDesignWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!Events.MouseMove) return;
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    Events.MouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), pt.x(), pt.y());
}

void TQtDesignWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A native double click is a button-down too, then the double click.
    mousePressEvent(event);
    if (Events.DblClick) Events.DblClick(this);
}

void TQtDesignWindow::keyPressEvent(QKeyEvent* event) {
    int key = VirtualKeyOf(event->key());
    if (!Events.KeyDown || key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Events.KeyDown(this, key, ShiftStateOf(event->modifiers(), Qt::NoButton));
}

void TQtDesignWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Events.Activate) Events.Activate(this);
}

// Bounds are reported as the window system settles them. The events Qt
// sends itself while showing a window come before the frame's position is
// known and would move the frame by the width of its border.
void TQtDesignWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (event->spontaneous() && Events.ChangeBounds) Events.ChangeBounds(this);
}

void TQtDesignWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->spontaneous() && Events.ChangeBounds) Events.ChangeBounds(this);
    if (Events.Resize) Events.Resize(this);
}

std::unique_ptr<IDesignWindow> TQtDesignWindowFactory::CreateDesignWindow() {
    return std::make_unique<TQtDesignWindow>();
}
