#pragma once
// An on-screen joystick made of UI rectangles: the base ring (outlineRect), the knob
// (handleRect), an optional direction cursor on the rim (cursorRect) and the input area that
// takes the touches (inputAreaRect, forwarded by its JoystickInputHandler).
//
// A touch becomes `input`: the finger's offset from the base's centre in units of the base's
// half size, so that the rim is at length 1; then the dead zone, the length limit and the axis
// option of the configuration apply (JoystickMath::ProcessInput) and the result is `outputVec`.
// The knob follows the finger, the base may jump under the finger or be pulled along by it, and
// the base's opacity switches between the acting and the idle value.
//
// States: None (released; counts timeToIdle down in game time) -> Idle -> Down (pointer down)
// -> Acting (the first drag, which pointer down itself makes) -> None on release. Every change
// is announced through OnJoyStickState.
//
// Set-up happens before the first frame (or at the first touch, if that comes earlier). A
// joystick whose outline, handle or input area is not set logs an error naming it and ignores
// every touch.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "ui/joystick/joystick_config.h"

namespace kiosa::ui {
class ScreenProjector;
}

namespace Zun {

class JoystickInputHandler;

class Joystick : public kiosa::Behaviour {
 public:
  enum class State : int32_t { None = 0, Acting = 1, Down = 2, Idle = 3 };

  // Authored.
  kiosa::Handle<kiosa::ui::RectTransform> outlineRect;
  kiosa::Handle<kiosa::ui::RectTransform> handleRect;
  kiosa::Handle<kiosa::ui::RectTransform> cursorRect;
  kiosa::Handle<kiosa::ui::RectTransform> inputAreaRect;
  /// Made with the defaults at set-up when not authored.
  std::shared_ptr<JoystickConfig> config;

  // Callbacks; each may be unset.
  std::function<void(Joystick&)> OnJoystickPointerDown;
  std::function<void(Joystick&)> OnJoystickDrag;
  std::function<void(Joystick&)> OnJoystickPointerUp;
  std::function<void(State)> OnJoyStickState;

  bool bIsDraging() const { return bIsDraging_; }
  /// The output's angle, clockwise from the base's up, in [0, 360).
  float fAngleFromUp() const { return fAngleFromUp_; }
  kiosa::Vec2 outputVec() const { return outputVec_; }
  /// The processed input (the same as outputVec between touches handled).
  kiosa::Vec2 input() const { return input_; }
  /// The raw input's angle, clockwise from the base's up.
  float fInputAngle() const { return fInputAngle_; }
  State state() const { return _state; }
  /// Stores the state and announces it.
  void SetState(State state);
  /// The base's world position.
  kiosa::Vec2 curCtrCenterPos() const;
  /// The base's local position at set-up.
  kiosa::Vec2 originalPos() const { return originalPos_; }
  float idleTimeCounter() const { return idleTimeCounter_; }
  /// The direction last chosen by the Custom axis option.
  kiosa::Vec2 customDirection() const { return _custom_vec; }

  JoystickConfig& GetConfig();
  Joystick& SetConfig(const JoystickConfig& value);
  /// Fixed also puts the base back at its start position.
  Joystick& SetFollowType(FollowType followType);
  Joystick& SetAxisOption(AxisOption axisOption);
  Joystick& SetCustomAxisOptionAngles(std::vector<float> arr);
  Joystick& SetSyncHandleDir(bool on);
  /// Both opacity setters re-apply the opacity at once.
  Joystick& SetActingAlpha(float alpha);
  Joystick& SetIdleAlpha(float alpha);
  Joystick& SetTimeToIdle(float seconds);
  Joystick& SetHandleToEdge(bool on);
  Joystick& SetValidMagnitudeRange(kiosa::Vec2 range);
  /// Puts the base back at its start position first, whatever the value.
  Joystick& SetBackToOriginPos(bool on);
  Joystick& SetHideCursor(bool on);
  Joystick& SetCursorOffset(float offset);
  /// Stores the switch and applies it to the input area at once.
  Joystick& SetCustomHitTestShapeImage(bool isOn);

  /// The release handling, for callers without a pointer event.
  void Reset();
  void OnPointerDown(const kiosa::ui::PointerEventData& e);
  void OnDrag(const kiosa::ui::PointerEventData& e);
  void OnPointerUp(const kiosa::ui::PointerEventData& e);

  /// The opacity for the current dragging flag: acting while dragging, else idle.
  void DoSetIdleState();
  /// outputVec = input.
  void HandleOutput();

 protected:
  void start() override;
  void update() override;

 private:
  bool EnsureSetUp();
  void Init();
  void InitLayout();
  bool MissingReferences() const;
  const kiosa::ui::ScreenProjector* Camera() const;
  void PlaceBaseUnder(kiosa::Vec2 screen);
  void Drag(kiosa::Vec2 screen);
  void Release();
  void UpdateCursor();
  void ReturnBaseToOrigin();
  void SetBaseAlpha(float alpha);
  kiosa::Vec2 BaseHalfSize() const;

  kiosa::ui::RectTransform* rect = nullptr;
  kiosa::Handle<kiosa::ui::Canvas> canvas;
  kiosa::Handle<kiosa::Component> cam;
  kiosa::Handle<kiosa::ui::CanvasGroup> outlineCanvasGroup;
  kiosa::Handle<JoystickInputHandler> inputHandler;
  kiosa::Vec2 input_;
  float fInputAngle_ = 0;
  kiosa::Vec2 originalPos_;
  float idleTimeCounter_ = 0;
  bool bIsDraging_ = false;
  float fAngleFromUp_ = 0;
  kiosa::Vec2 outputVec_;
  State _state = State::None;
  kiosa::Vec2 _custom_vec;
  bool setUp_ = false;
  bool usable_ = false;
};

}  // namespace Zun
