// What the model takes from Qt's GUI module besides the canvas: pictures,
// the screen, and the mouse buttons and modifier keys. This file's source
// and Canvas.cpp are the only ones that call the module, so that a tool which
// shows nothing can link stand-ins instead and never load it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QEvent;
class QImage;

// The largest picture Quorvel uses: 8192 x 8192 pixels (or as many in
// another shape), 256 MiB decoded. An icon holds 256 x 256 at most and a
// control's picture fits on a screen.
inline constexpr uint64_t kPicturePixels = uint64_t{8192} * 8192;
// How a refusal names the pictures Quorvel can use ("larger than ...").
inline constexpr const char* kPictureKind = "any picture Quorvel can use";

// Whether pictures are decoded: false in the headless twin, which only
// opens them, as the export tool needs no pixels.
bool PicturesAreDecoded();

// The picture in a file the reader of files/ opened and checked (a regular
// file within its bound), for LoadPicture (files/Pictures.h): decoded from
// bytes when the file was read whole, else read by the decoder from fd
// itself, header first, so that a file that is no picture, or a picture of
// more than kPicturePixels, is refused without being read whole. Null with
// the reason when the file holds no picture Quorvel can use; std::bad_alloc
// when the memory runs short. The path's suffix names the format of a
// picture that bears no mark of its own.
std::shared_ptr<const QImage> DecodePicture(const std::string& path, int fd, const std::string* bytes,
                                            std::string& reason);

// The primary screen's size; 1920 x 1080 while there is no application or
// no screen.
void ScreenSize(int& width, int& height);

// Whether a mouse button (1 left, 2 right, 4 middle) or Shift, Ctrl, Alt
// (16, 17, 18) is down as the application sees it; false without one.
bool DefaultKeyState(int virtualKey);

// A mouse move with no button held: the pointer only passes over.
bool MoveWithoutButtons(const QEvent* event);

// An image of no pixels (what a window shows before its first buffer).
const QImage& EmptyImage();

// Equal for two images while they share the same unchanged pixels.
uint64_t ImageKey(const QImage& image);
