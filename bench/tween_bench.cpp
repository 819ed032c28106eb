// Cost of the tween walk with many running tweens, and of making and ending tweens.

#include <benchmark/benchmark.h>

#include "engine/anim/tween_manager.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace {

// Times a player step over a fixed population of running tweens. The kinds take turns by index, so
// 500 tweens are 167 moves, 167 rotations and 166 paths, each on its own object. They are set to
// loop with a count of -1, which keeps them running past their durations of one to three seconds.
// Items count one tween per step.
void BM_TweenWalk(benchmark::State& state) {
  kiosa::Player player;
  auto& tweens = kiosa::TweenManager::of(player);
  for (int i = 0; i < state.range(0); ++i) {
    kiosa::Transform& t = kiosa::SceneObject::create("enemy")->transform();
    switch (i % 3) {
      case 0: tweens.move(t, {10, 0, 0}, 1).setLoops(-1, kiosa::LoopType::Yoyo).setEase(kiosa::Ease::InOutQuad); break;
      case 1: tweens.rotate(t, kiosa::Vec3{0, 720, 0}, 2).setLoops(-1); break;
      default: tweens.path(t, {{0, 0, 10}, {5, 0, 20}, {0, 0, 30}}, 3, {kiosa::PathMode::CatmullRom}).setLoops(-1); break;
    }
  }
  for (auto _ : state) player.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenWalk)->Arg(500)->Arg(5000);

void BM_TweenCreateAndKill(benchmark::State& state) {
  kiosa::Player player;
  auto& tweens = kiosa::TweenManager::of(player);
  kiosa::Transform& t = kiosa::SceneObject::create("hand")->transform();
  for (auto _ : state) {
    // All 100 tweens drive the same transform, so a single kill by its object ends the batch.
    for (int i = 0; i < 100; ++i) tweens.move(t, {1, 0, 0}, 1);
    // A step of 1/60 s is far shorter than the one-second tweens, so they are still running when
    // killed.
    player.step(1.0f / 60.0f);
    tweens.killTweensOf(t.gameObject());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenCreateAndKill);

}  // namespace
