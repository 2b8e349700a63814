// The design windows' event handlers: each window's tag is its frame. They
// act on the one environment's project and its current frame.
#include "FrameWinClasses.h"
#include "Guarded.h"

namespace {

TWinFrame* FrameOf(IDesignWindow* sender) { return sender ? sender->Tag : nullptr; }

// The project whose frame the window shows. A press or a key makes that
// frame current, as activating its window does: the window system may
// report the activation after the press. Moves and releases act only on
// the current frame.
TwfProject* ProjectFor(IDesignWindow* sender, bool makeCurrent) {
    TWinFrame* f = FrameOf(sender);
    TwfProject* p = CurrentProject();
    if (!f || !p || !p->Frames->List.Contains(f)) return nullptr;
    if (p->Frames->Current != f) {
        if (!makeCurrent) return nullptr;
        p->Frames->Current = f;
    }
    return p;
}

// No error leaves a handler for the event loop: its message is shown. A
// handler may change the model, so the next repaint tick looks.
template <class Body>
void Handle(Body&& body) {
    NoteModelChange();
    Guarded(body);
}

}  // namespace

void TCHClass::FrameResize(IDesignWindow*) {}

void TCHClass::FrameChangeBounds(IDesignWindow* sender) {
    Handle([&] {
        TWinFrame* f = FrameOf(sender);
        if (!f) return;
        f->SyncFromForm();
        f->RealignAll();
    });
}

void TCHClass::FrameActivate(IDesignWindow* sender) {
    TWinFrame* f = FrameOf(sender);
    if (f && f->Project && f->Project->Frames && f->Project->Frames->List.Contains(f)) f->Project->Frames->Current = f;
}

// The timer paints every frame; the window's own paint event adds nothing.
void TCHClass::FramePaint(IDesignWindow*) {}

void TCHClass::FrameMouseDown(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Handle([&] {
        TwfProject* p = ProjectFor(sender, true);
        if (!p) return;
        if (button == TMouseButton::Right) {
            p->CancelAll();
            return;
        }
        if (button != TMouseButton::Left) return;
        p->PreClick(x, y, shift);
        p->BeginAdd(x, y);
        p->ClickSelect(x, y, shift);
        p->BeginDrag(x, y);
    });
}

// A move changes something only during a drag: the rubber band of the
// current frame, or the selected controls. It marks those frames for the
// next tick instead of counting as a change of anything (a move that only
// passes over a window costs no repaint).
void TCHClass::FrameMouseMove(IDesignWindow* sender, TShiftState, int x, int y) {
    Guarded([&] {
        TwfProject* p = ProjectFor(sender, false);
        if (!p || !(p->Adding || p->Selecting || p->Moving || p->Resizing)) return;
        p->MarkFrame(p->Frames->Current);
        for (const Tcomp* c : p->Selection.Items()) p->MarkFrame(c->Frame);
        p->TrackRubber(x, y);
        p->DragMove(x, y);
        p->DragResize(x, y);
    });
}

void TCHClass::FrameMouseUp(IDesignWindow* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Handle([&] {
        TwfProject* p = ProjectFor(sender, false);
        if (!p || button != TMouseButton::Left) return;
        if (!p->EndDrag()) {
            p->ClickSelect(x, y, shift);
            p->FinishAdd(x, y);
        }
        if (Tenviroment* env = EnvironmentOf(p)) env->RefreshProperties();
    });
}

void TCHClass::FrameDblClick(IDesignWindow*) {}

void TCHClass::FrameKeyDown(IDesignWindow* sender, int& key, TShiftState shift) {
    Handle([&] {
        TwfProject* p = ProjectFor(sender, true);
        if (!p) return;
        p->HandleCopyPasteKey(key, shift);
        p->HandleDeleteKey(key, shift);
        p->HandleArrowKey(key);
        p->HandleUndoKey(key, shift);
    });
}

TDesignWindowEvents TCHClass::FrameEvents() {
    TDesignWindowEvents events;
    events.MouseDown = &TCHClass::FrameMouseDown;
    events.MouseUp = &TCHClass::FrameMouseUp;
    events.MouseMove = &TCHClass::FrameMouseMove;
    events.DblClick = &TCHClass::FrameDblClick;
    events.KeyDown = &TCHClass::FrameKeyDown;
    events.Activate = &TCHClass::FrameActivate;
    events.Resize = &TCHClass::FrameResize;
    events.ChangeBounds = &TCHClass::FrameChangeBounds;
    events.Paint = &TCHClass::FramePaint;
    return events;
}
