/*
 * Works out how the UI fits the screen: a design size picked by orientation and the scale at which
 * that design fits inside. Both are computed lazily into one shared state, so a new screen size
 * takes effect only after ResolutionChange or Reset clears them.
 */
#include "ui/facade/t_adapter.h"

#include <algorithm>

#include "engine/core/player.h"
#include "kernel/events/i_event_common.h"
#include "kernel/manager/zun.h"

namespace Zun {
namespace {

struct AdapterState {
  kiosa::Vec2 designSize{};
  float zoomScale = 0;
};

AdapterState& state() {
  static AdapterState s;
  return s;
}

kiosa::Vec2 screenSize() {
  const kiosa::ScreenInfo& s = kiosa::Player::current().screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace

kiosa::Vec2 TAdapter::designSize() {
  AdapterState& s = state();
  if (s.designSize == kiosa::Vec2{}) s.designSize = IsPortrait() ? kiosa::Vec2{750, 1624} : kiosa::Vec2{1624, 750};
  return s.designSize;
}

float TAdapter::GetAdapterNodeZoomScale() {
  AdapterState& s = state();
  if (s.zoomScale != 0) return s.zoomScale;
  const kiosa::Vec2 screen = screenSize();
  const kiosa::Vec2 design = designSize();
  float scale;
  // The long side sets the first scale and the checks can only shrink it. A 1080 x 2400 screen
  // starts at 2400 / 1624 = 1.478, which makes the design 1108 wide, so the scale drops to 1080 /
  // 750 = 1.44.
  if (IsPortrait()) {
    scale = screen.y / design.y;
    if (design.x * scale > screen.x) scale = scale * screen.x / (design.x * scale);
    if (design.y * scale > screen.y) scale = scale * screen.y / (design.y * scale);
  } else {
    scale = screen.x / design.x;
    if (design.y * scale > screen.y) scale = scale * screen.y / (design.y * scale);
    if (design.x * scale > screen.x) scale = scale * screen.x / (design.x * scale);
  }
  s.zoomScale = scale;
  return scale;
}

void TAdapter::ResolutionChange() {
  // Cleared before the event, so that its handlers compute from the new screen.
  Reset();
  if (zun::bInitComplete()) zun::events()->Event(zun::events()->EventType().Resolution_Change);
}

bool TAdapter::IsPortrait() {
  const kiosa::Vec2 screen = screenSize();
  return screen.x < screen.y;
}

bool TAdapter::IsPad() {
  const kiosa::Vec2 screen = screenSize();
  const float longSide = std::max(screen.x, screen.y);
  const float shortSide = std::min(screen.x, screen.y);
  return shortSide > 0 && longSide / shortSide < 1.5f;
}

void TAdapter::Reset() { state() = {}; }

}  // namespace Zun
