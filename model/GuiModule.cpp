#include "GuiModule.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>
#include <QString>
#include <filesystem>
#include <stdexcept>

#include "RegularFile.h"

std::shared_ptr<const QImage> LoadPicture(const std::string& path) {
    // Read as bytes first: opening a named pipe or a device would wait for
    // a writer, and the decoder's own message would not say why it failed.
    std::string bytes, reason;
    if (!ReadRegularFile(path, bytes, reason, kPictureFileBound)) throw std::runtime_error(PictureError(path, reason));
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Known by its content; else by its suffix, for a format that has no
    // mark of its own.
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    auto picture = std::make_shared<QImage>(reader.read());
    const std::string why = reader.errorString().toStdString();
    if (std::string suffix = std::filesystem::path(path).extension().string(); picture->isNull() && suffix.size() > 1) {
        QBuffer again(&data);
        QImageReader bySuffix(&again, QByteArray::fromStdString(suffix.substr(1)).toLower());
        *picture = bySuffix.read();
    }
    if (picture->isNull()) throw std::runtime_error(PictureError(path, "it is not a picture (" + why + ")"));
    return picture;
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
