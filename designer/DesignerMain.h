// The designer's start: the application is titled "Quorvel", the 22
// windows are made once, the main window first, and the message loop runs
// until the main window closes. No command line is read, not even Qt's own
// options.
#pragma once

int DesignerMain(int argc, char** argv);

// Makes the 22 windows, each once, in their order, and sets their global
// instances (tests make them so too). Nothing is shown.
void CreateForms();
// The source editor writes its builds' messages to the compiler messages
// window, and a message double-clicked there shows its place in the editor:
// the two meet only here.
class Teditorf;
class Tcompoutputf;
void ConnectBuildWindows(Teditorf& editor, Tcompoutputf& messages);
// Frees them, the main window first: it frees the environment, which still
// reaches the frames tree and the property grid of the others.
void FreeForms();
