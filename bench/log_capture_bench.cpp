// A burst of log lines in one frame with the console open and locked: each line goes through
// the manager's hand-over into the capture and the console's list. Reports time per line.

#include <benchmark/benchmark.h>

#include <string>

#include "app/startup/framework_types.h"
#include "debugpanel/pages/debug_page_console.h"
#include "debugpanel/shell/debug_comp_base.h"
#include "debugpanel/shell/debug_module.h"
#include "debugpanel/ui/utils.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace {

void BM_LogFlood(benchmark::State& state) {
  kiosa::Player player;
  player.screen().width = 720;
  player.screen().height = 1280;
  kiosa::rt::Registry& r = kiosa::rt::registry();
  Zun::registerFrameworkTypes(r);
  Zun::zun::Init(nullptr);
  Zun::zun::SetbInitComplete(true);  // nodes wake as after start-up
  player.step(1.0f / 60);
  Zun::DebugModule& debug = *Zun::ModuleEntry::GetModuleInternal<Zun::DebugModule>();
  debug.ActiveWindow(true);
  kiosa::SceneObject* canvas = kiosa::SceneObject::create<kiosa::ui::RectTransform>("Canvas");
  canvas->addComponent<kiosa::ui::Canvas>();
  auto& page = static_cast<Zun::DebugPageConsole&>(
      Zun::DebugComp_Base::Init(*canvas, r.get<Zun::DebugPageConsole>(), true));
  Zun::WID::Utils::AnchoredFillUp(static_cast<kiosa::ui::RectTransform&>(page.transform()));
  player.step(1.0f / 60);
  page.toggle_ScrollLock->setIsOn(true);

  const int64_t lines = state.range(0);
  const std::string text = "a line of the flood";
  for (auto _ : state) {
    for (int64_t i = 0; i < lines; ++i) kiosa::Log::write(kiosa::LogType::Log, text);
    player.step(1.0f / 60);  // the hand-over delivers the burst
  }
  state.SetItemsProcessed(state.iterations() * lines);
  // Seconds per line (shown with a unit prefix, "u" for microseconds).
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(lines),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["captured"] = static_cast<double>(debug.lLogNodes.size());
  state.counters["rows"] = page.scrollDataHandle ? page.scrollDataHandle->iCurDataListCount() : -1;
  kiosa::destroy(canvas);
  Zun::zun::ClearAllModule();
  kiosa::rt::resetRegistry();
}
BENCHMARK(BM_LogFlood)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
