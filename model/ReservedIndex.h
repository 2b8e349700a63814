// The layout of the reserved-name index, shared by the build step that makes
// it (embed_reserved_names.cpp) and the lookup (ReservedNames.cpp): slots of
// line offsets into the list's text, open addressing with linear probing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace reserved_index {

constexpr uint32_t kEmpty = UINT32_MAX;

inline uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A power of two at least twice the number of names: short probes.
inline std::size_t SlotCount(std::size_t names) {
    std::size_t size = 1;
    while (size < 2 * names) size <<= 1;
    return size;
}

}  // namespace reserved_index
