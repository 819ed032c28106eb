// Cost of the services' hot calls.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

namespace {

constexpr int kTalliedIds = 1000;

/// The framework in editor mode over an in-memory store, shut down when the bench ends.
class EditorFramework {
 public:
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
    Zun::zun::SetbInitComplete(true);
  }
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
  for (const std::string& id : ids) mob.Event(id, "start", false, false);
  size_t next = 0;
  for (auto _ : state) {
    mob.Event(ids[next], "start", false, false);
    next = (next + 1) % ids.size();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_AnalyticsEditorEvent)->Unit(benchmark::kMicrosecond);
