// The tools' prompter: messages to standard error, every question answered
// No. Installs itself for its lifetime.
#pragma once

#include <cstdio>

#include "Prompter.h"

class TConsolePrompter : public IPrompter {
public:
    TConsolePrompter() { SetPrompter(this); }
    ~TConsolePrompter() override { SetPrompter(nullptr); }
    void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool Confirm(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (answered No)\n", caption.c_str(), text.c_str());
        return false;
    }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};
