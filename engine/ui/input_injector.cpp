/*
 * Turns calls into events queued on the player's PointerInput, and builds gestures by stepping the
 * player between them. Pointer events record their position in last_, where moveTo() starts and
 * release() lets go, so those two follow an earlier pointer event.
 */
#include "engine/ui/input_injector.h"

#include "engine/ui/event_system.h"

namespace kiosa::ui {
namespace {
// Each mouse button acts as a pointer with its own id.
int mouseId(PointerButton b) {
  return b == PointerButton::Right ? kMouseRightId : b == PointerButton::Middle ? kMouseMiddleId : kMouseLeftId;
}
}  // namespace

InputInjector::InputInjector(Player& player) : player_(player), input_(player.system<PointerInput>()) {
  player.system<EventSystem>();
}

void InputInjector::push(InputEvent::Kind kind, int pointerId, Vec2 position) {
  InputEvent e;
  e.kind = kind;
  e.pointerId = pointerId;
  e.position = position;
  input_.push(std::move(e));
  // One position is shared by all pointer ids.
  last_ = position;
}

void InputInjector::pointerDown(Vec2 p, int id) { push(InputEvent::Kind::PointerDown, id, p); }
void InputInjector::pointerMove(Vec2 p, int id) { push(InputEvent::Kind::PointerMove, id, p); }
void InputInjector::pointerUp(Vec2 p, int id) { push(InputEvent::Kind::PointerUp, id, p); }
void InputInjector::pointerCancel(Vec2 p, int id) { push(InputEvent::Kind::PointerCancel, id, p); }
void InputInjector::mouseDown(Vec2 p, PointerButton b) { push(InputEvent::Kind::PointerDown, mouseId(b), p); }
void InputInjector::mouseMove(Vec2 p, PointerButton b) { push(InputEvent::Kind::PointerMove, mouseId(b), p); }
void InputInjector::mouseUp(Vec2 p, PointerButton b) { push(InputEvent::Kind::PointerUp, mouseId(b), p); }

// Leaves last_ alone, so scrolling in mid-gesture doesn't shift the start of the next moveTo().
void InputInjector::scroll(Vec2 p, Vec2 delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::Scroll;
  e.position = p;
  e.scroll = delta;
  input_.push(std::move(e));
}

void InputInjector::text(std::string utf8) {
  InputEvent e;
  e.kind = InputEvent::Kind::Text;
  e.text = std::move(utf8);
  input_.push(std::move(e));
}

void InputInjector::key(Key k) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = k;
  input_.push(std::move(e));
}

void InputInjector::frame() { player_.step(frameTime); }

void InputInjector::tap(Vec2 p, int id) {
  pointerDown(p, id);
  // The step puts down and up in separate frames.
  frame();
  pointerUp(p, id);
  frame();
}

void InputInjector::press(Vec2 from) {
  pointerDown(from, 0);
  frame();
}

void InputInjector::moveTo(Vec2 to, int steps, int id) {
  // Copied because each pointerMove() overwrites last_. From x 0 to 10 in 4 steps, the moves land
  // on 2.5, 5, 7.5 and 10; a step count below 1 becomes 1.
  const Vec2 from = last_;
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    pointerMove(Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
    frame();
  }
}

void InputInjector::release(int id) {
  pointerUp(last_, id);
  frame();
}

// Takes two frames more than the moves: 4 steps run 6 frames.
void InputInjector::drag(Vec2 from, Vec2 to, int steps, int id) {
  pointerDown(from, id);
  frame();
  moveTo(to, steps, id);
  release(id);
}

}  // namespace kiosa::ui
