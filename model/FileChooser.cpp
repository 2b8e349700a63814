/*
 * Splits a dialog's filter into description and mask pairs, opens one file through the injectable
 * chooser, and refuses save names that hold a double quote, explaining why through the prompter.
 */
#include "FileChooser.h"

#include "Prompter.h"

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // An empty filter gives no pairs. For example, "a|*.a|b" splits into a, *.a and b, and then
    // pairs as (a, *.a) and (b, empty).
    while (start <= filter.size() && !filter.empty()) {
        const size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < parts.size(); i += 2)
        pairs.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
    return pairs;
}

bool ChooseFileToOpen(const TFileDialog& dialog, std::string& file) {
    std::vector<std::string> files;
    // Only the first chosen path is kept.
    if (!FileChooser().Open(dialog, false, files) || files.empty()) return false;
    file = files.front();
    return true;
}

bool SavableFileName(const std::string& name) {
    if (name.find('"') == std::string::npos) return true;
    ShowMessage("A file name cannot hold a double quote (\"): " + name);
    return false;
}
