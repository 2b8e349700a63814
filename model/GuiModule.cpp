#include "GuiModule.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>
#include <QSize>
#include <QString>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "RegularFile.h"

namespace {

// The picture in the file as the format reads it (by its content when the
// format is empty); null with the decoder's reason when it reads none.
std::shared_ptr<const QImage> ReadPicture(QFile& file, const QByteArray& format, const std::string& path,
                                          std::string& why) {
    file.seek(0);
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    if (reader.canRead()) {
        const QSize pixels = reader.size();
        if (pixels.isValid() && uint64_t(pixels.width()) * uint64_t(pixels.height()) > kPicturePixels)
            throw std::runtime_error(PictureError(
                path, "it is a picture of " + std::to_string(pixels.width()) + " x " + std::to_string(pixels.height()) +
                          " pixels, larger than " + kPictureFileBound.kind +
                          " (at most as many pixels as 8192 x 8192)"));
        auto picture = std::make_shared<QImage>(reader.read());
        if (!picture->isNull()) return picture;
    }
    why = reader.errorString().toStdString();
    return nullptr;
}

}  // namespace

std::shared_ptr<const QImage> LoadPicture(const std::string& path) {
    std::string reason;
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, reason, &size);
    if (fd < 0) throw std::runtime_error(PictureError(path, reason));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw std::runtime_error(PictureError(path, file.errorString().toStdString()));
    }
    if (size > kPictureFileBound.bytes)
        throw std::runtime_error(PictureError(path, TooLargeReason(size, kPictureFileBound)));
    // The decoder's own limit, whatever the Qt version or its environment
    // say: it refuses a picture whose header gives no size.
    QImageReader::setAllocationLimit(static_cast<int>(kPicturePixels * 4 / kMiB));
    try {
        // The decoder reads from the file itself, its header first. Known by
        // its content; else by its suffix, for a format that has no mark of
        // its own.
        std::string why, again;
        if (auto picture = ReadPicture(file, QByteArray(), path, why)) return picture;
        const std::string suffix = std::filesystem::path(path).extension().string();
        if (suffix.size() > 1)
            if (auto picture = ReadPicture(file, QByteArray::fromStdString(suffix.substr(1)).toLower(), path, again))
                return picture;
        throw std::runtime_error(PictureError(path, "it is not a picture (" + why + ")"));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(PictureError(path, NoMemoryReason(size)));
    }
}

void ScreenSize(int& width, int& height) {
    width = 1920;
    height = 1080;
    if (!QGuiApplication::instance()) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        if (g.width() > 0 && g.height() > 0) {
            width = g.width();
            height = g.height();
        }
    }
}

bool DefaultKeyState(int virtualKey) {
    if (!qGuiApp) return false;
    switch (virtualKey) {
    case 1: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case 2: return QGuiApplication::mouseButtons() & Qt::RightButton;
    case 4: return QGuiApplication::mouseButtons() & Qt::MiddleButton;
    case 16: return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    case 17: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    case 18: return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    default: return false;
    }
}

bool MoveWithoutButtons(const QEvent* event) {
    return event->type() == QEvent::MouseMove && static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton;
}

const QImage& EmptyImage() {
    static const QImage* none = new QImage();
    return *none;
}

uint64_t ImageKey(const QImage& image) { return static_cast<uint64_t>(image.cacheKey()); }
