/*
 * Holds the one prompter in use; by default a silent one that shows nothing and answers No, and
 * SetPrompter(nullptr) brings it back.
 */
#include "Prompter.h"

namespace {
class SilentPrompter : public IPrompter {
public:
    void Message(const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return false; }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};
SilentPrompter silent;
IPrompter* current = &silent;
}  // namespace

IPrompter& Prompter() { return *current; }
void SetPrompter(IPrompter* prompter) { current = prompter ? prompter : &silent; }
