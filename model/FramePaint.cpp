// The frame's back buffer: background, grid, controls and rubber band, and
// its copy onto the design window.
//
// Every frame is painted on every timer tick, but most ticks change nothing.
// Paint therefore writes a key of everything it reads (the frame, the
// project state it looks at, every control's drawing fields, the canvas
// state a painting carries over) followed by everything it leaves behind
// (buffers, handle rectangles, tab boxes). When the key of this tick equals
// the key of the last painting (its inputs before, its results after), a new
// painting would read the same inputs and the results are still in place, so
// it is skipped. The key is compared byte for byte, so no change is missed.
#include <algorithm>
#include <cstring>

#include "FrameWinClasses.h"
#include "GuiModule.h"

namespace {

constexpr TColor kFaceColor = 0xF0F0F0;
constexpr TColor kBlue = 0xFF0000;
constexpr int kGridStep = 5;

// Writes a key while comparing it with the previous one: as long as every
// field matches, nothing is written; at the first difference the matching
// prefix is copied into the scratch buffer (kept between ticks, its size
// only grows) and writing goes on from there.
class KeyWriter {
public:
    KeyWriter(std::string& scratch, const std::string& previous) : buf_(scratch), prev_(previous) {}
    size_t Size() const { return n_; }
    bool MatchesPrevious() const { return matching_ && n_ == prev_.size(); }
    // Goes back to an earlier size, to write a different rest.
    void Truncate(size_t n) {
        StopMatching();
        n_ = n;
    }
    void CopyTo(std::string& out) const { out.assign(matching_ ? prev_.data() : buf_.data(), n_); }

