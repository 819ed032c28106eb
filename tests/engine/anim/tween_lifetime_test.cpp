// Kills, pauses, restarts, callbacks and the lifetime of tweens tied to their nodes.

#include "tests/engine/anim/tween_fixture.h"

namespace kiosa::test {
namespace {

using Lifetime = TweenTest;

TEST_F(Lifetime, KillWithoutCompleteStopsWhereItIs) {
  SceneObject* n = node();
  tweens.move(tf(n), {8, 0, 0}, 1).onComplete(record("done"));
  // Eight of the sixteen frames have run, so x is 4 when the kill lands and must still be 4 a
  // second later.
  advance(0.5f);
  EXPECT_EQ(tweens.killTweensOf(*n), 1);
  advance(1);
  EXPECT_NEAR(tf(n).localPosition().x, 4, 1e-5f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifetime, KillWithCompleteJumpsToTheEndAndFiresOnce) {
  SceneObject* n = node();
  // Incremental loops each start where the last one ended, so three loops of 8 end at 24, although
  // the kill comes halfway through the first.
  tweens.move(tf(n), {8, 0, 0}, 1).setLoops(3, LoopType::Incremental).onComplete(record("done"));
  advance(0.5f);
  EXPECT_EQ(tweens.killTweensOf(*n, true), 1);
  EXPECT_EQ(tf(n).localPosition().x, 24);  // the end of the last loop
  // This extra second would expose a tween that was completed but left in the manager, as "done"
  // would then appear twice.
  advance(1);
  EXPECT_EQ(journal, (Journal{"done"}));
}

TEST_F(Lifetime, CompletingATweenStillInItsDelayBeginsItFirst) {
  SceneObject* n = node();
  tf(n).setLocalPosition({1, 0, 0});
  // A relative end needs the start value, which is 1 here, so completing has to begin the tween
  // before it can land on 1 + 2 = 3.
  const TweenId id = tweens.move(tf(n), {2, 0, 0}, 1).setRelative().setDelay(5).onComplete(record("done")).id();
  EXPECT_TRUE(tweens.kill(id, true));
  EXPECT_EQ(tf(n).localPosition().x, 3);
  EXPECT_EQ(journal, (Journal{"done"}));
  EXPECT_FALSE(tweens.kill(id, true));  // already gone
}

TEST_F(Lifetime, KillingOneNodesTweensLeavesOthersRunning) {
  SceneObject* a = node("a");
  SceneObject* b = node("b");
  tweens.move(tf(a), {8, 0, 0}, 1);
  tweens.scale(tf(a), {2, 2, 2}, 1);
  tweens.move(tf(b), {8, 0, 0}, 1).onComplete(record("b"));
  EXPECT_EQ(tweens.countTweensOf(*a), 2);
  EXPECT_EQ(tweens.killTweensOf(*a), 2);
  advance(1);
  // No frame ran before the kill, so x is exactly 0: creating a tween does not move its target.
  EXPECT_EQ(tf(a).localPosition().x, 0);
  EXPECT_EQ(tf(b).localPosition().x, 8);
  EXPECT_EQ(journal, (Journal{"b"}));
}

TEST_F(Lifetime, KillAllWithAndWithoutComplete) {
  SceneObject* a = node("a");
  SceneObject* b = node("b");
  tweens.move(tf(a), {8, 0, 0}, 1).onComplete(record("a"));
  tweens.move(tf(b), {8, 0, 0}, 1).onComplete(record("b"));
  advance(0.25f);
  EXPECT_EQ(tweens.killAll(true), 2);
  // Completions run in the order the tweens were created.
  EXPECT_EQ(journal, (Journal{"a", "b"}));
  tweens.move(tf(a), {0, 0, 0}, 1).onComplete(record("again"));
  EXPECT_EQ(tweens.killAll(), 1);
  advance(1);
  EXPECT_EQ(journal, (Journal{"a", "b"}));
  // The first killAll put the node at 8, and the second drops the move back to 0 before a frame
  // has applied it.
  EXPECT_EQ(tf(a).localPosition().x, 8);
}

TEST_F(Lifetime, CompletionCallbacksThatKillEverythingAreSafe) {
  // Each completion kills all tweens with completion again: every callback still runs once.
  SceneObject* n = node();
  for (int i = 0; i < 3; ++i)
    tweens.move(tf(n), {1, 0, 0}, 1).onComplete([this, i] {
      // The entry is written before the nested kill, so the journal shows the order in which
      // callbacks begin, even when one runs inside another.
      journal.push_back(std::to_string(i));
      tweens.killAll(true);
    });
  tweens.killTweensOf(*n, true);
  EXPECT_EQ(journal, (Journal{"0", "1", "2"}));
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Lifetime, CallbacksInTheWalkMayKillTweensNotYetWalked) {
  SceneObject* n = node();
  TweenId later = 0;
  // The lambda captures the id by reference because the second tween does not exist yet. The move
  // lasts a single frame, so this runs in the first walk, before the scale tween is reached.
  tweens.move(tf(n), {1, 0, 0}, kFrame).onComplete([&] { tweens.kill(later); });
  later = tweens.scale(tf(n), {5, 5, 5}, 1).onComplete(record("later")).id();
  advance(1);
  // Exactly 1 shows that the killed scale tween was not applied even once.
  EXPECT_EQ(tf(n).localScale().x, 1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifetime, TargetDestroyedMidTweenEndsSilently) {
  SceneObject* n = node();
  SceneObject* child = SceneObject::create("child", n);
  tweens.move(tf(n), {8, 0, 0}, 1).onComplete(record("parent"));
  tweens.rotate(tf(child), Vec3{0, 90, 0}, 1).onUpdate(record("child")).onComplete(record("child done"));
  advance(0.5f);
  // Drops the child's update entries from the first half second, so the final check sees only what
  // happens after the destroy.
  journal.clear();
  destroy(n);  // the child goes with it
  // The count is 0 straight after destroy, before any frame has run.
  EXPECT_EQ(tweens.activeCount(), 0);
  EXPECT_EQ(tweens.killAll(true), 0);  // nothing left to complete on a dying node
  advance(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifetime, TargetDeletedWhileItsTweenWaits) {
  SceneObject* n = node();
  const TweenId id = tweens.move(tf(n), {8, 0, 0}, 1).setDelay(0.5f).onComplete(record("done")).id();
  destroy(n);
  // The delay still has most of its half second left here, so the tween ends while waiting and its
  // id can no longer be restarted.
  player.step(kFrame);  // deleted at the end of this frame
  EXPECT_FALSE(tweens.isActive(id));
  EXPECT_FALSE(tweens.restart(id));
  advance(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifetime, ComponentTargetDestroyedAloneEndsItsTweenOnly) {
  SceneObject* n = node();
  auto* group = n->addComponent<AlphaProbe>();
  tweens.fade(*group, 0, 1).onComplete(record("fade"));
  tweens.move(tf(n), {1, 0, 0}, 1).onComplete(record("move"));
  advance(0.5f);
  destroy(group);
  advance(1);
  // The fade is tied to the component and the move to the transform, so only the move outlives the
  // component.
  EXPECT_EQ(journal, (Journal{"move"}));
}

TEST_F(Lifetime, KillByComponentTarget) {
  SceneObject* n = node();
  auto* group = n->addComponent<AlphaProbe>();
  tweens.fade(*group, 0, 1);
  tweens.move(tf(n), {1, 0, 0}, 1);
  // Killing by component matches only tweens that target it, so the move on the same node stays
  // counted below.
  EXPECT_EQ(tweens.killTweensOf(*group, true), 1);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(tweens.countTweensOf(*n), 1);
}

TEST_F(Lifetime, DelayedCallDiesWithItsOwner) {
  SceneObject* kept = node("kept");
  SceneObject* gone = node("gone");
  tweens.delayedCall(*kept, 0.5f, record("kept"));
  tweens.delayedCall(*gone, 0.5f, record("gone"));
  advance(0.25f);
  destroy(gone);
  // Four frames and four more make exactly 0.5 s, so the kept call fires on the last of them.
  advance(0.25f);
  EXPECT_EQ(journal, (Journal{"kept"}));
}

TEST_F(Lifetime, PausePlayAndRestart) {
  SceneObject* n = node();
  const TweenId id = tweens.move(tf(n), {8, 0, 0}, 1).id();
  advance(0.25f);
  EXPECT_TRUE(tweens.pause(id));
  advance(1);
  EXPECT_NEAR(tf(n).localPosition().x, 2, 1e-5f);
  // The paused second does not count: play resumes at 0.25 s, and another 0.25 s brings x to 4.
  tweens.play(id);
  advance(0.25f);
  EXPECT_NEAR(tf(n).localPosition().x, 4, 1e-5f);
  EXPECT_TRUE(tweens.restart(id));
  // Restart writes the start value at once, without waiting for a frame.
  EXPECT_EQ(tf(n).localPosition().x, 0);
  advance(0.25f);
  EXPECT_NEAR(tf(n).localPosition().x, 2, 1e-5f);
}

TEST_F(Lifetime, CreatedPausedWithoutAutoKillCanBeReplayed) {
  SceneObject* n = node();
  // With auto-kill off, the tween stays in the manager after completing, which keeps the id valid
  // for the find and restart below.
  const TweenId id =
      tweens.scale(tf(n), {2, 2, 2}, 0.5f).setPaused(true).setAutoKill(false).onComplete(record("done")).id();
  advance(1);
  EXPECT_EQ(tf(n).localScale().x, 1);
  tweens.playTweensOf(*n);
  advance(1);
  EXPECT_EQ(tf(n).localScale().x, 2);
  ASSERT_TRUE(tweens.isActive(id));
  EXPECT_TRUE(tweens.find(id)->isComplete());
  tweens.restart(id);
  EXPECT_EQ(tf(n).localScale().x, 1);
  advance(1);
  EXPECT_EQ(journal, (Journal{"done", "done"}));
  tweens.kill(id, true);  // already complete: no third callback
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(Lifetime, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
  LogCapture log;
  SceneObject* n = node();
  int updates = 0;
  tweens.move(tf(n), {1, 0, 0}, 0.25f).onUpdate([&] {
    ++updates;
    throw std::runtime_error("update failed");
  });
  tweens.scale(tf(n), {2, 2, 2}, 0.25f).onComplete([] { throw std::runtime_error("complete failed"); });
  tweens.move(tf(node("other")), {3, 0, 0}, 0.25f).onComplete(record("other"));
  advance(0.25f);
  // A quarter second is four frames, and the update callback throws in each.
  EXPECT_EQ(updates, 4);  // the throwing update does not stop its tween
  EXPECT_EQ(tf(n).localPosition().x, 1);
  EXPECT_EQ(tf(n).localScale().x, 2);
  EXPECT_EQ(journal, (Journal{"other"}));
  // Four from the update callback and one from the completion.
  EXPECT_EQ(log.count(LogType::Exception), 5);
}

TEST_F(Lifetime, ThrowingSetterEndsItsTween) {
  LogCapture log;
  SceneObject* n = node();
  int calls = 0;
  // Unlike a throwing callback, a throwing setter ends the tween: sixteen frames give one call and
  // one logged exception, and the completion does not run.
  tweens.value<float>(*n, [] { return 0.0f; }, [&](float) { ++calls; throw std::runtime_error("bad target"); }, 1.0f, 1)
      .onComplete(record("done"));
  advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.count(LogType::Exception), 1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifetime, BadTimesAreReportedAndMadeZero) {
  LogCapture log;
  SceneObject* n = node();
  // Both the negative duration and the NaN delay become zero, so the tween begins, reaches its end
  // and completes within the single frame below.
  tweens.move(tf(n), {1, 0, 0}, -2).setDelay(std::nanf("")).onComplete(record("done"));
  player.step(kFrame);
  EXPECT_EQ(tf(n).localPosition().x, 1);
  EXPECT_EQ(journal, (Journal{"done"}));
  ASSERT_EQ(log.count(LogType::Warning), 2);
  // The records follow the call order: move reports the duration before setDelay reports the
  // delay.
  EXPECT_NE(log.records[0].message.find("duration"), std::string::npos);
  EXPECT_NE(log.records[1].message.find("delay"), std::string::npos);
}

TEST_F(Lifetime, TweensGoWithTheirPlayer) {
  auto other = std::make_unique<Player>();
  SceneObject* n = SceneObject::create("n");
  bool fired = false;
  TweenManager::of(*other).move(n->transform(), {1, 0, 0}, 1).onComplete([&] { fired = true; });
  other.reset();  // the scene, the tweens and the hook go; nothing fires
  EXPECT_FALSE(fired);
  // The fixture's own player must still step normally once the other one is gone.
  player.step(kFrame);
}

}  // namespace
}  // namespace kiosa::test
