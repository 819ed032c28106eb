// The joystick driven by injected touches on a screen-sized canvas: a base ring of radius 100
// px at the screen's centre, a knob and a cursor inside it, and an input area over the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_injector.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "ui/joystick/joystick.h"
#include "ui/joystick/joystick_ex.h"
#include "ui/joystick/joystick_input_handler.h"
#include "ui/joystick/joystick_math.h"
#include "ui/joystick/register_joystick_types.h"
#include "tests/engine/resources/content_dir.h"

namespace Zun {
namespace {

using kiosa::SceneObject;
using kiosa::Vec2;
using kiosa::ui::RectTransform;
using State = Joystick::State;

constexpr float kRadius = 100;
// Half of the 800 by 600 screen that the fixture sets; change both together.
constexpr Vec2 kCentre{400, 300};

RectTransform& RectOf(SceneObject* o) { return static_cast<RectTransform&>(o->transform()); }

SceneObject* Node(const std::string& name, SceneObject* parent, Vec2 size) {
  // Anchors and pivot keep their defaults, which put the node at its parent's centre; the tests
  // count on that for the base and the knob.
  SceneObject* o = SceneObject::create<RectTransform>(name, parent);
  RectOf(o).setSizeDelta(size);
  return o;
}

/// The screen point at `radii` base radii from the screen's centre, `degrees` clockwise from up.
Vec2 Finger(float degrees, float radii) { return kCentre + JoystickMath::DirectionFromUp(degrees) * (radii * kRadius); }

/// The difference of two angles in degrees, around the circle.
float AngleApart(float a, float b) {
  // fmod keeps the sign of its first argument, hence fabs. For 350 and 10 this gives 340, which
  // the next line turns into 20; the result lies between 0 and 180.
  const float d = std::fabs(std::fmod(a - b, 360.0f));
  return d > 180 ? 360 - d : d;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

// `range` holds the dead zone in x and the longest output in y, both in base radii. Tests that
// want any output have to give it, because the default (0, 0) cuts everything to zero.
JoystickConfig Config(Vec2 range, AxisOption axis = AxisOption::Unlimited) {
  JoystickConfig c;
  c.fValidMagnitudeRange = range;
  c.axisOption = axis;
  return c;
}

// Builds Canvas > Joystick > (InputArea, Base > (Knob, Cursor)) without the Joystick component,
// which Build() adds, so that a test can also set it up by itself. InputArea carries the one image
// on the canvas and therefore is what a touch hits. The callbacks write to `states` and `calls`,
// and logged errors collect in `errors`, for the tests to compare.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    kiosa::Log::reset();
    logToken = kiosa::Log::addListener([this](const kiosa::LogRecord& r) {
      if (r.type == kiosa::LogType::Error) errors.push_back(r.message);
    });
    player.screen().width = 800;
    player.screen().height = 600;
    SceneObject* canvasObject = SceneObject::create<RectTransform>("Canvas");
    canvas = canvasObject->addComponent<kiosa::ui::Canvas>();
    canvasObject->addComponent<kiosa::ui::GraphicRaycaster>();
    root = SceneObject::create<RectTransform>("Joystick", canvasObject);
    RectOf(root).stretchToParent();
    area = SceneObject::create<RectTransform>("InputArea", root);
    RectOf(area).stretchToParent();
    areaImage = area->addComponent<kiosa::ui::Image>();
    base = Node("Base", root, {2 * kRadius, 2 * kRadius});
    knob = Node("Knob", base, {60, 60});
    cursor = Node("Cursor", base, {20, 20});
    kiosa::ui::EventSystem& events = player.system<kiosa::ui::EventSystem>();
    events.setPixelDragThreshold(0);
    // Time-based expectations count in these quarter seconds: four frames make one second. 0.25 is
    // exact in binary, so sums of frames meet limits such as 1 or 2 seconds without rounding
    // error.
    input.frameTime = 0.25f;
  }
  ~JoystickTest() override {
    // The instance pointer is shared by the whole process and would otherwise carry over into the
    // next test. This runs while `player` still exists, since members are destroyed after the
    // destructor's body.
    JoystickEx::ResetInstance();
    kiosa::Log::reset();
  }

  /// Adds the joystick with `config` and runs its set-up frame.
  Joystick& Build(const JoystickConfig& config) {
    // The parts, settings and callbacks must all be in place before input.frame() below, because
    // that frame runs the joystick's set-up, which checks the parts and reports the first state,
    // None, to OnJoyStickState. The frame also counts 0.25 s towards the idle delay.
    joystick = root->addComponent<Joystick>();
    joystick->outlineRect = &RectOf(base);
    joystick->handleRect = &RectOf(knob);
    joystick->cursorRect = &RectOf(cursor);
    joystick->inputAreaRect = &RectOf(area);
    joystick->SetConfig(config);
    joystick->OnJoyStickState = [this](State s) { states.push_back(s); };
    joystick->OnJoystickPointerDown = [this](Joystick&) { calls.push_back("down"); };
    joystick->OnJoystickDrag = [this](Joystick&) { calls.push_back("drag"); };
    joystick->OnJoystickPointerUp = [this](Joystick&) { calls.push_back("up"); };
    input.frame();
    return *joystick;
  }

