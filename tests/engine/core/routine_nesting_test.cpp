#include <gtest/gtest.h>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "tests/engine/core/probe.h"

namespace kiosa::test {
namespace {

Routine markNextFrame(int* ended) {
  co_await NextFrame{};
  ++*ended;
}

// Starts `count` routines on `owner` from inside its own step, so that the scheduler's list of
// routines grows (and moves) while this one is running; then waits a frame and starts as many.
Routine startMany(Behaviour* owner, int count, int* ended, bool* finished) {
  for (int i = 0; i < count; ++i) owner->startRoutine(markNextFrame(ended));
  co_await NextFrame{};
  for (int i = 0; i < count; ++i) owner->startRoutine(markNextFrame(ended));
  *finished = true;
}

TEST(RoutineNesting, RoutinesStartedInsideAStepLetItFinishSafely) {
  Player player;
  Journal scratch;
  Probe* owner = SceneObject::create("owner")->addComponent<Probe>(scratch, "o");
  int ended = 0;
  bool finished = false;
  owner->startRoutine(startMany(owner, 64, &ended, &finished));  // grows inside startRoutine
  player.step(0.02f);                                            // and inside the routine phase
  EXPECT_TRUE(finished);
  EXPECT_EQ(ended, 64);
  player.step(0.02f);
  EXPECT_EQ(ended, 128);
}

}  // namespace
}  // namespace kiosa::test
