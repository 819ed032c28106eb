// The frame animation stepped by the player at 50 frames per second, one tick per frame, with
// frames "A", "B", "C". A tick's picture is written as one character: '.' image hidden, the
// frame's letter (lower case when the colour is not the image's first colour), '_' blank.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/resources/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/render/frame_anim.h"

namespace Zun {
namespace {

using kiosa::Color;
using kiosa::SceneObject;

constexpr float kFrameSeconds = 0.02f;
constexpr Color kTint{0.5f, 0.8f, 1, 1};

struct AnimSettings {
  int frames = 3;
  int perFrame = 5;
  int delay = 0;
  int interval = 0;
  bool stopReset = false;
  bool playDestroy = false;
  bool startRandom = false;
};

class FrameAnimTest : public ::testing::Test {
 protected:
  FrameAnimTest() {
    kiosa::Log::reset();
    logToken = kiosa::Log::addListener([this](const kiosa::LogRecord& r) {
      if (r.type == kiosa::LogType::Error) errors.push_back(r.message);
    });
    for (const char* name : {"A", "B", "C"}) {
      kiosa::Sprite::Shape shape;
      shape.rect = {0, 0, 8, 8};
      sprites.push_back(std::make_unique<kiosa::Sprite>(name, kiosa::Handle<kiosa::TextureAsset>{},
                                                        std::make_shared<kiosa::ImageData>(), shape));
    }
  }
  ~FrameAnimTest() override { kiosa::Log::reset(); }

  /// A node with an image and the animation, authored while inactive and then activated.
  FrameAnim& Make(const AnimSettings& s, bool withImage = true) {
    node = SceneObject::create<kiosa::ui::RectTransform>("Effect");
    node->setActive(false);
    if (withImage) {
      image = node->addComponent<kiosa::ui::Image>();
      image->setColor(kTint);
    }
    anim = node->addComponent<FrameAnim>();
    for (int i = 0; i < s.frames; ++i) anim->_lSprite.push_back(sprites[static_cast<size_t>(i)].get());
    anim->iFrameOneCount = s.perFrame;
    anim->delayFrameTime = s.delay;
    anim->intervalFrameCount = s.interval;
    anim->bStopReset = s.stopReset;
    anim->bPlayDestroy = s.playDestroy;
    anim->bStartRandom = s.startRandom;
    anim->onComplete = [this] { completions.push_back(ticks); };
    node->setActive(true);
    return *anim;
  }

  char Picture() const {
    if (!image->enabled()) return '.';
    if (const kiosa::Sprite* sprite = image->sprite().get()) {
      const char letter = sprite->name()[0];
      return image->color() == kTint ? letter : static_cast<char>(letter - 'A' + 'a');
    }
    return image->color() == Color::clear() ? '_' : '?';
  }

  /// Steps `n` frames and returns the picture after each.
  std::string Run(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      ++ticks;
      player.step(kFrameSeconds);
      out += Picture();
    }
    return out;
  }

