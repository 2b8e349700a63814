// The designer's start: the application is titled "Quorvel", the 22
// windows are made once, the main window first, and the message loop runs
// until the main window closes. No command line is read, not even Qt's own
// options.
#pragma once

int DesignerMain(int argc, char** argv);

// Makes the 22 windows, each once, in their order, and sets their global
// instances (tests make them so too). Nothing is shown.
void CreateForms();
// Frees them, the main window first: it frees the environment, which still
// reaches the frames tree and the property grid of the others.
void FreeForms();
