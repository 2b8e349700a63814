// How a tool ends on an error: the designer's words (ErrorMessage) on
// standard error and exit code 1, never a bare name of the standard library
// or the runtime's own end of an uncaught one.
#pragma once

#include <cstdio>
#include <exception>

#include "ErrorMessage.h"

// What main returns: the work's own code, or 1 when it failed.
template <class Work>
int RunTool(Work&& work) {
    // The memory has run short: said without asking it for more.
    const auto noMemory = [] {
        std::fputs(kNoMemoryMessage, stderr);
        std::fputc('\n', stderr);
    };
    try {
        return work();
    } catch (const std::exception& e) {
        try {
            std::fprintf(stderr, "%s\n", ErrorMessage(e).c_str());
        } catch (const std::exception&) {
            noMemory();
        }
    } catch (...) {
        std::fprintf(stderr, "%s\n", kNoDetailsMessage);
    }
    return 1;
}
