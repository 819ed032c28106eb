/*
 * Turns presses, moves and releases into left-button events for the player's PointerInput. The
 * last position is kept so that a release happens where the pointer stands.
 */
#include "app/autoplay/pointer_hand.h"

#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"

namespace autoplay {
namespace {

void push(kiosa::Player& player, kiosa::ui::InputEvent::Kind kind, kiosa::Vec2 at) {
  player.system<kiosa::ui::PointerInput>().push({.kind = kind, .pointerId = kiosa::ui::kMouseLeftId, .position = at});
}

}  // namespace

PointerHand::~PointerHand() {
  // A destroyed hand must not leave the button down, so the player has to outlive it.
  if (held_) release();
}

void PointerHand::press(kiosa::Vec2 at) {
  moveTo(at);
  push(player_, kiosa::ui::InputEvent::Kind::PointerDown, at);
  held_ = true;
}

void PointerHand::moveTo(kiosa::Vec2 at) {
  at_ = at;
  push(player_, kiosa::ui::InputEvent::Kind::PointerMove, at);
}

void PointerHand::release() {
  push(player_, kiosa::ui::InputEvent::Kind::PointerUp, at_);
  held_ = false;
}

}  // namespace autoplay
