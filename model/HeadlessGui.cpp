// The export tool shows nothing and paints nothing, yet the model it links
// makes frames with back buffers and reads pictures for definitions. These
// stand-ins for Canvas.cpp, GuiModule.cpp and ModelChanges.cpp keep Qt (and
// the dozens of libraries it loads) out of the process: bitmaps keep their
// size only, drawing leaves them blank, a picture file is opened (by
// files/) but not decoded, and changes are counted without watching any
// events. A model function that needs more from Qt fails the tool's link.
#include <algorithm>
#include <stdexcept>

#include "Canvas.h"
#include "FrameWinClasses.h"
#include "GuiModule.h"

struct TBitmap::Buffers {};

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0) width = height = 0;
    width_ = width;
    height_ = height;
}

int TBitmap::Width() const { return width_; }
int TBitmap::Height() const { return height_; }
void TBitmap::FillRect(int, int, int, int) {}
void TBitmap::Rectangle(int, int, int, int) {}
void TBitmap::Line(int, int, int, int) {}
void TBitmap::TextOut(int, int, const std::string&) {}
// What the canvas measures before an application with fonts exists.
int TBitmap::TextWidth(const std::string&) const { return 0; }
int TBitmap::TextHeight(const std::string&) const { return 0; }
void TBitmap::BeginUpdate() {}
void TBitmap::EndUpdate() {}
void TBitmap::SetPixelSlow(int, int, TColor) {}
TColor TBitmap::GetPixel(int x, int y) const { return x < 0 || y < 0 || x >= width_ || y >= height_ ? -1 : 0xFFFFFF; }
void TBitmap::Draw(int, int, const TBitmap&) {}
void TBitmap::DrawImage(int, int, const QImage&) {}
void TBitmap::PrepareOverwrite() {}
void TBitmap::ReleasePixels() {}
const QImage& TBitmap::Image() const { throw std::logic_error("The export tool has no images"); }
QImage& TBitmap::Image() { throw std::logic_error("The export tool has no images"); }

bool PicturesAreDecoded() { return false; }

std::shared_ptr<const QImage> DecodePicture(const std::string&, int, const std::string*, std::string&) {
    throw std::logic_error("The export tool decodes no pictures");
}

void ScreenSize(int& width, int& height) {
    width = 1920;
    height = 1080;
}

bool DefaultKeyState(int) { return false; }

bool MoveWithoutButtons(const QEvent*) { return false; }

const QImage& EmptyImage() { throw std::logic_error("The export tool has no images"); }

uint64_t ImageKey(const QImage&) { return 0; }

namespace {
uint64_t changes = 1;
}  // namespace

void NoteModelChange() { ++changes; }
uint64_t ModelChangeCount() { return changes; }
void MarksItsOwnMoves(QObject*) {}
