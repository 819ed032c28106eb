/*
 * Maps finger ids to small reusable numbers, using the index shared by two parallel vectors; a
 * released slot keeps its old id, so used_ decides whether it counts.
 */
#include "engine/sdl/finger_slots.h"

namespace kiosa {

int FingerSlots::find(int64_t finger) const {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (used_[i] && fingers_[i] == finger) return static_cast<int>(i);
  return -1;
}

int FingerSlots::press(int64_t finger) {
  if (const int known = find(finger); known >= 0) return known;
  // With fingers on 0 and 1, lifting the first makes the next press take 0.
  for (size_t i = 0; i < used_.size(); ++i)
    if (!used_[i]) {
      used_[i] = true;
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  fingers_.push_back(finger);
  used_.push_back(true);
  return static_cast<int>(fingers_.size() - 1);
}

int FingerSlots::release(int64_t finger) {
  const int slot = find(finger);
  if (slot >= 0) used_[static_cast<size_t>(slot)] = false;
  return slot;
}

}  // namespace kiosa