  /// A touch that starts near the centre and is dragged to `to` in two moves.
  void DragTo(Vec2 to) {
    // 1.4 px from the centre is 0.014 radii, inside a dead zone of 0.1, so the press alone gives
    // no output there. The press already produces one drag call, and the two moves add two more.
    input.press(kCentre + Vec2{1, 1});
    input.moveTo(to, 2);
  }

  Vec2 KnobPosition() const { return RectOf(knob).anchoredPosition(); }
  Vec2 BaseScreenPosition() const { return RectOf(base).position().xy(); }
  // The group is added by the joystick's set-up, so this is valid only after Build().
  float BaseAlpha() const { return base->getComponent<kiosa::ui::CanvasGroup>()->alpha(); }

  kiosa::Player player;
  kiosa::ui::InputInjector input{player};
  kiosa::ui::Canvas* canvas = nullptr;
  SceneObject* root = nullptr;
  SceneObject* area = nullptr;
  kiosa::ui::Image* areaImage = nullptr;
  SceneObject* base = nullptr;
  SceneObject* knob = nullptr;
  SceneObject* cursor = nullptr;
  Joystick* joystick = nullptr;
  std::vector<State> states;
  std::vector<std::string> calls;
  std::vector<std::string> errors;
  kiosa::LogListenerToken logToken = 0;
};

// --- direction: dead zone, length limit and axis options -------------------------------------

struct DirectionCase {
  const char* name;
  JoystickConfig config;
  float degrees;  // of the finger, clockwise from up
  float radii;    // of the finger from the centre
  Vec2 output;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the struct's raw bytes.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

JoystickConfig CustomConfig(std::vector<float> angles) {
  JoystickConfig c = Config({0.1f, 1}, AxisOption::Custom);
  c.lCustomAxisOptionAngles = std::move(angles);
  return c;
}

Vec2 At(float degrees, float length) { return JoystickMath::DirectionFromUp(degrees) * length; }

class JoystickDirectionTest : public JoystickTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(JoystickDirectionTest, DraggedFingerGivesTheProcessedOutput) {
  const DirectionCase& c = GetParam();
  Joystick& j = Build(c.config);
  DragTo(Finger(c.degrees, c.radii));
  ExpectNear(j.outputVec(), c.output);
  // fInputAngle() is the finger's own angle, before dead zone and axis option: a finger at 30
  // degrees that snaps to 45 still reports 30. It is checked even where the output is zero.
  EXPECT_NEAR(AngleApart(j.fInputAngle(), c.degrees), 0, 1e-2f);
  // fAngleFromUp() belongs to the processed output instead; a zero vector has no direction, so
  // those cases are left out.
  if (c.output.sqrLength() > 0) {
    EXPECT_NEAR(AngleApart(j.fAngleFromUp(), JoystickMath::CalcAngle({0, 1}, c.output)), 0, 1e-2f);
  }
}

// The axis options differ in what happens to the length. One-axis and four-way cases drop a
// component and keep the other as it was: 30 degrees at 0.8 is (0.4, 0.693) and becomes (0,
// 0.693), not (0, 0.8). Eight-way and custom cases turn the whole vector and keep its length: 30
// degrees at 0.5 becomes 45 degrees at 0.5. In the tie case, 45 lies 45 degrees from both listed
// angles.
const DirectionCase kDirectionCases[] = {
    // Dead zone 0.2 and longest input 1.
    {"InsideDeadZone", Config({0.2f, 1}), 90, 0.1f, {0, 0}},
    {"JustOutsideDeadZone", Config({0.2f, 1}), 90, 0.25f, {0.25f, 0}},
    {"HalfWay", Config({0.2f, 1}), 180, 0.5f, {0, -0.5f}},
    {"BeyondRimIsCut", Config({0.2f, 1}), 90, 2, {1, 0}},
    {"LongerLimit", Config({0.2f, 2}), 270, 3, {-2, 0}},
    {"DefaultRangeCutsEverything", JoystickConfig{}, 90, 0.5f, {0, 0}},
    // One axis only.
    {"Vertical", Config({0.1f, 1}, AxisOption::Vertical), 45, 0.8f, {0, At(45, 0.8f).y}},
    {"Horizontal", Config({0.1f, 1}, AxisOption::Horizontal), 45, 0.8f, {At(45, 0.8f).x, 0}},
    // Four ways: x only between 45 and 135 degrees and between 225 and 315, else y only.
    {"Axis4Right", Config({0.1f, 1}, AxisOption::Axis_4), 90, 1, {1, 0}},
    {"Axis4Up", Config({0.1f, 1}, AxisOption::Axis_4), 0, 1, {0, 1}},
    {"Axis4NearUpKeepsY", Config({0.1f, 1}, AxisOption::Axis_4), 30, 0.8f, {0, At(30, 0.8f).y}},
    {"Axis4NearRightKeepsX", Config({0.1f, 1}, AxisOption::Axis_4), 60, 0.8f, {At(60, 0.8f).x, 0}},
    {"Axis4Down", Config({0.1f, 1}, AxisOption::Axis_4), 200, 1, {0, At(200, 1).y}},
    {"Axis4Left", Config({0.1f, 1}, AxisOption::Axis_4), 300, 1, {At(300, 1).x, 0}},
    // Eight ways: each direction takes the 45 degrees centred on it.
    {"Axis8TenDegreesIsUp", Config({0.1f, 1}, AxisOption::Axis_8), 10, 1, {0, 1}},
    {"Axis8TwentyDegreesIsUp", Config({0.1f, 1}, AxisOption::Axis_8), 20, 1, {0, 1}},
    {"Axis8ThirtyDegreesIsDiagonal", Config({0.1f, 1}, AxisOption::Axis_8), 30, 0.5f, At(45, 0.5f)},
    {"Axis8SixtyDegreesIsDiagonal", Config({0.1f, 1}, AxisOption::Axis_8), 60, 1, At(45, 1)},
    {"Axis8ThreeFiftyIsUp", Config({0.1f, 1}, AxisOption::Axis_8), 350, 1, {0, 1}},
    {"Axis8TwoHundredIsDown", Config({0.1f, 1}, AxisOption::Axis_8), 200, 1, {0, -1}},
    // Custom directions: the nearest listed angle around the circle; fewer than two give up.
    {"CustomNearest", CustomConfig({0, 90, 180, 270}), 80, 1, {1, 0}},
    {"CustomAcrossUp", CustomConfig({0, 90, 180, 270}), 350, 1, {0, 1}},
    {"CustomTieTakesEarlier", CustomConfig({90, 0}), 45, 0.5f, {0.5f, 0}},
    {"CustomOneAngleGivesUp", CustomConfig({45}), 80, 1, {0, 1}},
    {"CustomNoAngleGivesUp", CustomConfig({}), 200, 1, {0, 1}},
};

// Each name becomes part of a test name, so it must be unique within its table and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, JoystickDirectionTest, ::testing::ValuesIn(kDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the knob's place ------------------------------------------------------------------------

struct KnobCase {
  const char* name;
  JoystickConfig config;
  float degrees;
  float radii;
  Vec2 knob;  // anchored position in the base, px
};
void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.name; }

// `sync` points the knob along the processed output rather than the finger; `edge` puts it on the
// rim even when the output is shorter.
JoystickConfig KnobConfig(Vec2 range, AxisOption axis, bool sync, bool edge) {
  JoystickConfig c = Config(range, axis);
  c.bSyncHandleDir = sync;
  c.bHandleToEdge = edge;
  return c;
}

class JoystickKnobTest : public JoystickTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(JoystickKnobTest, KnobSitsWhereTheSettingsSay) {
  const KnobCase& c = GetParam();
  Build(c.config);
  DragTo(Finger(c.degrees, c.radii));
  ExpectNear(KnobPosition(), c.knob, 1e-2f);
}

constexpr AxisOption kFree = AxisOption::Unlimited;
constexpr AxisOption kFour = AxisOption::Axis_4;

// With four ways, a finger at 60 degrees and 0.8 radii gives the output (0.693, 0). Unsynced, the
// knob takes that length along the finger's direction: 69.3 px at 60 degrees, about (60, 34.6).
// Synced, it sits at (69.3, 0), and with the edge switch at (100, 0). Where the limit is 2,
// outputs longer than 1 still leave the knob on the rim: 120 degrees at 1.5 gives x = 1.3, drawn
// at 100 px.
const KnobCase kKnobCases[] = {
    {"FollowsFinger", KnobConfig({0.1f, 1}, kFree, false, false), 30, 0.5f, At(30, 50)},
    {"StopsAtRim", KnobConfig({0.1f, 1}, kFree, false, false), 30, 3, At(30, 100)},
    {"ToEdge", KnobConfig({0.1f, 1}, kFree, false, true), 30, 0.5f, At(30, 100)},
    {"CentredInDeadZone", KnobConfig({0.2f, 1}, kFree, false, false), 30, 0.1f, {0, 0}},
    {"FingerDirectionAtOutputLength", KnobConfig({0.1f, 1}, kFour, false, false), 60, 0.8f,
     At(60, At(60, 0.8f).x * 100)},
    {"SyncedShowsOutput", KnobConfig({0.1f, 1}, kFour, true, false), 60, 0.8f, {At(60, 0.8f).x * 100, 0}},
    {"SyncedToEdge", KnobConfig({0.1f, 1}, kFour, true, true), 60, 0.8f, {100, 0}},
    {"LongOutputOnRim", KnobConfig({0.1f, 2}, kFree, false, false), 120, 1.5f, At(120, 100)},
    {"LongSyncedOutputOnRim", KnobConfig({0.1f, 2}, kFour, true, false), 120, 1.5f, {100, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, JoystickKnobTest, ::testing::ValuesIn(kKnobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- states, events and release ---------------------------------------------------------------

TEST_F(JoystickTest, TouchRunsThroughTheStatesAndReleaseResetsTheOutput) {
  JoystickConfig c = Config({0.1f, 1});
  c.actingAlpha = 1;
  c.idleAlpha = 0.25f;
  c.timeToIdle = 1;
  Joystick& j = Build(c);
  EXPECT_EQ(states, (std::vector<State>{State::None}));
  input.frame();
  input.frame();
  input.frame();  // one second of game time
  EXPECT_EQ(j.state(), State::Idle);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.25f);

  states.clear();
  DragTo(Finger(90, 0.5f));
  // Three drag calls come with the press and its moves, yet Acting appears once: OnJoyStickState
  // reports changes of state, not each drag.
  EXPECT_EQ(states, (std::vector<State>{State::Down, State::Acting}));
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "drag", "drag", "drag"}));
  EXPECT_TRUE(j.bIsDraging());
  EXPECT_FLOAT_EQ(BaseAlpha(), 1);
  ExpectNear(j.outputVec(), {0.5f, 0});
  EXPECT_NEAR(j.fAngleFromUp(), 90, 1e-3f);

  input.release();
  EXPECT_EQ(states.back(), State::None);
  EXPECT_EQ(calls.back(), "up");
  EXPECT_FALSE(j.bIsDraging());
  EXPECT_EQ(j.outputVec(), (Vec2{0, 0}));
  EXPECT_EQ(j.fAngleFromUp(), 0);
  EXPECT_EQ(KnobPosition(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(BaseAlpha(), 1);  // the acting opacity stays until the idle switch

  input.frame();
  input.frame();  // the release frame counted once; 0.75 s so far
  EXPECT_EQ(j.state(), State::None);
  input.frame();
  EXPECT_EQ(j.state(), State::Idle);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.25f);
}

TEST_F(JoystickTest, IdleCountdownFollowsScaledTime) {
  JoystickConfig c = Config({0.1f, 1});
  c.idleAlpha = 0.5f;
  c.timeToIdle = 2;
  Joystick& j = Build(c);  // one frame counted
  // The twenty paused frames add nothing to the 0.25 s from Build(); the six that follow bring the
  // total to 1.75 s, and the seventh reaches 2 s.
  player.setTimeScale(0);
  for (int i = 0; i < 20; ++i) input.frame();
  EXPECT_EQ(j.state(), State::None);
  player.setTimeScale(1);
  for (int i = 0; i < 6; ++i) input.frame();
  EXPECT_EQ(j.state(), State::None);
  input.frame();  // 2 s of game time in all
  EXPECT_EQ(j.state(), State::Idle);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.5f);
}

TEST_F(JoystickTest, DragWithoutPointerDownDoesNothing) {
  Joystick& j = Build(Config({0.1f, 1}));
  // The event goes straight to OnDrag(), past the event system, which would send a pointer-down
  // first. If it were accepted, this position would give (1, 0) and a knob at 100 px.
  kiosa::ui::PointerEventData e;
  e.position = Finger(90, 1);
  j.OnDrag(e);
  EXPECT_EQ(j.outputVec(), (Vec2{0, 0}));
  EXPECT_FALSE(j.bIsDraging());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(KnobPosition(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, CanvasScaleFactorKeepsTheRimAtLengthOne) {
  canvas->setScaleFactor(2);
  // The limit of 2 matters: if the scale factor were ignored, 200 px would count as length 2, and
  // a limit of 1 would hide the mistake by cutting it.
  Joystick& j = Build(Config({0.1f, 2}));
  DragTo(kCentre + Vec2{0, 2 * kRadius});  // the base's radius is 200 px on the screen now
  ExpectNear(j.outputVec(), {0, 1});
  ExpectNear(BaseScreenPosition(), kCentre);
}

// --- the base under the finger ------------------------------------------------------------------

TEST_F(JoystickTest, FixedBaseStaysAndStickBaseJumpsUnderTheFinger) {
  JoystickConfig c = Config({0.1f, 1});
  Joystick& j = Build(c);
  // The offset from the centre is (200, 100), 2.24 radii long, so the output is cut to length 1:
  // about (0.894, 0.447). No move is needed, because the press itself is processed like a drag.
  input.press({600, 400});
  ExpectNear(BaseScreenPosition(), kCentre);
  ExpectNear(j.outputVec(), Vec2{200, 100}.normalized());
  input.release();

  j.SetFollowType(FollowType::Stick);
  input.press({600, 400});
  ExpectNear(BaseScreenPosition(), {600, 400});
  // The base jumps before the offset is measured, so the finger is at its centre and the output
  // starts at zero.
  ExpectNear(j.outputVec(), {0, 0});
  input.moveTo({650, 400}, 1);
  ExpectNear(j.outputVec(), {0.5f, 0});
  input.release();
  ExpectNear(BaseScreenPosition(), {600, 400});  // stays where it jumped without the return switch

  j.SetFollowType(FollowType::Fixed);
  // SetFollowType() itself puts the base back; no frame runs between the two lines.
  ExpectNear(BaseScreenPosition(), kCentre);
}

TEST_F(JoystickTest, ReturnSwitchBringsTheBaseBackOnRelease) {
  JoystickConfig c = Config({0.1f, 1});
  c.followType = FollowType::Stick;
  c.bDragEndBackToOriginPos = true;
  Build(c);
  input.press({200, 150});
  ExpectNear(BaseScreenPosition(), {200, 150});
  input.release();
  ExpectNear(BaseScreenPosition(), kCentre);
}

struct FollowCase {
  const char* name;
  Vec2 range;
  float radii;  // of the finger, to the right
  float baseMoves;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class JoystickFollowTest : public JoystickTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(JoystickFollowTest, FollowingBaseIsPulledByAFingerBeyondTheRim) {
  const FollowCase& c = GetParam();
  JoystickConfig config = Config(c.range);
  config.followType = FollowType::Follow;
  Build(config);
  input.press(kCentre);  // the base jumps under the finger: where it already is
  input.moveTo(kCentre + Vec2{c.radii * kRadius, 0}, 1);
  ExpectNear(BaseScreenPosition(), kCentre + Vec2{c.baseMoves * kRadius, 0});
}

// The base moves by the part of the output beyond the rim, taken after the limit. Finger at 3
// radii with limit 2: output 2, excess 1, so the base moves 100 px and the finger stays outside
// the rim. With limit 1 the output cannot pass the rim, so there is nothing to follow.
const FollowCase kFollowCases[] = {
    {"TwiceTheRadiusMovesOneRadius", {0.1f, 2}, 2, 1},
    {"BeyondTheLimitMovesByTheLimit", {0.1f, 2}, 3, 1},
    {"InsideTheRimStays", {0.1f, 2}, 0.8f, 0},
    {"LimitOfOneNeverFollows", {0.1f, 1}, 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, JoystickFollowTest, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the cursor ---------------------------------------------------------------------------------

TEST_F(JoystickTest, CursorPointsAlongTheOutputAndHidesOnRelease) {
  JoystickConfig c = Config({0.2f, 1});
  c.bHideCursor = false;
  // Distance in pixels from the base's centre along the output direction, independent of the
  // output's length: at half output the cursor still sits 80 px out.
  c.fCursorOffset = 80;
  Build(c);
  EXPECT_FALSE(cursor->activeSelf());
  DragTo(Finger(90, 0.5f));
  EXPECT_TRUE(cursor->activeSelf());
  ExpectNear(RectOf(cursor).position().xy(), kCentre + Vec2{80, 0});
  ExpectNear(RectOf(cursor).up().xy(), {1, 0});
  input.moveTo(Finger(90, 0.1f), 1);  // back into the dead zone
  EXPECT_FALSE(cursor->activeSelf());
  input.moveTo(Finger(180, 1), 1);
  EXPECT_TRUE(cursor->activeSelf());
  ExpectNear(RectOf(cursor).up().xy(), {0, -1});
  input.release();
  EXPECT_FALSE(cursor->activeSelf());
}

// --- set-up -------------------------------------------------------------------------------------

TEST_F(JoystickTest, SetUpAddsTheGroupAndTheForwarderAndDefaultSettings) {
  // Added by hand, not through Build(), so that no settings and no cursor are given: the joystick
  // must create its own settings, and the cursor is optional.
  joystick = root->addComponent<Joystick>();
  joystick->outlineRect = &RectOf(base);
  joystick->handleRect = &RectOf(knob);
  joystick->inputAreaRect = &RectOf(area);
  input.frame();
  ASSERT_NE(joystick->config, nullptr);
  EXPECT_EQ(joystick->GetConfig().fValidMagnitudeRange, (Vec2{0, 0}));
  EXPECT_NE(base->getComponent<kiosa::ui::CanvasGroup>(), nullptr);
  JoystickInputHandler* handler = area->getComponent<JoystickInputHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->joystick.get(), joystick);
  EXPECT_EQ(joystick->state(), State::Idle);  // no idle delay by default
}

TEST_F(JoystickTest, MissingPartsAreReportedAndTouchesIgnored) {
  joystick = root->addComponent<Joystick>();
  joystick->outlineRect = &RectOf(base);
  input.frame();
  ASSERT_EQ(errors.size(), 1u);
  // The cursor is unset too but is not reported, since the joystick works without one. The two
  // required parts share one message.
  EXPECT_EQ(errors[0], "Joystick 'Joystick' lacks handleRect, inputAreaRect; it ignores every touch.");
  kiosa::ui::PointerEventData e;
  e.position = Finger(90, 1);
  // Called directly, because without an input area there is no forwarder to deliver touches. None
  // of these calls may reach for an unset part or log a second error.
  joystick->OnPointerDown(e);
  joystick->OnPointerUp(e);
  joystick->Reset();
  EXPECT_EQ(joystick->outputVec(), (Vec2{0, 0}));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(JoystickTest, OpacitySettersApplyAtOnce) {
  Joystick& j = Build(Config({0.1f, 1}));
  j.SetIdleAlpha(0.4f);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.4f);
  DragTo(Finger(0, 1));
  j.SetActingAlpha(0.8f);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.8f);
  // Changes the idle setting only; the acting opacity stays on show until the drag ends.
  j.SetIdleAlpha(0.1f);
  EXPECT_FLOAT_EQ(BaseAlpha(), 0.8f);  // still dragging
}

// --- opaque-only touches ------------------------------------------------------------------------

std::unique_ptr<kiosa::Sprite> MakeSprite(bool readable) {
  auto image = std::make_shared<kiosa::ImageData>();
  image->width = 4;
  image->height = 4;
  if (readable) image->rgba.assign(4 * 4 * 4, 255);
  kiosa::Sprite::Shape shape;
  shape.rect = {0, 0, 4, 4};
  return std::make_unique<kiosa::Sprite>("ring", kiosa::Handle<kiosa::TextureAsset>{}, std::move(image), shape);
}

TEST_F(JoystickTest, OpaqueOnlyTouchesNeedAReadableSprite) {
  Joystick& j = Build(Config({0.1f, 1}));
  j.SetCustomHitTestShapeImage(true);  // no sprite: left alone
  EXPECT_EQ(areaImage->alphaHitTestMinimumThreshold(), 0);
  EXPECT_TRUE(j.GetConfig().bEnableCustomHitTestShapeImage);

  auto readable = MakeSprite(true);
  areaImage->setSprite(readable.get());
  j.SetCustomHitTestShapeImage(true);
  EXPECT_EQ(areaImage->alphaHitTestMinimumThreshold(), 1);
  j.SetCustomHitTestShapeImage(false);
  EXPECT_EQ(areaImage->alphaHitTestMinimumThreshold(), 0);

  auto unreadable = MakeSprite(false);
  areaImage->setSprite(unreadable.get());
  j.SetCustomHitTestShapeImage(true);
  EXPECT_EQ(areaImage->alphaHitTestMinimumThreshold(), 0);
  EXPECT_EQ(errors, (std::vector<std::string>{"忽略透明区域点击检测需要该sprite设置为可读/写"}));
}

// --- authored in a template ------------------------------------------------------------------

constexpr const char* kAuthoredJoystick = R"({"root": {
  "id": 1, "name": "Stick", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Zun.Joystick",
                  "props": {"config": {"axisOption": 3, "fValidMagnitudeRange": {"x": 0.1, "y": 1}, "idleAlpha": 0.5}},
                  "refs": {"outlineRect": {"node": 3}, "handleRect": {"node": 4}, "inputAreaRect": {"node": 2}}},
                 {"type": "Zun.JoystickEx", "props": {"delay": 0.25, "speedEaseConfig": {"easeStart": 1, "easeSpeed": 2}}}],
  "children": [
    {"id": 2, "name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "kiosa.ui.Image"}]},
    {"id": 3, "name": "Ring", "rect": {"sizeDelta": [200, 200]},
     "children": [{"id": 4, "name": "Knob", "rect": {"sizeDelta": [60, 60]}}]}]}})";

