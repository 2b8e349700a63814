// Design-surface editing: the steps of the mouse and key handlers on the
// project's current frame, and the repaint of every frame.
#include <algorithm>
#include <utility>
#include <vector>

#include "FrameWinClasses.h"

namespace {

// A rubber rectangle thinner or shorter than this many pixels when adding a control is treated as
// a plain click. The new control then takes the width and height of its definition.
constexpr int kMinCreateSide = 15;
// Pasted controls get a random Left and Top from RandomBelow(20), so 0 to 19.
constexpr int kPasteSpread = 20;

const char* const kCopyTabMessage =
    "You cannot copy a singular tab of a tab control. Please try to multiselect its contents and then copy them "
    "inside a tab";

// A null frame, or a frame without a design window, is passed over without setting any cursor.
void SetCursorOf(TWinFrame* f, TDesignCursor cursor) {
    if (f && f->Form) f->Form->SetCursor(cursor);
}

// Whether c lies in the subtree of root (root itself included).
bool InSubtree(const Tcomp* root, const Tcomp* c) {
    // Depth-first over Children. Since root == c counts, a container lies in its own subtree,
    // which is how Paste refuses to paste a container into itself.
    if (root == c) return true;
    for (const Tcomp* child : root->Children.Items())
        if (InSubtree(child, c)) return true;
    return false;
}

// Moves stop at the coordinate limit that saving takes.
int WithinLimit(int v) { return std::clamp(v, -kMaxCoordinate, kMaxCoordinate); }

}  // namespace

// ------------------------------------------------------------ geometry

TPoint ClampToFrame(int x, int y, int frameWidth, int frameHeight) {
    // Negative coordinates become 1, not 0, and values past the frame's size become the size. For
    // example, (-5, 900) on a 640x480 frame gives (1, 480); an exact 0 stays 0.
    if (x > frameWidth) x = frameWidth;
    if (x < 0) x = 1;
    if (y > frameHeight) y = frameHeight;
    if (y < 0) y = 1;
    return {x, y};
}

// A rubber rectangle dragged up or left has its end before its start. For example, {50,50,10,20}
// becomes {10,20,50,50}.
TRect NormalizeRect(const TRect& r) {
    TRect n = r;
    if (n.Left > n.Right) std::swap(n.Left, n.Right);
    if (n.Top > n.Bottom) std::swap(n.Top, n.Bottom);
    return n;
}

// Inclusive on all four edges, so a point on the border counts as inside.
bool PointInRect(const TRect& r, int x, int y) { return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom; }

// Handle rectangles are relative to their control and are shifted by its Left and Top; a null
// control gives an empty rectangle.
TRect OffsetHandle(const TRect& handle, const Tcomp* c) {
    if (!c) return {};
    return {handle.Left + c->Left, handle.Top + c->Top, handle.Right + c->Left, handle.Bottom + c->Top};
}

// ------------------------------------------------------------- editing

void TwfProject::ClearSelection() {
    // Every Selected flag is reset before the list is emptied, so no control keeps the flag while
    // missing from Selection.
    for (Tcomp* c : Selection.Items()) c->Selected = false;
    Selection.Clear();
}

// Controls with a null Frame are left out along with those of other frames.
std::vector<Tcomp*> TwfProject::CurrentSelection() const {
    std::vector<Tcomp*> own;
    for (Tcomp* c : Selection.Items())
        if (c->Frame && c->Frame == Frames->Current) own.push_back(c);
    return own;
}

// Decides whether a press keeps the selection. With Shift, any hit on a top-level control of the
// current frame keeps it (to extend it). Without Shift, only a hit on a selected control, or on
// the lone selected control's resize handle, keeps it. Anything else clears it.
void TwfProject::PreClick(int x, int y, TShiftState shift) {
    // A press on another window than the selection's starts afresh: the
    // controls selected there are not under this point, whatever their
    // coordinates, and a drag here must not move them.
    for (const Tcomp* c : Selection.Items())
        if (c->Frame != Frames->Current) {
            ClearSelection();
            return;
        }
    if (shift & kShiftShift) {
        if (TWinFrame* f = Frames->Current) {
            const auto& top = f->Comps.Items();
            for (auto it = top.rbegin(); it != top.rend(); ++it)
                if ((*it)->HitTest(x, y)) return;
        }
    } else {
        for (Tcomp* c : Selection.Items())
            if (c->HitTest(x, y)) return;
        // The outer half of an edge handle lies outside its control.
        if (Selection.Count() == 1 && Selection.Get(0)->Resizer->HitTest(x, y) != 0) return;
    }
    ClearSelection();
}

