// The prompter of the benchmark tools: messages go to standard error, every
// question is answered No.
#pragma once

#include <cstdio>
#include <string>

#include "Prompter.h"

class SilentPrompter : public IPrompter {
public:
    void Message(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    bool Confirm(const std::string&, const std::string&) override { return false; }
    bool Input(const std::string&, const std::string&, std::string&) override { return false; }
};
