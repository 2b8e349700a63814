// Control previews and the resize handles of selected controls.
#include <algorithm>
#include <string>
#include <vector>

#include "FrameWinClasses.h"
#include "Placeholders.h"

namespace {

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGrey = 0x808080;
// Smallest width or height a handle drag may leave; a step that would go below it is refused
// whole, not clamped.
constexpr int kMinSide = 15;

// Edges count as inside.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

// Rectangle (0, 0, w, h) with the canvas's pen and brush, on a bitmap just
// filled with the brush colour: the interior is written only where it may
// differ, the pixels closer than band to the edge (a wide border's band).
void OutlineOnFill(TBitmap& c, int w, int h, int band) {
    const int pen = std::max(c.PenWidth, 1);
    // Only a solid brush paints an interior, so any other style needs just the plain rectangle.
    if (c.BrushStyle != TBrushStyle::Solid) {
        c.Rectangle(0, 0, w, h);
        return;
    }
    // Outline alone first, then the solid brush returns for the strips below.
    c.BrushStyle = TBrushStyle::Clear;
    c.Rectangle(0, 0, w, h);
    c.BrushStyle = TBrushStyle::Solid;
    // Nothing to refill when the band lies under the pen or the pen covers the whole bitmap.
    if (band <= pen || 2 * pen >= w || 2 * pen >= h) return;
    // Strips from opposite edges would meet, so the whole interior inside the pen is filled at
    // once.
    if (2 * band >= w || 2 * band >= h) {
        c.FillRect(pen, pen, w - pen, h - pen);
        return;
    }
    // For w 100, h 50, pen 1 and band 3 the four strips are (1,1,99,3), (1,47,99,49), (1,3,3,47)
    // and (97,3,99,47).
    c.FillRect(pen, pen, w - pen, band);
    c.FillRect(pen, h - band, w - pen, h - pen);
    c.FillRect(pen, band, band, h - band);
    c.FillRect(w - band, band, w - pen, h - band);
}

}  // namespace

// ------------------------------------------------------------ Tresizer

Tresizer::Tresizer(Tcomp* owner) : Owner(owner) {}
Tresizer::~Tresizer() {}

void Tresizer::Draw(TBitmap& target) {
    const int l = Rect.Left, t = Rect.Top;
    const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
    const int m = l + w / 2, n = t + h / 2;
    const int r = l + w, b = t + h;
    // Handles 0 to 3 are 10 px squares centred on the top, bottom, left and right midpoints, and 4
    // to 7 are 5 px squares inside the corners; for Rect (0, 0, 100, 40) Handles[0] is {45, -5,
    // 55, 5}. HitTest reads these positions, so Draw must run before it.
    Handles[0] = {m - 5, t - 5, m + 5, t + 5};
    Handles[1] = {m - 5, b - 5, m + 5, b + 5};
    Handles[2] = {l - 5, n - 5, l + 5, n + 5};
    Handles[3] = {r - 5, n - 5, r + 5, n + 5};
    Handles[4] = {l, t, l + 5, t + 5};
    Handles[5] = {r - 5, t, r, t + 5};
    Handles[6] = {l, b - 5, l + 5, b};
    Handles[7] = {r - 5, b - 5, r, b};

    target.PenWidth = 1;
    target.PenColor = Color;
    target.BrushStyle = TBrushStyle::Clear;
    target.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    target.BrushStyle = TBrushStyle::Solid;
    target.BrushColor = Color;
    for (const TRect& hr : Handles) target.FillRect(hr.Left, hr.Top, hr.Right, hr.Bottom);
}

int32_t Tresizer::HitTest(int x, int y) {
    // Maps handle index to the code ResizeBy switches on: top 1, left 2, right 3, bottom 4,
    // corners 5 to 8 from top-left to bottom-right.
    static constexpr int32_t kCodes[8] = {1, 4, 2, 3, 5, 6, 7, 8};
    int32_t code = 0;
    if (Owner) {
        // Where handles overlap, the first matching index wins.
        const TPoint q = ToParentLocal({x, y}, Owner);
        for (int i = 0; i < 8; ++i)
            if (Inside(OffsetHandle(Handles[i], Owner), q.X, q.Y)) {
                code = kCodes[i];
                break;
            }
    }
    // Hit stays 0 with no match or no owner, and ResizeBy then keeps the bounds unchanged.
    Hit = code;
    return code;
}