TEST_F(JoystickTest, AuthoredJoystickFromATemplateTakesTouches) {
  // The transform kinds are shared by the whole process. Resetting them in a constructor and a
  // destructor restores them on each way out, including a failed ASSERT, which returns early.
  struct TransformKindsReset {
    TransformKindsReset() { kiosa::resetTransformKinds(); }
    ~TransformKindsReset() { kiosa::resetTransformKinds(); }
  } kindsReset;
  kiosa::rt::Registry registry;
  kiosa::rt::registerTypes(registry);
  kiosa::ui::registerTypes(registry);
  registerJoystickTypes(registry);
  kiosa::test::ContentDir content;
  content.write("prefab/Stick.prefab.json", kAuthoredJoystick);
  content.write("prefab/Spare.prefab.json", kAuthoredJoystick);
  kiosa::Resources& resources = player.system<kiosa::Resources>();
  resources.setRegistry(registry);
  resources.setRoot(content.dir());
  std::vector<std::string> all;  // the load reports a bad file as a warning
  kiosa::Log::addListener([&all](const kiosa::LogRecord& r) { all.push_back(r.message); });
  kiosa::Handle<kiosa::ObjectTemplate> stick = resources.load<kiosa::ObjectTemplate>("prefab/Stick");
  ASSERT_TRUE(stick) << ::testing::PrintToString(all);
  // The fixture's own input area covers the whole screen and could take the touch, so it goes
  // first. From here on `root`, `area`, `base` and the other pointers to its nodes must not be
  // used; nodes are looked up through `made`.
  kiosa::destroy(root);
  input.frame();
  SceneObject* made = kiosa::instantiate(*stick, &canvas->gameObject());
  input.frame();
  Joystick* j = made->getComponent<Joystick>();
  ASSERT_NE(j, nullptr);
  // axisOption 3 in the authored text is Axis_8: enums are stored as numbers, so reordering
  // AxisOption would change the meaning of authored content.
  EXPECT_EQ(j->GetConfig().axisOption, AxisOption::Axis_8);
  EXPECT_EQ(j->state(), State::Idle);
  EXPECT_FLOAT_EQ(made->transform().find("Ring")->gameObject().getComponent<kiosa::ui::CanvasGroup>()->alpha(), 0.5f);
  input.press(Finger(30, 0.5f));
  // The finger at 30 degrees snaps to 45 for the output, while the unsynced knob stays on the
  // finger's direction, 50 px out.
  ExpectNear(j->outputVec(), At(45, 0.5f));
  ExpectNear(static_cast<RectTransform*>(made->transform().find("Ring/Knob"))->anchoredPosition(), At(30, 50));
  const JoystickEx* ex = made->getComponent<JoystickEx>();
  ASSERT_NE(ex, nullptr);
  EXPECT_FLOAT_EQ(ex->delay, 0.25f);
  EXPECT_EQ(ex->speedEaseConfig.easeStart, TEase::EaseType::linear);
  ASSERT_TRUE(resources.load<kiosa::ObjectTemplate>("prefab/Spare"));  // its prototypes never wake
  // Had the prototypes woken, the one from Spare would have replaced `ex` here as the latest
  // instance.
  EXPECT_EQ(JoystickEx::instance(), ex);
}

