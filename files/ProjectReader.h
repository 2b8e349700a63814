// Reads a project file into a fresh project whose control library is
// loaded. Messages for missing popup menus, main menus, menu items and
// user variables are shown through the prompter and reading goes on; a
// missing required element or attribute, a number that does not convert or
// nesting that is too deep stops reading with ProjectFileError (the project
// stays as far as it was read). A file that cannot be opened or is not
// well-formed raises XmlError before anything is read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FrameWinClasses.h"
#include "XmlReader.h"

class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deepest nesting of controls or menu items the reader accepts.
inline constexpr int kMaxProjectNesting = 256;

// A number of the project file: optional leading blanks or tabs, an
// optional sign, then decimal digits or "$" and hexadecimal digits (up to
// 32 bits, taken as the signed 32-bit value). Nothing may follow. False when
// the text does not convert.
bool ParseProjectNumber(const std::string& text, int32_t& value);

void ReadProjectFile(TwfProject* project, const std::string& fileName);
// The same for a text in memory; nameForErrors stands for the file name.
void ReadProjectText(TwfProject* project, const std::string& text, const std::string& nameForErrors);
void ReadProjectTag(const XmlDocument& document, TwfProject* project, const std::string& fileName);
