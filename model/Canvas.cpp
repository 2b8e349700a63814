/*
 * Draws into an off-screen 32-bit RGB pixel buffer owned by TBitmap: rectangles, lines, text and
 * copied images are written straight into the pixels and clipped to the bitmap. Pixels are made
 * lazily by Realize on first use, so a bitmap that is only sized holds none, and ReleasePixels
 * drops them again. Bits detaches the buffer from any other QImage sharing it before a write,
 * while PrepareOverwrite swaps to a spare buffer instead when the whole picture will be repainted.
 * Text goes through a process-wide cache of pixel runs rendered once with the application font.
 * BeginUpdate and EndUpdate bracket writes through cached pointer fields, which SetSize refreshes
 * and ReleasePixels leaves alone.
 */
#include "Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTextArgb = 0xFF000000u;  // the default font colour, black


// A text as the default font renders it: its cell size and the runs of
// pixels its glyphs cover, relative to the cell's top-left corner. Text is
// rendered without antialiasing, so a run is either ink or untouched, and
// replaying the runs gives exactly what drawing the text would.
struct TextShape {
    // The horizontal advance of the text; height is the font's line height, and together they form
    // the cell a brush background fills.
    int width = 0;
    int height = 0;
    struct Run {
        // Offsets may be negative for ink left of or above the cell; len counts pixels to the
        // right.
        int16_t dx, dy, len;
    };
    std::vector<Run> runs;
};

// Maps each text to its shape, built on its first request from the application font.
class TextCache {
public:
    const TextShape& Get(const std::string& text) {
        static const TextShape kNone;
        // kNone has zero size and no runs, so text drawn before the application exists leaves
        // nothing and measures 0.
        if (!qGuiApp) return kNone;  // no fonts before the application exists
        auto it = shapes_.find(text);
        if (it != shapes_.end()) return it->second;
        // Emptying the map invalidates references returned earlier, so a shape is to be used
        // before the next Get.
        if (shapes_.size() >= 4096) shapes_.clear();  // a bound, not a policy
        return shapes_.emplace(text, Make(text)).first->second;
    }
    int Height() {
        Init();
        return height_;
    }

private:
    // Runs once, and only after an application exists; until then height_ and ascent_ stay 0.
    void Init() {
        if (ready_ || !qGuiApp) return;
        ready_ = true;
        font_ = QGuiApplication::font();
        // Without antialiasing every pixel is either white or the pen colour, which the run scan
        // below relies on.
        font_.setStyleStrategy(QFont::NoAntialias);
        QFontMetrics fm(font_);
        height_ = fm.height();
        ascent_ = fm.ascent();
    }

    TextShape Make(const std::string& text) {
        Init();
        TextShape s;
        s.height = height_;
        if (text.empty()) return s;
        const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        QFontMetrics fm(font_);
        s.width = fm.horizontalAdvance(q);
        // Glyphs may reach outside their cell (overhangs, descenders).
        const QRect ink = fm.boundingRect(q);
        // The canvas is larger than the cell: margin rows above and below, and mx columns on the
        // left to hold ink left of the origin (a negative ink.left()) with two spare pixels. With
        // a line height of 16 and ink.left() of -3, margin is 16 and mx is max(16, 5) = 16.
        const int margin = std::max(height_, 4);
        const int mx = std::max(margin, -ink.left() + 2);
        const int w = std::max(s.width, ink.right() + 1) + 2 * mx;
        const int h = height_ + 2 * margin;
        QImage img(w, h, kFormat);
        img.fill(kWhite);
        {
            QPainter p(&img);
            p.setFont(font_);
            p.setPen(QColor(0, 0, 0));
            // The baseline sits ascent_ below the cell's top, which lies at row margin.
            p.drawText(mx, margin + ascent_, q);
        }
        // Each maximal span of non-white pixels in a row becomes one run, shifted back by mx and
        // margin so its offsets are relative to the cell.
        for (int y = 0; y < h; ++y) {
            const uint32_t* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
            int x = 0;
            while (x < w) {
                if (line[x] == kWhite) {
                    ++x;
                    continue;
                }
                int start = x;
                while (x < w && line[x] != kWhite) ++x;
                s.runs.push_back({static_cast<int16_t>(start - mx), static_cast<int16_t>(y - margin),
                                  static_cast<int16_t>(x - start)});
            }
        }
        return s;
    }

