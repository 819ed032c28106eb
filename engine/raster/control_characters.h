#pragma once
// How text treats control characters: a tab moves the pen to the next tab stop, four space
// widths apart from the start of the line; every other control character draws nothing and
// takes no room, but stays in the text (its index and byte offset are kept).

#include <cmath>

namespace kiosa::raster {

constexpr int kSpacesPerTabStop = 4;

inline bool isControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

/// How far a tab at `penX` (from the line's start) moves the pen; a tab on a stop goes to the next.
inline float tabAdvance(float penX, float spaceWidth) {
  const float stop = spaceWidth * kSpacesPerTabStop;
  if (stop <= 0) return 0;
  return (std::floor(penX / stop + 1e-4f) + 1) * stop - penX;
}

}  // namespace kiosa::raster