// The rubber rectangle starts as a zero-size rectangle at the press point. Adding (and the drag
// cursor) is set only when a palette tool is chosen.
void TwfProject::BeginAdd(int x, int y) {
    if (!Tool.empty()) {
        Adding = true;
        SetCursorOf(Frames->Current, TDesignCursor::Drag);
    }
    DragX = x;
    DragY = y;
    Rubber = {x, y, x, y};
}

// Works in two calls. The first, with no hit on a selected control, only arms Selecting. The next
// one chooses: the hit control (Shift adds to the selection), or else every top-level control
// lying inside the rubber rectangle.
void TwfProject::ClickSelect(int x, int y, TShiftState shift) {
    if (Adding || Resizing) return;
    TWinFrame* f = Frames->Current;
    if (!f) return;
    Tcomp* hit = f->HitTestTop(x, y);
    if (hit && hit->Selected) return;  // the press starts a move
    if (!Selecting) {
        Selecting = true;  // the press arms the selection
        return;
    }
    Selecting = false;
    Tcomp* chosen = nullptr;
    const auto& top = f->Comps.Items();
    // Top-level controls are tried from the last in the list to the first. HitTest may answer a
    // nested control, not the top-level one.
    for (auto it = top.rbegin(); it != top.rend() && !chosen; ++it) chosen = (*it)->HitTest(x, y);
    if (chosen) {
        if (!(shift & kShiftShift)) ClearSelection();
        // A Shift-click on a control already listed does not list it twice.
        if (Selection.IndexOf(chosen) < 0) Selection.Add(chosen);
        chosen->Selected = true;
        if (Tenviroment* env = EnvironmentOf(this)) env->SelectComp(chosen);
    } else {
        ClearSelection();
        Rubber = NormalizeRect(Rubber);
        for (Tcomp* c : f->Comps.Items()) {
            // Both corners must lie inside the rectangle. Rubber {0,0,100,100} takes a 50x50
            // control at (10,10) but not a 95-wide one at (10,10), whose right edge is 105.
            if (PointInRect(Rubber, c->Left, c->Top) && PointInRect(Rubber, c->Left + c->Width, c->Top + c->Height)) {
                c->Selected = true;
                Selection.Add(c);
            }
        }
    }
    Rubber = {};
}

void TwfProject::BeginDrag(int x, int y) {
    // A resize starts only with exactly one control selected and its handle under the point. Each
    // selected control pushes its own bounds entry, taken before anything changes.
    if (Selection.Count() == 1 && Selection.Get(0)->Resizer->HitTest(x, y) != 0) {
        Undo->Add(Selection.Get(0), kUndoBounds);
        Resizing = true;
        DragX = x;
        DragY = y;
    } else if (!Adding && !Selecting) {
        Moving = true;
        for (Tcomp* c : Selection.Items()) Undo->Add(c, kUndoBounds);
    } else {
        Moving = false;
    }
}

void TwfProject::TrackRubber(int x, int y) {
    // A handle drag is no rectangle, even with the tool set or the
    // selection armed.
    if (Resizing || !(Adding || Selecting)) return;
    TWinFrame* f = Frames->Current;
    if (!f) return;
    // Here DragX and DragY hold the rubber's extent from its start, unlike DragMove and
    // DragResize, where they hold the last point.
    DragX = x - Rubber.Left;
    DragY = y - Rubber.Top;
    const TPoint corner = ClampToFrame(x, y, f->Width, f->Height);
    Rubber.Right = corner.X;
    Rubber.Bottom = corner.Y;
}

void TwfProject::DragMove(int x, int y) {
    if (!Moving || Adding || Selecting) return;
    // The delta is old minus new, so it is subtracted. With DragX 100 and x 110, dx is -10 and
    // Left grows by 10. Storing x afterwards makes the next step incremental.
    const int dx = DragX - x, dy = DragY - y;
    for (Tcomp* c : Selection.Items()) {
        // The loop ends at the first tab page, so controls listed after it are not moved in this
        // step.
        if (c->IsTabPage()) break;  // pages follow their tab control
        c->SetBounds(WithinLimit(c->Left - dx), WithinLimit(c->Top - dy), c->Width, c->Height);
    }
    DragX = x;
    DragY = y;
}