void Tresizer::ResizeBy(int dx, int dy) {
    // Locked and move-only controls never resize.
    if (!Owner || (Owner->Flags & (kFlagLocked | kFlagMoveOnly))) return;
    int l = Owner->Left, t = Owner->Top, w = Owner->Width, h = Owner->Height;
    // dx and dy add to the size at the left and top and subtract at the right and bottom, and each
    // guard tests its own side's new size, so w 20 with dx -6 on the left handle gives 14 and the
    // step is refused.
    const bool growLeft = w + dx >= kMinSide, growRight = w - dx >= kMinSide;
    const bool growTop = h + dy >= kMinSide, growBottom = h - dy >= kMinSide;
    switch (Hit) {
    case 1:
        if (!growTop) return;
        h += dy, t -= dy;
        break;
    case 2:
        if (!growLeft) return;
        w += dx, l -= dx;
        break;
    case 3:
        if (!growRight) return;
        w -= dx;
        break;
    case 4:
        if (!growBottom) return;
        h -= dy;
        break;
    case 5:
        if (!growLeft || !growTop) return;
        w += dx, l -= dx, h += dy, t -= dy;
        break;
    case 6:
        if (!growRight || !growTop) return;
        w -= dx, h += dy, t -= dy;
        break;
    case 7:
        if (!growLeft || !growBottom) return;
        w += dx, l -= dx, h -= dy;
        break;
    case 8:
        if (!growRight || !growBottom) return;
        w -= dx, h -= dy;
        break;
    default:
        break;
    }
    Owner->SetBounds(l, t, w, h);
}

// ------------------------------------------------------------- texts

std::string Tcomp::ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement) {
    // The global qualifier reaches the free ReplaceAll; unqualified, the call would recurse into
    // this member.
    return ::ReplaceAll(text, find, replacement);
}

namespace {

// Every token in these tables starts with '$', so text without one cannot change and is left
// alone.
bool HasDollar(const std::string& text) { return text.find('$') != std::string::npos; }

// The preview's placeholders, in the order of their passes.
struct PreviewPlaceholders {
    // The table holds string_views into these members, so this object must outlive each
    // ExpandTokens call that uses it.
    explicit PreviewPlaceholders(const Tcomp& c)
        : left(std::to_string(c.Left)),
          top(std::to_string(c.Top)),
          width(std::to_string(c.Width)),
          height(std::to_string(c.Height)),
          cid("ID_" + c.Name),
          frame(c.Frame ? c.Frame->Name : std::string()) {}
    // Order is pass order: a value holding a later token, such as "$frame$" inside Name, is
    // replaced again.
    void AddTo(std::vector<TokenValue>& table, const Tcomp& c) const {
        table.push_back({TokenOf(Placeholder::Left), left});
        table.push_back({TokenOf(Placeholder::Top), top});
        table.push_back({TokenOf(Placeholder::Width), width});
        table.push_back({TokenOf(Placeholder::Height), height});
        table.push_back({TokenOf(Placeholder::Parent), c.ParentName});
        table.push_back({TokenOf(Placeholder::RealParent), c.RealParent});
        table.push_back({TokenOf(Placeholder::Cid), cid});
        table.push_back({TokenOf(Placeholder::Name), c.Name});
        table.push_back({TokenOf(Placeholder::Frame), frame});
    }
    std::string left, top, width, height, cid, frame;
};

}  // namespace

// Views into tokens are taken only after every push_back, so its growth leaves none dangling;
// tokens and Vars must outlive the table's use.
void Tcomp::AddVariableTokens(std::vector<TokenValue>& table, std::vector<std::string>& tokens) const {
    tokens.reserve(tokens.size() + static_cast<size_t>(Vars.Count()));
    const size_t first = tokens.size();
    for (int32_t i = 0; i < Vars.Count(); ++i) tokens.push_back(VariableToken(Vars.Get(i)->Name));
    for (int32_t i = 0; i < Vars.Count(); ++i) table.push_back({tokens[first + i], Vars.Get(i)->Value});
}

void Tcomp::ExpandVariables(std::string& text) const {
    if (!HasDollar(text) || Vars.Count() == 0) return;
    std::vector<TokenValue> table;
    std::vector<std::string> tokens;
    table.reserve(static_cast<size_t>(Vars.Count()));
    AddVariableTokens(table, tokens);
    text = ExpandTokens(text, table);
}

