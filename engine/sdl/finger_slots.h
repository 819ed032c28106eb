#pragma once
// Touches as pointers 0, 1, 2, ... in the order fingers came down; a lifted finger's number goes
// to the next finger down.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiosa {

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
