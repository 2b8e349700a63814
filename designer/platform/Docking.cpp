#include "Docking.h"

#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <unistd.h>

#include "Guarded.h"
#include "Prompter.h"

void TDockedProcess::Start(const std::string& path) {
    pid_ = platform::StartDetached(path);
    session_ = platform::ProcessSession(pid_);
    // Our own session would take in every program of the designer's terminal.
    if (session_ == platform::ProcessSession(::getpid())) session_ = 0;
}

TDocking::TDocking(QWidget* hostWidget, int waitMs, QObject* parent)
    : QObject(parent), host(hostWidget), waitMs_(waitMs) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    moveSettle_.setSingleShot(true);
    moveSettle_.setInterval(kSettleMoveMs);
    connect(&moveSettle_, &QTimer::timeout, this, [this] { FitToHost(); });
}

TDocking::~TDocking() {
    if (followed_) followed_->removeEventFilter(this);
    HandBack();
}

void TDocking::DocTheApp(const std::string& path, std::function<void(bool)> done) {
    if (state_ != State::Idle) return;
    path_ = path;
    done_ = std::move(done);
    state_ = State::Waiting;
    try {
        cppprocess.Start(path);
    } catch (const std::exception& e) {
        ShowMessage(ErrorMessage(e));
        Finish(false);
        return;
    }
    clock_.start();
    poll_.start();
    Poll();
}

void TDocking::Poll() {
    if (state_ != State::Waiting) return;
    if (!host) {
        Finish(false);
        return;
    }
    dockedwnd = platform::FindProcessWindow(cppprocess.ProcessID(), cppprocess.Session());
    if (dockedwnd != 0) {
        poll_.stop();
        state_ = State::Settling;
        QTimer::singleShot(kSettleMs, this, [this] { Dock(); });
        return;
    }
    // A monotonic clock: the wait ends on time whatever the wall clock does.
    if (clock_.hasExpired(waitMs_)) {
        ShowMessage("The application " + path_ + " did not open !");
        Finish(false);
    }
}

void TDocking::Dock() {
    int width = 0, height = 0;
    // The window may have gone during the pause, and so may the host.
    owner_ = platform::WindowProcess(dockedwnd);
    if (!host || owner_ == 0 || !platform::WindowSize(dockedwnd, width, height)) {
        dockedwnd = 0;
        Finish(false);
        return;
    }
    host->winId();  // a native host, so that the docked window's X parent lies inside it
    foreign_ = QWindow::fromWinId(dockedwnd);
    container_ = QWidget::createWindowContainer(foreign_, host);
    container_->setAttribute(Qt::WA_NativeWindow);
    // At the host's top-left corner, keeping its own size until the host is maximised or resized.
    container_->setGeometry(0, 0, width, height);
    container_->raise();
    container_->show();
    foreign_->show();
    // Showing it through Qt rewrote its hints.
    platform::SetCaptionAndSystemMenuOnly(dockedwnd);
    // Closing or destroying the host destroys its native windows, children
    // first: the docked window must leave before that.
    foreign_->installEventFilter(this);
    Finish(true);
}

void TDocking::Finish(bool docked) {
    poll_.stop();
    state_ = docked ? State::Docked : State::Over;
    if (auto done = std::move(done_)) done(docked);
}

void TDocking::FitToHost() {
    if (!container_ || !host || !DockedWindowLives()) return;
    container_->setGeometry(0, 0, std::max(0, host->width() - kMargin), std::max(0, host->height() - kMargin));
}

void TDocking::HandBack() {
    if (!Docked()) return;
    // Destroying the container makes Qt let go of the docked window first,
    // which hands it back through the surface event (Release).
    delete container_;
    if (Docked()) Release();
}

void TDocking::Release() {
    if (foreign_) foreign_->removeEventFilter(this);
    if (DockedWindowLives()) {
        platform::SetCaptionAndSystemMenuOnly(dockedwnd);
        platform::ReparentToDesktop(dockedwnd);
    }
    state_ = State::Over;
}

bool TDocking::DockedWindowLives() const {
    return Docked() && owner_ != 0 && platform::WindowProcess(dockedwnd) == owner_ && platform::ProcessRuns(owner_);
}

void TDocking::FollowWindow(QWidget* window) {
    if (followed_) followed_->removeEventFilter(this);
    followed_ = window;
    if (window) window->installEventFilter(this);
}

bool TDocking::eventFilter(QObject* watched, QEvent* event) {
    if (watched == foreign_ && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        // Qt has hidden it already and destroys nothing but its own record of it.
        if (Docked()) Release();
        return false;
    }
    if (watched == followed_) {
        switch (event->type()) {
            case QEvent::WindowStateChange:
                if (followed_->isMaximized()) FitToHost();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // Only what the window system reports: the user's moves and
                // resizes, not the designer's own layout changes.
                if (event->spontaneous()) moveSettle_.start();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}