    void Int(int32_t v) { Fixed(v); }
    void U64(uint64_t v) { Fixed(v); }
    void Ptr(const void* p) { U64(reinterpret_cast<uintptr_t>(p)); }
    void Str(const std::string& s) {
        Int(static_cast<int32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Rect(const TRect& r) {
        Int(r.Left);
        Int(r.Top);
        Int(r.Right);
        Int(r.Bottom);
    }

private:
    // Fixed-size fields compare without a library call.
    template <class T>
    void Fixed(T v) {
        if (matching_ && n_ + sizeof v <= prev_.size()) {
            T old;
            std::memcpy(&old, prev_.data() + n_, sizeof old);
            if (old == v) {
                n_ += sizeof v;
                return;
            }
        }
        Bytes(&v, sizeof v);
    }

    void Bytes(const void* p, size_t k) {
        if (matching_) {
            if (n_ + k <= prev_.size() && std::memcmp(prev_.data() + n_, p, k) == 0) {
                n_ += k;
                return;
            }
            StopMatching();
        }
        if (n_ + k > buf_.size()) buf_.resize(std::max(2 * buf_.size(), n_ + k + 4096));
        std::memcpy(&buf_[n_], p, k);
        n_ += k;
    }
    void StopMatching() {
        if (!matching_) return;
        matching_ = false;
        if (buf_.size() < prev_.size()) buf_.resize(prev_.size() + 4096);
        std::memcpy(&buf_[0], prev_.data(), n_);
    }

    std::string& buf_;
    const std::string& prev_;
    size_t n_ = 0;
    bool matching_ = true;
};

bool RubberShown(const TWinFrame& f) {
    const TwfProject* p = f.Project;
    if (!p || !(p->Adding || p->Selecting)) return false;
    if (!p->Frames || p->Frames->Current != &f) return false;
    if (p->Rubber.Right <= 0 || p->Rubber.Bottom <= 0) return false;
    return IsKeyDown(1);
}

// What painting a control reads.
void ControlInputs(KeyWriter& k, const Tcomp& c) {
    k.Str(c.TypeName);
    k.Str(c.Name);
    k.Int(c.Width);
    k.Int(c.Height);
    k.Int(c.Left);
    k.Int(c.Top);
    k.Int(c.Color);
    k.Int(c.LineColor);
    k.Int(c.Border);
    k.Int(c.Selected);
    k.Int(c.Visible);
    k.Str(c.Caption);
    k.Str(c.ParentName);
    k.Str(c.RealParent);
    k.Str(c.Frame ? c.Frame->Name : std::string());
    k.Int(c.Resizer ? 1 : 0);
    if (c.Resizer) k.Int(c.Resizer->Color);
    k.Int(c.Bitmap ? 1 : 0);
    if (c.Bitmap) {
        // Tab headers draw with the pen width the previous painting left.
        k.Int(c.Bitmap->PenWidth);
        k.Int(static_cast<int32_t>(c.Bitmap->BrushStyle));
    }
    k.Int(c.Vars.Count());
    for (int32_t i = 0; i < c.Vars.Count(); ++i) {
        const Tvariable* v = c.Vars.Get(i);
        k.Str(v->Name);
        k.Str(v->Value);
    }
    k.Int(c.Elements.Count());
    for (int32_t i = 0; i < c.Elements.Count(); ++i) {
        const TDrelement& e = *c.Elements.Get(i);
        k.Int(e.X);
        k.Int(e.Y);
        k.Int(e.W);
        k.Int(e.H);
        k.Int(e.Style);
        k.Int(e.BgColor);
        k.Int(e.LineColor);
        k.Int(e.Border);
        k.Int(e.Transparent);
        k.Int(e.AutoSize);
        k.Str(e.VAlign);
        k.Str(e.HAlign);
        k.Str(e.Text);
        k.Str(e.Pic);
        k.Str(e.VisibleIf);
        k.Ptr(e.Picture.get());  // pictures are immutable while shared
    }
    k.Int(c.Children.Count());
    for (const Tcomp* child : c.Children.Items()) ControlInputs(k, *child);
}

// What painting a control leaves behind.
void ControlResults(KeyWriter& k, const Tcomp& c) {
    k.Int(c.TabBox.X);
    k.Int(c.TabBox.Y);
    k.Int(c.TabBox.W);
    k.Int(c.TabBox.H);
    // Handle rectangles are written only while the control is selected.
    if (c.Selected && c.Resizer) {
        k.Rect(c.Resizer->Rect);
        for (const TRect& r : c.Resizer->Handles) k.Rect(r);
    }
    if (const TBitmap* b = c.Bitmap) {
        k.U64(ImageKey(b->Image()));
        k.Int(b->PenColor);
        k.Int(b->PenWidth);
        k.Int(b->BrushColor);
        k.Int(static_cast<int32_t>(b->BrushStyle));
    }
    for (const Tcomp* child : c.Children.Items()) ControlResults(k, *child);
}

}  // namespace

void TWinFrame::Paint() {
    if (!Bitmap) return;
    TBitmap& b = *Bitmap;
    const bool grid = Project && Project->ShowGrid;
    const bool rubber = RubberShown(*this);

    KeyWriter k(paintScratch_, paintKey_);
    k.Int(b.Width());
    k.Int(b.Height());
    k.Int(ColorEnabled ? Color : kFaceColor);
    k.Int(static_cast<int32_t>(b.BrushStyle));
    k.Int(grid);
    k.Int(rubber);
    if (rubber) k.Rect(Project->Rubber);
    k.Int(Comps.Count());
    for (const Tcomp* c : Comps.Items()) ControlInputs(k, *c);
    const size_t inputsSize = k.Size();
    k.U64(ImageKey(b.Image()));
    for (const Tcomp* c : Comps.Items()) ControlResults(k, *c);
    if (k.MatchesPrevious()) return;

    const int w = b.Width(), h = b.Height();
    if (b.BrushStyle == TBrushStyle::Solid) b.PrepareOverwrite();
    b.BrushColor = ColorEnabled ? Color : kFaceColor;
    b.FillRect(0, 0, w, h);

    if (grid) {
        b.BeginUpdate();
        for (int i = 1; i <= w / kGridStep; ++i)
            for (int j = 1; j <= h / kGridStep; ++j) b.SetPixel(kGridStep * i, kGridStep * j, 0);
        b.EndUpdate();
    }

    for (Tcomp* c : Comps.Items()) c->DrawAny(b);

    if (rubber) {
        b.PenColor = kBlue;
        b.PenWidth = 0;
        b.BrushStyle = TBrushStyle::Clear;
        const TRect& r = Project->Rubber;
        b.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        b.BrushStyle = TBrushStyle::Solid;
    }

    // Keep this painting's inputs, then record what it left behind.
    k.Truncate(inputsSize);
    k.U64(ImageKey(b.Image()));
    for (const Tcomp* c : Comps.Items()) ControlResults(k, *c);
    k.CopyTo(paintKey_);
    hasPixels_ = true;
}

namespace {

void ReleasePreviews(const Tcomp& c) {
    if (TBitmap* b = c.Bitmap.IfMade()) b->ReleasePixels();
    for (const Tcomp* child : c.Children.Items()) ReleasePreviews(*child);
}

}  // namespace

void TWinFrame::ReleasePixels() {
    if (!hasPixels_) return;
    hasPixels_ = false;
    if (Bitmap) Bitmap->ReleasePixels();
    for (const Tcomp* c : Comps.Items()) ReleasePreviews(*c);
    if (Form) Form->Present(EmptyImage());
    InvalidatePaint();
}

void TWinFrame::Present() {
    if (!Form || !Bitmap) return;
    // The window keeps the last buffer it was given; an unchanged buffer has
    // the same cache key and needs no new copy.
    if (ImageKey(Form->Presented()) != ImageKey(Bitmap->Image())) Form->Present(Bitmap->Image());
}
