// Docking the configured development environment: the program is started,
// its main window is found and re-parented into a host widget (the main
// window's Panel1), follows the host's size, and goes back to the desktop
// when the designer ends.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "Platform.h"

class QWidget;
class QWindow;

// The started program: detached, so that it outlives the designer.
class TDockedProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    void Start(const std::string& path);
    platform::ProcessId ProcessID() const { return pid_; }
    // The session it started in, its own (0 when it shares ours or ended at once).
    platform::ProcessId Session() const { return session_; }

private:
    platform::ProcessId pid_ = 0, session_ = 0;
};

class TDocking : public QObject {
    Q_OBJECT
public:
    static constexpr int kWaitMs = 20000;   // longest wait for the program's window
    static constexpr int kSettleMs = 500;   // pause between finding the window and re-parenting it
    static constexpr int kPollMs = 50;      // how often the desktop is searched while waiting
    static constexpr int kMargin = 10;      // the docked window is this much narrower and lower than the host
    static constexpr int kSettleMoveMs = 200;  // a user's move or resize counts as ended after this quiet time

    // host receives the docked window; waitMs is for tests only.
    explicit TDocking(QWidget* host, int waitMs = kWaitMs, QObject* parent = nullptr);
    // Hands the window back first, so that destroying the host cannot destroy it.
    ~TDocking() override;

    // Starts the program at path and docks its main window once it shows;
    // returns at once (the wait runs on timers, so nothing waits nested in
    // the event loop). done runs once when the attempt is over, with true
    // when the window is docked. One attempt per object: later calls do
    // nothing. When the program cannot start, or shows no fitting window
    // within the wait, a message says so.
    void DocTheApp(const std::string& path, std::function<void(bool)> done = {});

    // Sizes the docked window to the host less the margin, at the host's
    // top-left corner. Does nothing while no live window is docked.
    void FitToHost();

    // Makes a docked window whose program still runs a top-level window of
    // the desktop again; the program goes on running. Does nothing when the
    // program or its window has gone, or nothing was docked.
    void HandBack();

    // What the main window's own window procedure did for docking: the docked
    // window is fitted when window is maximised and when the user has ended
    // moving or resizing it.
    void FollowWindow(QWidget* window);

    bool Waiting() const { return state_ == State::Waiting || state_ == State::Settling; }
    bool Docked() const { return state_ == State::Docked; }

    platform::WindowHandle dockedwnd = 0;
    TDockedProcess cppprocess;
    QPointer<QWidget> host;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Waiting, Settling, Docked, Over };
    void Poll();
    void Dock();
    void Finish(bool docked);
    // Hands the window back while Qt takes its native parents down.
    void Release();
    // The docked window is still there and its program still runs.
    bool DockedWindowLives() const;

    State state_ = State::Idle;
    int waitMs_;
    std::string path_;
    platform::ProcessId owner_ = 0;  // the docked window's process: the started one or a descendant
    std::function<void(bool)> done_;
    QElapsedTimer clock_;
    QTimer poll_, moveSettle_;
    QPointer<QWidget> container_;
    QPointer<QWindow> foreign_;
    QPointer<QWidget> followed_;
};
