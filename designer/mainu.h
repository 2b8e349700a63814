// The main window: the palette, the frames tree and the repaint timer.
#pragma once

#include <QMainWindow>
#include <QTimer>

class QTabWidget;
class TFramesTreeWidget;

class Tmainf : public QMainWindow {
    Q_OBJECT
public:
    Tmainf();
    ~Tmainf() override;

    QTabWidget* pagec;
    TFramesTreeWidget* framelv;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TimerTick();
    bool shown_ = false;
    QTimer timer_;
};
