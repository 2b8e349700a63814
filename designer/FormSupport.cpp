/*
 * Helpers shared by the designer's windows: showing a window wholly on its screen, closing a
 * window on Escape through an event filter, sharing standard icons through a proxy style set once
 * on the application, and checking text before it goes into the project file. Each helper stands
 * alone. The only state is the icon map, which is held by the style object that the application
 * owns once setStyle has been called.
 */
#include "FormSupport.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScreen>
#include <algorithm>
#include <map>
#include <tuple>

#include "FrameWinClasses.h"
#include "StrUtils.h"
#include "XmlText.h"

void ShowForm(QWidget* form) {
    if (!form) return;
    form->show();
    if (const QScreen* screen = form->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = form->frameGeometry();
        if (!room.contains(frame)) {
            // Each coordinate is clamped so the frame's far edge stays inside the available area,
            // and the max keeps the near edge at the area's start when the frame is larger than
            // the area. Example: an area from 0 to 1919 and a frame 400 wide at x=1700 give
            // x=clamp(1700, 0, 1520)=1520.
            const int x = std::clamp(frame.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
            const int y = std::clamp(frame.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
            form->move(x, y);
        }
    }
    form->raise();
    form->activateWindow();
}

namespace {

class EscapeCloser : public QObject {
public:
    using QObject::QObject;

protected:
    // Reaches the window once none of its controls took the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a bare Escape is taken. Any other event, and Escape with a modifier such as Shift,
        // passes on.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        // The filter is installed on the form alone, so watched is that form; returning true stops
        // the key here.
        static_cast<QWidget*>(watched)->close();
        return true;
    }
};

}  // namespace

// The filter's parent is the form, so the filter is freed along with it.
void CloseOnEscape(QWidget* form) { form->installEventFilter(new EscapeCloser(form)); }

namespace {

// The desktop's style, each standard icon asked for without options made
// once for each direction of text and icon theme (what such an icon depends
// on) and then shared.
class SharedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // A call with style options skips the cache, since the options can change the icon.
        if (option) return QProxyStyle::standardIcon(which, option, widget);
        // The key holds what such an icon depends on, so a change of text direction or icon theme
        // makes a new entry rather than reusing an old one.
        auto key = std::make_tuple(which, QGuiApplication::isRightToLeft(), QIcon::themeName());
        auto it = icons_.find(key);
        if (it == icons_.end())
            it = icons_.emplace(std::move(key), QProxyStyle::standardIcon(which, nullptr, widget)).first;
        return it->second;
    }

private:
    mutable std::map<std::tuple<StandardPixmap, bool, QString>, QIcon> icons_;
};

}  // namespace

void ShareStandardIcons() {
    // The check keeps a later call from replacing an installed sharing style, which would throw
    // its cache away; setStyle hands the new style to the application.
    if (!dynamic_cast<SharedIconStyle*>(QApplication::style())) QApplication::setStyle(new SharedIconStyle());
}

bool SavableText(const std::string& what, const std::string& text) {
    // npos means every byte can be stored. Otherwise, at is the index of the first byte that
    // cannot be, and the message describes that byte.
    const size_t at = FirstUnsavableByte(text);
    if (at == std::string::npos) return true;
    ShowMessage(what + " cannot be saved in the project file: it holds " + DescribeUnsavable(text, at) + ".");
    return false;
}