// --- the delayed, eased follower --------------------------------------------------------------

class JoystickExTest : public JoystickTest {
 protected:
  JoystickEx& BuildEx(float delay, EaseConfig speed, EaseConfig dir) {
    Build(Config({0.1f, 1}));
    ex = root->addComponent<JoystickEx>();
    ex->SetDelay(delay);
    ex->speedEaseConfig = speed;
    ex->dirEaseConfig = dir;
    return *ex;
  }
  float CurAngle() const { return JoystickMath::CalcAngle({0, 1}, ex->curDir()); }
  JoystickEx* ex = nullptr;
};

// `start` eases while records are being followed, `end` once the queue has drained. With linear
// easing a frame covers `speed` times the frame time of what is left: 2 x 0.25, half the rest.
// None jumps to the target.
EaseConfig Ease(TEase::EaseType start, TEase::EaseType end, float speed) { return {start, end, speed}; }
constexpr TEase::EaseType kSnap = TEase::EaseType::None;
constexpr TEase::EaseType kLinear = TEase::EaseType::linear;

TEST_F(JoystickExTest, ReplaysTheDragHalfASecondLater) {
  JoystickEx& e = BuildEx(0.5f, Ease(kSnap, kSnap, 0), Ease(kSnap, kSnap, 0));
  EXPECT_EQ(JoystickEx::instance(), &e);
  const float path[] = {0, 45, 90, 180, 270, 300};
  std::vector<Vec2> given, followed;
  input.press(Finger(path[0], 1));
  given.push_back(joystick->outputVec());
  followed.push_back(e.outputVec());
  for (size_t i = 1; i < std::size(path); ++i) {
    input.moveTo(Finger(path[i], 1), 1);
    given.push_back(joystick->outputVec());
    followed.push_back(e.outputVec());
  }
  for (int i = 0; i < 6; ++i) {
    input.frame();  // the finger holds still
    given.push_back(joystick->outputVec());
    followed.push_back(e.outputVec());
  }
  // A record made at time t is taken in the first frame after t + 0.5 s: with frames of 0.25 s,
  // three frames later.
  const size_t lag = 3;
  for (size_t i = 0; i < lag; ++i) ExpectNear(followed[i], {0, 0});
  for (size_t i = lag; i < given.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    ExpectNear(followed[i], given[i - lag]);
  }
}

