// What the model takes from Qt's GUI module besides the canvas: pictures,
// the screen, and the mouse buttons and modifier keys. This file's source
// and Canvas.cpp are the only ones that call the module, so that a tool which
// shows nothing can link stand-ins instead and never load it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "RegularFile.h"

class QEvent;
class QImage;

// The largest picture Quorvel uses: 8192 x 8192 pixels (or as many in
// another shape), 256 MiB decoded, in a file of at most 256 MiB. An icon
// holds 256 x 256 at most and a control's picture fits on a screen.
inline constexpr uint64_t kPicturePixels = uint64_t{8192} * 8192;
inline constexpr TFileBound kPictureFileBound{256 * kMiB, "any picture Quorvel can use"};

// The picture in a file; throws PictureError's text when the file cannot be
// read as one. Only a regular file is opened, so a named pipe or a device
// is refused at once instead of waiting for a writer; a file larger than
// kPictureFileBound is refused before it is read, and the decoder reads the
// header first, so a file that is no picture, or a picture of more than
// kPicturePixels, is refused without being read whole.
std::shared_ptr<const QImage> LoadPicture(const std::string& path);

// "Cannot load the picture "<path>": " and the reason (the file does not
// exist, is a folder, a pipe or a device, may not be read, is too large, is
// no picture).
inline std::string PictureError(const std::string& path, const std::string& reason) {
    return "Cannot load the picture \"" + path + "\": " + reason;
}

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
