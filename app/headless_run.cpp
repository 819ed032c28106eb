#include "app/headless_run.h"

#include <cstdio>

#include "app/game_setup.h"
#include "app/startup/framework_run.h"
#include "engine/core/player.h"

namespace {
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 120;
}  // namespace

int runHeadless(const CommandLine& cl) {
  kiosa::Player player;
  setUpPlayer(player, cl);
  Zun::RunStartupHeadless(player, contentRoot(cl));
  const int frames = cl.frames >= 0 ? cl.frames : kDefaultHeadlessFrames;
  std::printf("mergeshoot: headless, %dx%d, %d frames at 60 Hz, content from %s\n", cl.width, cl.height, frames,
              contentRoot(cl).c_str());
  player.run(frames, kFrameDelta);
  std::printf("mergeshoot: %lld frames, %.2f s of game time, %zu objects\n",
              static_cast<long long>(player.time().frameCount), player.time().time,
              player.world().activeScene().roots().size());
  return writeScreenshot(cl) ? 0 : 1;
}
