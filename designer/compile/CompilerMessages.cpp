/*
 * Splits the tools' merged output into lines and reads compiler messages. TOutputLines keeps an
 * unfinished line between Feed calls until Flush ends it. MessageLineColour picks a line's colour
 * by its words, and FindMessagePlace takes the file name, line and column that a message points
 * at.
 */
#include "CompilerMessages.h"

#include <cstring>

#include "StrUtils.h"

// Only complete lines leave: bytes after the last '\n' wait in pending_ for the next Feed, and a
// '\r' before each '\n' is dropped, so "ab\r\nc" gives "ab" and keeps "c".
void TOutputLines::Feed(const char* bytes, size_t count, std::vector<std::string>& lines) {
    const char* end = bytes + count;
    while (bytes < end) {
        const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
        if (!lf) {
            pending_.append(bytes, end);
            return;
        }
        pending_.append(bytes, lf);
        if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
        lines.push_back(std::move(pending_));
        pending_.clear();
        bytes = lf + 1;
    }
}

// The output's last line when it had no '\n'; an empty remainder adds no line.
void TOutputLines::Flush(std::vector<std::string>& lines) {
    if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
    if (!pending_.empty()) lines.push_back(std::move(pending_));
    pending_.clear();
}

uint32_t MessageLineColour(const std::string& line) {
    int position = 1;
    // "error:" is tried first, so a line holding both words takes the error colour.
    if (FindFrom(line, "error:", position) != kErrorMarker) return kErrorLineColour;
    position = 1;
    if (FindFrom(line, "warning", position) != kErrorMarker) return kWarningLineColour;
    return kPlainLineColour;
}

namespace {

bool StartsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Digits at position i; answers their value (capped) and moves i past them.
bool ReadNumber(const std::string& text, size_t& i, int& value) {
    const size_t start = i;
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Digits past the cap are still skipped, so the value stays within int and the scan ends
        // after the whole number.
        if (v < 100000000) v = v * 10 + (text[i] - '0');
        ++i;
    }
    value = static_cast<int>(v);
    return i > start;
}

}  // namespace

bool FindMessagePlace(const std::string& message, MessagePlace& place) {
    size_t start = 0;
    if (StartsWith(message, 0, "In file included from ")) {
        start = std::strlen("In file included from ");
    } else {
        size_t blanks = 0;
        while (blanks < message.size() && message[blanks] == ' ') ++blanks;
        if (blanks > 0 && StartsWith(message, blanks, "from ")) start = blanks + 5;
    }
    if (start >= message.size() || message[start] == ':') return false;
    // The path ends at the first ":<digits>" followed by ":", "," or the end,
    // so a drive's colon and blanks inside the path are kept.
    for (size_t colon = message.find(':', start); colon != std::string::npos; colon = message.find(':', colon + 1)) {
        size_t i = colon + 1;
        int line = 0;
        if (!ReadNumber(message, i, line)) continue;
        int column = 0;
        if (i < message.size() && message[i] == ':') {
            size_t j = i + 1;
            if (ReadNumber(message, j, column)) {
                if (j < message.size() && message[j] != ':' && message[j] != ',') column = 0;
            }
        } else if (i < message.size() && message[i] != ',') {
            // Digits followed by anything else are no line number; the search goes on to the next
            // colon.
            continue;
        }
        if (line <= 0) return false;
        const std::string path = message.substr(start, colon - start);
        if (path.back() == ':') return false;  // an empty line field
        const size_t slash = path.find_last_of("/\\");
        place.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
        if (place.fileName.empty()) return false;
        place.line = line;
        // No column, or one not ended by ':' or ',', reads as column 1.
        place.column = column > 0 ? column : 1;
        return true;
    }
    return false;
}
