// Runs a command of a window so that no error reaches Qt's event loop: an
// error stops the command and its message is shown.
#pragma once

#include <exception>

#include "ErrorMessage.h"
#include "Prompter.h"

template <class Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowMessage(ErrorMessage(e));
    } catch (...) {
        ShowMessage(kNoDetailsMessage);
    }
}

// A slot that runs a handler of form so, its arguments passed on: what the
// windows connect their signals to.
template <class Form, class... Args>
auto GuardedSlot(Form* form, void (Form::*handler)(Args...)) {
    return [form, handler](Args... args) { Guarded([&] { (form->*handler)(args...); }); };
}
