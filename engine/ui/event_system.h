#pragma once
// Turns pointer input into UI events: hit testing over the canvases, enter and exit, down, up
// and click, drags with a threshold, drop and scroll, and the selected object (which takes
// text and keys when it handles them). The object that takes a press, and the one that takes
// its drag, are claimed by the pointer until it is released, wherever it moves.
//
// Created with the player's PointerInput, whose applied events it handles in the input phase.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/event_data.h"
#include "engine/ui/pointer_input.h"

namespace kiosa {
class SceneObject;
}

namespace kiosa::ui {

/// A component that takes typed text and keys while its object is selected.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void onTextInput(std::string_view utf8) = 0;
  virtual void onKey(Key key) = 0;
};

class EventSystem {
 public:
  explicit EventSystem(Player& player);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The running player's event system, created on first use.
  static EventSystem& get();
  static EventSystem* find();

  bool enabled() const { return enabled_; }
  /// While disabled, input still updates PointerInput but reaches no UI object.
  void setEnabled(bool on) { enabled_ = on; }
  /// Distance in pixels a pressed pointer must move before a drag begins.
  float pixelDragThreshold() const { return dragThreshold_; }
  void setPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  /// Every UI hit under a screen point, topmost first.
  void raycastAll(Vec2 screen, std::vector<RaycastResult>& out);
  /// The topmost hit, or an invalid result.
  RaycastResult raycast(Vec2 screen);
  /// A pointer's state, or null for a pointer never seen.
  const PointerEventData* pointer(int pointerId) const;
  /// Whether the pointer's last event hit a UI object.
  bool isPointerOverGameObject(int pointerId = kMouseLeftId) const;

  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void setSelectedGameObject(SceneObject* object);

  PointerInput& input() { return input_; }

 private:
  void handle(const InputEvent& e);
  PointerEventData& data(int pointerId);
  void refreshCurrent(PointerEventData& d);
  void updateHover(PointerEventData& d, SceneObject* now);
  void pointerDown(PointerEventData& d);
  void pointerMove(PointerEventData& d);
  void pointerUp(PointerEventData& d, bool cancelled);
  void scroll(const InputEvent& e);
  void typed(const InputEvent& e);

  Player& player_;
  PointerInput& input_;
  bool enabled_ = true;
  float dragThreshold_ = 10;
  std::unordered_map<int, PointerEventData> pointers_;
  std::vector<RaycastResult> hits_;
  Handle<SceneObject> selected_;
};

}  // namespace kiosa::ui