    bool ready_ = false;
    QFont font_;
    int height_ = 0;
    int ascent_ = 0;
    std::unordered_map<std::string, TextShape> shapes_;
};

// Never destroyed: its font must not outlive the application's font system
// in a destructor that runs after main.
TextCache& Texts() {
    static TextCache* cache = new TextCache();
    return *cache;
}

}  // namespace

// image is the buffer drawn into; spare is a second buffer of the same format that
// PrepareOverwrite swaps in.
struct TBitmap::Buffers {
    QImage image, spare;
};

TBitmap::TBitmap() : buffers_(std::make_unique<Buffers>()) {}
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A bitmap with either side zero has both sides zero, so Realize makes no image for it.
    if (width == 0 || height == 0) width = height = 0;  // an empty bitmap has no size
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // Existing pixels are copied into the overlapping top-left area and the rest is white; with no
    // pixels yet only the size changes, and Realize makes them on first use.
    if (!buffers_->image.isNull()) {  // pixels made already: keep them where possible
        QImage next;
        if (width > 0) {
            next = QImage(width, height, kFormat);
            next.fill(kWhite);
            const int cw = std::min(width, buffers_->image.width());
            const int ch = std::min(height, buffers_->image.height());
            for (int y = 0; y < ch; ++y)
                std::memcpy(next.scanLine(y), buffers_->image.constScanLine(y), static_cast<size_t>(cw) * 4);
        }
        buffers_->image = next;
    }
    // The spare may no longer match the size, so it is dropped.
    buffers_->spare = QImage();
    // The bracket's cached pointer and size refer to the replaced buffer, so they are taken again.
    if (updateDepth_ > 0) StartUpdate();
}

void TBitmap::Realize() const {
    // There is nothing to make when pixels exist or the size is empty; image then stays null,
    // which callers test for.
    if (!buffers_->image.isNull() || width_ == 0) return;
    buffers_->image = QImage(width_, height_, kFormat);
    buffers_->image.fill(kWhite);
}

int TBitmap::Width() const { return width_; }
int TBitmap::Height() const { return height_; }

// Non-const bits() detaches the image from any QImage sharing its data, copying it if needed, so
// writes never reach a copy held elsewhere; the result is null for an empty bitmap.
uint32_t* TBitmap::Bits() {
    Realize();
    if (buffers_->image.isNull()) return nullptr;
    return reinterpret_cast<uint32_t*>(buffers_->image.bits());
}

void TBitmap::PrepareOverwrite() {
    Realize();
    // An unshared buffer can be written in place.
    if (buffers_->image.isNull() || buffers_->image.isDetached()) return;
    // The window still shows this buffer: paint into the spare one, which the
    // window has let go of by now (it holds only the newest buffer).
    if (buffers_->spare.size() != buffers_->image.size() || !buffers_->spare.isDetached()) buffers_->spare = QImage(buffers_->image.width(), buffers_->image.height(), kFormat);
    // After the swap, image holds older or uninitialised pixels, so the caller has to repaint all
    // of it.
    std::swap(buffers_->image, buffers_->spare);
}

void TBitmap::ReleasePixels() {
    if (updateDepth_ > 0) return;  // a bracket still writes into them
    buffers_->image = QImage();
    buffers_->spare = QImage();
}

