// Cost of one physics step in a level-sized scene: walking capsule triggers on kinematic bodies
// over a ground box, and 60 bullets in flight, swept against them.

#include <benchmark/benchmark.h>

#include "bench/crowd.h"
#include "engine/core/player.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace kiosa;

void BM_PhysicsStep(benchmark::State& state) {
  Player player;
  bench::Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  PhysicsWorld& world = physics();
  for (auto _ : state) {
    crowd.walk();
    world.step(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({300, 60})->Args({1000, 60})->Args({100, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
