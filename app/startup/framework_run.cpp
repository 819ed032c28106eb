#include "app/startup/framework_run.h"

#include <chrono>
#include <cstdio>

#include "app/startup/framework_types.h"
#include "app/startup/startup_sequence.h"
#include "engine/resources/resources.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/settings_source.h"

namespace Zun {

void StartFramework(kiosa::Player& player, const std::string& contentRoot, std::function<void()> onComplete) {
  registerFrameworkTypes(kiosa::rt::registry());
  kiosa::Resources& resources = player.system<kiosa::Resources>();
  if (!contentRoot.empty()) resources.setRoot(contentRoot);
  SettingsSource::SetAssetsRoot(resources.root().dir().string());
  StartupSequence::Install();
  zun::Init(std::move(onComplete));
}

StartupRun RunStartupHeadless(kiosa::Player& player, const std::string& contentRoot, float frameDelta,
                              int maxFrames) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  StartFramework(player, contentRoot);
  StartupRun run;
  while (StartupSequence::Step() != StartupSequence::kFinished && run.frames < maxFrames) {
    player.step(frameDelta);
    ++run.frames;
  }
  run.complete = StartupSequence::Step() == StartupSequence::kFinished;
  run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (run.complete)
    std::printf("mergeshoot: framework start-up complete after %lld frames, %.1f ms\n",
                static_cast<long long>(run.frames), run.milliseconds);
  else
    std::printf("mergeshoot: framework start-up not complete after %lld frames (%.1f ms), waiting at step %d\n",
                static_cast<long long>(run.frames), run.milliseconds, StartupSequence::Step());
  return run;
}

}  // namespace Zun