TEST_F(JoystickExTest, SpeedEasesUpWhileDraggingAndDownOnceTheQueueHasDrained) {
  JoystickEx& e = BuildEx(0, Ease(kLinear, kLinear, 2), Ease(kSnap, kSnap, 0));  // half the way per frame
  input.press(Finger(90, 1));
  EXPECT_FLOAT_EQ(e.curSpeed(), 0);  // nothing due yet
  input.frame();
  EXPECT_FLOAT_EQ(e.curSpeed(), 0.5f);
  input.frame();
  EXPECT_FLOAT_EQ(e.curSpeed(), 0.75f);
  input.release();  // takes the last record
  // Half of the rest again: 0.75 plus half of 0.25. The release frame still speeds up because a
  // record from the frame before is waiting; from the next frame the target is 0 and the speed
  // halves.
  EXPECT_FLOAT_EQ(e.curSpeed(), 0.875f);
  ExpectNear(e.outputVec(), {0.875f, 0});
  input.frame();
  EXPECT_FLOAT_EQ(e.curSpeed(), 0.4375f);
  input.frame();
  EXPECT_FLOAT_EQ(e.curSpeed(), 0.21875f);
  EXPECT_TRUE(e.lInputRecords.empty());
  ExpectNear(e.curDir(), {1, 0});  // the direction stays
}

