/*
 * Gives a script text's lines by delegating to SplitLines.
 */
#include "ResourceScript.h"

TStringList ResourceScriptLines(const std::string& text) { return SplitLines(text); }
