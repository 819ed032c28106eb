#pragma once
// The pointer and key input of one Player. Events are queued by the window or the test injector
// and applied at the start of the next frame's input phase, in the order queued; then the
// state below holds for the rest of that frame, and each applied event goes on to the UI event
// system.
//
// Mouse buttons are pointers kMouseLeftId, kMouseRightId, kMouseMiddleId; touches use finger ids
// 0 and up. Button 0 also follows the touches: held while any touch is down, pressed in the frame
// the first one began, released in the frame the last one ended. A touch that ended stays in the
// list, with phase Ended, until the next frame. With multi-touch off only one touch is tracked;
// other fingers are ignored until it ends.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/player.h"

namespace kiosa::ui {

/// Editing keys; Paste is the platform's paste shortcut (Ctrl+V), not a key of its own.
enum class Key { Backspace, Delete, Enter, Escape, Left, Right, Home, End, Paste };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Scroll, Text, Key };
  Kind kind = Kind::PointerMove;
  int pointerId = 0;
  Vec2 position;
  Vec2 scroll;
  std::string text;
  Key key = Key::Enter;
};

class PointerInput {
 public:
  explicit PointerInput(Player& player);
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  static PointerInput& get();

  /// Queues an event for the next input phase.
  void push(InputEvent event);

  bool multiTouchEnabled() const { return multiTouch_; }
  void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

  /// Button 0 left (and touches), 1 right, 2 middle.
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// A touch by index (0: the first); an index out of range gives an empty touch.
  Touch touch(int index) const;

  /// Where applied events go next (the UI event system).
  void setSink(std::function<void(const InputEvent&)> sink) { sink_ = std::move(sink); }

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  void inputPhase();
  bool apply(const InputEvent& e);
  bool applyTouch(const InputEvent& e);
  bool applyMouse(const InputEvent& e);
  Touch* findTouch(int id);
  int activeTouches() const;

  Player& player_;
  HookToken hook_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> applying_;
  std::array<Button, 3> mouse_{};
  Button touchButton_;
  Vec2 mousePosition_;
  std::vector<Touch> touches_;
  bool multiTouch_ = true;
  std::function<void(const InputEvent&)> sink_;
};

}  // namespace kiosa::ui
