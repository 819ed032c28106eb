// The authored tween component: made on demand from the node's current values, restarted,
// paused, killed, and its completion called by method name through the registry.

#include <cmath>

#include "engine/anim/register_types.h"
#include "engine/anim/tween_animation.h"
#include "engine/rt/class_builder.h"
#include "engine/rt/registry.h"
#include "tests/engine/anim/tween_fixture.h"

namespace kiosa::test {
namespace {

// Runs an authored tween component on a real player, from its fields through CreateTween to the
// values it leaves on the node's transform. The registry is filled before each test because the
// completion is looked up there by method name, and this probe counts the calls that arrive that
// way. Time moves only when a test advances it.
class CompletionProbe : public Behaviour {
 public:
  void onDone() { ++done; }
  int done = 0;
};

class TweenAnimationTest : public TweenTest {
 protected:
  void SetUp() override {
    rt::resetRegistry();
    rt::registerTypes(rt::registry());
    registerAnimationTypes(rt::registry());
    // The string given here is the name that onCompleteMethod has to match.
    rt::registry().add<CompletionProbe>("test.CompletionProbe").base<Behaviour>().component().method("onDone", &CompletionProbe::onDone);
  }
  void TearDown() override { rt::resetRegistry(); }

  TweenAnimation& Authored(SceneObject* o, int kind, Vec3 end, float duration) {
    auto* anim = o->addComponent<TweenAnimation>();
    anim->animationType = kind;
    anim->endValue = end;
    anim->duration = duration;
    // Linear easing lets expected values be read off the elapsed share: half of a one-second move
    // to 4 is 2.
    anim->easeType = static_cast<int>(Ease::Linear);
    return *anim;
  }
};

TEST_F(TweenAnimationTest, AMoveMadePausedPlaysOnRestartAndCallsItsCompletionByName) {
  SceneObject* o = node();
  auto* probe = o->addComponent<CompletionProbe>();
  TweenAnimation& anim = Authored(o, TweenAnimation::Move, {4, 0, 0}, 1);
  anim.onCompleteTarget = Handle<Component>(static_cast<Component*>(probe));
  anim.onCompleteMethod = "onDone";
  anim.CreateTween();
  // autoPlay was not set, so half a second leaves the node at its start until Restart.
  advance(0.5f);
  expectVec(tf(o).localPosition(), {0, 0, 0});
  anim.Restart();
  // Runs 20 frames, four past the end, so a count of 1 also shows that the completion does not
  // repeat.
  advance(1.25f);
  expectVec(tf(o).localPosition(), {4, 0, 0});
  EXPECT_EQ(probe->done, 1);
  EXPECT_TRUE(anim.hasTween()) << "it stays for the next restart";
  anim.Restart();
  advance(0.5f);
  expectVec(tf(o).localPosition(), {2, 0, 0});
  anim.Pause();
  advance(0.5f);
  expectVec(tf(o).localPosition(), {2, 0, 0});
  anim.Kill();
  EXPECT_FALSE(anim.hasTween());
}

TEST_F(TweenAnimationTest, APunchSwingsAndEndsWhereItBegan) {
  SceneObject* o = node();
  tf(o).setLocalEulerAngles({0, 0, 5});
  TweenAnimation& anim = Authored(o, TweenAnimation::Punch, {0, 0, 14}, 0.8f);
  anim.autoPlay = true;
  anim.CreateTween();
  advance(0.125f);
  EXPECT_GT(std::abs(tf(o).localEulerAngles().z - 5), 1.0f);
  // Together with the first two frames this makes 1.125 s, past the 0.8 s duration, so the swing
  // is over.
  advance(1.0f);
  EXPECT_NEAR(tf(o).localEulerAngles().z, 5, 1e-3f);
}

TEST_F(TweenAnimationTest, ATweenDiesWithItsNode) {
  SceneObject* o = node();
  TweenAnimation& anim = Authored(o, TweenAnimation::Scale, {2, 2, 2}, 1);
  anim.autoPlay = true;
  anim.CreateTween();
  destroy(o);
  advance(0.25f);
  // A count of 0 means destroying the node had already removed the tween.
  EXPECT_EQ(tweens.killAll(), 0);
}

}  // namespace
}  // namespace kiosa::test
