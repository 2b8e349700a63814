// A bitmap with a canvas that keeps the Win32 canvas's pixel rules:
// persistent pen and brush, no antialiasing, fills and rectangles covering
// exactly the pixels GDI covers, lines without their end pixel, pen width 0
// drawn as 1 pixel. Colours are $00BBGGRR.
#pragma once

#include <QImage>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "Records.h"

enum class TBrushStyle { Solid, Clear };

// Windows' default system colours (COLOR_* index), as 0xRRGGBB.
inline constexpr uint32_t kSystemColors[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

inline uint32_t SystemColorToArgb(TColor color) {
    const uint32_t index = static_cast<uint32_t>(color) & 0xFF;
    return 0xFF000000u | (index < std::size(kSystemColors) ? kSystemColors[index] : 0xF0F0F0);
}

// $00BBGGRR (or a system colour) as an opaque 0xAARRGGBB pixel.
inline uint32_t ColorToArgb(TColor color) {
    const uint32_t u = static_cast<uint32_t>(color);
    if (u & 0x80000000u) return SystemColorToArgb(color);
    return 0xFF000000u | ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

// A 0xAARRGGBB pixel as $00BBGGRR (its alpha dropped).
inline TColor ArgbToColor(uint32_t argb) {
    return static_cast<TColor>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

// The same at the toolkit's colour type, for the windows.
inline QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToArgb(color)); }
inline TColor FromQColor(const QColor& color) { return ArgbToColor(color.rgb()); }

class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Negative sizes count as 0; contents are kept where possible.
    void SetSize(int width, int height);
    int Width() const;
    int Height() const;

    // Persistent drawing state.
    TColor BrushColor = 0xFFFFFF;
    TBrushStyle BrushStyle = TBrushStyle::Solid;
    TColor PenColor = 0;
    int PenWidth = 1;

    // Fills the pixels left..right-1 x top..bottom-1 with the brush colour
    // (nothing with a clear brush or an inverted rectangle).
    void FillRect(int left, int top, int right, int bottom);
    // Pen outline inside left..right-1 x top..bottom-1, brush interior
    // unless the brush is clear. Inverted corners are swapped.
    void Rectangle(int left, int top, int right, int bottom);
    // From (x1, y1) up to, but not including, (x2, y2).
    void Line(int x1, int y1, int x2, int y2);
    // Text in black with the default font; a solid brush fills the text cell
    // (TextWidth x TextHeight at x, y) with the brush colour first.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // Pixel writes; inside BeginUpdate/EndUpdate they skip per-call set-up.
    void BeginUpdate();
    void EndUpdate();
    void SetPixel(int x, int y, TColor color) {
        if (updateDepth_ > 0 && x >= 0 && y >= 0 && x < updateWidth_ && y < updateHeight_)
            updateBits_[y * updateStride_ + x] = ColorToArgb(color);
        else if (updateDepth_ == 0)
            SetPixelSlow(x, y, color);
    }
    // -1 for a point outside the bitmap.
    TColor GetPixel(int x, int y) const;
    // Copies another bitmap / a picture with its top-left corner at (x, y);
    // pictures with alpha are blended.
    void Draw(int x, int y, const TBitmap& source);
    void DrawImage(int x, int y, const QImage& picture);

    // The caller is about to cover every pixel: a buffer shared with a
    // window is replaced instead of copied.
    void PrepareOverwrite();
    // The pixels freed; size and drawing state stay, and the next drawing
    // starts from a white bitmap again.
    void ReleasePixels();

    const QImage& Image() const;
    QImage& Image();

private:
    uint32_t* Bits();
    void FillArgb(int left, int top, int right, int bottom, uint32_t argb);
    void StartUpdate();
    void SetPixelSlow(int x, int y, TColor color);
    // Makes the white pixels of a sized bitmap on first use, so a back buffer
    // that is never drawn (hidden frames, the export tool) costs no memory.
    void Realize() const;

    int width_ = 0, height_ = 0;  // both 0 or both positive
    // The pixels and the buffer painted before, while a window may show it;
    // held apart so that a tool that paints nothing can do without the images.
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    uint32_t* updateBits_ = nullptr;
    int updateDepth_ = 0;
    int updateWidth_ = 0, updateHeight_ = 0, updateStride_ = 0;
};

