// mergeshoot: the game's executable. Opens a window where a display exists and runs headless
// otherwise.

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/startup/framework_run.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 120;

int runHeadless(const CommandLine& cl) {
  kiosa::Player player;
  player.screen().width = cl.width;
  player.screen().height = cl.height;
  if (cl.seed) player.random().setSeed(*cl.seed);
  Zun::RunStartupHeadless(player, cl.assets.empty() ? ZUN_SOURCE_ASSETS_DIR : cl.assets);
  int frames = cl.frames >= 0 ? cl.frames : kDefaultHeadlessFrames;
  player.run(frames, kFrameDelta);
  std::printf("mergeshoot: %lld frames, %.2f s of game time, %zu objects\n",
              static_cast<long long>(player.time().frameCount), player.time().time, player.world().activeScene().roots().size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl = parseCommandLine(argc, argv);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "mergeshoot: %s\n%s", cl.error.c_str(), usageText());
    return 2;
  }
  if (cl.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  kiosa::Log::setEcho(true);
  return runHeadless(cl);
}
