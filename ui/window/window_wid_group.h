#pragma once
// The canvas root of one window group: an overlay canvas on the UI layer, scaled to the design
// resolution (expanding to fit both axes), sorting at 10000 x its depth, stretched over its
// parent, taking pointer hits.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace Zun {

class WindowWidGroup : public kiosa::Behaviour {
 public:
  /// Sorting-order step per group depth.
  static constexpr int DepthFactor = 10000;

  int Depth() const { return _iDepth; }
  /// The depth, and the sorting order depth x 10000 at once.
  void SetDepth(int depth);
  /// The scaler takes the design size again.
  void onResolutionChange();
  kiosa::ui::Canvas* Canvas() const { return _cachedCanvas.get(); }

 protected:
  void awake() override;
  void start() override;

 private:
  void applyDepth();

  int _iDepth = 0;
  kiosa::Handle<kiosa::ui::Canvas> _cachedCanvas;
  kiosa::Handle<kiosa::ui::CanvasScaler> _canvasScaler;
};

}  // namespace Zun
