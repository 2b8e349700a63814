#include "ModalWindows.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include "FrameWinClasses.h"
#include "Seams.h"

void PrepareModal(QDialog& dialog) {
    if (!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
}

void ApplyOnTopState(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWindow* handle = w->windowHandle();
        if (!handle || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) continue;
        // The widget keeps its flags; only the window system hears of the change.
        Qt::WindowFlags flags = w->windowFlags();
        if (!active) flags &= ~Qt::WindowStaysOnTopHint;
        if (handle->flags() != flags) handle->setFlags(flags);
    }
}

void KeepOnTopWhileActive() {
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, &ApplyOnTopState);
}

namespace {

// Shows a modal window again, in front and active, unless it has closed
// meanwhile.
void BringBackModal(QWidget* modal) {
    if (!modal->isVisible() || !modal->isModal()) return;
    if (modal->isMinimized()) modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    modal->raise();
    modal->activateWindow();
}

class ModalKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow()) return false;
        QWidget* modal = nullptr;
        if (event->type() == QEvent::WindowStateChange && w->isModal() && w->isMinimized())
            modal = w;
        else if (event->type() == QEvent::WindowActivate)
            modal = Blocking(w);
        // After the event: the window system is still delivering it.
        if (modal) QTimer::singleShot(0, modal, [modal] { BringBackModal(modal); });
        return false;
    }

private:
    // The modal window that keeps w from being used, or null (w is that
    // window or one of its own).
    static QWidget* Blocking(QWidget* w) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->windowModality() != Qt::ApplicationModal) return nullptr;
        for (QWidget* up = w; up; up = up->parentWidget())
            if (up == modal) return nullptr;
        return modal;
    }
};

}  // namespace

void KeepModalInFront() {
    static ModalKeeper* keeper = nullptr;
    if (keeper) return;
    keeper = new ModalKeeper(qApp);
    qApp->installEventFilter(keeper);
}

int RunModal(QDialog& dialog) {
    PrepareModal(dialog);
    if (IModalRunner* runner = Tenviroment::Seams().ModalRunner()) return runner->Run(dialog);
    return dialog.exec();
}
