// The user's own part of a project's resource script (TwfProject's
// ResourceScript): the Resource window edits it, the project reader fills
// it, the project writer stores it and the code generator appends its lines
// to "resources.rc".
#pragma once

#include <string>

#include "StrUtils.h"

// The lines of a script text, read as SplitLines reads a text (an empty text
// has no lines).
TStringList ResourceScriptLines(const std::string& text);
