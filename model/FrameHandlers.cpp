// The design windows' event handlers: each window's tag is its frame.
#include "FrameWinClasses.h"

namespace {
TWinFrame* FrameOf(IDesignWindow* sender) { return sender ? sender->Tag : nullptr; }
}  // namespace

void TCHClass::FrameResize(IDesignWindow*) {}

void TCHClass::FrameChangeBounds(IDesignWindow* sender) {
    TWinFrame* f = FrameOf(sender);
    if (!f) return;
    f->SyncFromForm();
    f->RealignAll();
}

void TCHClass::FrameActivate(IDesignWindow* sender) {
    TWinFrame* f = FrameOf(sender);
    if (f && f->Project && f->Project->Frames && f->Project->Frames->List.Contains(f)) f->Project->Frames->Current = f;
}

// The timer paints every frame; the window's own paint event adds nothing.
void TCHClass::FramePaint(IDesignWindow*) {}

// Mouse and key editing of the design surface are still to come; the
// handlers are bound already, so that only their bodies change then.
void TCHClass::FrameMouseDown(IDesignWindow*, TMouseButton, TShiftState, int, int) {}
void TCHClass::FrameMouseUp(IDesignWindow*, TMouseButton, TShiftState, int, int) {}
void TCHClass::FrameMouseMove(IDesignWindow*, TShiftState, int, int) {}
void TCHClass::FrameDblClick(IDesignWindow*) {}
void TCHClass::FrameKeyDown(IDesignWindow*, int&, TShiftState) {}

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