void Tcomp::ExpandPlaceholders(std::string& text) const {
    if (!HasDollar(text)) return;
    const PreviewPlaceholders values(*this);
    std::vector<TokenValue> table;
    table.reserve(9);
    values.AddTo(table, *this);
    text = ExpandTokens(text, table);
}

void Tcomp::ExpandText(std::string& text) const {
    if (!HasDollar(text)) return;
    const PreviewPlaceholders values(*this);
    std::vector<TokenValue> table;
    std::vector<std::string> tokens;
    table.reserve(9 + static_cast<size_t>(Vars.Count()));
    // Variables pass first, so a variable value holding "$left$" is then expanded, while
    // placeholder values are never scanned for variable tokens.
    AddVariableTokens(table, tokens);
    values.AddTo(table, *this);
    text = ExpandTokens(text, table);
}

bool Tcomp::EvalCondition(const std::string& condition) const {
    std::string text = condition;
    ExpandText(text);
    int position = 1;
    // NextToken takes the part up to '=' and CopyAdvance the rest; SameName compares the two.
    const std::string left = NextToken(text, '=', position);
    const std::string right = CopyAdvance(text, static_cast<int>(text.size()), position);
    return SameName(left, right);
}

// ----------------------------------------------------------- painting

void Tcomp::DrawAny(TBitmap& target) {
    if (IsTabControl())
        DrawTabControl(target);
    else
        Draw(target);
}

void Tcomp::Draw(TBitmap& target) {
    // Painting goes into the control's own bitmap, copied to target at Left, Top at the end;
    // without one nothing is drawn, children included.
    if (!Bitmap) return;
    TBitmap& c = *Bitmap;
    const int w = Width, h = Height;
    c.SetSize(w, h);
    c.BrushColor = Color;
    c.FillRect(0, 0, w, h);
    // The brush interiors of the two outlines land on pixels that already
    // hold the fill colour, except for a wide border's band under the
    // selection outline; only that part is filled again.
    if (Border > 0) {
        c.PenColor = LineColor;
        c.PenWidth = Border;
        OutlineOnFill(c, w, h, 0);
    }
    if (Selected) {
        c.PenWidth = 1;
        c.PenColor = kBlue;
        // Border above 1 becomes the band, so the wide border's strip is refilled with Color as a
        // solid-brush rectangle would paint it.
        OutlineOnFill(c, w, h, Border > 1 ? Border : 0);
    }

    for (int32_t i = 0; i < Elements.Count(); ++i) {
        const TDrelement& e = *Elements.Get(i);
        // An empty VisibleIf always shows the element.
        if (!e.VisibleIf.empty() && !EvalCondition(e.VisibleIf)) continue;
        std::string text = e.Text;
        ExpandText(text);
        const int tw = c.TextWidth(text), th = c.TextHeight(text);

        // An alignment word the library does not know places like "none".
        int x0 = e.X, tx = e.X;
        // For w 100, e.W 30 and text width 20: centre gives x0 35 and tx 40, right gives x0 70 and
        // tx 78.
        if (SameName(e.HAlign, "center")) {
            x0 = w / 2 - e.W / 2;
            tx = w / 2 - tw / 2;
        } else if (SameName(e.HAlign, "left")) {
            x0 = 0;
            tx = 0;
        } else if (SameName(e.HAlign, "right")) {
            x0 = w - e.W;
            tx = w - tw - 2;
        }
        int y0 = e.Y, ty = e.Y;
        if (SameName(e.VAlign, "center")) {
            y0 = h / 2 - e.H / 2;
            ty = h / 2 - th / 2;
        } else if (SameName(e.VAlign, "top")) {
            y0 = 0;
            ty = 0;
        } else if (SameName(e.VAlign, "bottom")) {
            y0 = h - e.H;
            ty = h - th;
        }

        int x1, y1;
        // Negative sizes count back from the far edge: w 100 with e.W -10 gives x1 90. Lines take
        // x1, y1 as their end point, other shapes as the corner opposite x0, y0.
        if (e.AutoSize) {
            if (e.Style == kElementLine) {
                x1 = e.W < 0 ? w + e.W : e.W;
                y1 = e.H < 0 ? h + e.H : e.H;
            } else {
                x1 = e.W < 0 ? w + e.W : w;
                y1 = e.H < 0 ? h + e.H : h;
            }
        } else if (e.Style == kElementLine) {
            x1 = e.W;
            y1 = e.H;
        } else {
            x1 = x0 + e.W;
            y1 = y0 + e.H;
        }

        c.BrushColor = e.BgColor;
        // Shapes and pictures need a border above 0; the text below is drawn regardless.
        if (e.Border > 0) {
            c.PenColor = e.LineColor;
            c.PenWidth = e.Border;
            c.BrushStyle = e.Transparent ? TBrushStyle::Clear : TBrushStyle::Solid;
            if (e.Style == kElementRectangle) {
                c.Rectangle(x0, y0, x1, y1);
            } else if (e.Style == kElementPicture) {
                if (!e.Pic.empty() && e.Picture) c.DrawImage(x0 + e.X, y0 + e.Y, *e.Picture);
            } else if (e.Style == kElementLine) {
                c.Line(x0, y0, x1, y1);
            }
        }
        if (e.Transparent) c.BrushStyle = TBrushStyle::Clear;
        c.TextOut(tx, ty, text);
        c.BrushStyle = TBrushStyle::Solid;
    }

    // Children draw into this bitmap, positioned relative to this control and over its elements.
    for (Tcomp* child : Children.Items()) child->DrawAny(c);

    // Handles come last, so they lie over the children.
    if (Selected && Resizer) {
        Resizer->Rect = {0, 0, w, h};
        Resizer->Draw(c);
    }
    target.Draw(Left, Top, c);
}

