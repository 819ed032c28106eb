// Cost of the services' hot calls.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/framework_run.h"
#include "engine/core/player.h"
#include "engine/platform/preferences.h"
#include "engine/rt/registry.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/register_kernel_types.h"
#include "kernel/register_runtime_types.h"
#include "kernel/storage/local_storage_common.h"
#include "services/analytics/mob_click_cpp.h"
#include "services/register_service_types.h"
#include "services/wheel/i_module_dial_turn_core.h"
#include "ui/window/i_window_common.h"

namespace {

// Two benchmarks run framework services on an in-memory preference store, so stored settings are
// left alone. The analytics bench brings the kernel up by hand and sends events directly to its
// module; the wheel bench goes through the regular startup and times whole player steps with a
// window open. Both change global state (the store, the type registry, the framework) and undo it
// at the end, so that the next benchmark starts afresh.
constexpr int kTalliedIds = 1000;

/// The framework in editor mode over an in-memory store, shut down when the bench ends.
class EditorFramework {
 public:
  // The store and the type registry are filled before Init, so whatever it brings up finds both.
  EditorFramework() {
    player_.application().productName = "App";
    Zun::LocalStorageCommon::SetPreferences(std::make_shared<kiosa::MemoryPreferences>());
    kiosa::rt::Registry& r = kiosa::rt::registry();
    kiosa::rt::registerTypes(r);
    Zun::registerKernelTypes(r);
    Zun::registerKernelToolTypes(r);
    Zun::registerServiceTypes(r);
    Zun::registerRuntimeTypes(r);
    Zun::zun::Init(nullptr);
    // Set by hand because no startup sequence runs here to report completion.
    Zun::zun::SetbInitComplete(true);
  }
  // Takes things down in reverse: modules first, then the kernel, the store and the registry they
  // relied on. The player is a member and is destroyed after this body, so it is still there while
  // the modules shut down.
  ~EditorFramework() {
    Zun::ModuleEntry::Shutdown();
    Zun::zun::Reset();
    Zun::LocalStorageCommon::SetPreferences(nullptr);
    kiosa::rt::resetRegistry();
  }

 private:
  kiosa::Player player_;
};

/// One editor event (sent, tallied and the tally written through) with 1,000 ids tallied.
void BM_AnalyticsEditorEvent(benchmark::State& state) {
  EditorFramework framework;
  Zun::MobClickCpp& mob = *Zun::ModuleEntry::GetModuleInternal<Zun::MobClickCpp>();
  std::vector<std::string> ids;
  for (int i = 0; i < kTalliedIds; ++i) ids.push_back("Level_" + std::to_string(i));
  // Sends each id once before timing, so the timed events hit ids that are already tallied.
  for (const std::string& id : ids) mob.Event(id, "start", false, false);
  size_t next = 0;
  for (auto _ : state) {
    mob.Event(ids[next], "start", false, false);
    // Cycles through the ids, from 999 back to 0, so that no single entry takes all the events.
    next = (next + 1) % ids.size();
  }
  state.SetItemsProcessed(state.iterations());
}

/// One frame of the whole framework with prize wheel 0 open over the home screen (no drawing).
void BM_WheelWindowFrame(benchmark::State& state) {
  kiosa::Player player;
  player.screen().width = 720;
  player.screen().height = 1280;
  Zun::LocalStorageCommon::SetPreferences(std::make_shared<kiosa::MemoryPreferences>());
  Zun::StartFramework(player, ZUN_ASSETS_DIR);
  // Startup advances with the player's frames; the limit of 600 steps is ten simulated seconds.
  for (int i = 0; i < 600 && !Zun::zun::bInitComplete(); ++i) player.step(1.0f / 60.0f);
  Zun::zun::module::dialTurn()->ShowDailTurn(0);
  // One simulated second lets the window open and settle before it is checked and timed.
  for (int i = 0; i < 60; ++i) player.step(1.0f / 60.0f);
  // After an error the timed loop runs no iterations, but control still reaches the teardown
  // below.
  if (!Zun::zun::window()->GetShowWindow("NotifyDialCircle")) state.SkipWithError("the wheel window did not open");
  for (auto _ : state) player.step(1.0f / 60.0f);
  Zun::StopFramework();
  Zun::LocalStorageCommon::SetPreferences(nullptr);
  kiosa::rt::resetRegistry();
}

}  // namespace

BENCHMARK(BM_AnalyticsEditorEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelWindowFrame)->Unit(benchmark::kMicrosecond);
