// Palette event handlers and the application's quit request.
#include <QObject>
#include <QWidget>

#include "FrameWinClasses.h"

namespace {
bool quitRequested = false;
QuitRequestHook quitHook = nullptr;
}  // namespace

void SetQuitRequestHook(QuitRequestHook hook) { quitHook = hook; }

void RequestQuit() {
    quitRequested = true;
    if (quitHook) quitHook();
}

bool QuitRequested() { return quitRequested; }

void ResetQuitRequest() { quitRequested = false; }

void TCHClass::PaletteButtonClick(QObject* sender) {
    if (!sender || !enviroment || !enviroment->Project) return;
    enviroment->Project->Tool = sender->objectName().toStdString();
}

void TCHClass::PalettePageResize(QWidget* page) {
    if (!page) return;
    int x = 2, y = 2;
    const int width = page->width();
    for (QObject* child : page->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        w->move(x, y);
        x += 25;
        if (x >= width - 22) {
            x = 2;
            y += 22;
        }
    }
}
