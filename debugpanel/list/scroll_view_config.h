#pragma once
// Settings of a virtualised scroll list.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Zun::List {

/// Rows grow toward `scaleStartPos` of the viewport; a `scaleAmount` of 1 switches it off.
class ScaleEffect_Config {
 public:
  float scaleAmount = 1;
  float scaleStartPos = 0.5f;
  float scaleCrossOffset = 0;
};

enum class StretchMode { None = 0, StretchContent = 1, StretchChildNodes = 2 };

class ScrollViewConfig {
 public:
  /// Row templates; every row uses the first.
  std::vector<kiosa::Handle<kiosa::ui::RectTransform>> lItemNodeSamples;
  bool magnetEffect = false;
  /// Speed (units per second) at or below which the magnet takes over.
  float magnetStartSpeed = 32;
  bool bMagnetToCenter = false;
  /// Gap between rows along the scrolling axis.
  float iSpacing = 5;
  bool bAutoPaddingToCenterFirstAndLast = false;
  kiosa::ui::RectOffset padding;
  /// Cap of the data list (at most 5000; 0 or less: none).
  int iMaxDataCount = -1;
  ScaleEffect_Config scaleEffect;
  StretchMode stretchMode = StretchMode::StretchContent;

  /// The text form used in messages: the class name.
  static constexpr const char* kTextForm = "Zun.List.ScrollViewConfig";
};

}  // namespace Zun::List
