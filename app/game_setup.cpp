/*
 * Readies a player before its first frame and writes the last picture at the end. setUpPlayer
 * registers the engine types, applies the command line's size, seed, clock and content root, and
 * leaves the host for last, when those are in place. writeScreenshot reads the renderer's
 * framebuffer, so something must have been rendered before it is called.
 */
#include "app/game_setup.h"

#include "app/host_setup.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/raster/png_io.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/rt/registry.h"
#include "services/ads/simulation_common.h"

std::string contentRoot(const CommandLine& cl) {
  // A root given on the command line is taken as it is, without a check that it exists. The
  // lookups below report through an error_code, so a failure falls through to the next choice
  // instead of throwing.
  if (!cl.assets.empty()) return cl.assets;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
  return ZUN_SOURCE_ASSETS_DIR;
}

void setUpPlayer(kiosa::Player& player, const CommandLine& cl) {
  kiosa::render::registerEngineTypes(kiosa::rt::registry());
  player.screen().width = cl.width;
  player.screen().height = cl.height;
  if (cl.seed) player.random().setSeed(*cl.seed);
  Zun::Simulation_Common::SetSeed(cl.seed);
  if (cl.clockEpoch) {
    // The wall clock follows the unscaled frame time from the given second.
    const int64_t startMs = *cl.clockEpoch * 1000;
    kiosa::Player* p = &player;
    // With a start of 1000 s and an unscaledTime of 2.5 s this gives 1,000,000 + 2,500 = 1,002,500
    // ms.
    player.wallClock().nowMs = [p, startMs] { return startMs + std::llround(p->time().unscaledTime * 1000.0); };
  }
  player.system<kiosa::Resources>().setRoot(contentRoot(cl));
  // A scripted run draws no frame but the one a screenshot asks for at its end.
  player.system<kiosa::render::FrameRenderer>().setEnabled(!cl.autoplay);
  setUpHost(player, cl);
}

bool writeScreenshot(const CommandLine& cl) {
  // No screenshot asked for counts as success, so callers can map false straight to an exit code.
  if (cl.screenshot.empty()) return true;
  const kiosa::raster::Framebuffer& fb = kiosa::render::FrameRenderer::get().framebuffer();
  if (fb.empty() || !kiosa::raster::writePng(cl.screenshot, fb)) {
    std::fprintf(stderr, "mergeshoot: the screenshot could not be written to %s\n", cl.screenshot.c_str());
    return false;
  }
  std::printf("mergeshoot: screenshot of frame %lld written to %s (%dx%d)\n",
              static_cast<long long>(kiosa::Player::current().time().frameCount), cl.screenshot.c_str(), fb.width(),
              fb.height());
  return true;
}
