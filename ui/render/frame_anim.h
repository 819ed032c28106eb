#pragma once
// Plays a sprite sequence on a UI image at a fixed tick (every 0.016 s of game time while
// enabled, the first tick one timer pass after enabling).
//
// A cycle: `delayFrameTime` ticks with the image hidden (first cycle, and after a reset only);
// then each frame for `iFrameOneCount` ticks, counted from 1, so frame 0 shows one tick less in
// the first cycle; then `intervalFrameCount` ticks of blank, transparent image. The cycle ends on
// the first tick whose count exceeds intervalFrameCount + iFrameOneCount x frames (without an
// interval the last frame stays one tick longer): frame 0 and the image's first colour come
// back, onComplete runs, and with bPlayDestroy the node is destroyed. Cycles repeat while the
// component is enabled; disabling stops the tick and keeps the position, or with bStopReset
// rewinds to frame 0 and the start delay.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"

namespace Zun {

class FrameAnim : public kiosa::Behaviour {
 public:
  /// Seconds of game time between ticks.
  static constexpr float kTickSeconds = 0.016f;

  // Authored.
  /// The image that shows the frames; the node's own image when not set.
  kiosa::Handle<kiosa::ui::Image> _image;
  /// The frames, in order.
  std::vector<kiosa::Handle<kiosa::Sprite>> _lSprite;
  /// Ticks per frame; values below 1 count as 1.
  int iFrameOneCount = 5;
  /// Destroy the node's scene object at the end of each cycle.
  bool bPlayDestroy = false;
  /// On disable, rewind to frame 0 and the start delay.
  bool bStopReset = false;
  /// Ticks to wait, image hidden, before the first frame.
  int delayFrameTime = 0;
  /// Ticks of blank image after the last frame of a cycle.
  int intervalFrameCount = 0;
  /// Start at a random frame (never the last one).
  bool bStartRandom = false;

  /// The frames, set when the node is created.
  std::vector<kiosa::Handle<kiosa::Sprite>>* lSprite = nullptr;
  /// Tick count of the current cycle.
  int iFrameCount = 0;
  /// Start-delay ticks left.
  int iCurDelayFrameTime = 0;
  /// The image's colour when the node was created.
  kiosa::Color originalColor;
  /// Runs at the end of each cycle.
  std::function<void()> onComplete;

  /// One tick; the repeating timer calls it.
  void updateFrame();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  int TicksPerFrame() const { return iFrameOneCount < 1 ? 1 : iFrameOneCount; }
  int FrameCount() const { return static_cast<int>(_lSprite.size()); }
  void ShowFrame(int index);
  void EndCycle();
};

}  // namespace Zun
