// Message, confirmation and input boxes shown with Qt's standard dialogs.
#pragma once

#include "Prompter.h"

class QtPrompter : public IPrompter {
public:
    void Message(const std::string& text) override;
    bool Confirm(const std::string& caption, const std::string& text) override;
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override;
    TAnswer Ask(const std::string& caption, const std::string& text) override;
};
