/*
 * Builds the draw list from small scenes and checks which commands come out, in what order, and
 * with which colours, clips and coordinates. The fixture places nodes in screen pixels, turns the
 * whole UI system into one list, and reads each canvas's commands as a range of that list. Two
 * tests go one step further and expand a command into triangles, one of them without any scene at
 * all. The list is reused, so a test that changes the scene must build again and fetch its
 * commands anew.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

class DrawListTest : public UiFixture {
 protected:
  // Without a parent the image lands on the fixture's canvas; with one, the rectangle is measured
  // from that parent's corner.
  Image* image(const std::string& name, Rect screenRect, SceneObject* parent = nullptr) {
    return screenNode(name, screenRect, parent)->addComponent<Image>();
  }
  // The result is the fixture's own list, so a second build replaces what an earlier reference was
  // looking at.
  const DrawList& build() {
    buildDrawList(UiSystem::get(), list);
    return list;
  }
  // Reduces one canvas's range of commands to their kinds, so that a test can compare the nesting
  // of clips in a single expectation.
  std::vector<DrawKind> kinds(const CanvasDraw& c) const {
    std::vector<DrawKind> out;
    for (const DrawCommand* d = list.begin(c); d != list.end(c); ++d) out.push_back(d->kind);
    return out;
  }
  DrawList list;
};

TEST_F(DrawListTest, CanvasesComeInSortingOrderWithTheirGraphicsInHierarchyOrder) {
  canvas->setSortingOrder(10);
  Image* back = image("back", {0, 0, 800, 600});
  Image* front = image("front", {10, 10, 20, 20});
  SceneObject* popup = SceneObject::create<RectTransform>("Popup");
  // The popup is made last but sorted at -5, below the main canvas's 10, so it has to come first.
  // Creation order would give the opposite result.
  popup->addComponent<Canvas>()->setSortingOrder(-5);
  Image* below = image("below", {0, 0, 50, 50}, popup);
  build();
  ASSERT_EQ(list.canvases().size(), 2u);
  const CanvasDraw& first = list.canvases()[0];
  const CanvasDraw& second = list.canvases()[1];
  EXPECT_EQ(first.sortingOrder, -5);
  ASSERT_EQ(first.commandCount, 1u);
  EXPECT_EQ(list.begin(first)->source, below->id());
  ASSERT_EQ(second.commandCount, 2u);
  EXPECT_EQ(list.begin(second)[0].source, back->id());
  EXPECT_EQ(list.begin(second)[1].source, front->id());
  EXPECT_EQ(list.begin(second)[1].corners[0], (Vec2{10, 10}));
  // Corner 2 lies opposite corner 0: 10 + 20 = 30 on both axes.
  EXPECT_EQ(list.begin(second)[1].corners[2], (Vec2{30, 30}));
  EXPECT_EQ(list.begin(second)[1].kind, DrawKind::Solid);
}

TEST_F(DrawListTest, InactiveAndDisabledGraphicsAreLeftOut) {
  Image* hidden = image("hidden", {0, 0, 10, 10});
  Image* off = image("off", {0, 0, 10, 10});
  hidden->gameObject().setActive(false);
  off->setEnabled(false);
  build();
  // The canvas keeps its entry in the list even with nothing to draw; only its command count drops
  // to zero.
  EXPECT_EQ(list.canvases()[0].commandCount, 0u);
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheTree) {
  SceneObject* panel = screenNode("panel", {0, 0, 100, 100});
  panel->addComponent<CanvasGroup>()->setAlpha(0.5f);
  Image* img = image("img", {0, 0, 10, 10}, panel);
  img->setColor({1, 0, 0, 0.8f});
  SceneObject* inner = screenNode("inner", {0, 0, 10, 10}, panel);
  auto* innerGroup = inner->addComponent<CanvasGroup>();
  innerGroup->setAlpha(0.5f);
  // Without this flag the image inside would get 0.5 * 0.5 = 0.25 from the two groups.
  innerGroup->setIgnoreParentGroups(true);
  image("own", {0, 0, 10, 10}, inner);
  build();
  const DrawCommand* cmds = list.begin(list.canvases()[0]);
  // The image's own alpha times the panel's: 0.8 * 0.5 = 0.4. The group leaves the red channel
  // alone.
  EXPECT_FLOAT_EQ(cmds[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(cmds[0].color.r, 1);
  EXPECT_FLOAT_EQ(cmds[1].color.a, 0.5f);  // ignores the outer group
}

TEST_F(DrawListTest, MasksClipTheirSubtreeAndCullWhatLiesOutside) {
  SceneObject* view = screenNode("view", {100, 100, 200, 100});
  view->addComponent<RectMask2D>();
  // Children are placed from their parent's bottom-left corner.
  image("inside", {50, 20, 300, 20}, view);
  // This lands at (500, 500) on the screen, clear of the view, which ends at (300, 200). It gets
  // no command, while the image above, which only sticks out to the right, keeps its own.
  image("outside", {400, 400, 20, 20}, view);
  SceneObject* inner = screenNode("inner", {0, 0, 80, 800}, view);
  inner->addComponent<RectMask2D>();
  image("nested", {20, 10, 10, 10}, inner);
  build();
  const CanvasDraw& c = list.canvases()[0];
  // Clips must nest like brackets: the inner one opens after the outer and both close at the end,
  // after the last image that needs them.
  EXPECT_EQ(kinds(c), (std::vector<DrawKind>{DrawKind::PushClip, DrawKind::Solid, DrawKind::PushClip, DrawKind::Solid,
                                             DrawKind::PopClip, DrawKind::PopClip}));
  EXPECT_EQ(list.begin(c)[0].clip, (Rect{100, 100, 200, 100}));
  // The inner mask reaches from y = 100 to 900, but the outer one ends at 200, so 100 of its 800
  // units of height remain. Its width of 80 already fits.
  EXPECT_EQ(list.begin(c)[2].clip, (Rect{100, 100, 80, 100}));  // nested masks intersect
}

TEST_F(DrawListTest, AMaskGraphicCanBeHidden) {
  Image* frame = image("frame", {0, 0, 100, 100});
  auto* mask = frame->gameObject().addComponent<Mask>();
  image("content", {10, 10, 10, 10}, &frame->gameObject());
  mask->setShowMaskGraphic(false);
  build();
  // The one Solid left is the content's. Hiding the frame drops its picture but not its clip.
  EXPECT_EQ(kinds(list.canvases()[0]),
            (std::vector<DrawKind>{DrawKind::PushClip, DrawKind::Solid, DrawKind::PopClip}));
}

TEST_F(DrawListTest, SlicedImagesCarryBordersAsFractions) {
  auto sprite = makeSprite("frame", {400, 200}, {100, 0, 100, 100}, {10, 20, 10, 20});
  Image* img = image("img", {0, 0, 200, 50});
  img->setSprite(sprite.get());
  img->setType(ImageType::Sliced);
  build();
  const DrawCommand& cmd = *list.begin(list.canvases()[0]);
  EXPECT_EQ(cmd.kind, DrawKind::Sliced);
  EXPECT_EQ(cmd.sprite, sprite.get());
  // The sprite starts 100 pixels into a texture 400 wide and 200 high and measures 100 by 100, so
  // x is 100/400, the width 100/400 and the height 100/200.
  EXPECT_EQ(cmd.uv, (Rect{0.25f, 0, 0.25f, 0.5f}));  // from the texture's top-left
  EXPECT_FLOAT_EQ(cmd.inset.x, 10.0f / 200);
  EXPECT_FLOAT_EQ(cmd.inset.y, 20.0f / 50);   // 20 + 20 fit in 50 as they are
  // Insets on the quad are fractions of the drawn size, but those in the texture are fractions of
  // the sprite's 100 pixels, so the two differ for the same border.
  EXPECT_FLOAT_EQ(cmd.uvInset.y, 20.0f / 100);
  std::vector<UiVertex> tris;
  expandImage(cmd, tris);
  // Two border lines on each axis cut the quad into nine patches, of two triangles or six vertices
  // each: 54 in all.
  EXPECT_EQ(tris.size(), 9u * 6);
  rectOf(&img->gameObject()).setSizeDelta({200, 20});  // borders shrink to fit: 40 units into 20
  build();
  // The borders of 20 and 20 are halved to 10 and 10, and 10 out of a height of 20 is 0.5.
  EXPECT_FLOAT_EQ(list.begin(list.canvases()[0])->inset.y, 0.5f);
}

// Adds up half the cross product of two edges per triangle. The absolute value makes winding
// irrelevant, an overlap would count twice, and an empty list gives 0.
float area(const std::vector<UiVertex>& tris) {
  float sum = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

TEST(ImageGeometry, FilledImagesCoverTheirShareOfTheQuad) {
  DrawCommand cmd;
  cmd.kind = DrawKind::Filled;
  // With a square of side 1 the covered area equals the fill amount, so the amount itself is the
  // expected value.
  cmd.corners = {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                            FillMethod::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        // Wedges of a square grow with the angle only at multiples of 45 degrees.
        for (float amount : {0.0f, 0.5f, 1.0f}) {
          std::vector<UiVertex> tris;
          cmd.fill = {method, origin, amount, clockwise};
          expandImage(cmd, tris);
          EXPECT_NEAR(area(tris), amount, 1e-5) << static_cast<int>(method) << " origin " << origin;
        }
      }
    }
  }
  std::vector<UiVertex> tris;
  cmd.fill = {FillMethod::Radial360, 0, 0.25f, true};  // from the bottom, clockwise: the lower-left quarter
  expandImage(cmd, tris);
  for (const UiVertex& v : tris) {
    EXPECT_LE(v.position.x, 0.5f + 1e-6f);
    EXPECT_LE(v.position.y, 0.5f + 1e-6f);
  }
  // Emptied so that no vertex of the radial case, which lies on the left, reaches the check for
  // the right-hand strip.
  tris.clear();
  cmd.fill = {FillMethod::Horizontal, 1, 0.25f, true};  // from the right
  expandImage(cmd, tris);
  // A quarter taken from the right covers x from 1 - 0.25 = 0.75 to 1.
  for (const UiVertex& v : tris) EXPECT_GE(v.position.x, 0.75f - 1e-6f);
}

TEST_F(DrawListTest, TextRunsArePlacedOnTheirBaselineInScreenPixels) {
  canvas->setScaleFactor(2);
  SceneObject* o = node("label", canvasObject, {0, 0, 100, 50}, {0, 0}, {0, 0}, {0, 0});  // canvas units
  auto* text = o->addComponent<Text>();
  text->setFontSize(10);
  text->setText("ab<color=#00FF00>cd</color>");
  text->setAlignment(TextAnchor::UpperLeft);
  build();
  const CanvasDraw& c = list.canvases()[0];
  // The colour tag splits the text into two runs, and the tag itself appears in neither.
  ASSERT_EQ(c.commandCount, 2u);
  const DrawCommand& first = list.begin(c)[0];
  const DrawCommand& second = list.begin(c)[1];
  EXPECT_EQ(list.text(first), "ab");
  EXPECT_EQ(list.text(second), "cd");
  EXPECT_EQ(list.font(first), "Arial.ttf");
  EXPECT_FLOAT_EQ(first.fontSize, 20);
  // The baseline lies 9 canvas units below the top of the 50-unit label, so 41 units up, which the
  // scale of 2 turns into 82 pixels.
  EXPECT_EQ(first.origin, (Vec2{0, (50 - 9) * 2.0f}));
  // The second run starts where "ab" ends: two glyphs of 5 units, doubled to 20 pixels.
  EXPECT_EQ(second.origin, (Vec2{20, (50 - 9) * 2.0f}));
  EXPECT_EQ(second.color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace kiosa::ui::test
