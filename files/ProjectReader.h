// Reads a project file into a fresh project whose control library is
// loaded. Messages for missing popup menus, main menus, menu items and
// user variables are shown through the prompter and reading goes on; a
// missing required element or attribute, a number that does not convert or
// lies outside what the model can use (counters 0 to kMaxCounter, positions
// and sizes within kMaxCoordinate), or nesting deeper than kMaxNesting
// (Limits.h) stops reading with ProjectFileError (the project
// stays as far as it was read). A file that cannot be opened, is larger
// than kProjectFileBound or is not well-formed raises XmlError before
// anything is read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FrameWinClasses.h"
#include "XmlReader.h"

// A project of 10,000 controls is a file of 8 MiB, one of 40,000 of 31 MiB:
// the bound leaves room for some 600,000.
inline constexpr TFileBound kProjectFileBound{512 * kMiB, "any project Quorvel can open"};

class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ReadProjectFile(TwfProject* project, const std::string& fileName);
// The same for a text in memory; nameForErrors stands for the file name.
void ReadProjectText(TwfProject* project, const std::string& text, const std::string& nameForErrors);
void ReadProjectTag(const XmlDocument& document, TwfProject* project, const std::string& fileName);
