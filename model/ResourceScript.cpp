#include "ResourceScript.h"

std::string& ResourceScriptText() {
    static std::string text;
    return text;
}

TStringList ResourceScriptLines(const std::string& text) {
    TStringList lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
        ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
