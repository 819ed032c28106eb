#pragma once
// The deferred, coalesced layout pass. Marking a rectangle finds its layout root (the topmost
// ancestor reached through parents that carry a layout group) and queues it once; a root below
// another queued root is covered by it when the other's walks reach it (every object between lays
// out and controls). The pass (in the frame's layout phase, or on demand)
// rebuilds each root in four walks: horizontal inputs from the leaves up, horizontal placement
// from the root down, then the same for the vertical axis, so heights can depend on widths
// (wrapped text).

#include <vector>

#include "engine/core/object.h"

namespace kiosa::ui {

class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
 public:
  /// Queues the layout root of `rect` (nothing when nothing lays it out).
  void markForRebuild(RectTransform& rect);
  /// Rebuilds every queued root, and the groups whose children or size changed.
  void rebuildDirty();
  /// Rebuilds the subtree of `rect` now.
  static void forceRebuildLayoutImmediate(RectTransform& rect);
  bool rebuilding() const { return rebuilding_ > 0; }
  size_t pending() const { return dirty_.size(); }

  void addGroup(LayoutGroup& group);
  void removeGroup(LayoutGroup& group);

 private:
  std::vector<Handle<RectTransform>> dirty_;
  std::vector<Handle<RectTransform>> batch_;
  std::vector<Handle<LayoutGroup>> groups_;
  int rebuilding_ = 0;
};

}  // namespace kiosa::ui