void TBitmap::FillArgb(int left, int top, int right, int bottom, uint32_t argb) {
    Realize();
    left = std::max(left, 0);
    top = std::max(top, 0);
    // Clipping to the image also covers a null one, whose width of 0 makes the rectangle empty;
    // for example, left -5 and right 10 become 0 to 10.
    right = std::min(right, buffers_->image.width());
    bottom = std::min(bottom, buffers_->image.height());
    if (left >= right || top >= bottom) return;
    uint32_t* bits = Bits();
    const int stride = static_cast<int>(buffers_->image.bytesPerLine() / 4);
    // Edges are half-open: the right column and bottom row are not filled.
    uint32_t* first = bits + top * stride + left;
    std::fill(first, first + (right - left), argb);
    // Later rows copy the first one: the library's copy is faster than a fill loop.
    const size_t bytes = static_cast<size_t>(right - left) * 4;
    for (int y = top + 1; y < bottom; ++y) std::memcpy(bits + y * stride + left, first, bytes);
}

void TBitmap::FillRect(int left, int top, int right, int bottom) {
    // Only Clear skips the fill; any other brush style fills solid.
    if (BrushStyle == TBrushStyle::Clear) return;
    FillArgb(left, top, right, bottom, ColorToArgb(BrushColor));
}

void TBitmap::Rectangle(int left, int top, int right, int bottom) {
    // Corners may come in either order; the outline lies inside the rectangle and is w pixels
    // thick.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    const int w = std::max(PenWidth, 1);
    const uint32_t pen = ColorToArgb(PenColor);
    // When opposite edges would meet, the whole rectangle takes the pen colour: with w of 3, a box
    // 6 pixels wide is solid.
    if (2 * w >= right - left || 2 * w >= bottom - top) {
        FillArgb(left, top, right, bottom, pen);
        return;
    }
    // The top and bottom strips span the full width, and the side strips fit between them, so no
    // pixel is written twice.
    FillArgb(left, top, right, top + w, pen);
    FillArgb(left, bottom - w, right, bottom, pen);
    FillArgb(left, top + w, left + w, bottom - w, pen);
    FillArgb(right - w, top + w, right, bottom - w, pen);
    // The interior gets the brush only when its style is Solid, unlike FillRect.
    if (BrushStyle == TBrushStyle::Solid)
        FillArgb(left + w, top + w, right - w, bottom - w, ColorToArgb(BrushColor));
}

