// The main window: the palette, the frames tree and the repaint timer.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "ProjectCommands.h"
#include "QtDesignWindow.h"

class TQtPalette;
class TQtTreeView;

class Tmainf : public QMainWindow, private IProjectShell {
    Q_OBJECT
public:
    Tmainf();
    ~Tmainf() override;

    TQtPalette* pagec;
    TQtTreeView* framelv;
    TProjectCommands& Commands() { return *commands_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void TimerTick();

    void HideProjectWindows() override {}
    void SetCaption(const std::string& caption) override;
    void ChangeWidth(int delta) override;
    void SaveAllSources() override {}

    bool shown_ = false;
    QTimer timer_;
    TQtDesignWindowFactory windows_;
    std::unique_ptr<TProjectCommands> commands_;
};
