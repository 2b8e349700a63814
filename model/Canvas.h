// A bitmap with a canvas that keeps the Win32 canvas's pixel rules:
// persistent pen and brush, no antialiasing, fills and rectangles covering
// exactly the pixels GDI covers, lines without their end pixel, pen width 0
// drawn as 1 pixel. Colours are $00BBGGRR.
#pragma once

#include <QFont>
#include <QImage>
#include <string>

#include "Records.h"

enum class TBrushStyle { Solid, Clear };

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

    void FillRect(int left, int top, int right, int bottom);
    void Rectangle(int left, int top, int right, int bottom);
    void Line(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void SetPixel(int x, int y, TColor color);
    TColor GetPixel(int x, int y) const;
    // Copies another bitmap / a picture with its top-left corner at (x, y).
    void Draw(int x, int y, const TBitmap& source);
    void DrawImage(int x, int y, const QImage& picture);

    const QImage& Image() const;
    QImage& Image();

private:
    QImage image_;
    QFont font_;
};
