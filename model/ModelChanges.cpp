// The change counter that lets an idle repaint tick return at once.
//
// The model changes only while the application handles an event (one
// thread, everything done in event handlers), so an event filter on the
// application counts every event as a possible change. Not counted: the
// events that only paint, the timer events of the timer that drives the
// repaint itself (found as the receiver of the timer event during which a
// repaint runs), the pointer passing over a window with no button held
// (hover only, and the pointer shape a window sets as it passes), and the
// mouse moves of a design window, whose handler marks the frames it
// changes itself.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>

#include "FrameWinClasses.h"
#include "GuiModule.h"

namespace {

uint64_t changes = 1;
constexpr const char* kMarksOwnMoves = "quorvelMarksOwnMoves";

class ChangeWatch : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        lastTimer_ = nullptr;
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::CursorChange:
            return false;
        case QEvent::MouseMove:
            // A window of the window system hands its moves on to its widget,
            // which is asked next.
            if (MoveWithoutButtons(event) || receiver->isWindowType() ||
                receiver->property(kMarksOwnMoves).toBool())
                return false;
            break;
        case QEvent::Timer:
            if (tick_ && receiver == tick_) return false;
            lastTimer_ = receiver;
            countBefore_ = changes;
            break;
        default:
            break;
        }
        ++changes;
        return false;
    }

    // A repaint runs: when it runs inside the event of the same timer twice
    // in a row with nothing else in between, that timer is the tick, and
    // this event of it changed nothing.
    void TickStarts() {
        if (lastTimer_ && changes == countBefore_ + 1) {
            if (lastTimer_ == candidate_) {
                tick_ = candidate_;
                changes = countBefore_;
            } else {
                candidate_ = lastTimer_;
            }
        }
        lastTimer_ = nullptr;
    }

private:
    QPointer<QObject> tick_, candidate_, lastTimer_;
    uint64_t countBefore_ = 0;
};

ChangeWatch* Watch() {
    static QPointer<ChangeWatch> watch;
    if (!watch) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return nullptr;
        watch = new ChangeWatch();
        watch->setParent(app);
        app->installEventFilter(watch);
        // Nothing painted so far is known to be up to date.
        ++changes;
    }
    return watch;
}

}  // namespace

void NoteModelChange() { ++changes; }

void MarksItsOwnMoves(QObject* receiver) {
    if (receiver) receiver->setProperty(kMarksOwnMoves, true);
}

uint64_t ModelChangeCount() {
    if (ChangeWatch* w = Watch()) w->TickStarts();
    return changes;
}
