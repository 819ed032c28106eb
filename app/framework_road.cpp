/*
 * Takes one run from the framework's start to its exit code. waitForStartup steps frames until the
 * start-up sequence finishes, fails, is ended or runs out of frames, and its verdict picks the
 * branch: failure, content check, bench, scripted run, level demo or the diagnostics loop. A
 * branch that takes a screenshot does so before exitFramework. The locals of runFramework are
 * destroyed in reverse order, so the framework stops after the window lines are gone and while the
 * tally and the save store still live.
 */
#include "app/framework_road.h"

#include <cstdio>
#include <optional>

#include "app/autoplay/autoplay_run.h"
#include "app/diagnostics/diagnostics.h"
#include "app/game_setup.h"
#include "app/level_bench_run.h"
#include "app/level_demo_run.h"
#include "app/run_lines.h"
#include "app/save_store.h"
#include "app/startup/framework_run.h"
#include "app/startup/startup_sequence.h"
#include "engine/render/frame_renderer.h"
#include "game/content/content_check.h"
#include "game/state/game_tables.h"
#include "kernel/log/fatal_record.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/package/i_package_common.h"

namespace {

constexpr int kStartupFrameLimit = 600;
constexpr int kExitFrameLimit = 120;

/// Tears the framework down when the road is left, by any way.
class FrameworkSession {
 public:
  // Clears the record before StartGame runs, so a Fatal line of an earlier run is not taken for
  // this one's, while one logged by StartGame itself is still seen by waitForStartup.
  FrameworkSession() { Zun::FatalRecord::Reset(); }
  ~FrameworkSession() { Zun::StopFramework(); }
  FrameworkSession(const FrameworkSession&) = delete;
  FrameworkSession& operator=(const FrameworkSession&) = delete;
};

/// The framework's exit, then frames until its clear-up has destroyed the manager.
void exitFramework(FrameDriver& driver) {
  // The handle turns null once the manager is destroyed, which ends the loop below. What frame()
  // returns is ignored, because the clear-up needs its frames even after the window was asked to
  // close.
  kiosa::Handle<Zun::ZunManager> manager(Zun::zun::instance());
  if (manager && manager->bInitialized) Zun::zun::package()->ExitGame();
  for (int i = 0; manager.get() && i < kExitFrameLimit; ++i) driver.frame();
}

enum class Startup { Complete, Failed, Ended, GaveUp };

// Polls before each step: a Fatal line wins over the frame limit, and a frame that ends the run is
// not added to `frames`. A start-up that never finishes gives GaveUp with `frames` at 600.
Startup waitForStartup(kiosa::Player& player, FrameDriver& driver, int64_t& frames) {
  frames = 0;
  while (Zun::StartupSequence::Step() != Zun::StartupSequence::kFinished) {
    if (Zun::FatalRecord::First()) return Startup::Failed;
    if (frames >= kStartupFrameLimit) return Startup::GaveUp;
    if (!driver.frame() || player.quitRequested()) return Startup::Ended;
    ++frames;
  }
  return Startup::Complete;
}

}  // namespace

int runFramework(kiosa::Player& player, const CommandLine& cl, FrameDriver& driver, int frames) {
  // Outlives the framework: its last changes are written. A level demo and a scripted run play on
  // a save in memory.
  std::optional<SaveStore> saves;
  if (!cl.levelDemo && !cl.levelBench && !cl.autoplay) saves.emplace(player.application().productName);
  // A scripted run counts the records of the whole run, start-up included.
  std::optional<autoplay::LogTally> tally;
  if (cl.autoplay) tally.emplace();
  FrameworkSession session;
  Zun::StartupTimer timer;
  Zun::StartGame(player, contentRoot(cl));
  WindowLines windowLines;
  int64_t startupFrames = 0;
  const Startup startup = waitForStartup(player, driver, startupFrames);
  Zun::PrintStartupLine(startup == Startup::Complete, startupFrames, timer.milliseconds());
  if (startup == Startup::Complete) printWalletLine();
  if (startup == Startup::Failed) {
    const int code = driver.startupFailed(*Zun::FatalRecord::First());
    writeScreenshot(cl);
    exitFramework(driver);
    return code;
  }
  if (cl.checkContent && startup == Startup::Complete) {
    std::printf("content ok: %s\n", ContentSummary(game_tables()).c_str());
    std::fflush(stdout);
    exitFramework(driver);
    return kExitDone;
  }
  if (cl.levelBench && startup == Startup::Complete) {
    const int code = runLevelBench(player, cl);
    exitFramework(driver);
    return code;
  }
  if (cl.autoplay && startup == Startup::Complete) {
    const int code = autoplay::runAutoplay(player, cl, driver, *tally);
    // setUpPlayer switched rendering off for scripted runs, so the picture has to be drawn here
    // before it can be written.
    if (!cl.screenshot.empty()) kiosa::render::FrameRenderer::get().render();
    const bool shot = writeScreenshot(cl);
    exitFramework(driver);
    return shot ? code : kExitScreenshotNotWritten;
  }
  if (cl.levelDemo && startup == Startup::Complete) {
    const int code = playLevelDemo(player, cl, driver, frames);
    const bool shot = writeScreenshot(cl);
    exitFramework(driver);
    return shot ? code : kExitScreenshotNotWritten;
  }
  Diagnostics diagnostics(player, cl);
  // A start-up that gave up still gets its diagnostics; one that was ended skips begin() and the
  // frames but passes through end() and the exit code.
  if (startup != Startup::Ended && diagnostics.begin()) {
    for (int frame = 0; (frames < 0 || frame < frames) && !player.quitRequested(); ++frame) {
      diagnostics.beforeFrame();
      if (!driver.frame()) break;
      diagnostics.afterFrame();
    }
  }
  diagnostics.end();
  const bool shot = writeScreenshot(cl);
  exitFramework(driver);
  if (!shot) return kExitScreenshotNotWritten;
  return diagnostics.exitCode();
}
