// Runs a command of a window so that no error reaches Qt's event loop: an
// error stops the command and its message is shown.
#pragma once

#include <exception>

#include "Prompter.h"

template <class Command>
void Guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    } catch (...) {
        ShowMessage("Unexpected error");
    }
}
