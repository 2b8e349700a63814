// Writes the source editor's completion entries (designer/winapi.txt) from
// the cross tool chain's own headers:
//
//   quorvel_winapi_list <include folder> <output file>
//
// for example quorvel_winapi_list /usr/x86_64-w64-mingw32/include designer/winapi.txt.
// The list is committed, so the designer has it without the tool chain.
#include <fstream>
#include <iostream>

#include "ToolMain.h"
#include "WinApiList.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorvel_winapi_list <include folder> <output file>\n";
        return 2;
    }
    return RunTool([&] {
        std::string list, failure;
        if (!MakeWinApiList(argv[1], list, failure)) {
            std::cerr << failure << "\n";
            return 1;
        }
        std::ofstream out(argv[2], std::ios::binary);
        out << list;
        out.close();
        if (!out) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
        return 0;
    });
}
