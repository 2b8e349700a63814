// Runs a command of a window so that no error reaches Qt's event loop: an
// error stops the command and its message is shown.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "Prompter.h"

// Shown when the memory ran out: the readers name a file that is too large
// themselves, so what comes here was made, not read.
inline constexpr const char* kNoMemoryMessage =
    "There was not enough memory for this command, so it was stopped. The design or a file it uses may be too "
    "large; close other programs and try again.";

// What a box says of an error: its own message, never a bare name of the
// standard library's ("std::bad_alloc", "vector::_M_range_check: ...").
inline std::string ErrorMessage(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e)) return kNoMemoryMessage;
    // The standard library's own errors are faults of the program.
    const bool ours = dynamic_cast<const std::runtime_error*>(&e) && !dynamic_cast<const std::range_error*>(&e) &&
                      !dynamic_cast<const std::overflow_error*>(&e) && !dynamic_cast<const std::underflow_error*>(&e);
    const std::string what = e.what() ? e.what() : "";
    if (ours && !what.empty()) return what;
    return "An internal error of Quorvel stopped the command (" + (what.empty() ? std::string("no details") : what) +
           ").";
}

template <class Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowMessage(ErrorMessage(e));
    } catch (...) {
        ShowMessage("An internal error of Quorvel stopped the command (no details).");
    }
}

// A slot that runs a handler of form so, its arguments passed on: what the
// windows connect their signals to.
template <class Form, class... Args>
auto GuardedSlot(Form* form, void (Form::*handler)(Args...)) {
    return [form, handler](Args... args) { Guarded([&] { (form->*handler)(args...); }); };
}
