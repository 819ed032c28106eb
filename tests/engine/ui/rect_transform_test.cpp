/*
 * Checks where rectangles end up, starting from anchors, pivots and offsets and going on to
 * hierarchies, root canvases, canvas scaling and screen point conversion. Tables supply inputs
 * with expected results worked out by hand, and the tests build small scenes and compare world
 * corners, sizes and anchored positions with them. Canvas tests share a fixture whose screen
 * starts at 800 x 600, and run frames where a layout phase has to act before the result is read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen_conversion.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

// The size is the span between the anchors plus sizeDelta, and the pivot sits at anchoredPosition
// from the matching point between the anchors. For "stretched with insets" the span is 400 x 300,
// so (-40,-60) leaves 360 x 240. The pivot (0,0) starts at the parent's corner (-200,-150) and
// moves by (10,20) to (-190,-130), which puts the top right at (170,110).
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 bottomLeft, topRight;  // expected corners in the parent's space
};

// The parent is 400 x 300 with its pivot in the middle: its rectangle spans (-200,-150)..(200,150).
const RectCase kRectCases[] = {
    {"point anchor in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150}, {200, 150}},
    {"stretched with insets", {0, 0}, {1, 1}, {0, 0}, {10, 20}, {-40, -60}, {-190, -130}, {170, 110}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}, {-195, 125}, {-145, 145}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30}, {-190, -140}, {190, -110}},
    {"right edge, pivot top-right", {1, 0.5f}, {1, 0.5f}, {1, 1}, {-10, 0}, {80, 40}, {110, -40}, {190, 0}},
    {"quarter anchors, pivot bottom-left", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {10, 10}, {-100, -75},
     {110, 85}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure, where
// it would otherwise dump raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectCases : public ::testing::TestWithParam<RectCase> {
 protected:
  Player player;
};

TEST_P(RectCases, CornersFollowAnchorsPivotAndOffsets) {
  const RectCase& c = GetParam();
  SceneObject* parent = node("parent", nullptr, {0, 0, 400, 300});
  SceneObject* child = node("child", parent, {c.anchoredPosition.x, c.anchoredPosition.y, c.sizeDelta.x, c.sizeDelta.y},
                            c.anchorMin, c.anchorMax, c.pivot);
  // Corners run bottom-left, top-left, top-right, bottom-right. The parent has no parent of its
  // own and sits at the origin, so world corners can be compared with values given in the parent's
  // space.
  const auto corners = rectOf(child).worldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, c.bottomLeft.x);
  EXPECT_FLOAT_EQ(corners[0].y, c.bottomLeft.y);
  EXPECT_FLOAT_EQ(corners[2].x, c.topRight.x);
  EXPECT_FLOAT_EQ(corners[2].y, c.topRight.y);
  EXPECT_FLOAT_EQ(corners[1].x, c.bottomLeft.x);  // top-left
  EXPECT_FLOAT_EQ(corners[1].y, c.topRight.y);
  const Rect r = rectOf(child).rect();
  EXPECT_FLOAT_EQ(r.width, c.topRight.x - c.bottomLeft.x);
  EXPECT_FLOAT_EQ(r.height, c.topRight.y - c.bottomLeft.y);
  // The offsets are the corners relative to the anchors.
  const Vec2 anchorLow{-200 + 400 * c.anchorMin.x, -150 + 300 * c.anchorMin.y};
  // An anchor is a fraction of the parent's size counted from its bottom-left corner. The quarter
  // case has its high anchor at (100,75), so a top right of (110,85) gives offsetMax (10,10).
  const Vec2 anchorHigh{-200 + 400 * c.anchorMax.x, -150 + 300 * c.anchorMax.y};
  EXPECT_FLOAT_EQ(rectOf(child).offsetMin().x, c.bottomLeft.x - anchorLow.x);
  EXPECT_FLOAT_EQ(rectOf(child).offsetMin().y, c.bottomLeft.y - anchorLow.y);
  EXPECT_FLOAT_EQ(rectOf(child).offsetMax().x, c.topRight.x - anchorHigh.x);
  EXPECT_FLOAT_EQ(rectOf(child).offsetMax().y, c.topRight.y - anchorHigh.y);
}

TEST_P(RectCases, WritingTheOffsetsBackReproducesThePlacement) {
  const RectCase& c = GetParam();
  SceneObject* parent = node("parent", nullptr, {0, 0, 400, 300});
  // The child starts with a placement unrelated to the case, so the final position and size can
  // only come from the two offsets written below.
  SceneObject* child = node("child", parent, {0, 0, 1, 1}, c.anchorMin, c.anchorMax, c.pivot);
  const Vec2 anchorLow{-200 + 400 * c.anchorMin.x, -150 + 300 * c.anchorMin.y};
  const Vec2 anchorHigh{-200 + 400 * c.anchorMax.x, -150 + 300 * c.anchorMax.y};
  // Position and size are checked only after both corners are written, since each call fixes just
  // one of them. For "stretched with insets" the offsets are (10,20) and (-30,-40). Their
  // difference is the sizeDelta (-40,-60), and with the pivot at (0,0) the anchored position
  // equals offsetMin.
  rectOf(child).setOffsetMin(c.bottomLeft - anchorLow);
  rectOf(child).setOffsetMax(c.topRight - anchorHigh);
  EXPECT_FLOAT_EQ(rectOf(child).anchoredPosition().x, c.anchoredPosition.x);
  EXPECT_FLOAT_EQ(rectOf(child).anchoredPosition().y, c.anchoredPosition.y);
  EXPECT_FLOAT_EQ(rectOf(child).sizeDelta().x, c.sizeDelta.x);
  EXPECT_FLOAT_EQ(rectOf(child).sizeDelta().y, c.sizeDelta.y);
}

INSTANTIATE_TEST_SUITE_P(Table, RectCases, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // GoogleTest accepts only ASCII letters, digits and underscores in
                           // these names, and they must stay unique after the replacement. The
                           // cast is needed because std::isalnum is undefined for negative char
                           // values.
                           for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class RectHierarchy : public ::testing::Test {
 protected:
  Player player;
};

TEST_F(RectHierarchy, ChildrenFollowAParentThatChangesSize) {
  SceneObject* parent = node("parent", nullptr, {0, 0, 400, 300});
  SceneObject* fill = node("fill", parent, {0, 0, -20, -20}, {0, 0}, {1, 1});
  SceneObject* corner = node("corner", parent, {-5, -5, 10, 10}, {1, 1}, {1, 1}, {1, 1});
  SceneObject* grandchild = node("grandchild", fill, {0, 0, 0, 0}, {0, 0}, {1, 1});
  // The parent now spans (-300,-50)..(300,50). The stretched children become 20 smaller on both
  // axes, 580 x 80, and the corner child lands at (300,50) + (-5,-5) = (295,45). No frame runs in
  // between, so the new size must reach descendants at once.
  rectOf(parent).setSizeDelta({600, 100});
  EXPECT_EQ(rectOf(fill).rect().size(), (Vec2{580, 80}));
  EXPECT_EQ(rectOf(grandchild).rect().size(), (Vec2{580, 80}));
  // The corner child keeps its anchored position against the moved top-right corner.
  EXPECT_EQ(rectOf(corner).transform().localPosition().xy(), (Vec2{295, 45}));
  EXPECT_EQ(rectOf(corner).anchoredPosition(), (Vec2{-5, -5}));
  rectOf(parent).setPivot({0, 0});
  // With its pivot at the bottom left the parent spans (0,0)..(600,100), and the child's top-right
  // pivot stays 5 inside that corner.
  EXPECT_EQ(rectOf(corner).worldCorners()[2].xy(), (Vec2{595, 95}));
}

TEST_F(RectHierarchy, ALocalPositionWrittenFromOutsideIsAdopted) {
  SceneObject* parent = node("parent", nullptr, {0, 0, 400, 300});
  SceneObject* child = node("child", parent, {0, 0, 10, 10}, {0, 0}, {0, 0});
  rectOf(child).setLocalPosition({-150, -100, 3});  // as a tween would
  // The anchor is the parent's bottom-left corner (-200,-150), so the anchored position is
  // (-150,-100) - (-200,-150) = (50,50).
  EXPECT_EQ(rectOf(child).anchoredPosition(), (Vec2{50, 50}));
  rectOf(parent).setSizeDelta({200, 100});  // the child stays 50 from the bottom-left corner
  // The smaller parent has its corner at (-100,-50), and adding 50 on both axes gives (-50,0). The
  // depth of 3 plays no part in anchoring and must survive.
  EXPECT_EQ(rectOf(child).transform().localPosition(), (Vec3{-50, 0, 3}));
}

TEST_F(RectHierarchy, ReparentingKeepsTheWorldPlacementAndDerivesTheAnchoredPosition) {
  SceneObject* a = node("a", nullptr, {100, 0, 200, 200});
  SceneObject* b = node("b", nullptr, {-100, 0, 200, 200});
  SceneObject* child = node("child", a, {10, 10, 20, 20});
  const Vec3 before = rectOf(child).worldCorners()[0];
  // Passing true keeps the world placement. The child's pivot is at world (110,10) and the new
  // parent's centre at (-100,0), so the anchored position becomes (210,10).
  child->setParent(b, true);
  EXPECT_EQ(rectOf(child).worldCorners()[0], before);
  EXPECT_EQ(rectOf(child).anchoredPosition(), (Vec2{210, 10}));
}

TEST_F(RectHierarchy, InsetFromParentEdgeAnchorsToThatEdge) {
  SceneObject* parent = node("parent", nullptr, {0, 0, 400, 300});
  SceneObject* child = node("child", parent, {0, 0, 10, 10});
  // Each call sets one axis and must leave the other alone. From the top edge at 150 the child
  // spans 130 down to 80, and from the left edge at -200 it spans -170 to -110.
  rectOf(child).setInsetAndSizeFromParentEdge(Edge::Top, 20, 50);
  rectOf(child).setInsetAndSizeFromParentEdge(Edge::Left, 30, 60);
  const auto c = rectOf(child).worldCorners();
  EXPECT_EQ(c[1].xy(), (Vec2{-170, 130}));  // top-left: 30 in from the left, 20 down from the top
  EXPECT_EQ(c[3].xy(), (Vec2{-110, 80}));
}

class CanvasRoot : public UiFixture {};

TEST_F(CanvasRoot, RootCanvasCoversTheScreenInCanvasUnits) {
  EXPECT_EQ(rectOf(canvasObject).rect().size(), (Vec2{800, 600}));
  const auto c = rectOf(canvasObject).worldCorners();
  EXPECT_EQ(c[0].xy(), (Vec2{0, 0}));
  EXPECT_EQ(c[2].xy(), (Vec2{800, 600}));
  // The canvas rectangle is measured in canvas units, the screen size divided by the factor, while
  // its world corners stay in screen pixels. A factor of 2 therefore halves the rectangle and
  // leaves the corners where they were.
  canvas->setScaleFactor(2);
  EXPECT_EQ(rectOf(canvasObject).rect().size(), (Vec2{400, 300}));
  EXPECT_EQ(rectOf(canvasObject).worldCorners()[2].xy(), (Vec2{800, 600}));
}

TEST_F(CanvasRoot, FollowsTheScreenWhenItChanges) {
  SceneObject* fill = node("fill", canvasObject, {0, 0, 0, 0}, {0, 0}, {1, 1});
  player.screen().width = 1000;
  player.screen().height = 500;
  frames();
  EXPECT_EQ(rectOf(fill).rect().size(), (Vec2{1000, 500}));
  EXPECT_EQ(rectOf(fill).worldCorners()[2].xy(), (Vec2{1000, 500}));
}

// Something written on a root canvas, or on the object above it, between two layout phases.
struct CanvasNudge {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
  // the scene through these parameters.
  void (*apply)(SceneObject& canvas, SceneObject& holder);
};

void PrintTo(const CanvasNudge& c, std::ostream* os) { *os << c.name; }

// UiFixture already brings in the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class CanvasPutBack : public UiFixture, public ::testing::WithParamInterface<CanvasNudge> {};

// The screen fit runs again after any outside change, however many quiet frames came before, and
// leaves the canvas as a fit from scratch does.
TEST_P(CanvasPutBack, TheNextLayoutPhaseUndoesAnOutsideChange) {
  SceneObject* holder = SceneObject::create("holder");
  // The uneven scale means the canvas has to make up for its parent on each axis. Attaching with
  // false keeps the canvas's local values, so the holder's scale does act on it until the next
  // fit.
  holder->transform().setLocalScale({2, 4, 1});
  canvasObject->setParent(holder, false);
  SceneObject* fill = node("fill", canvasObject, {0, 0, 0, 0}, {0, 0}, {1, 1});
  // Lets the canvas settle and then stay unchanged for a while, so the values read next are a
  // steady baseline.
  frames(3);
  RectTransform& rt = rectOf(canvasObject);
  const Vec3 position = rt.position(), lossy = rt.lossyScale();
  const Vec2 size = rt.rect().size(), fillSize = rectOf(fill).rect().size();
  GetParam().apply(*canvasObject, *holder);
  // One frame must be enough to undo the change.
  frames();
  EXPECT_EQ(rt.position(), position);
  EXPECT_EQ(rt.lossyScale(), lossy);
  EXPECT_EQ(rt.rotation(), Quat::identity());
  EXPECT_EQ(rt.rect().size(), size);
  EXPECT_EQ(rt.anchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rt.pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(rectOf(fill).rect().size(), fillSize);
  // Most checks above compare with the recorded baseline. This one uses a fixed value, so a
  // baseline that was itself off would not pass.
  EXPECT_EQ(rt.worldCorners()[2].xy(), (Vec2{800, 600}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CanvasPutBack,
    ::testing::Values(
        CanvasNudge{"moved", [](SceneObject& c, SceneObject&) { c.transform().setLocalPosition({5, -7, 3}); }},
        CanvasNudge{"scaled", [](SceneObject& c, SceneObject&) { c.transform().setLocalScale({3, 3, 3}); }},
        CanvasNudge{"turned", [](SceneObject& c, SceneObject&) { c.transform().setLocalEulerAngles({0, 0, 30}); }},
        CanvasNudge{"resized", [](SceneObject& c, SceneObject&) { rectOf(&c).setSizeDelta({10, 20}); }},
        CanvasNudge{"re-anchored", [](SceneObject& c, SceneObject&) { rectOf(&c).setAnchors({0.2f, 0.2f}, {0.4f, 0.4f}); }},
        CanvasNudge{"pivoted", [](SceneObject& c, SceneObject&) { rectOf(&c).setPivot({0, 1}); }},
        CanvasNudge{"anchored elsewhere", [](SceneObject& c, SceneObject&) { rectOf(&c).setAnchoredPosition({40, 40}); }},
        CanvasNudge{"holder moved", [](SceneObject&, SceneObject& h) { h.transform().setPosition({100, 50, 9}); }},
        CanvasNudge{"holder scaled", [](SceneObject&, SceneObject& h) { h.transform().setLocalScale({0.5f, 8, 2}); }},
        CanvasNudge{"holder left", [](SceneObject& c, SceneObject&) { c.setParent(nullptr, true); }}),
    [](const ::testing::TestParamInfo<CanvasNudge>& info) {
      // Test names may not contain spaces or hyphens, the only such characters in this table. A
      // new entry with other punctuation needs a wider replacement here.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST_F(CanvasRoot, FollowsItsScaleFactorAfterQuietFrames) {
  frames(3);
  canvas->setScaleFactor(4);
  frames();
  // 800 x 600 divided by 4. The factor scales x and y only, so depth keeps a scale of 1.
  EXPECT_EQ(rectOf(canvasObject).rect().size(), (Vec2{200, 150}));
  EXPECT_EQ(rectOf(canvasObject).lossyScale(), (Vec3{4, 4, 1}));
}

// The expected factor comes from two ratios, screen width to reference width and screen height to
// reference height. For 1080 x 2400 against 750 x 1624 they are 1.44 and about 1.478. Expand takes
// the smaller and Shrink the larger, while the matching mode gives the width ratio at 0, the
// height ratio at 1 and a blend between them.
struct ScalerCase {
  Vec2 screen;
  ScreenMatchMode mode;
  float match;
  float expected;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode) << " match " << c.match;
}

class ScalerMath : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerMath, ScaleWithScreenSize) {
  const ScalerCase& c = GetParam();
  // The tolerance matters for the half-way match: the geometric mean of the ratios, about 1.45879,
  // falls inside it, while their plain average, about 1.45892, does not.
  EXPECT_NEAR(CanvasScaler::scaleWithScreenSize(c.screen, {750, 1624}, c.mode, c.match), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScalerMath,
    ::testing::Values(ScalerCase{{1080, 1920}, ScreenMatchMode::Expand, 0, 1920.0f / 1624},
                      ScalerCase{{1080, 2400}, ScreenMatchMode::Expand, 0, 1080.0f / 750},
                      ScalerCase{{1624, 750}, ScreenMatchMode::Expand, 0, 750.0f / 1624},
                      ScalerCase{{1080, 2400}, ScreenMatchMode::Shrink, 0, 2400.0f / 1624},
                      ScalerCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0, 1080.0f / 750},
                      ScalerCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1, 2400.0f / 1624},
                      ScalerCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4587638f}));

TEST_F(CanvasRoot, ScalerExpandKeepsTheReferenceAreaVisible) {
  player.screen().width = 1080;
  player.screen().height = 1920;
  auto* scaler = canvasObject->addComponent<CanvasScaler>();
  scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({750, 1624});
  scaler->setScreenMatchMode(ScreenMatchMode::Expand);
  // The height ratio, about 1.182, is below the width ratio of 1.44, so Expand uses it. The canvas
  // is then exactly 1624 high and 913.5 wide, more than the 750 asked for. No frame runs first, so
  // the setters must apply the factor themselves.
  const float s = 1920.0f / 1624;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
  EXPECT_FLOAT_EQ(rectOf(canvasObject).rect().height, 1624);
  EXPECT_FLOAT_EQ(rectOf(canvasObject).rect().width, 1080 / s);
  EXPECT_FLOAT_EQ(rectOf(canvasObject).lossyScale().x, s);
  // A nested canvas reports the root's factor.
  SceneObject* inner = node("inner", canvasObject);
  EXPECT_FLOAT_EQ(inner->addComponent<Canvas>()->scaleFactor(), s);
}

TEST_F(CanvasRoot, ScreenPointsConvertToLocalPointsAndBack) {
  canvas->setScaleFactor(2);
  SceneObject* box = node("box", canvasObject, {50, 0, 100, 40});  // canvas units
  Vec2 local;
  // Stops the test on failure, because the local point is only meaningful after a successful
  // conversion. The point is (50,10) pixels from the pivot at (500,300), which is (25,5) in canvas
  // units.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(rectOf(box), {550, 310}, nullptr, local));
  EXPECT_EQ(local, (Vec2{25, 5}));  // the pivot sits at the screen centre (400,300) + 2 * (50,0)
  EXPECT_TRUE(rectangleContainsScreenPoint(rectOf(box), {599, 339}, nullptr));
  EXPECT_FALSE(rectangleContainsScreenPoint(rectOf(box), {601, 300}, nullptr));
  const Rect screen = screenRectOf(rectOf(box), nullptr);
  // The box of 100 x 40 units covers 200 x 80 pixels centred on (500,300), so it ends at x = 600.
  // That is why 599 is inside and 601 outside in the checks above.
  EXPECT_EQ(screen, (Rect{400, 260, 200, 80}));
  EXPECT_EQ(worldToScreenPoint(nullptr, rectOf(box).worldCorners()[2]), (Vec2{600, 340}));
}

TEST_F(CanvasRoot, ARectangleSeenEdgeOnCannotTakeAScreenPoint) {
  SceneObject* box = node("box", canvasObject);
  // A quarter turn about y leaves the plane parallel to the line of sight, so a screen point has
  // no single place on it, even at the box's own centre.
  box->transform().setLocalEulerAngles({0, 90, 0});
  Vec2 local;
  EXPECT_FALSE(screenPointToLocalPointInRectangle(rectOf(box), {400, 300}, nullptr, local));
}

}  // namespace
}  // namespace kiosa::ui::test
