// Frame cost of the engine loop with many updating behaviours and routines.

#include <benchmark/benchmark.h>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace {

class Spinner : public kiosa::Behaviour {
 protected:
  void update() override { transform().rotate({0, 1, 0}); }
};

kiosa::Routine idle(int* ticks) {
  for (;;) {
    // Runs once per frame for as long as the routine lives, since the loop has no exit.
    ++*ticks;
    co_await kiosa::NextFrame{};
  }
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  kiosa::Player player;
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = kiosa::SceneObject::create("enemy")->addComponent<Spinner>();
    // Every fourth behaviour also runs a routine: 250 of them for 1000 behaviours.
    if (i % 4 == 0) s->startRoutine(idle(&ticks));
  }
  for (auto _ : state) player.step(1.0f / 60.0f);
  // Counts one item per behaviour per frame, so the rates of the three sizes can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000)->Arg(5000);

void BM_CreateAndDestroy(benchmark::State& state) {
  kiosa::Player player;
  for (auto _ : state) {
    // addComponent returns the component, so gameObject() leads back to the whole object to
    // destroy.
    for (int i = 0; i < 100; ++i) kiosa::destroy(&kiosa::SceneObject::create("bullet")->addComponent<Spinner>()->gameObject());
    // Timed along with the 100 creations, so the figure includes one frame of the engine.
    player.step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_CreateAndDestroy);

}  // namespace
