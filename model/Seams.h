// The process-wide services the model calls: questions and file choosers, the
// modal runner and the detached starter of the designer, the key state, the
// random numbers and the quit request. They are set once at start-up (the
// designer's entry, a tool's main, a test's set-up) and outlive every
// environment, since New and Open Project replace the environment: the hub
// hands out their one holder, Tenviroment::Seams().
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FileChooser.h"
#include "Prompter.h"

class QDialog;

// Shows a dialog modally and answers its result. The designer's own runs
// exec(); a test answers the dialog without showing it. The model never
// makes or shows a dialog, it only hands one through.
class IModalRunner {
public:
    virtual ~IModalRunner() = default;
    virtual int Run(QDialog& dialog) = 0;
};

// Starts a program without waiting for it and without tying it to the
// designer, with the arguments, in the working folder; false when it could
// not start. The designer's own starts it for real; a test records the call.
class IDetachedStarter {
public:
    virtual ~IDetachedStarter() = default;
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder) = 0;
};

// Key state of a Windows virtual key (1 = left mouse button).
using KeyStateHook = std::function<bool(int virtualKey)>;
// Called when the application is asked to end (RequestQuit).
using QuitRequestHook = void (*)();

// Each setter takes an object the caller keeps alive; null restores the default.
class TSeams {
public:
    TSeams();
    TSeams(const TSeams&) = delete;
    TSeams& operator=(const TSeams&) = delete;

    // Silent until one is set: no message shown, every question answered No.
    IPrompter& Prompter() const { return *prompter_; }
    void SetPrompter(IPrompter* prompter);
    // Cancels every dialog until one is set.
    IFileChooser& FileChooser() const { return *chooser_; }
    void SetFileChooser(IFileChooser* chooser);

    // Null while none is set: the designer then uses its own (exec(), a real
    // start), which the model, showing no dialog and starting nothing, cannot hold.
    IModalRunner* ModalRunner() const { return runner_; }
    void SetModalRunner(IModalRunner* runner) { runner_ = runner; }
    IDetachedStarter* DetachedStarter() const { return starter_; }
    void SetDetachedStarter(IDetachedStarter* starter) { starter_ = starter; }

    // The toolkit's key state unless a hook is set.
    bool KeyDown(int virtualKey) const;
    void SetKeyStateHook(KeyStateHook hook) { keyState_ = std::move(hook); }

    // From 0 to bound - 1; seeded from the system until SeedRandom makes the
    // sequence repeatable.
    int RandomBelow(int bound);
    void SeedRandom(unsigned seed) { random_.seed(seed); }

    // The application is asked to end once the running command returns to
    // the message loop (a rejected control definition at start-up): the
    // request is noted and the quit hook, if one is set, hears of it.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }
    void ResetQuitRequest() { quitRequested_ = false; }
    void SetQuitRequestHook(QuitRequestHook hook) { quitHook_ = hook; }

private:
    IPrompter* prompter_;
    IFileChooser* chooser_;
    IModalRunner* runner_ = nullptr;
    IDetachedStarter* starter_ = nullptr;
    KeyStateHook keyState_;
    std::mt19937 random_;
    QuitRequestHook quitHook_ = nullptr;
    bool quitRequested_ = false;
};
