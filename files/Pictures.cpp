/*
 * Formats picture-load errors and loads a picture. The file is opened under kPictureFileBound
 * before anything else, so a bad path fails alike whether or not pictures are decoded.
 */
#include "Pictures.h"

PictureLoadError::PictureLoadError(const std::string& path, const std::string& reason, const std::string& definition)
    : std::runtime_error(definition.empty() ? PictureError(path, reason)
                                            : "Cannot load the picture \"" + path + "\" of the control definition \"" +
                                                  definition + "\": " + reason),
      path_(path),
      reason_(reason) {}

std::shared_ptr<const QImage> LoadPicture(const std::string& path) {
    TBoundedFile file;
    std::string reason;
    if (!file.Open(path, kPictureFileBound, reason)) throw PictureLoadError(path, reason);
    if (!PicturesAreDecoded()) return nullptr;
    std::shared_ptr<const QImage> picture;
    const bool held = WithinMemory([&] {
        std::string bytes;
        // A file up to kPictureReadWhole is handed over as bytes; a larger one is decoded from the
        // descriptor.
        const bool whole = file.Size() <= kPictureReadWhole;
        if (whole && !file.ReadAll(bytes, reason)) return;
        picture = DecodePicture(path, file.Descriptor(), whole ? &bytes : nullptr, reason);
    });
    // A shortage keeps no earlier reason.
    if (!held) reason = NoMemoryReason(file.Size());
    if (!picture) throw PictureLoadError(path, reason);
    return picture;
}
