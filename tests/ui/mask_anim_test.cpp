// The mask image (colour, place among siblings, shape) and the keyframe scale-alpha animation
// (timeline, loops, disabling mid-pass, PlayAnim's variants, an empty list).

#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/resources/layer_names.h"
#include "engine/ui/image.h"
#include "kernel/settings/sdk_config.h"
#include "tests/ui/tween_fixture.h"
#include "ui/anim/mask_image.h"
#include "ui/anim/scale_alpha_anim.h"

namespace Zun::Testing {
namespace {

using kiosa::Vec3;

// Builds a mask under a dialog, or an animation on a node, then steps the player and reads the
// resulting scene back. The animation tests share one sequence: a node is filled while inactive,
// made active to start the pass, and sampled after a known number of sixteenth-second frames. With
// the common keyframes, frame 8 ends the 0.5 s delay and frame 12 reaches the peak scale of 1.2.
// The callback counts finished passes, which separates a completed run from one that was cut
// short.
class MaskImageTest : public TweenTest {};

TEST_F(MaskImageTest, DefaultMaskDimsAtTheDialogOpacityBehindEverything) {
  SDKConfig::instance().iDialogMaskOpacity = 200;
  kiosa::SceneObject* dialog = Node("dialog");
  Node("content", dialog);
  Node("button", dialog);
  MaskImage* mask = MaskImage::Create(*dialog);
  player.step(kFrame);
  ASSERT_NE(mask->getComponent<kiosa::ui::Image>(), nullptr);
  const kiosa::Color c = mask->getComponent<kiosa::ui::Image>()->color();
  EXPECT_EQ(c.r, 0);
  EXPECT_FLOAT_EQ(c.a, 200.0f / 255.0f);
  // Place 0 puts the mask ahead of content and button although it was created after them.
  EXPECT_EQ(dialog->child(0), &mask->gameObject());
  EXPECT_EQ(mask->gameObject().name(), "CustomMask");
  auto& rect = static_cast<kiosa::ui::RectTransform&>(mask->transform());
  // The 1000 by 1000 rectangle is scaled by 10 below, so the mask spans 10000 units each way.
  EXPECT_EQ(rect.sizeDelta(), (kiosa::Vec2{1000, 1000}));
  ExpectVec(rect.localScale(), {10, 10, 10});
  EXPECT_EQ(mask->gameObject().layer(), *kiosa::layerNames().layerOf("UI"));
}

TEST_F(MaskImageTest, ClearMaskAtTheTopPlaceEndsLast) {
  kiosa::SceneObject* dialog = Node("dialog");
  Node("content", dialog);
  MaskImage* up = MaskImage::Create(*dialog, kiosa::Color::clear(), 32767);
  // A later sibling joins the end of the child list, so UpdateZOrder is called again before the
  // mask is expected to be last.
  Node("added later", dialog);
  up->UpdateZOrder();
  EXPECT_EQ(dialog->child(dialog->childCount() - 1), &up->gameObject());
  EXPECT_EQ(up->getComponent<kiosa::ui::Image>()->color().a, 0);
}

/// A node with a canvas group and an animation of the keyframes [scale 0 alpha 0],
/// [1.2, 1, 0.25 s], [1, 1, 0.125 s] after 0.5 s, made active outside any frame.
class ScaleAlphaAnimTest : public TweenTest {
 protected:
  // Everything is set while the node is inactive, so the first pass already finds its list, delay,
  // loop flag and callback. Becoming active is enough to start it; no test needs PlayAnim for the
  // first pass.
  ScaleAlphaAnim& MakeAnim(bool loop, bool withKeys = true) {
    node = Node("pop");
    node->setActive(false);
    group = node->addComponent<kiosa::ui::CanvasGroup>();
    anim = node->addComponent<ScaleAlphaAnim>();
    anim->bLoop = loop;
    anim->delayTime = 0.5f;
    if (withKeys) anim->playList = {{0, 0, {}, 0}, {1.2f, 1, {}, 0.25f}, {1, 1, {}, 0.125f}};
    anim->funcCallBack = [this] { ++passes; };
    node->setActive(true);
    return *anim;
  }
  float ScaleX() const { return node->transform().localScale().x; }

