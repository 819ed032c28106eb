#pragma once
// Nine-way alignment of text in its rectangle and of children in a layout group.

namespace kiosa::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1: left, centre, right.
inline float horizontalFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
/// 0, 0.5 or 1: upper, middle, lower (measured downward from the top).
inline float verticalFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace kiosa::ui
