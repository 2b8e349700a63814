/*
 * Implements the design window. Every mouse, key, paint, activation, move and resize event goes to
 * the one handler set shared by all design windows. Mouse positions are shifted so that (0,0) is
 * the client corner below any visible menu bar. On paint the back buffer is drawn at that corner
 * first, then the Paint handler runs.
 */
#include "DesignForm.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TDesignForm::TDesignForm(TWinFrame* frame) : QWidget(nullptr, Qt::Window), Tag(frame) {
    // Mouse moves arrive without a button held, as on a native window.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

TDesignForm::~TDesignForm() {}

TDesignFormEvents& TDesignForm::Events() {
    // A function-local static, so one handler set serves every design window and is made on first
    // use.
    static TDesignFormEvents events;
    return events;
}

// Made only once: the bar goes into the menu-bar slot of a zero-margin vertical layout, with a
// stretch below it.
QMenuBar* TDesignForm::EnsureMenuBar() {
    if (!Menu) {
        Menu = new QMenuBar(this);
        auto* box = qobject_cast<QVBoxLayout*>(layout());
        if (!box) box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->setMenuBar(Menu);
        box->addStretch(1);
    }
    return Menu;
}

void TDesignForm::SetBackBuffer(const QImage& image) {
    buffer_ = image;
    update();
}

QPoint TDesignForm::ClientOrigin() const {
    // A hidden bar takes no room; a visible one 22 pixels high (bottom 21) puts the origin at
    // (0,22).
    if (Menu && !Menu->isHidden()) return QPoint(0, Menu->geometry().bottom() + 1);
    return QPoint(0, 0);
}

void TDesignForm::paintEvent(QPaintEvent*) {
    if (!buffer_.isNull()) {
        QPainter p(this);
        p.drawImage(ClientOrigin(), buffer_);
    }
    if (Events().Paint) Events().Paint(this);
}

void TDesignForm::mousePressEvent(QMouseEvent* event) {
    // Shifted by ClientOrigin so the handlers get frame coordinates, not widget ones.
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    if (Events().MouseDown) Events().MouseDown(this, event->button(), event->modifiers(), pt.x(), pt.y());
}

void TDesignForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    if (Events().MouseUp) Events().MouseUp(this, event->button(), event->modifiers(), pt.x(), pt.y());
}

void TDesignForm::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint() - ClientOrigin();
    if (Events().MouseMove) Events().MouseMove(this, event->modifiers(), pt.x(), pt.y());
}

void TDesignForm::mouseDoubleClickEvent(QMouseEvent* event) {
    // A native double click is a button-down too, then the double click.
    mousePressEvent(event);
    if (Events().DblClick) Events().DblClick(this);
}

void TDesignForm::keyPressEvent(QKeyEvent* event) {
    // With no KeyDown handler, the key goes to the default widget handling.
    if (!Events().KeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    int key = event->key();
    Events().KeyDown(this, key, event->modifiers());
}

void TDesignForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Fires only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Events().Activate) Events().Activate(this);
}

void TDesignForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (Events().ChangeBounds) Events().ChangeBounds(this);
}

void TDesignForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Events().ChangeBounds) Events().ChangeBounds(this);
    if (Events().Resize) Events().Resize(this);
}
