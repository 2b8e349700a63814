// The design window of a frame as a Qt top-level widget, and the factory
// the designer installs in the environment.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "Views.h"

class QMenuBar;
class TQtMenuEntry;

class TQtDesignWindow : public QWidget, public IDesignWindow {
    Q_OBJECT
public:
    TQtDesignWindow();
    ~TQtDesignWindow() override;

    std::string Name() override;
    void SetName(const std::string& name) override;
    int Left() override;
    int Top() override;
    int Width() override;
    int Height() override;
    void SetBounds(int left, int top, int width, int height) override;
    std::string Caption() override;
    void SetCaption(const std::string& caption) override;
    bool StaysOnTop() override;
    void SetStayOnTop(bool onTop) override;
    bool Visible() override;
    void Show() override;
    void Hide() override;
    TDesignCursor Cursor() override;
    void SetCursor(TDesignCursor cursor) override;
    void Present(const QImage& buffer) override;
    const QImage& Presented() override;
    IMenuEntry* MenuBar() override;
    IMenuEntry* NewMenuBar() override;
    void FreeMenuBar() override;

    // The Qt menu bar of the preview, or null.
    QMenuBar* QtMenuBar() const { return bar_; }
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
    TDesignCursor cursor_ = TDesignCursor::Default;
    QMenuBar* bar_ = nullptr;  // a child of the window
    int barHeight_ = 0;        // the bar's fixed height, 0 without one
    std::unique_ptr<TQtMenuEntry> menu_;
};

class TQtDesignWindowFactory : public IDesignWindowFactory {
public:
    std::unique_ptr<IDesignWindow> CreateDesignWindow() override;
};

// The shift state of Qt's modifiers and held buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// The Windows virtual-key code of a Qt key, 0 for a key without one.
int VirtualKeyOf(int qtKey);
