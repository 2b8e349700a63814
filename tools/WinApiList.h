// Turns the function declarations of C headers into completion entries of
// the form "CreateStatusWindowA(LONG,LPCSTR,HWND,UINT)": the name, then the
// parameters' types without their names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The header text without comments and preprocessor lines, joined up.
std::string StripHeader(const std::string& text);

// Every declaration of the stripped text that carries one of the calling
// conventions (WINAPI, APIENTRY, __cdecl, ...) or a "STDAPI" style macro
// before its name, as an entry; in the order of the text.
std::vector<std::string> FindPrototypes(const std::string& stripped);

// One parameter without its name: "const RECT *lprc" gives "const RECT*",
// "HWND" stays "HWND", "VOID" and "void" give nothing.
std::string ParameterType(const std::string& parameter);

// Sorted without regard to letter case, each entry once.
void SortEntries(std::vector<std::string>& entries);

// The whole list from the headers of an include folder: the Windows API
// headers a generated program reaches through windows.h and commctrl.h,
// sorted, then the C library's wide-character string, file and folder
// routines, sorted; one entry per line. False, with the reason, when a
// header cannot be read.
bool MakeWinApiList(const std::filesystem::path& includeFolder, std::string& list, std::string& failure);
