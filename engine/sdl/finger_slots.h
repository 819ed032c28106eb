#pragma once
// Pointer input from the window, in screen points (pixels of the framebuffer, origin bottom-left,
// y up). Mouse buttons are pointers -1 (left), -2 (right) and -3 (middle); touches are pointers
// 0, 1, 2, ... in the order fingers came down, a lifted finger's number going to the next one.
// Mouse moves carry pointer -1 whether or not a button is held.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace kiosa {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = -1;
  Vec2 position;
  constexpr bool operator==(const PointerEvent&) const = default;
};

using PointerHandler = std::function<void(const PointerEvent&)>;

/// Numbers touches by finger: the lowest free number when a finger comes down.
class FingerSlots {
 public:
  /// The number of a finger coming down (an already known finger keeps its number).
  int press(int64_t finger);
  /// The number of a known finger, or -1.
  int find(int64_t finger) const;
  /// Frees the finger's number and returns it; -1 for an unknown finger.
  int release(int64_t finger);

 private:
  std::vector<int64_t> fingers_;  // index: pointer number
  std::vector<bool> used_;
};

}  // namespace kiosa
