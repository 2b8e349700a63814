// The user's own part of the project's resource script: the text that the
// Resource window shows and edits. The project reader fills it, the project
// writer stores it, the code generator appends its lines to "resources.rc",
// and New Project clears it. There is no other copy of it in the model.
#pragma once

#include <string>

#include "StrUtils.h"

// The one text; its lines are read as SplitLines reads a text.
std::string& ResourceScriptText();

// The lines of a script text (an empty text has no lines).
TStringList ResourceScriptLines(const std::string& text);
