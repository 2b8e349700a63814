// Writes the names a design may not use (model/reserved_names.txt):
//
//   quorvel_reserved_names <source folder> <output file> [compiler]
//
// for example quorvel_reserved_names . model/reserved_names.txt. The source
// folder holds the control library ("controls") and our include folder
// ("toolchain/include"); the compiler defaults to x86_64-w64-mingw32-g++.
// The list is committed, so the designer has it without the tool chain.
#include <QCoreApplication>
#include <iostream>

#include "ConsolePrompter.h"
#include "ReservedList.h"
#include "SafeFile.h"
#include "ToolMain.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: quorvel_reserved_names <source folder> <output file> [compiler]\n";
        return 2;
    }
    return RunTool([&] {
        QCoreApplication app(argc, argv);
        TConsolePrompter prompter;
        std::string list, failure;
        if (!reserved::MakeReservedList(argc == 4 ? argv[3] : "x86_64-w64-mingw32-g++", argv[1], list, failure)) {
            std::cerr << failure << "\n";
            return 1;
        }
        WriteFileSafely(argv[2], list);
        return 0;
    });
}
