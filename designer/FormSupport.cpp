#include "FormSupport.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <tuple>

#include "FrameWinClasses.h"
#include "Seams.h"
#include "StrUtils.h"
#include "XmlText.h"

void ShowForm(QWidget* form) {
    if (!form) return;
    form->show();
    if (const QScreen* screen = form->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = form->frameGeometry();
        if (!room.contains(frame)) {
            const int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
            const int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
            form->move(x, y);
        }
    }
    form->raise();
    form->activateWindow();
}

namespace {

class EscapeCloser : public QObject {
public:
    using QObject::QObject;

protected:
    // Reaches the window once none of its controls took the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        static_cast<QWidget*>(watched)->close();
        return true;
    }
};

}  // namespace

void CloseOnEscape(QWidget* form) { form->installEventFilter(new EscapeCloser(form)); }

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

namespace {

// The desktop's style, each standard icon asked for without options made
// once for each direction of text and icon theme (what such an icon depends
// on) and then shared.
class SharedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(which, option, widget);
        auto key = std::make_tuple(which, QGuiApplication::isRightToLeft(), QIcon::themeName());
        auto it = icons_.find(key);
        if (it == icons_.end())
            it = icons_.emplace(std::move(key), QProxyStyle::standardIcon(which, nullptr, widget)).first;
        return it->second;
    }

private:
    mutable std::map<std::tuple<StandardPixmap, bool, QString>, QIcon> icons_;
};

}  // namespace

void ShareStandardIcons() {
    if (!dynamic_cast<SharedIconStyle*>(QApplication::style())) QApplication::setStyle(new SharedIconStyle());
}

int RunModal(QDialog& dialog) {
    PrepareModal(dialog);
    if (IModalRunner* runner = Tenviroment::Seams().ModalRunner()) return runner->Run(dialog);
    return dialog.exec();
}

bool SavableText(const std::string& what, const std::string& text) {
    const size_t at = FirstUnsavableByte(text);
    if (at == std::string::npos) return true;
    ShowMessage(what + " cannot be saved in the project file: it holds " + DescribeUnsavable(text, at) + ".");
    return false;
}
