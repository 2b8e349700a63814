// Palette event handlers.
#include "FrameWinClasses.h"

namespace {
// Buttons stand in rows of 25 px steps, 22 px apart, from (2, 2).
constexpr int kButtonMargin = 2;
constexpr int kButtonStepX = 25;
constexpr int kButtonStepY = 22;
// A row ends once x reaches the page width minus this.
constexpr int kRowEndMargin = 22;
}  // namespace

void TCHClass::PaletteButtonClick(const std::string& sender) {
    // With no current project the click is ignored.
    if (TwfProject* p = CurrentProject()) p->Tool = sender;
}

void TCHClass::PalettePageResize(IPalettePage* page) {
    if (!page) return;
    int x = kButtonMargin, y = kButtonMargin;
    const int width = page->Width();
    for (int i = 0, n = page->ButtonCount(); i < n; ++i) {
        page->PlaceButton(i, x, y);
        x += kButtonStepX;
        // Wrapping is tested after each placement, so with width 100 buttons sit at x 2, 27, 52
        // and 77 before the next row starts.
        if (x >= width - kRowEndMargin) {
            x = kButtonMargin;
            y += kButtonStepY;
        }
    }
}
