/*
 * Measures the average time of a LevelBench step with rendering off. The player is stepped until
 * map_manager exists, the LayerMain window is hidden, and the bench is started and warmed up
 * before the clock starts. cl.levelBench must hold a value, since it is read without a check.
 */
#include "app/level_bench_run.h"

#include <chrono>
#include <cstdio>

#include "app/framework_road.h"
#include "engine/render/frame_renderer.h"
#include "game/level/level_bench.h"
#include "game/level/map_manager.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"

namespace {

constexpr int kWarmFrames = 50;
constexpr int kDefaultFrames = 500;
constexpr int kWakeFrameLimit = 120;

}  // namespace

int runLevelBench(kiosa::Player& player, const CommandLine& cl) {
  kiosa::render::FrameRenderer::get().setEnabled(false);
  // The wait ends after 120 steps at the latest; bench.start() then decides whether the run can go
  // on.
  for (int i = 0; i < kWakeFrameLimit && !map_manager::instance(); ++i) player.step(LevelBench::kStep);
  if (Zun::IWindowCommon* windows = Zun::zun::window()) windows->HideWindow("LayerMain", {}, false);
  LevelBench bench(*cl.levelBench, cl.benchBullets, cl.seed.value_or(1));
  if (!bench.start()) {
    std::printf("level-bench N=%d cannot be set up\n", *cl.levelBench);
    return kExitStartupFailed;
  }
  for (int i = 0; i < kWarmFrames; ++i) bench.step();
  // Zero and negative counts both fall back to 500, so the division by `frames` below is never by
  // zero; 500 steps in 1000 ms print 2.0000.
  const int frames = cl.frames > 0 ? cl.frames : kDefaultFrames;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) bench.step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  std::printf("level-bench N=%d B=%d frames=%d ms_per_frame=%.4f bullets_in_flight=%d hits=%lld\n", *cl.levelBench,
              cl.benchBullets, frames, ms / frames, bench.bulletsInFlight(), bench.hits());
  std::fflush(stdout);
  return kExitDone;
}
