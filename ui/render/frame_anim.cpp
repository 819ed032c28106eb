/*
 * Advances a sprite sequence from a repeating timer: awake readies the image and counters,
 * onEnable starts the timer, onDisable stops it. iFrameCount is the position within a cycle, and
 * updateFrame derives the frame from it by division. A missing image leaves the component idle.
 */
#include "ui/render/frame_anim.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace Zun {

namespace {

constexpr const char* kTimerKey = "updateFrame";

}  // namespace

void FrameAnim::awake() {
  if (!_image) _image = getComponent<kiosa::ui::Image>();
  if (iFrameOneCount < 1)
    kiosa::Log::error("FrameAnim '" + gameObject().name() + "': iFrameOneCount " + std::to_string(iFrameOneCount) +
                      " is below 1; each frame shows for 1 tick.");
  kiosa::ui::Image* image = _image.get();
  if (!image) {
    kiosa::Log::error("FrameAnim '" + gameObject().name() + "' has no image to show its frames; it stays idle.");
    return;
  }
  if (bStartRandom && !_lSprite.empty()) {
    const int index = kiosa::Player::current().random().range(0, FrameCount() - 1);
    ShowFrame(index);
    // Puts the counter where updateFrame computes the same index: frame 3 at 5 ticks gives 15, and
    // the next tick's 16 / 5 is 3 again.
    iFrameCount = index * TicksPerFrame();
  }
  originalColor = image->color();
  iCurDelayFrameTime = delayFrameTime;
  image->setEnabled(false);
  lSprite = &_lSprite;
}

void FrameAnim::onEnable() {
  cancelInvoke(kTimerKey);
  if (!_image) return;
  invokeRepeating(kTimerKey, 0, kTickSeconds, [this] { updateFrame(); });
}

void FrameAnim::onDisable() {
  if (bStopReset) {
    if (!_lSprite.empty()) ShowFrame(0);
    iFrameCount = 0;
    iCurDelayFrameTime = delayFrameTime;
    if (kiosa::ui::Image* image = _image.get()) image->setEnabled(false);
  }
  cancelInvoke(kTimerKey);
}

void FrameAnim::updateFrame() {
  kiosa::ui::Image* image = _image.get();
  if (!image) return;
  if (iCurDelayFrameTime >= 1) {
    --iCurDelayFrameTime;
    return;
  }
  ++iFrameCount;
  image->setEnabled(true);
  // With 3 frames of 5 ticks and an interval of 10, counts 1 to 4 show frame 0, 5 to 9 frame 1, 10
  // to 14 frame 2, 15 to 25 are blank, and 26 ends the cycle.
  const int index = iFrameCount / TicksPerFrame();
  if (index < FrameCount()) {
    ShowFrame(index);
  } else if (iFrameCount > intervalFrameCount + TicksPerFrame() * FrameCount()) {
    EndCycle();
  } else if (intervalFrameCount > 0 && image->sprite()) {
    image->setSprite({});
    image->setColor(kiosa::Color::clear());
  }
}

void FrameAnim::ShowFrame(int index) {
  if (kiosa::ui::Image* image = _image.get()) image->setSprite(_lSprite[static_cast<size_t>(index)]);
}

// Relies on updateFrame having checked the image. Counter, sprite and colour are restored before
// onComplete, so the callback finds the rewound state, and the node is destroyed last.
void FrameAnim::EndCycle() {
  iFrameCount = 0;
  if (!_lSprite.empty()) ShowFrame(0);
  _image->setColor(originalColor);
  if (onComplete) onComplete();
  if (bPlayDestroy) kiosa::destroy(&gameObject());
}

}  // namespace Zun
