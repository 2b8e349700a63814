// The design window of a frame: a blank top-level window whose events go to
// the design-surface handlers and which shows the frame's back buffer.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class TWinFrame;
class QMenuBar;

class TDesignForm;

// The design-surface handlers every design window calls. Points are in the
// window's client coordinates (below the menu bar), the frame's coordinates.
// An unset handler leaves the event alone.
struct TDesignFormEvents {
    std::function<void(TDesignForm*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> MouseDown;
    std::function<void(TDesignForm*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> MouseUp;
    std::function<void(TDesignForm*, Qt::KeyboardModifiers, int x, int y)> MouseMove;
    std::function<void(TDesignForm*)> DblClick;
    // key is the Qt key code; the handler may set it to 0 to swallow it.
    std::function<void(TDesignForm*, int& key, Qt::KeyboardModifiers)> KeyDown;
    std::function<void(TDesignForm*)> Activate;
    std::function<void(TDesignForm*)> Resize;
    std::function<void(TDesignForm*)> ChangeBounds;  // moved or resized
    std::function<void(TDesignForm*)> Paint;
};

class TDesignForm : public QWidget {
    Q_OBJECT
public:
    explicit TDesignForm(TWinFrame* frame);
    ~TDesignForm() override;

    // Bound once for all design windows (the handlers are static).
    static TDesignFormEvents& Events();

    // The frame this window belongs to (the form's tag).
    TWinFrame* Tag;
    // The menu-bar preview; null until the frame gets a main menu.
    QMenuBar* Menu = nullptr;
    QMenuBar* EnsureMenuBar();
    // Shows the frame's back buffer (copied by TWinFrame::Present).
    void SetBackBuffer(const QImage& image);
    const QImage& BackBuffer() const { return buffer_; }
    // Top-left corner of the client area inside the widget (below the menu bar).
    QPoint ClientOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage buffer_;
};
