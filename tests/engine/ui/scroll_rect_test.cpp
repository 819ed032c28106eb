#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_fixture.h"

namespace kiosa::ui::test {
namespace {

// A 200 x 200 vertical list at screen (100, 100); its content is 200 x 1000, pinned to the top.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    canvasObject->addComponent<GraphicRaycaster>();
    SceneObject* area = screenNode("Scroll View", {100, 100, 200, 200});
    area->addComponent<Image>();
    scroll = area->addComponent<ScrollRect>();
    SceneObject* viewport = node("Viewport", area, {0, 0, 0, 0}, {0, 0}, {1, 1}, {0, 1});
    viewport->addComponent<RectMask2D>();
    content = &rectOf(node("Content", viewport, {0, 0, 0, 1000}, {0, 1}, {1, 1}, {0, 1}));
    scroll->setViewport(&rectOf(viewport));
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->onValueChanged().addListener([this](Vec2 p) { announced.push_back(p.y); });
    frames();
  }
  float top() const { return content->anchoredPosition().y; }  // how far the content is scrolled up

  ScrollRect* scroll;
  RectTransform* content;
  InputInjector input{player};
  std::vector<float> announced;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(top(), 800);
  scroll->setVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(top(), 600);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
  frames();
  EXPECT_EQ(announced, (std::vector<float>{0.25f}));  // once per late update, code changes included
  content->setSizeDelta({0, 200});  // content as small as the view: nothing to scroll
  frames();
  EXPECT_EQ(announced.size(), 2u);
  frames(120);  // the spring brings it back within the view
  EXPECT_NEAR(top(), 0, 0.5);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);  // content that fits reads 0
}

TEST_F(ScrollRectTest, ADraggedAndReleasedListCoastsToRest) {
  input.press({200, 150});
  input.moveTo({200, 270}, 4);  // begins dragging at the first move (30 px), then 90 px more
  EXPECT_FLOAT_EQ(top(), 90);
  input.release();
  const float released = scroll->velocity().y;
  EXPECT_GT(released, 0);
  float last = top();
  int frames = 0;
  while (scroll->velocity().y != 0 && frames < 2000) {
    input.frame();
    EXPECT_GE(top(), last);  // keeps going the same way while slowing down
    last = top();
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  EXPECT_GT(top(), 90);
  EXPECT_LT(top(), 800);
  // Deceleration: each second keeps decelerationRate of the speed.
  scroll->setVelocity({0, 1000});
  input.frame();
  EXPECT_NEAR(scroll->velocity().y, 1000 * std::pow(0.135f, 1.0f / 60), 0.01);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
  scroll->setMovementType(MovementType::Clamped);
  input.drag({200, 150}, {200, 100}, 2);  // pulling the top down: already at the top
  EXPECT_FLOAT_EQ(top(), 0);
  scroll->setVerticalNormalizedPosition(0.1f);  // 80 above the bottom end
  scroll->setVelocity({0, 3000});
  for (int i = 0; i < 120; ++i) input.frame();
  EXPECT_FLOAT_EQ(top(), 800);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);  // the coast ended at the edge
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ElasticStretchesPastTheEndAndSpringsBack) {
  input.press({200, 250});
  input.moveTo({200, 120}, 2);  // drags the content down past its top
  EXPECT_LT(top(), 0);
  EXPECT_GT(top(), -100);  // resisted: less than the pointer moved (-65 after the threshold)
  input.release();
  for (int i = 0; i < 120; ++i) input.frame();
  EXPECT_NEAR(top(), 0, 0.5);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, ScrollWheelMovesTheContent) {
  input.scroll({200, 200}, {0, -30});
  input.frame();
  EXPECT_FLOAT_EQ(top(), 30);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesThePosition) {
  SceneObject* barObject = node("Scrollbar Vertical", &scroll->gameObject(), {0, 0, 20, 0}, {1, 0}, {1, 1}, {1, 1});
  barObject->addComponent<Image>();
  auto* bar = barObject->addComponent<Scrollbar>();
  bar->setDirection(ScrollbarDirection::BottomToTop);
  SceneObject* handle = node("Handle", barObject, {0, 0, 0, 0}, {0, 0}, {1, 1});
  handle->addComponent<Image>();
  bar->setHandleRect(&rectOf(handle));
  scroll->setVerticalScrollbar(bar);
  scroll->setVerticalScrollbarVisibility(ScrollbarVisibility::AutoHide);
  scroll->setVerticalNormalizedPosition(0.5f);
  frames();
  EXPECT_FLOAT_EQ(bar->size(), 0.2f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->setValue(0);
  EXPECT_FLOAT_EQ(top(), 800);
  content->setSizeDelta({0, 150});
  frames();
  EXPECT_FALSE(barObject->activeSelf());  // nothing to scroll: the bar hides
}

TEST_F(ScrollRectTest, AutoHideAndExpandViewportGivesTheBarsRoomBack) {
  SceneObject* barObject = node("Scrollbar Vertical", &scroll->gameObject(), {0, 0, 20, 0}, {1, 0}, {1, 1}, {1, 1});
  auto* bar = barObject->addComponent<Scrollbar>();
  scroll->setVerticalScrollbar(bar);
  scroll->setVerticalScrollbarVisibility(ScrollbarVisibility::AutoHideAndExpandViewport);
  scroll->setVerticalScrollbarSpacing(2);
  frames();
  EXPECT_FLOAT_EQ(scroll->viewport()->rect().width, 178);
  content->setSizeDelta({0, 100});
  frames();
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_FLOAT_EQ(scroll->viewport()->rect().width, 200);
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    x = smoothDamp(x, 100, v, 0.1f, 1.0f / 60);
    ASSERT_LE(x, 100);
  }
  EXPECT_NEAR(x, 100, 1e-3);
}

}  // namespace
}  // namespace kiosa::ui::test