void TBitmap::Line(int x1, int y1, int x2, int y2) {
    Realize();
    if (buffers_->image.isNull() || (x1 == x2 && y1 == y2)) return;
    const int w = std::max(PenWidth, 1);
    const uint32_t pen = ColorToArgb(PenColor);
    const int iw = buffers_->image.width(), ih = buffers_->image.height();
    uint32_t* bits = nullptr;
    const int stride = static_cast<int>(buffers_->image.bytesPerLine() / 4);
    // For w of 3 the square runs from one pixel before the path point to one after; for w of 4,
    // from two before to one after.
    const int lo = -(w / 2);  // a wide pen is centred on the path
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Integer Bresenham stepping: err tracks the distance from the ideal line, and each step moves
    // x, y or both. The loop ends on reaching the end point, so (x2, y2) itself is not painted.
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (w == 1) {
            if (x >= 0 && y >= 0 && x < iw && y < ih) {
                // Bits is fetched only when a pixel lands inside, so a line wholly outside the
                // bitmap does not detach the buffer.
                if (!bits) bits = Bits();
                bits[y * stride + x] = pen;
            }
        } else {
            FillArgb(x + lo, y + lo, x + lo + w, y + lo + w, pen);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TBitmap::TextOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    Realize();
    if (buffers_->image.isNull()) return;
    const TextShape& s = Texts().Get(text);
    // The brush fills the text cell at (x, y) before the glyph runs go over it.
    if (BrushStyle == TBrushStyle::Solid) FillArgb(x, y, x + s.width, y + s.height, ColorToArgb(BrushColor));
    const int iw = buffers_->image.width(), ih = buffers_->image.height();
    uint32_t* bits = nullptr;
    const int stride = static_cast<int>(buffers_->image.bytesPerLine() / 4);
    for (const auto& r : s.runs) {
        const int py = y + r.dy;
        if (py < 0 || py >= ih) continue;
        const int a = std::max(x + r.dx, 0), b = std::min(x + r.dx + r.len, iw);
        if (a >= b) continue;
        if (!bits) bits = Bits();
        // Runs are clipped row by row; text is always drawn in kTextArgb, whatever the pen colour.
        std::fill(bits + py * stride + a, bits + py * stride + b, kTextArgb);
    }
}

int TBitmap::TextWidth(const std::string& text) const { return text.empty() ? 0 : Texts().Get(text).width; }
// Returns the font's line height, which is the same for every text.
int TBitmap::TextHeight(const std::string&) const { return Texts().Height(); }

void TBitmap::BeginUpdate() {
    // Nested brackets only count depth; the outermost one alone caches the pointers.
    if (updateDepth_++ == 0) StartUpdate();
}

// Caches the pixel pointer, size and stride in the update fields; Bits detaches first, so the
// pointer addresses this bitmap's own buffer until that buffer is replaced.
void TBitmap::StartUpdate() {
    Realize();
    updateBits_ = Bits();
    updateWidth_ = buffers_->image.width();
    updateHeight_ = buffers_->image.height();
    updateStride_ = static_cast<int>(buffers_->image.bytesPerLine() / 4);
}

void TBitmap::EndUpdate() {
    // An unmatched EndUpdate is ignored; the pointer is cleared when the outermost bracket closes.
    if (updateDepth_ > 0 && --updateDepth_ == 0) updateBits_ = nullptr;
}

void TBitmap::SetPixelSlow(int x, int y, TColor color) {
    Realize();
    if (x < 0 || y < 0 || x >= buffers_->image.width() || y >= buffers_->image.height()) return;
    Bits()[y * (buffers_->image.bytesPerLine() / 4) + x] = ColorToArgb(color);
}

TColor TBitmap::GetPixel(int x, int y) const {
    Realize();
    // Outside the bitmap the result is -1.
    if (x < 0 || y < 0 || x >= buffers_->image.width() || y >= buffers_->image.height()) return -1;
    return ArgbToColor(reinterpret_cast<const uint32_t*>(buffers_->image.constScanLine(y))[x]);
}

void TBitmap::Draw(int x, int y, const TBitmap& source) {
    source.Realize();
    Realize();
    const QImage& src = source.buffers_->image;
    // Drawing a bitmap into itself does nothing.
    if (src.isNull() || buffers_->image.isNull() || &source == this) return;
    const int left = std::max(x, 0), top = std::max(y, 0);
    // For example, with x of -3, a source 10 wide and a target 5 wide, target columns 0 to 5 take
    // source columns 3 to 8.
    const int right = std::min(x + src.width(), buffers_->image.width());
    const int bottom = std::min(y + src.height(), buffers_->image.height());
    if (left >= right || top >= bottom) return;
    uint32_t* bits = Bits();
    const int stride = static_cast<int>(buffers_->image.bytesPerLine() / 4);
    for (int row = top; row < bottom; ++row) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src.constScanLine(row - y)) + (left - x);
        std::memcpy(bits + row * stride + left, s, static_cast<size_t>(right - left) * 4);
    }
}

void TBitmap::DrawImage(int x, int y, const QImage& picture) {
    if (picture.isNull()) return;
    Realize();
    if (buffers_->image.isNull()) return;
    if (x >= buffers_->image.width() || y >= buffers_->image.height() || x + picture.width() <= 0 || y + picture.height() <= 0) return;
    Bits();  // detach before the painter takes the buffer
    QPainter p(&buffers_->image);
    // Unlike Draw, which copies raw pixels, this blends the picture's alpha over the existing
    // pixels.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(x, y, picture);
}

// Even the const form makes pixels on demand, since the buffers sit behind a pointer.
const QImage& TBitmap::Image() const {
    Realize();
    return buffers_->image;
}
QImage& TBitmap::Image() {
    Realize();
    return buffers_->image;
}
