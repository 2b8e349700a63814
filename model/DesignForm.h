// The design window of a frame: a blank top-level window whose events go to
// the design-surface handlers and which shows the frame's back buffer.
#pragma once

#include <QWidget>

class TWinFrame;
class QMenuBar;

class TDesignForm : public QWidget {
    Q_OBJECT
public:
    explicit TDesignForm(TWinFrame* frame);
    ~TDesignForm() override;

    // The frame this window belongs to (the form's tag).
    TWinFrame* Tag;
    // The menu-bar preview; null until the frame gets a main menu.
    QMenuBar* Menu = nullptr;
    QMenuBar* EnsureMenuBar();
    // Shows the frame's back buffer (copied by TWinFrame::Present).
    void SetBackBuffer(const QImage& image);
};