  kiosa::Player player;
  std::vector<std::unique_ptr<kiosa::Sprite>> sprites;
  SceneObject* node = nullptr;
  kiosa::ui::Image* image = nullptr;
  FrameAnim* anim = nullptr;
  int ticks = 0;
  std::vector<int> completions;
  std::vector<std::string> errors;
  kiosa::LogListenerToken logToken = 0;
};

// --- the tick table ---------------------------------------------------------------------------

struct TickCase {
  const char* name;
  AnimSettings settings;
  std::string pictures;  // one per tick, from the first
  std::vector<int> completions;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class FrameAnimTickTest : public FrameAnimTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FrameAnimTickTest, TicksShowTheFramesInTurn) {
  const TickCase& c = GetParam();
  Make(c.settings);
  EXPECT_EQ(Picture(), '.');  // hidden until the first tick
  EXPECT_EQ(Run(static_cast<int>(c.pictures.size())), c.pictures);
  EXPECT_EQ(completions, c.completions);
}

const TickCase kTickCases[] = {
    // Frame 0 loses its first tick in the first cycle only; without an interval the last frame
    // holds one tick longer; the cycle ends on the 16th tick after the delay.
    {"DelayTwoNoInterval", {3, 5, 2, 0}, "..AAAABBBBBCCCCCC" "AAAAABBBBBCCCCCC" "A", {18, 34}},
    // After frame C's five ticks, eleven blank ticks; the end (26th tick after the delay) brings
    // frame A back in the image's own colour.
    {"DelayTwoIntervalTen", {3, 5, 2, 10}, "..AAAABBBBBCCCCC___________" "A", {28}},
    {"Defaults", {2, 5, 0, 0}, "AAAABBBBBB" "A" "AAAABBBBBB" "A", {11, 22}},
    {"TwoTicksPerFrame", {2, 2, 0, 0}, "ABBBA" "ABBBA", {5, 10}},
    {"OneTickPerFrame", {3, 1, 0, 0}, "BCCA" "BCCA", {4, 8}},
    {"IntervalWithOneTickPerFrame", {2, 1, 0, 3}, "B____A" "B____A", {6, 12}},
};

INSTANTIATE_TEST_SUITE_P(Table, FrameAnimTickTest, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- stop and restart -----------------------------------------------------------------------

TEST_F(FrameAnimTest, DisablingStopsTheTicksAndEnablingGoesOnWhereItStopped) {
  FrameAnim& a = Make({3, 5, 0, 0});
  EXPECT_EQ(Run(7), "AAAABBB");
  a.setEnabled(false);
  EXPECT_EQ(Run(5), "BBBBB");
  EXPECT_EQ(a.iFrameCount, 7);
  a.setEnabled(true);
  EXPECT_EQ(Run(4), "BBCC");
}

TEST_F(FrameAnimTest, StopResetRewindsToTheStartDelayOnDeactivation) {
  Make({3, 5, 2, 0, /*stopReset=*/true});
  EXPECT_EQ(Run(8), "..AAAABB");
  node->setActive(false);
  EXPECT_EQ(Picture(), '.');
  EXPECT_EQ(image->sprite().get(), sprites[0].get());
  EXPECT_EQ(anim->iFrameCount, 0);
  EXPECT_EQ(anim->iCurDelayFrameTime, 2);
  EXPECT_EQ(Run(3), "...");
  node->setActive(true);
  EXPECT_EQ(Run(8), "..AAAABB");
}

TEST_F(FrameAnimTest, PausedGameTimeHoldsTheAnimation) {
  FrameAnim& a = Make({3, 5, 0, 0});
  EXPECT_EQ(Run(6), "AAAABB");
  player.setTimeScale(0);
  Run(3);  // ticks whose time had come before the pause still run
  const int held = a.iFrameCount;
  Run(10);
  EXPECT_EQ(a.iFrameCount, held);
  player.setTimeScale(1);
  Run(1);
  EXPECT_EQ(a.iFrameCount, held + 1);
}

TEST_F(FrameAnimTest, PlayDestroyDestroysTheNodeAfterTheCompletion) {
  Make({2, 1, 0, 0, false, /*playDestroy=*/true});
  bool destroyedBeforeCompletion = true;
  anim->onComplete = [this, &destroyedBeforeCompletion] { destroyedBeforeCompletion = node->destroyRequested(); };
  kiosa::Handle<SceneObject> handle(node);
  EXPECT_EQ(Run(2), "BB");
  EXPECT_TRUE(handle.alive());
  player.step(kFrameSeconds);
  EXPECT_FALSE(destroyedBeforeCompletion);
  EXPECT_FALSE(handle.alive());
}

// --- creation -------------------------------------------------------------------------------

TEST_F(FrameAnimTest, CreationHidesTheImageAndKeepsItsColour) {
  FrameAnim& a = Make({3, 5, 4, 0});
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(a.originalColor, kTint);
  EXPECT_EQ(a.iCurDelayFrameTime, 4);
  EXPECT_EQ(a.lSprite, &a._lSprite);
}

TEST_F(FrameAnimTest, RandomStartNeverPicksTheLastFrame) {
  std::set<int> picked;
  for (int i = 0; i < 40; ++i) {
    FrameAnim& a = Make({3, 5, 0, 0, false, false, /*startRandom=*/true});
    const int index = a.iFrameCount / 5;
    EXPECT_EQ(a.iFrameCount % 5, 0);
    EXPECT_EQ(image->sprite().get(), sprites[static_cast<size_t>(index)].get());
    picked.insert(index);
    kiosa::destroy(node);
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1}));
  FrameAnim& single = Make({1, 5, 0, 0, false, false, true});
  EXPECT_EQ(single.iFrameCount, 0);
}

TEST_F(FrameAnimTest, BadSettingsAreReportedAndHandledSafely) {
  Make({2, 0, 0, 0});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "FrameAnim 'Effect': iFrameOneCount 0 is below 1; each frame shows for 1 tick.");
  EXPECT_EQ(Run(3), "BBA");  // as with one tick per frame

  errors.clear();
  Make({2, 5, 0, 0}, /*withImage=*/false);
  EXPECT_EQ(errors, (std::vector<std::string>{"FrameAnim 'Effect' has no image to show its frames; it stays idle."}));
  anim->updateFrame();
  player.step(kFrameSeconds);
  EXPECT_EQ(anim->iFrameCount, 0);
}

TEST_F(FrameAnimTest, EmptyFrameListOnlyCompletesCycles) {
  Make({0, 5, 0, 0});
  EXPECT_EQ(Run(3), "???");  // shown, with nothing to show
  EXPECT_EQ(completions, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace Zun
