#pragma once

#include <array>
#include <cstdint>

namespace kw {

// The stage's program-wide values; like the settings they start at 0 and live for the whole run.
struct StageGlobals {
  uint32_t mask_Color = 0;                // the key colour of the transparent drawing
  std::array<int16_t, 21> sprite_Code{};  // the codes of the last sprite lists, indices 0 to 20
  int16_t sprite_Last = 0;                // the highest index of the last sprite list
};

}  // namespace kw
