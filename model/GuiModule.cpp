#include "GuiModule.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>
#include <QSize>
#include <QString>

#include <cstdint>
#include <filesystem>

namespace {

// The picture in the device as the format reads it (by its content when the
// format is empty); null with the decoder's words in why, or with refused
// set for a picture of more pixels than Quorvel uses.
std::shared_ptr<const QImage> ReadPicture(QIODevice& device, const QByteArray& format, std::string& why,
                                          std::string& refused) {
    device.seek(0);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    if (reader.canRead()) {
        const QSize pixels = reader.size();
        if (pixels.isValid() && uint64_t(pixels.width()) * uint64_t(pixels.height()) > kPicturePixels) {
            refused = "it is a picture of " + std::to_string(pixels.width()) + " x " + std::to_string(pixels.height()) +
                      " pixels, larger than " + kPictureKind + " (at most as many pixels as 8192 x 8192)";
            return nullptr;
        }
        auto picture = std::make_shared<QImage>(reader.read());
        if (!picture->isNull()) return picture;
    }
    why = reader.errorString().toStdString();
    return nullptr;
}

}  // namespace

bool PicturesAreDecoded() { return true; }

std::shared_ptr<const QImage> DecodePicture(const std::string& path, int fd, const std::string* bytes,
                                            std::string& reason) {
    // The decoder's own limit, whatever the Qt version or its environment
    // say: it refuses a picture whose header gives no size.
    QImageReader::setAllocationLimit(static_cast<int>(kPicturePixels * 4 / (uint64_t{1} << 20)));
    QByteArray data;
    QBuffer buffer;
    QFile file;
    QIODevice* device = &buffer;
    if (bytes) {
        data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
    } else {
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            reason = file.errorString().toStdString();
            return nullptr;
        }
        device = &file;
    }
    // Known by its content; else by its suffix, for a format that has no
    // mark of its own.
    std::string why, again;
    reason.clear();
    if (auto picture = ReadPicture(*device, QByteArray(), why, reason)) return picture;
    if (!reason.empty()) return nullptr;
    const std::string suffix = std::filesystem::path(path).extension().string();
    if (suffix.size() > 1)
        if (auto picture = ReadPicture(*device, QByteArray::fromStdString(suffix.substr(1)).toLower(), again, reason))
            return picture;
    if (reason.empty()) reason = "it is not a picture (" + why + ")";
    return nullptr;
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
