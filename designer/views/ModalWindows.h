// The windows the designer waits on: questions, message boxes and modal
// windows stand above the design windows and never drop out of sight.
#pragma once

#include <Qt>

class QDialog;

// A question, message box or modal window stays on top like the design
// windows and belongs to the whole application, so the window manager keeps
// it above every window of the designer, also when one of those is raised.
void PrepareModal(QDialog& dialog);

// The windows that stay on top do so while the designer is the active
// application only: a program it starts, or any other, is not held under
// them. Installed once by the program's entry; state is the application's.
void KeepOnTopWhileActive();
void ApplyOnTopState(Qt::ApplicationState state);

// A question, message box or modal window that the designer waits on is
// never out of sight: minimised (the window manager offers it), it comes
// back at once; when another window of the designer is made active while
// it is open (a click on it), the activation goes back to the modal one,
// whose keyboard focus stays where it was. Installed once by the program's
// entry (later calls add nothing).
void KeepModalInFront();

// Shows a dialog modally (prepared as above) and answers its result: through
// the modal runner of Tenviroment::Seams() when one is set (a test's, which
// answers without showing), else by exec().
int RunModal(QDialog& dialog);
