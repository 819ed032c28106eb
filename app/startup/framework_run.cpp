/*
 * Prepares the framework's type registry, content roots and start-up routine, starts it in one of
 * two ways, and tears it down again. StartFramework calls zun::Init itself, while StartGame opens
 * the first scene and leaves the start to it. Both go through PrepareFramework, whose installed
 * routine and content check are removed by StopFramework.
 */
#include "app/startup/framework_run.h"

#include <chrono>
#include <cstdio>

#include "app/startup/framework_types.h"
#include "app/startup/startup_sequence.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_manager.h"
#include "kernel/log/i_game_log.h"
#include "game/content/content_check.h"
#include "game/game_state_reset.h"
#include "game/level/level_layers.h"
#include "game/register_game_types.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/settings/settings_source.h"

namespace Zun {

namespace {
using Clock = std::chrono::steady_clock;
}

StartupTimer::StartupTimer()
    : startNs_(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count()) {}

double StartupTimer::milliseconds() const {
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  // Nanoseconds to milliseconds: a difference of 2,500,000 gives 2.5.
  return double(now - startNs_) / 1e6;
}

// When start-up is not complete, the printed step tells where it stands: 1 waits for the load and
// scene modules, 2 for the configuration or stopped at the content check, 3 waits for the
// remaining modules.
void PrintStartupLine(bool complete, int64_t frames, double milliseconds) {
  if (complete)
    std::printf("mergeshoot: framework start-up complete after %lld frames, %.1f ms\n", static_cast<long long>(frames),
                milliseconds);
  else
    std::printf("mergeshoot: framework start-up not complete after %lld frames (%.1f ms), waiting at step %d\n",
                static_cast<long long>(frames), milliseconds, StartupSequence::Step());
  std::fflush(stdout);
}

// Modules shut down first, while the manager and the pools still exist. Clearing the start-up
// routine means PrepareFramework has to install it again before the next start.
void StopFramework() {
  ModuleEntry::Shutdown();
  zun::Reset();
  ReferencePool::Reset();
  StartupSequence::Reset();
  ZunManager::SetStartupRoutine(nullptr);
  ResetGameState();
}

namespace {

void PrepareFramework(kiosa::Player& player, const std::string& contentRoot) {
  registerFrameworkTypes(kiosa::rt::registry());
  registerGameTypes(kiosa::rt::registry());
  DefineLevelLayers();
  kiosa::Resources& resources = player.system<kiosa::Resources>();
  if (!contentRoot.empty()) resources.setRoot(contentRoot);
  // Read back from the content store rather than from `contentRoot`, so an empty argument still
  // gives the settings the store's own root. It must therefore follow setRoot.
  SettingsSource::SetAssetsRoot(resources.root().dir().string());
  StartupSequence::Install();
  StartupSequence::SetContentCheck(&CheckLoadedGameContent);
}

}  // namespace

void StartFramework(kiosa::Player& player, const std::string& contentRoot, std::function<void()> onComplete) {
  PrepareFramework(player, contentRoot);
  zun::Init(std::move(onComplete));
}

void StartGame(kiosa::Player& player, const std::string& contentRoot) {
  PrepareFramework(player, contentRoot);
  kiosa::SceneManager& scenes = player.system<kiosa::SceneManager>();
  // The failure is reported as a Fatal line, not by a return value; runFramework looks for one
  // while it waits for start-up.
  if (!scenes.openStartScene()) zun::log()->Fatal(std::string("start-up: the first scene of scenes/build.json could not be opened"));
}

}  // namespace Zun
