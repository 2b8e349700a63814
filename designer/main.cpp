// Quorvel: the designer's entry point.
#include "DesignerMain.h"

int main(int argc, char** argv) { return DesignerMain(argc, argv); }
