// The main window: the palette, the host panel of a docked environment, the
// status bar and the repaint timer.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "ProjectCommands.h"
#include "QtDesignWindow.h"

class QStatusBar;
class TQtPalette;

class Tmainf : public QMainWindow, private IProjectShell {
    Q_OBJECT
public:
    Tmainf();
    ~Tmainf() override;

    TQtPalette* pagec;
    QWidget* Panel1;
    QStatusBar* StatusBar1;
    // Null until the first showing.
    TProjectCommands* Commands() { return commands_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TimerTick();

    void HideProjectWindows() override;
    void SetCaption(const std::string& caption) override;
    void ChangeWidth(int delta) override;
    void SaveAllSources() override {}

    bool firstshow_ = true;
    QTimer timer_;
    TQtDesignWindowFactory windows_;
    std::unique_ptr<TProjectCommands> commands_;
};

extern Tmainf* mainf;
