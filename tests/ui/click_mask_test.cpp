// The global click mask: it blocks taps, names and orders itself, counts its dots in real time,
// closes on a tap when asked, and only live masks count as open.

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_injector.h"
#include "engine/ui/text.h"
#include "tests/ui/layer_main.h"
#include "ui/facade/t_click_mask.h"

namespace Zun::Testing {
namespace {

// Opens global click masks over a layer with buttons and checks what the taps reach, what the mask
// looks like and when it goes away. A mask ends by an explicit call, by its own count-down, by a
// tap or together with its parent, and bIsGlobalClickEnable has to follow in each of these cases.
// The singleton is bound when the fixture is constructed, before SetUp starts the framework.
class ClickMask : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MyLayerMain::Register(kiosa::rt::registry());
    content.write("prefab/MyLayerMain.prefab.json", LayerMainTemplate());
    StartFramework();
    CompleteStartup();
    Frames();
  }
  MyLayerMain& Layer() {
    auto prefab = resources().load<kiosa::ObjectTemplate>("prefab/MyLayerMain");
    MyLayerMain* layer = kiosa::instantiate(*prefab, Canvas())->getComponent<MyLayerMain>();
    Frames();
    return *layer;
  }
  // Follows the fixed path mask, "Mask", "text_content", so the mask must have been opened with a
  // text.
  static std::string TextOf(kiosa::SceneObject* mask) {
    return mask->child(0)->child(0)->getComponent<kiosa::ui::Text>()->text();
  }
  TClickMask& masks = TClickMask::Instance();
  kiosa::ui::InputInjector input{player};
};

TEST_F(ClickMask, AnOpenMaskTakesEveryTapUntilItIsRemoved) {
  MyLayerMain& layer = Layer();
  kiosa::SceneObject* mask = masks.DisableGlobalClick(0, {0, 0, 0, 0.5f});
  EXPECT_FALSE(masks.bIsGlobalClickEnable());
  input.tap(kStart);
  nowMs += 1000;
  input.tap(kCombo);
  EXPECT_TRUE(layer.calls.empty()) << "nothing below the mask can be clicked";

  masks.EnableGlobalClick(mask);
  EXPECT_TRUE(masks.bIsGlobalClickEnable());
  // The flag changes within the call, but the object may still be there to take a tap until a
  // frame has passed.
  Frames();
  input.tap(kStart);
  EXPECT_EQ(layer.calls, (std::vector<std::string>{"start"}));
}

TEST_F(ClickMask, AMaskWithTextCountsItsDotsInRealTimeAndRemovesItself) {
  player.setTimeScale(0);  // the count-down does not stop with the game's time
  kiosa::SceneObject* mask = masks.DisableGlobalClick(2, {0.2f, 0.4f, 0.6f, 0.5f}, "t", 5);
  kiosa::Handle<kiosa::SceneObject> alive(mask);
  EXPECT_EQ(mask->name(), "GlobalClickMask5");
  EXPECT_EQ(mask->getComponent<kiosa::ui::Canvas>()->sortingOrder(), 30893);
  EXPECT_TRUE(mask->getComponent<kiosa::ui::Canvas>()->overrideSorting());
  EXPECT_EQ(mask->getComponent<kiosa::ui::Canvas>()->sortingLayerName(), "UI");
  EXPECT_EQ(mask->parent(), nullptr) << "without a parent the mask goes to the top level";
  EXPECT_EQ(mask->child(0)->name(), "Mask");
  EXPECT_EQ(mask->child(0)->child(0)->name(), "text_content");
  const kiosa::Color ink = mask->child(0)->child(0)->getComponent<kiosa::ui::Text>()->color();
  // The text has the inverse of the mask's colour, 1 - 0.2 = 0.8 for red, and is opaque although
  // the mask's alpha is 0.5.
  EXPECT_NEAR(ink.r, 0.8f, 1e-6);
  EXPECT_NEAR(ink.g, 0.6f, 1e-6);
  EXPECT_NEAR(ink.b, 0.4f, 1e-6);
  EXPECT_EQ(ink.a, 1.0f);

  std::vector<std::string> shown;
  // At 60 frames a second 20 frames are one step of the dots. Sampling in the middle of a step
  // keeps rounding at its borders out of the result. The sixth sample falls at 110 frames, 1.83 s,
  // with the mask still open; 20 frames later, at 2.17 s, the two seconds are over.
  Frames(10);  // 1/6 s: the middle of the first third of a second
  for (int phase = 0; phase < 6; ++phase) {
    shown.push_back(TextOf(mask));
    if (phase < 5) Frames(20);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"t..", "t...", "t", "t.", "t..", "t..."}));
  EXPECT_FALSE(masks.bIsGlobalClickEnable());
  Frames(20);
  EXPECT_TRUE(masks.bIsGlobalClickEnable());
  EXPECT_FALSE(alive.alive());
}

TEST_F(ClickMask, AClearMaskWritesInvisibleText) {
  kiosa::SceneObject* mask = masks.DisableGlobalClick(0, {1, 1, 1, 0}, "wait");
  EXPECT_EQ(mask->child(0)->child(0)->getComponent<kiosa::ui::Text>()->color().a, 0.0f);
}

TEST_F(ClickMask, AMaskAskedToHideOnATapRunsItsCallbackAndCloses) {
  kiosa::SceneObject* mask = masks.DisableGlobalClick(0, {0, 0, 0, 0.5f});
  int called = 0;
  masks.AddClickHide(mask, [&] { ++called; });
  Frames();
  input.tap({400, 300});
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(masks.bIsGlobalClickEnable());
}

TEST_F(ClickMask, OnlyLiveMasksCountAsOpen) {
  kiosa::SceneObject* holder = UiNode("holder", Canvas());
  masks.DisableGlobalClick(0, {0, 0, 0, 1}, std::nullopt, 1, holder);
  EXPECT_FALSE(masks.bIsGlobalClickEnable());
  // Nobody calls EnableGlobalClick for this mask. The flag has to notice by itself that the object
  // died with its holder.
  kiosa::destroy(holder);
  Frames();
  EXPECT_TRUE(masks.bIsGlobalClickEnable()) << "a mask destroyed with its parent no longer blocks the flag";

  masks.DisableGlobalClick(0, {0, 0, 0, 1}, std::nullopt, 2);
  masks.DisableGlobalClick(0, {0, 0, 0, 1}, std::nullopt, 3);
  masks.EnableGlobalClickAll();
  EXPECT_TRUE(masks.bIsGlobalClickEnable());
}

}  // namespace
}  // namespace Zun::Testing
