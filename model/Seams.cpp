/*
 * Holds the one process-wide TSeams and the free functions that forward to it. Until a prompter or
 * file chooser is set, silent objects answer every call with no or cancel, and passing null to a
 * setter puts them back. The key state, random numbers and quit request are also answered through
 * this single holder.
 */
#include "Seams.h"

#include "FrameWinClasses.h"
#include "GuiModule.h"

namespace {

class SilentPrompter : public IPrompter {
public:
    void Message(const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return false; }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};

class SilentChooser : public IFileChooser {
public:
    bool Open(const TFileDialog&, bool, std::vector<std::string>&) override { return false; }
    bool Save(const TFileDialog&, std::string&) override { return false; }
};

// These are file-scope objects, so the defaults outlive any TSeams that points at them.
SilentPrompter silentPrompter;
SilentChooser silentChooser;

}  // namespace

// Seeds the generator from std::random_device, so sequences differ between runs until SeedRandom
// is called.
TSeams::TSeams() : prompter_(&silentPrompter), chooser_(&silentChooser), random_(std::random_device{}()) {}

void TSeams::SetPrompter(IPrompter* prompter) { prompter_ = prompter ? prompter : &silentPrompter; }

void TSeams::SetFileChooser(IFileChooser* chooser) { chooser_ = chooser ? chooser : &silentChooser; }

bool TSeams::KeyDown(int virtualKey) const {
    if (keyState_) return keyState_(virtualKey);
    return DefaultKeyState(virtualKey);
}

int TSeams::RandomBelow(int bound) {
    // A bound of 1 or less answers 0 without drawing, so the sequence is not advanced.
    if (bound <= 1) return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

void TSeams::RequestQuit() {
    // The flag is set before the hook runs, so the hook already sees QuitRequested as true.
    quitRequested_ = true;
    if (quitHook_) quitHook_();
}

TSeams& Tenviroment::Seams() {
    // Made on the first call and kept until the process ends, independent of any environment.
    static TSeams seams;
    return seams;
}

IPrompter& Prompter() { return Tenviroment::Seams().Prompter(); }
IFileChooser& FileChooser() { return Tenviroment::Seams().FileChooser(); }
bool IsKeyDown(int virtualKey) { return Tenviroment::Seams().KeyDown(virtualKey); }
int RandomBelow(int bound) { return Tenviroment::Seams().RandomBelow(bound); }
void RequestQuit() { Tenviroment::Seams().RequestQuit(); }
bool QuitRequested() { return Tenviroment::Seams().QuitRequested(); }
void ResetQuitRequest() { Tenviroment::Seams().ResetQuitRequest(); }