void TwfProject::DragResize(int x, int y) {
    if (!Resizing || Selection.Count() == 0) return;
    // ResizeBy gets the same old-minus-new delta as DragMove uses.
    Selection.Get(0)->Resizer->ResizeBy(DragX - x, DragY - y);
    DragX = x;
    DragY = y;
}

// Moving always ends here. The answer is true only when a resize was in progress.
bool TwfProject::EndDrag() {
    Moving = false;
    if (!Resizing) return false;
    Resizing = false;
    return true;
}

// For example, pressing at (40,40) and releasing at (45,42) gives a 5x2 rectangle, below 15. It
// becomes {40, 40, 40+Width, 40+Height} of the tool's definition. An unknown tool keeps the small
// rectangle.
void TwfProject::FinishAdd(int x, int y) {
    if (!Adding) return;
    TWinFrame* f = Frames->Current;
    if (f) {
        const TPoint corner = ClampToFrame(x, y, f->Width, f->Height);
        Rubber.Right = corner.X;
        Rubber.Bottom = corner.Y;
        TRect r = NormalizeRect(Rubber);
        if (r.Bottom - r.Top < kMinCreateSide || r.Right - r.Left < kMinCreateSide) {
            if (const Tcntrl* d = FindDefinition(Tool)) {
                r.Bottom = r.Top + d->Height;
                r.Right = r.Left + d->Width;
            }
        }
        // When AddControlAt answers null (a tab control under the rectangle), nothing is placed,
        // but the tool is still cleared below. Bounds are set in frame coordinates first, then
        // made relative to the parent.
        if (Tcomp* c = AddControlAt("", Tool, r)) {
            c->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
            c->MakeRelativeToParent();
        }
    }
    Adding = false;
    Tool.clear();  // a palette tool serves one creation
    SetCursorOf(f, TDesignCursor::Default);
    Rubber = {};
}

void TwfProject::CancelAll() {
    Selecting = false;
    Moving = false;
    ClearSelection();
    Tool.clear();
    Adding = false;
    SetCursorOf(Frames->Current, TDesignCursor::Default);
}

// The parent is the first container, trying top-level controls from last to first, that HitTest
// finds at both the top-left and the bottom-right of rect. A tab control there refuses the add
// outright. With no such container, the control goes on the frame itself.
Tcomp* TwfProject::AddControlAt(const std::string& name, const std::string& typeName, const TRect& rect) {
    TWinFrame* f = Frames->Current;
    if (!f) return nullptr;
    const auto& top = f->Comps.Items();
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        Tcomp* h = (*it)->HitTest(rect.Left, rect.Top);
        if (!h || !h->IsContainer() || (*it)->HitTest(rect.Right, rect.Bottom) != h) continue;
        // New controls go into a page, never onto the tab control itself.
        if (h->IsTabControl()) return nullptr;
        return h->AddChildFromDefinition(name, FindDefinition(typeName));
    }
    return f->AddControl(name, typeName, "", this);
}

// ---------------------------------------------------------------- keys

void TwfProject::HandleCopyPasteKey(int key, TShiftState shift) {
    // Only Ctrl combinations count. Copy refills the clipboard from the current frame's selection,
    // and each tab page shows the message instead of being added.
    if (!(shift & kShiftCtrl)) return;
    if (key == kKeyC) {
        Clipboard.Clear();
        for (Tcomp* c : CurrentSelection()) {
            if (c->IsTabPage())
                ShowMessage(kCopyTabMessage);
            else
                Clipboard.Add(c);
        }
    } else if (key == kKeyV) {
        Paste();
    }
}

