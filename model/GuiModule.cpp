#include "GuiModule.h"

#include <sys/stat.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QString>
#include <stdexcept>

std::shared_ptr<const QImage> LoadPicture(const std::string& path) {
    // Opening a named pipe or a device would wait for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw std::runtime_error("Cannot load the picture \"" + path + "\": it is not a regular file");
    auto picture = std::make_shared<QImage>();
    if (!picture->load(QString::fromStdString(path))) throw std::runtime_error("Cannot load the picture \"" + path + "\"");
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
