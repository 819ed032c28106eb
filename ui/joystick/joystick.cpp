/*
 * Turns pointer events into a joystick output and moves the base, knob and cursor to match.
 * Pointer down, drag and release first pass through EnsureSetUp, which checks the references once
 * and caches the components. A touch then runs through Drag, which normalises the finger's offset,
 * has JoystickMath process it, and places the knob from the result. Release clears the output and
 * restarts the countdown that update() runs toward the idle state. The setters write to the
 * configuration record, which Drag, Release and update() read again each time.
 */
#include "ui/joystick/joystick.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/ui/screen_conversion.h"
#include "ui/joystick/joystick_input_handler.h"
#include "ui/joystick/joystick_math.h"

namespace Zun {

using kiosa::Vec2;
using kiosa::Vec3;
namespace math = JoystickMath;

namespace {

float DivideOrZero(float value, float by) { return by != 0 ? value / by : 0; }

}  // namespace

// The state is stored before the callback runs, so a listener that calls state() already sees the
// new value.
void Joystick::SetState(State state) {
  _state = state;
  if (OnJoyStickState) OnJoyStickState(state);
}

Vec2 Joystick::curCtrCenterPos() const {
  const kiosa::ui::RectTransform* base = outlineRect.get();
  return base ? base->position().xy() : Vec2{};
}

// Creating the record on demand lets the chained setters work before set-up has run.
JoystickConfig& Joystick::GetConfig() {
  if (!config) config = std::make_shared<JoystickConfig>();
  return *config;
}

// Copies the caller's record, so later changes to that record do not reach the joystick.
Joystick& Joystick::SetConfig(const JoystickConfig& value) {
  config = std::make_shared<JoystickConfig>(value);
  return *this;
}

Joystick& Joystick::SetFollowType(FollowType followType) {
  GetConfig().followType = followType;
  if (followType == FollowType::Fixed) ReturnBaseToOrigin();
  return *this;
}

Joystick& Joystick::SetAxisOption(AxisOption axisOption) {
  GetConfig().axisOption = axisOption;
  return *this;
}

Joystick& Joystick::SetCustomAxisOptionAngles(std::vector<float> arr) {
  GetConfig().lCustomAxisOptionAngles = std::move(arr);
  return *this;
}

Joystick& Joystick::SetSyncHandleDir(bool on) {
  GetConfig().bSyncHandleDir = on;
  return *this;
}

// The new value shows at once only during a drag; otherwise the idle opacity is re-applied and
// this one waits for the next touch.
Joystick& Joystick::SetActingAlpha(float alpha) {
  GetConfig().actingAlpha = alpha;
  DoSetIdleState();
  return *this;
}

Joystick& Joystick::SetIdleAlpha(float alpha) {
  GetConfig().idleAlpha = alpha;
  DoSetIdleState();
  return *this;
}

Joystick& Joystick::SetTimeToIdle(float seconds) {
  GetConfig().timeToIdle = seconds;
  return *this;
}

Joystick& Joystick::SetHandleToEdge(bool on) {
  GetConfig().bHandleToEdge = on;
  return *this;
}

Joystick& Joystick::SetValidMagnitudeRange(Vec2 range) {
  GetConfig().fValidMagnitudeRange = range;
  return *this;
}

Joystick& Joystick::SetBackToOriginPos(bool on) {
  ReturnBaseToOrigin();
  GetConfig().bDragEndBackToOriginPos = on;
  return *this;
}

Joystick& Joystick::SetHideCursor(bool on) {
  GetConfig().bHideCursor = on;
  return *this;
}

Joystick& Joystick::SetCursorOffset(float offset) {
  GetConfig().fCursorOffset = offset;
  return *this;
}

// Before set-up there is no handler yet, so the switch is only stored, and Init applies it when it
// is on.
Joystick& Joystick::SetCustomHitTestShapeImage(bool isOn) {
  GetConfig().bEnableCustomHitTestShapeImage = isOn;
  if (JoystickInputHandler* handler = inputHandler.get()) handler->SetIgnoreInvisibleAreaHItTest(isOn);
  return *this;
}

void Joystick::Reset() {
  if (EnsureSetUp()) Release();
}

// The order matters: the base moves first so that Drag measures from its new centre, and the state
// must be Down before Drag, which ignores a touch in the None or Idle state.
void Joystick::OnPointerDown(const kiosa::ui::PointerEventData& e) {
  if (!EnsureSetUp()) return;
  if (config->followType != FollowType::Fixed) PlaceBaseUnder(e.position);
  if (OnJoystickPointerDown) OnJoystickPointerDown(*this);
  SetState(State::Down);
  Drag(e.position);
}

void Joystick::OnDrag(const kiosa::ui::PointerEventData& e) {
  if (EnsureSetUp()) Drag(e.position);
}

void Joystick::OnPointerUp(const kiosa::ui::PointerEventData&) {
  if (EnsureSetUp()) Release();
}

void Joystick::DoSetIdleState() {
  const JoystickConfig& c = GetConfig();
  SetBaseAlpha(bIsDraging_ ? c.actingAlpha : c.idleAlpha);
}

void Joystick::HandleOutput() { outputVec_ = input_; }

void Joystick::start() { EnsureSetUp(); }

// Counts only while released and not yet idle. With timeToIdle 0.05 and frames of 0.02 s the
// counter goes 0.03, 0.01, -0.01, so the third frame turns idle; with 0 the first one does.
void Joystick::update() {
  if (!usable_ || bIsDraging_ || _state != State::None) return;
  if (idleTimeCounter_ > 0) idleTimeCounter_ -= kiosa::Player::current().time().deltaTime;
  if (idleTimeCounter_ <= 0) {
    SetState(State::Idle);
    SetBaseAlpha(config->idleAlpha);
  }
}

// The outcome is kept in usable_, so the references are checked and an error logged only once.
// GetConfig() comes first because Init and the touch handling dereference config directly.
bool Joystick::EnsureSetUp() {
  if (setUp_) return usable_;
  setUp_ = true;
  GetConfig();
  usable_ = !MissingReferences();
  if (!usable_) return false;
  Init();
  InitLayout();
  return true;
}

// Gathers every absent reference into one message instead of stopping at the first. The cast test
// on the transform is what allows the static_cast in Init.
bool Joystick::MissingReferences() const {
  std::string missing;
  auto need = [&missing](bool present, const char* what) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  need(dynamic_cast<kiosa::ui::RectTransform*>(&transform()) != nullptr, "its own RectTransform");
  need(outlineRect.alive(), "outlineRect");
  need(handleRect.alive(), "handleRect");
  need(inputAreaRect.alive(), "inputAreaRect");
  if (missing.empty()) return false;
  kiosa::Log::error("Joystick '" + gameObject().name() + "' lacks " + missing + "; it ignores every touch.");
  return true;
}

// Reuses a canvas group and an input handler already on the objects and adds them only where
// absent. The handler's joystick is overwritten in either case, so the input area reports to this
// joystick.
void Joystick::Init() {
  rect = static_cast<kiosa::ui::RectTransform*>(&transform());
  kiosa::SceneObject& base = outlineRect->gameObject();
  outlineCanvasGroup = base.getComponent<kiosa::ui::CanvasGroup>();
  if (!outlineCanvasGroup) outlineCanvasGroup = base.addComponent<kiosa::ui::CanvasGroup>();
  kiosa::SceneObject& area = inputAreaRect->gameObject();
  JoystickInputHandler* handler = area.getComponent<JoystickInputHandler>();
  if (!handler) handler = area.addComponent<JoystickInputHandler>();
  handler->joystick = this;
  inputHandler = handler;
  if (config->bEnableCustomHitTestShapeImage) handler->SetIgnoreInvisibleAreaHItTest(true);
  // The camera is kept only for a canvas in camera mode; otherwise cam stays empty and Camera()
  // gives null to the screen conversion.
  canvas = gameObject().getComponentInParent<kiosa::ui::Canvas>();
  if (canvas && canvas->renderMode() == kiosa::ui::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera();
  SetState(State::None);
  idleTimeCounter_ = config->timeToIdle;
}

// Must run before the base is first moved, since the position read here is the one
// ReturnBaseToOrigin restores.
void Joystick::InitLayout() {
  originalPos_ = outlineRect->localPosition().xy();
  if (kiosa::ui::RectTransform* cursor = cursorRect.get()) {
    cursor->gameObject().setActive(false);
    cursor->setAnchoredPosition(cursor->anchoredPosition() + Vec2{0, config->fCursorOffset});
  }
}

const kiosa::ui::ScreenProjector* Joystick::Camera() const {
  return dynamic_cast<const kiosa::ui::ScreenProjector*>(cam.get());
}

Vec2 Joystick::BaseHalfSize() const { return outlineRect->rect().size() * 0.5f; }

// The local point is relative to the pivot; adding pivot x size measures it from the lower left
// corner, and subtracting anchorMax x size measures it from the anchor. In a 400 x 300 rectangle
// with a centred pivot, local (-100, 50) becomes (100, 200) from the corner, and (-100, 50) again
// for an anchor at the centre. If the conversion fails, the anchored position becomes zero.
void Joystick::PlaceBaseUnder(Vec2 screen) {
  Vec2 local;
  Vec2 placed;
  if (kiosa::ui::screenPointToLocalPointInRectangle(*rect, screen, Camera(), local)) {
    const Vec2 size = rect->rect().size();
    placed = Vec2::scale(rect->pivot(), size) + local - Vec2::scale(outlineRect->anchorMax(), size);
  }
  outlineRect->setAnchoredPosition(placed);
}

// Drags count only after a pointer down, so a late drag event following a release changes nothing.
void Joystick::Drag(Vec2 screen) {
  if (_state != State::Down && _state != State::Acting) return;
  const JoystickConfig& c = *config;
  if (_state == State::Down) SetState(State::Acting);
  bIsDraging_ = true;
  SetBaseAlpha(c.actingAlpha);

  // Canvases of either render mode are laid out in screen units: the base's world position is
  // its centre on the screen.
  kiosa::ui::RectTransform& base = *outlineRect;
  const Vec2 centre = base.position().xy();
  const Vec2 half = BaseHalfSize();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Vec2 offset = screen - centre;
  const Vec2 up = base.up().xy();

  // Dividing by the scaled half size puts the rim at length 1: a half size of 100 at scale 2 turns
  // a finger 100 pixels to the right into (0.5, 0). A base without width or height gives 0 on that
  // axis.
  input_ = {DivideOrZero(offset.x, half.x * scale), DivideOrZero(offset.y, half.y * scale)};
  // The angle is taken before processing, because the axis options choose their direction from the
  // raw input.
  fInputAngle_ = math::CalcAngle(up, input_);
  input_ = math::ProcessInput(input_, fInputAngle_, c, _custom_vec);
  HandleOutput();
  fAngleFromUp_ = math::CalcAngle(up, outputVec_);

  const Vec2 fingerDirection = math::Unit(offset);
  const float length = input_.length();
  // The length is the processed one, so the base is pulled only if the upper limit of
  // fValidMagnitudeRange exceeds 1. At length 1.3 and half size 100 the base moves 30 units toward
  // the finger.
  if (c.followType == FollowType::Follow && length > 1)
    base.setAnchoredPosition(base.anchoredPosition() + Vec2::scale(half, fingerDirection * (length - 1)));
  handleRect->setAnchoredPosition(Vec2::scale(half, math::HandleOffset(outputVec_, fingerDirection, c)));
  if (!c.bHideCursor) UpdateCursor();
  if (OnJoystickDrag) OnJoystickDrag(*this);
}

// An input cut to zero by the dead zone has no direction to show, so the cursor is hidden.
// Otherwise it sits fCursorOffset away from the base along the output, and the clockwise angle is
// negated for the rotation about the forward axis.
void Joystick::UpdateCursor() {
  kiosa::ui::RectTransform* cursor = cursorRect.get();
  if (!cursor) return;
  if (input_.sqrLength() == 0) {
    cursor->gameObject().setActive(false);
    return;
  }
  cursor->gameObject().setActive(true);
  const kiosa::ui::RectTransform& base = *outlineRect;
  cursor->setRotation(kiosa::Quat::angleAxis(-fAngleFromUp_, base.forward()));
  cursor->setPosition(base.position() + Vec3(math::Unit(outputVec_) * config->fCursorOffset, 0));
}

// The state listener is called while outputVec still holds the last value; OnJoystickPointerUp
// comes last and sees it zeroed.
void Joystick::Release() {
  bIsDraging_ = false;
  SetState(State::None);
  idleTimeCounter_ = config->timeToIdle;
  if (config->bDragEndBackToOriginPos) ReturnBaseToOrigin();
  if (kiosa::ui::RectTransform* cursor = cursorRect.get()) cursor->gameObject().setActive(false);
  handleRect->setAnchoredPosition({0, 0});
  input_ = {};
  outputVec_ = {};
  fAngleFromUp_ = 0;
  if (OnJoystickPointerUp) OnJoystickPointerUp(*this);
}

// Before a successful set-up originalPos_ has not been read, so moving the base then would put it
// at a meaningless place.
void Joystick::ReturnBaseToOrigin() {
  if (!usable_) return;
  outlineRect->setLocalPosition(Vec3(originalPos_, 0));
}

void Joystick::SetBaseAlpha(float alpha) {
  if (kiosa::ui::CanvasGroup* group = outlineCanvasGroup.get()) group->setAlpha(alpha);
}

}  // namespace Zun