  kiosa::SceneObject* node = nullptr;
  kiosa::ui::CanvasGroup* group = nullptr;
  ScaleAlphaAnim* anim = nullptr;
  int passes = 0;
};

TEST_F(ScaleAlphaAnimTest, OnePassAfterTheDelay) {
  MakeAnim(false);
  player.step(kFrame);
  ExpectVec(node->transform().localScale(), {0, 0, 0});
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_TRUE(anim->bPlaying);
  // Seven frames after the first make eight, exactly 0.5 s, and the first keyframe must still
  // show.
  Advance(0.5f - kFrame);
  EXPECT_EQ(ScaleX(), 0) << "the delay is game time";
  Advance(0.25f);
  EXPECT_NEAR(ScaleX(), 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  Advance(1);
  // The keyframe scale drives x and y only; z ends at 0, not at the node's initial 1.
  ExpectVec(node->transform().localScale(), {1, 1, 0});
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(anim->bPlaying);
}

TEST_F(ScaleAlphaAnimTest, KeyframeTweensRunInRealTimeAfterAGameTimeDelay) {
  MakeAnim(false);
  Advance(0.5f);
  // The time scale drops to zero only after the delay has run out, because a game-time delay would
  // otherwise never end. The remaining 0.375 s of keyframes still complete.
  player.setTimeScale(0);
  Advance(1);
  EXPECT_EQ(passes, 1);
  ExpectVec(node->transform().localScale(), {1, 1, 0});
}

TEST_F(ScaleAlphaAnimTest, LoopingPassesStartFromTheEndOfTheLastOne) {
  MakeAnim(true);
  while (passes == 0) player.step(kFrame);
  // The sampling starts at the end of pass one, where the scale is 1. A second pass that applied
  // the first keyframe again would pull the minimum down to 0.
  float lowest = ScaleX();
  while (passes == 1) {
    player.step(kFrame);
    lowest = std::min(lowest, ScaleX());
  }
  EXPECT_GE(lowest, 1.0f);
  EXPECT_TRUE(anim->bPlaying);
}

TEST_F(ScaleAlphaAnimTest, DisablingMidPassRestoresTheFirstScaleAndKeepsTheLastAlpha) {
  MakeAnim(false);
  // Eleven frames: eight for the delay and three of the four in the first tween, so alpha is
  // strictly between 0 and 1.
  Advance(0.5f + 3 * kFrame);
  const float alphaMidWay = group->alpha();
  ASSERT_GT(alphaMidWay, 0);
  ASSERT_LT(alphaMidWay, 1);
  anim->setEnabled(false);
  ExpectVec(node->transform().localScale(), {0, 0, 0});
  EXPECT_FLOAT_EQ(group->alpha(), alphaMidWay);
  EXPECT_FALSE(group->enabled());
  EXPECT_FALSE(anim->bPlaying);
  Advance(1);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(ScaleX(), 0);
}

// restarts tells whether the scale is back at 0 right after the call; loopAfter is the expected
// loop flag and also whether the animation still plays later.
struct PlayAnimCase {
  const char* name;
  std::optional<bool> argument;
  bool restarts;
  bool loopAfter;
};

class PlayAnimVariants : public ScaleAlphaAnimTest, public ::testing::WithParamInterface<PlayAnimCase> {};

TEST_P(PlayAnimVariants, WhileALoopPlays) {
  MakeAnim(true);
  // Twelve frames bring the scale to its 1.2 peak, so a fall to 0 can only come from the PlayAnim
  // call.
  Advance(0.75f);
  ASSERT_GT(ScaleX(), 1);
  anim->PlayAnim(GetParam().argument);
  // No frame is stepped in between: a restart applies the first keyframe within the call itself.
  EXPECT_EQ(ScaleX() == 0, GetParam().restarts);
  EXPECT_EQ(anim->bLoop, GetParam().loopAfter);
  // Three seconds outlast a full pass of 0.875 s, so a run without the loop has ended by now.
  Advance(3);
  EXPECT_EQ(anim->bPlaying, GetParam().loopAfter);
}

INSTANTIATE_TEST_SUITE_P(ScaleAlphaAnim, PlayAnimVariants,
                         ::testing::Values(PlayAnimCase{"TrueDoesNothing", true, false, true},
                                           PlayAnimCase{"FalseRestartsOnce", false, true, false},
                                           PlayAnimCase{"NoValueRestartsKeepingTheLoop", std::nullopt, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScaleAlphaAnimTest, OnlyTheInitialKeyframeLoopsNowhere) {
  node = Node("pop");
  node->setActive(false);
  group = node->addComponent<kiosa::ui::CanvasGroup>();
  anim = node->addComponent<ScaleAlphaAnim>();
  anim->bLoop = true;
  // One keyframe leaves nothing to tween between, so playing ends even with bLoop set, after the
  // keyframe itself has been applied.
  anim->playList = {{0.5f, 0.5f, {}, 0}};
  node->setActive(true);
  Advance(1);
  EXPECT_FALSE(anim->bPlaying);
  ExpectVec(node->transform().localScale(), {0.5f, 0.5f, 0});
}

TEST_F(ScaleAlphaAnimTest, EmptyListStaysIdle) {
  MakeAnim(false, false);
  anim->PlayAnim(false);
  Advance(2);
  EXPECT_FALSE(anim->bPlaying);
  EXPECT_EQ(passes, 0);
  // The z of 1 shows that the scale was never written, since an applied keyframe would have set z
  // to 0.
  ExpectVec(node->transform().localScale(), {1, 1, 1});
  EXPECT_EQ(Exceptions(), 0);
}

}  // namespace
}  // namespace Zun::Testing
