/*
 * Runs the game with no window by stepping a player at a fixed delta. HeadlessDriver turns each
 * frame request from runFramework into one step of 1/60 s, whatever the real time, and the frame
 * count passed on is never negative, so the run is bounded.
 */
#include "app/headless_run.h"

#include <cstdio>

#include "app/framework_road.h"
#include "app/game_setup.h"
#include "engine/core/player.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 120;

class HeadlessDriver final : public FrameDriver {
 public:
  explicit HeadlessDriver(kiosa::Player& player) : player_(player) {}
  bool frame() override {
    player_.step(kFrameDelta);
    return true;
  }
  int startupFailed(const std::string& fatal) override {
    std::printf("mergeshoot: start-up failed: %s\n", fatal.c_str());
    std::fflush(stdout);
    return kExitStartupFailed;
  }

 private:
  kiosa::Player& player_;
};

}  // namespace

int runHeadless(const CommandLine& cl) {
  kiosa::Player player;
  setUpPlayer(player, cl);
  // Zero is kept as a count; a negative one means none was given and becomes 120 steps, 120 / 60 =
  // 2 s. Start-up frames come on top.
  const int frames = cl.frames >= 0 ? cl.frames : kDefaultHeadlessFrames;
  std::printf("mergeshoot: headless, %dx%d, %d frames at 60 Hz, content from %s\n", cl.width, cl.height, frames,
              contentRoot(cl).c_str());
  HeadlessDriver driver(player);
  const int code = runFramework(player, cl, driver, frames);
  std::printf("mergeshoot: %lld frames, %.2f s of game time\n", static_cast<long long>(player.time().frameCount),
              player.time().time);
  return code;
}
