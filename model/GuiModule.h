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

// The picture in a file; throws "Cannot load the picture "<path>"" when the
// file cannot be read as one.
std::shared_ptr<const QImage> LoadPicture(const std::string& path);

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
