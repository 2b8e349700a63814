// Build step: turns the committed list of names a design may not use (one a
// line) into a C++ source holding the list as one text and its lookup index,
// so the designer and the export tool build no index when they start.
// Usage: embed_reserved_names LIST OUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ReservedIndex.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: embed_reserved_names LIST OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (text.find(")qvnames\"") != std::string::npos) {
        std::fprintf(stderr, "%s holds the text that ends the raw string\n", argv[1]);
        return 1;
    }

    std::vector<std::pair<size_t, size_t>> lines;  // offset, length
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) lines.emplace_back(at, end - at);
        at = end + 1;
    }
    const size_t size = reserved_index::SlotCount(lines.size());
    std::vector<uint32_t> slots(size, reserved_index::kEmpty);
    for (const auto& [at, length] : lines) {
        size_t i = reserved_index::Hash(std::string_view(text).substr(at, length)) & (size - 1);
        while (slots[i] != reserved_index::kEmpty) i = (i + 1) & (size - 1);
        slots[i] = static_cast<uint32_t>(at);
    }

    std::ostringstream out;
    out << "// Made from reserved_names.txt at build time.\n#include <cstddef>\n#include <cstdint>\n\n"
           "extern const char kReservedNamesText[];\nextern const std::size_t kReservedNamesSize;\n"
           "extern const uint32_t kReservedSlots[];\nextern const std::size_t kReservedSlotCount;\n"
           "const char kReservedNamesText[] = R\"qvnames("
        << text << ")qvnames\";\nconst std::size_t kReservedNamesSize = sizeof kReservedNamesText - 1;\n"
        << "const std::size_t kReservedSlotCount = " << size << ";\nconst uint32_t kReservedSlots[] = {";
    for (size_t i = 0; i < size; ++i) out << (i % 16 == 0 ? "\n" : " ") << slots[i] << "u,";
    out << "\n};\n";

    // Written beside and renamed, so a failed step leaves no half source.
    const std::filesystem::path target(argv[2]);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", temporary.string().c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    return 0;
}
