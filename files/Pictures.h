// The picture loader of the designer and its control library: the file is
// opened and checked by the whole-file reader (FileBytes.h) and decoded by
// the model's GUI module (DecodePicture), which the export tool's headless
// twin leaves out.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "FileBytes.h"
#include "GuiModule.h"

// A file of more than 256 MiB holds no picture Quorvel uses (8192 x 8192
// pixels, kPicturePixels, is 256 MiB decoded).
inline constexpr TFileBound kPictureFileBound{256 * kMiB, kPictureKind};

// A picture file up to this size is read whole and decoded in memory, which
// costs the system far fewer calls than a decoder reading the file in small
// pieces; a larger one is read by the decoder itself, header first, so a
// file that is no picture is refused without being read whole.
inline constexpr uint64_t kPictureReadWhole = 1 * kMiB;

// "Cannot load the picture "<path>": " and the reason (the file does not
// exist, is a folder, a pipe or a device, may not be read, is too large, is
// no picture).
inline std::string PictureError(const std::string& path, const std::string& reason) {
    return "Cannot load the picture \"" + path + "\": " + reason;
}

// A picture that cannot be loaded: PictureError's text, or, for a picture a
// control definition uses, "Cannot load the picture "<path>" of the control
// definition "<file>": " and the reason.
class PictureLoadError : public std::runtime_error {
public:
    PictureLoadError(const std::string& path, const std::string& reason, const std::string& definition = {});
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_, reason_;
};

// The picture in a file; throws PictureLoadError when the file cannot be read
// as one. Only a regular file is opened, so a named pipe or a device is
// refused at once instead of waited on, and a file larger than
// kPictureFileBound is refused before it is read. Null where pictures are
// not decoded (PicturesAreDecoded), once the file has been opened and
// checked, so a library fails alike everywhere.
std::shared_ptr<const QImage> LoadPicture(const std::string& path);
