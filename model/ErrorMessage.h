// What a box or a tool says of an error: the program's own words, never a
// bare name of the standard library's. No other header is needed, so every
// tool can use it.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

// Shown when the memory ran out: the readers say it themselves of the file
// they were reading, so what comes here was made, not read.
inline constexpr const char* kNoMemoryMessage =
    "There was not enough memory for this command, so it was stopped. The design or a file it uses may be too "
    "large; close other programs and try again.";

// Of an error that says nothing of itself.
inline constexpr const char* kNoDetailsMessage = "An internal error of Quorvel stopped the command (no details).";

// What a box says of an error: its own message, never a bare name of the
// standard library's ("std::bad_alloc", "vector::_M_range_check: ...").
inline std::string ErrorMessage(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e)) return kNoMemoryMessage;
    // The standard library's own errors are faults of the program.
    const bool ours = dynamic_cast<const std::runtime_error*>(&e) && !dynamic_cast<const std::range_error*>(&e) &&
                      !dynamic_cast<const std::overflow_error*>(&e) && !dynamic_cast<const std::underflow_error*>(&e);
    const std::string what = e.what() ? e.what() : "";
    if (what.empty()) return kNoDetailsMessage;
    if (ours) return what;
    return "An internal error of Quorvel stopped the command (" + what + ").";
}