void Tcomp::DrawTabControl(TBitmap& target) {
    if (!Bitmap) return;
    TBitmap& c = *Bitmap;
    const int w = Width, h = Height;
    c.SetSize(w, h);
    c.BrushColor = Color;
    c.FillRect(0, 0, w, h);
    if (Selected) {
        c.PenWidth = 1;
        c.PenColor = kBlue;
        c.Rectangle(0, 0, w, h);
    }
    c.TextOut(w / 2 - c.TextWidth(Name) / 2, h / 2 - c.TextHeight(Name) / 2, Name);

    // Each box is tw + 10 wide but stepped by tw + 9, so neighbours overlap by one column: text
    // widths 30 and 40 give boxes at x 1 and 40.
    const std::vector<Tcomp*>& pages = Children.Items();
    int x = 1;
    for (Tcomp* p : pages) {
        const int tw = c.TextWidth(p->Caption);
        p->TabBox = {x, 2, tw + 10, 20};
        x += tw + 9;
    }

    // Only the first visible page is painted.
    Tcomp* shown = nullptr;
    for (Tcomp* p : pages)
        if (p->Visible) {
            shown = p;
            break;
        }

    // Pen widths below are the canvas's own: 1 after a selected painting,
    // else whatever the previous painting left.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        Tcomp* p = *it;
        if (p->Visible) continue;
        const TTabBox& b = p->TabBox;
        c.PenColor = kGrey;
        c.Rectangle(b.X, b.Y, b.X + b.W, b.Y + b.H);
        c.TextOut(b.X + 2, b.H / 2 - c.TextHeight(p->Caption) / 2, p->Caption);
    }

    if (shown) {
        const TTabBox b = shown->TabBox;
        const int pw = shown->Width, ph = shown->Height;
        shown->DrawAny(c);
        c.PenColor = kBlue;
        // A selected page has its own outline, so this frame is skipped; the two lines at y 20
        // leave the top edge open under the active tab.
        if (!shown->Selected) {
            c.Line(1, 20, 1, ph + 21);
            c.Line(2, ph + 18, pw - 2, ph + 18);
            c.Line(pw - 2, ph + 20, pw - 2, 20);
            c.Line(pw, 20, b.X + b.W - 1, 20);
            c.Line(0, 20, b.X, 20);
        }
        c.Line(b.X, 20, b.X, 1);
        c.Line(b.X, 1, b.X + b.W, 1);
        c.Line(b.X + b.W, 1, b.X + b.W, 20);
        c.TextOut(b.X + 2, b.H / 2 - c.TextHeight(shown->Caption) / 2, shown->Caption);
    }

    // Here the border goes over the tabs and page, unlike in Draw.
    if (Border > 0) {
        c.PenColor = LineColor;
        c.PenWidth = Border;
        c.BrushStyle = TBrushStyle::Clear;
        c.Rectangle(0, 0, w, h);
        c.BrushStyle = TBrushStyle::Solid;
    }
    if (Selected && Resizer) {
        Resizer->Rect = {0, 0, w, h};
        Resizer->Draw(c);
    }
    target.Draw(Left, Top, c);
}
