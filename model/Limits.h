// Bounds that keep the model's arithmetic and recursion safe; the readers
// refuse files beyond them and the writer never writes beyond them.
#pragma once

#include <cstdint>
#include <limits>

// Deepest nesting of controls (a control on its frame is level 1) and of
// menu items (a top-level item is level 1).
inline constexpr int32_t kMaxNesting = 256;

// Positions and sizes of frames, controls and drawing elements lie within
// plus or minus this; sums over every ancestor stay far from overflow.
inline constexpr int32_t kMaxCoordinate = 1000000;

// Counters that number automatic names stop here instead of overflowing;
// the name at the limit is then taken and creation is refused.
inline constexpr int32_t kMaxCounter = std::numeric_limits<int32_t>::max();

// The message shown when a control would be placed deeper than kMaxNesting.
inline constexpr const char* kNestingMessage = "Controls cannot be nested more than 256 levels deep.";

// The message shown when a menu item would be added deeper than kMaxNesting.
inline constexpr const char* kMenuNestingMessage = "Menu items cannot be nested more than 256 levels deep.";
