#pragma once
// Screen adaptation: the design resolution the canvases scale to and the zoom at which the design
// rectangle fits the screen. Both are computed on first use and kept until ResolutionChange.

#include "engine/core/math.h"

namespace Zun {

class TAdapter {
 public:
  /// (750, 1624) on a screen narrower than it is tall, else (1624, 750).
  static kiosa::Vec2 designSize();
  /// The largest scale at which the design rectangle fits the screen, fitting from the long side.
  static float GetAdapterNodeZoomScale();
  /// Forgets both values; after start-up also queues "Resolution_Change".
  static void ResolutionChange();

  static bool IsPortrait();
  /// The long side over the short side is below 1.5.
  static bool IsPad();
  static bool IsIPhoneX() { return false; }

  /// Forgets both values without an event (test fixtures).
  static void Reset();
};

}  // namespace Zun
