/*
 * Plays one level by alternating a driver frame with a call to LevelHarness until the harness
 * reports an end. Frames are first stepped until map_manager exists; a driver that ends the run
 * during that wait gives kExitDone without a result line. cl.levelDemo must hold a value.
 */
#include "app/level_demo_run.h"

#include <cstdio>

#include "engine/render/frame_renderer.h"
#include "game/level/level_harness.h"
#include "game/level/map_manager.h"
#include "kernel/manager/zun.h"
#include "ui/window/i_window_common.h"

namespace {

constexpr int kWakeFrameLimit = 120;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int playLevelDemo(kiosa::Player&, const CommandLine& cl, FrameDriver& driver, int frames) {
  if (cl.screenshot.empty()) kiosa::render::FrameRenderer::get().setEnabled(false);
  // The scene's nodes wake once start-up has told them.
  for (int i = 0; i < kWakeFrameLimit && !map_manager::instance(); ++i)
    if (!driver.frame()) return kExitDone;
  // The level is seen without the home window over it.
  if (Zun::IWindowCommon* windows = Zun::zun::window()) windows->HideWindow("LayerMain", {}, false);
  LevelHarness harness(*cl.levelDemo, say, cl.aim);
  if (!harness.start()) {
    say("level-demo level " + std::to_string(*cl.levelDemo) + " cannot be shown");
    return kExitStartupFailed;
  }
  // A negative `frames` removes the limit, and the frames spent waiting above are not counted.
  // Reaching the limit and a driver that ends the run both lead to "result none".
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!driver.frame()) break;
    if (harness.frame()) return kExitDone;
  }
  say("level-demo result none");
  return kExitLevelUndecided;
}
