#include "ResourceScript.h"

std::string& ResourceScriptText() {
    static std::string text;
    return text;
}

TStringList ResourceScriptLines(const std::string& text) { return SplitLines(text); }
