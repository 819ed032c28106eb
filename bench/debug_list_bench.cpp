// The debug panel's virtualised list: one scroll pass moving a 10,000-record list by one row
// (rows 40 high, 5 apart, a 300-high view). Counters: row objects made and rows rebound per pass.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/startup/framework_types.h"
#include "content/config/data_base.h"
#include "debugpanel/list/scroll_area.h"
#include "debugpanel/list/scroll_only_visible.h"
#include "debugpanel/list/scroll_view.h"
#include "debugpanel/ui/utils.h"
#include "engine/core/player.h"
#include "engine/rt/registry.h"
#include "engine/ui/canvas.h"
#include "kernel/manager/zun.h"

namespace {

using Zun::List::ScrollView;
using kiosa::ui::RectTransform;

// One 40-high row plus the gap of 5.
constexpr float kRowPitch = 45;

void BM_ScrollOneRow(benchmark::State& state) {
  kiosa::Player player;
  player.screen().width = 400;
  player.screen().height = 300;
  kiosa::rt::Registry& r = kiosa::rt::registry();
  Zun::registerFrameworkTypes(r);
  // No start-up routine runs here, so the flag is set by hand before any node is made; nodes then
  // wake at once.
  Zun::zun::SetbInitComplete(true);

  kiosa::SceneObject* canvas = kiosa::SceneObject::create<RectTransform>("Canvas");
  canvas->addComponent<kiosa::ui::Canvas>();
  const Zun::List::ScrollArea area = Zun::List::CreateScrollArea("Scroll", *canvas, true);
  static_cast<RectTransform&>(area.scroll.transform()).setPlacement({0, 1}, {0, 1}, {0, 1}, {200, 300}, {0, 0});
  RectTransform& templ = Zun::WID::Utils::CreateRectNode("row", &area.content.gameObject());
  templ.setSizeDelta({100, 40});
  ScrollView& view = ScrollView::CreateScrollViewFromScrollRect(
      area.scroll, templ, {}, {&r.get<Zun::List::ScrollOnlyVisible>()});
  // Counts callback calls; the lambda holds it by reference, so it has to outlive the scrolling.
  int64_t rebinds = 0;
  view.UpdateNodeDataAndIndexCallBack = [&rebinds](Zun::List::ScrollViewNodeBase&, const ScrollView::Record&) {
    ++rebinds;
  };
  ScrollView::DataList::ItemList records;
  for (int64_t i = 0; i < state.range(0); ++i) records.push_back(std::make_shared<Zun::cfg::DataBase>());
  view.dataList->AddItemDataToSourceEnd(records);

  // The distance the content can travel: its height less the view's. It is read after the records
  // are added, since they decide the content height.
  const float range = view.contentRect->rect().height - view.viewportRect->rect().height;
  // Starting half way leaves rows on both sides, so neither end of the list affects a pass.
  const float middle = range / 2;
  bool down = true;
  // Drops the calls made while the list was filled, leaving only those caused by scrolling.
  rebinds = 0;
  for (auto _ : state) {
    // One row down, then one row back up: every pass moves the list by one row.
    const float offset = down ? middle + kRowPitch : middle;
    down = !down;
    // Position 1 is the top and 0 the bottom, hence the subtraction: the middle gives 0.5, and one
    // row further down gives 0.5 - 45 / range.
    area.scroll.setVerticalNormalizedPosition(1 - offset / range);
    // No player step runs in this loop, so the view is handed the new position directly.
    view.OnScrollValueChanged(area.scroll.normalizedPosition());
  }
  int rowObjects = 0;
  // Children of the content without a row component are left out of the count.
  for (const auto& child : area.content.gameObject().children())
    rowObjects += child->getComponent<Zun::List::ScrollViewNodeBase>() != nullptr;
  state.counters["row_objects"] = rowObjects;
  // kAvgIterations divides the total by the number of passes, giving rebinds per pass.
  state.counters["rebinds"] = benchmark::Counter(static_cast<double>(rebinds), benchmark::Counter::kAvgIterations);
  // The rows go while their types are still registered; the registry is emptied afterwards because
  // it outlives this function.
  kiosa::destroy(canvas);
  kiosa::rt::resetRegistry();
}
BENCHMARK(BM_ScrollOneRow)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