struct TurnCase {
  const char* name;
  float from;  // degrees clockwise from up
  float to;
  float after;  // after one step covering half the turn
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class JoystickExTurnTest : public JoystickExTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(JoystickExTurnTest, DirectionTurnsTheShorterWay) {
  const TurnCase& c = GetParam();
  JoystickEx& e = BuildEx(0, Ease(kSnap, kSnap, 0), Ease(kSnap, kSnap, 2));
  input.press(Finger(c.from, 1));
  input.frame();  // takes the first record: the direction snaps to it
  EXPECT_NEAR(AngleApart(CurAngle(), c.from), 0, 1e-2f);
  // Switched to linear only now: the first record had to snap to `from`, whereas easing it would
  // have started the turn from up.
  e.dirEaseConfig.easeStart = kLinear;
  input.moveTo(Finger(c.to, 1), 1);  // takes a record of the old direction
  EXPECT_NEAR(AngleApart(CurAngle(), c.from), 0, 1e-2f);
  // Even with no delay a record is taken one frame after it was made, so the new direction takes
  // effect here, not in the move's own frame.
  input.frame();  // takes the first record of the new one
  EXPECT_NEAR(AngleApart(CurAngle(), c.after), 0, 1e-2f);
}

// 350 to 10 is +20 the short way, so half the turn ends at 360, that is 0; the plain mean of the
// numbers would be 180. 0 to 200 is -160 the short way, giving -80, that is 280. A half turn is a
// tie and here goes clockwise: 90 to 180.
const TurnCase kTurnCases[] = {
    {"QuarterClockwise", 0, 90, 45},
    {"QuarterCounterClockwise", 90, 0, 45},
    {"AcrossUpClockwise", 350, 10, 0},
    {"AcrossUpCounterClockwise", 10, 350, 0},
    {"LongWayRoundIsNotTaken", 0, 200, 280},
    {"HalfTurn", 90, 270, 180},
};

INSTANTIATE_TEST_SUITE_P(Table, JoystickExTurnTest, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickExTest, FirstRecordTurnsFromUp) {
  JoystickEx& e = BuildEx(0, Ease(kSnap, kSnap, 0), Ease(kLinear, kSnap, 2));
  input.press(Finger(90, 1));
  EXPECT_EQ(e.curDir(), (Vec2{0, 0}));
  input.frame();
  // A zero direction has no angle to turn from, so up, 0 degrees, serves as the start: half of the
  // way to 90 is 45.
  EXPECT_NEAR(CurAngle(), 45, 1e-2f);
}

TEST_F(JoystickExTest, InstanceIsTheLatestLiveFollower) {
  JoystickEx& first = BuildEx(0, {}, {});
  JoystickEx* second = area->addComponent<JoystickEx>();
  EXPECT_EQ(JoystickEx::instance(), second);
  kiosa::destroy(second);
  input.frame();
  // `first` is still alive, yet the pointer is not handed back to it: losing the current instance
  // leaves none.
  EXPECT_EQ(JoystickEx::instance(), nullptr);
  (void)first;
}

}  // namespace
}  // namespace Zun