// The target is the frame, or the single selected container. A selected tab control, or an empty
// clipboard, ends the paste before the selection is cleared.
void TwfProject::Paste() {
    TWinFrame* f = Frames->Current;
    if (!f) return;
    std::string targetName = f->Name;
    Tcomp* target = nullptr;
    const std::vector<Tcomp*> selected = CurrentSelection();
    if (selected.size() == 1 && selected.front()->IsContainer()) {
        target = selected.front();
        if (target->IsTabControl()) return;
        targetName = target->Name;
    }
    if (Clipboard.Count() == 0) return;
    ClearSelection();
    Tenviroment* env = EnvironmentOf(this);
    const std::vector<Tcomp*> sources = Clipboard.Items();
    TCopies copies;
    for (Tcomp* s : sources) {
        // A container never goes into itself, nor into one of its own
        // descendants (that copy would copy itself).
        if (s->Name == targetName || (target && InSubtree(s, target))) break;
        // The nesting checked is the target's level plus the depth of the source's own subtree.
        // The frame counts as level 0.
        if (!NestingAllowed((target ? target->NestingLevel() : 0) + s->SubtreeLevels())) break;
        Tcomp* n = f->AddControl("", s->TypeName, targetName, this);
        if (!n) break;
        n->CopyInto(s, targetName, f, &copies);
        Selection.Add(n);
        n->Selected = true;
        // The random 0 to 19 offset is applied only when a control named targetName is found in
        // the frame's tree. Otherwise the copy keeps the position CopyInto gave it.
        if (f->Comps.FindDeep(targetName)) {
            n->Top = RandomBelow(kPasteSpread);
            n->Left = RandomBelow(kPasteSpread);
        }
        if (env) env->AddTreeNode(n->ParentName, n->Name);
    }
    // Runs once, after the loop, over every copy CopyInto recorded.
    FollowCopies(copies);
}

// Nothing is deleted without an environment. More than one control needs confirmation showing the
// count, and a refusal leaves everything selected.
void TwfProject::HandleDeleteKey(int key, TShiftState) {
    if (key != kKeyDelete) return;
    Tenviroment* env = EnvironmentOf(this);
    if (!env) return;
    // Only what is selected on the key's window: a selection made on
    // another one stays as it is.
    const std::vector<Tcomp*> doomed = CurrentSelection();
    const size_t count = doomed.size();
    if (count > 1) {
        if (!Prompter().Confirm("Attention",
                                "Are you sure that you want to delete this " + std::to_string(count) + " items?"))
            return;
        // A control freed with an earlier one has left the list.
        for (Tcomp* c : doomed)
            if (Selection.IndexOf(c) >= 0) env->DeleteControlOf(c->Frame, c->Name);
        ClearSelection();
    } else if (count == 1) {
        env->DeleteControlOf(doomed.front()->Frame, doomed.front()->Name);
        ClearSelection();
        // Only the single-control path clears the property sheet.
        env->ShowProperties(nullptr);
    }
}

void TwfProject::HandleArrowKey(int key) {
    // One pixel per arrow key, applied to the current frame's selection only. No undo entry is
    // recorded for it.
    int dx = 0, dy = 0;
    switch (key) {
    case kKeyLeft: dx = -1; break;
    case kKeyUp: dy = -1; break;
    case kKeyRight: dx = 1; break;
    case kKeyDown: dy = 1; break;
    default: return;
    }
    for (Tcomp* c : CurrentSelection())
        c->SetBounds(WithinLimit(c->Left + dx), WithinLimit(c->Top + dy), c->Width, c->Height);
}

void TwfProject::HandleUndoKey(int key, TShiftState shift) {
    // Undo restores only the newest entry, so one Ctrl+Z per step.
    if (key == kKeyZ && (shift & kShiftCtrl)) Undo->Undo();
}

// --------------------------------------------------------------- repaint

void TwfProject::RedrawFrames() {
    // When the model change count moved since the last repaint, every frame is painted. Otherwise
    // only the marked ones are. With no change and nothing marked, the property sheet is not
    // synced either.
    const uint64_t now = ModelChangeCount();
    const bool counted = now != redrawnAt_;
    if (!counted && marked_.empty()) return;
    redrawnAt_ = now;
    for (int32_t i = 0; i < Frames->Count(); ++i) {
        TWinFrame* f = Frames->GetFrame(i);
        if (!counted && std::find(marked_.begin(), marked_.end(), f) == marked_.end()) continue;
        // A hidden window gets no painting; its frame frees its pixels instead.
        if (f->Form && !f->Form->Visible()) {
            f->ReleasePixels();
            continue;
        }
        f->Paint();
        f->Present();
    }
    marked_.clear();
    // Whatever changed the shown control (a key, an undo, a drag, another
    // window), the property sheet shows it as painted.
    if (Tenviroment* env = EnvironmentOf(this)) env->SyncProperties();
}

// Null and duplicates are ignored. The list lasts until the next RedrawFrames empties it.
void TwfProject::MarkFrame(const TWinFrame* frame) {
    if (frame && std::find(marked_.begin(), marked_.end(), frame) == marked_.end()) marked_.push_back(frame);
}
