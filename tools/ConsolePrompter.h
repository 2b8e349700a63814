// The tools' prompter: messages to standard error, every question answered
// No. Installs itself on the hub for its lifetime.
#pragma once

#include <cstdio>

#include "FrameWinClasses.h"
#include "Prompter.h"
#include "Seams.h"

class TConsolePrompter : public IPrompter {
public:
    TConsolePrompter() { Tenviroment::Seams().SetPrompter(this); }
    ~TConsolePrompter() override { Tenviroment::Seams().SetPrompter(nullptr); }
    void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool Confirm(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s (answered No)\n", caption.c_str(), text.c_str());
        return false;
    }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};
