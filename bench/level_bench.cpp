// Cost of one 0.02-s step of a level under load, rendering off: one wave of N crowd members from
// the shipped bodies, never dying, and the gun firing a volley whenever fewer than B bullets fly
// (game/level/level_bench.h). The step covers input, physics, the framework tick, the game's
// updates, tweens and layout.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/startup/framework_run.h"
#include "app/startup/startup_sequence.h"
#include "engine/core/player.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/rt/registry.h"
#include "game/level/level_bench.h"
#include "game/level/map_manager.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"

namespace {

constexpr int kStartFrameLimit = 2000;
constexpr int kWarmSteps = 50;

/// The game started on the packaged content, at home with its level manager awake.
bool StartGame(kiosa::Player& player) {
  kiosa::render::registerEngineTypes(kiosa::rt::registry());
  const std::string assets = std::string(ZUN_BENCH_DATA_DIR) + "/../../assets";
  player.system<kiosa::Resources>().setRoot(assets);
  player.system<kiosa::render::FrameRenderer>().setEnabled(false);
  Zun::StartGame(player, assets);
  for (int i = 0; i < kStartFrameLimit; ++i) {
    if (Zun::StartupSequence::Step() == Zun::StartupSequence::kFinished && map_manager::instance()) break;
    player.step(LevelBench::kStep);
  }
  if (!map_manager::instance()) return false;
  if (Zun::IWindowCommon* windows = Zun::zun::window()) windows->HideWindow("LayerMain", {}, false);
  return true;
}

void BM_LevelStep(benchmark::State& state) {
  auto player = std::make_unique<kiosa::Player>();
  if (StartGame(*player)) {
    auto bench = std::make_unique<LevelBench>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1);
    if (bench->start()) {
      for (int i = 0; i < kWarmSteps; ++i) bench->step();
      double seconds = 0;
      for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bench->step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      }
      state.counters["us_per_step"] = seconds * 1e6 / static_cast<double>(state.iterations());
      state.counters["bullets_in_flight"] = bench->bulletsInFlight();
    } else {
      state.SkipWithError("the level could not be set up");
    }
  } else {
    state.SkipWithError("the game did not start");
  }
  Zun::StopFramework();
  player.reset();
}

}  // namespace

BENCHMARK(BM_LevelStep)->Args({100, 60})->Args({300, 60})->Args({1000, 60})->Unit(benchmark::kMicrosecond);
