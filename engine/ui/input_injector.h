#pragma once
// Feeds pointer and key input into a Player, as the window does and as tests do. The queueing
// calls take effect in the next frame's input phase; the gesture helpers also step the player,
// one frame per event.

#include <string>

#include "engine/core/math.h"
#include "engine/core/player.h"
#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"

namespace kiosa::ui {

class InputInjector {
 public:
  /// Makes sure the player has its PointerInput and EventSystem.
  explicit InputInjector(Player& player);

  // Queued for the next frame.
  void pointerDown(Vec2 screen, int pointerId = 0);
  void pointerMove(Vec2 screen, int pointerId = 0);
  void pointerUp(Vec2 screen, int pointerId = 0);
  void pointerCancel(Vec2 screen, int pointerId = 0);
  void mouseDown(Vec2 screen, PointerButton button = PointerButton::Left);
  void mouseMove(Vec2 screen, PointerButton button = PointerButton::Left);
  void mouseUp(Vec2 screen, PointerButton button = PointerButton::Left);
  void scroll(Vec2 screen, Vec2 delta);
  void text(std::string utf8);
  void key(Key key);

  // Gestures that run frames: each event is followed by one frame of `frameTime`.
  /// Down and up at one point.
  void tap(Vec2 screen, int pointerId = 0);
  /// Down at `from`, `steps` moves along the straight line to `to`, then up at `to`.
  void drag(Vec2 from, Vec2 to, int steps, int pointerId = 0);
  /// Down at `from` and the moves, without the release.
  void press(Vec2 from);
  void moveTo(Vec2 to, int steps, int pointerId = 0);
  void release(int pointerId = 0);
  void frame();

  float frameTime = 1.0f / 60;

 private:
  void push(InputEvent::Kind kind, int pointerId, Vec2 position);
  Player& player_;
  PointerInput& input_;
  Vec2 last_;
};

}  // namespace kiosa::ui
