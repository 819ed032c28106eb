/*
 * Ties a marquee to a list of rates, where cell i earns lRates[i]. Waking finds the marquee and
 * labels its cells, update follows the pointer, and a stop halts the sweep and leaves the result
 * to a delayed routine. While that routine waits, bDelaying refuses further starts and stops.
 */
#include "services/marquee/marquee_control.h"

#include "content/language/i_language_common.h"
#include "engine/core/scene_object.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "ui/facade/t_click_mask.h"
#include "ui/node/node_class_extension.h"

namespace Zun::Comp {

void MarqueeControl::zun_Awake() {
  BaseNode::zun_Awake();
  marqueeLine = gameObject().getComponent<MarqueeBase>();
  updateView();
}

std::string MarqueeControl::RateText(int rate) const {
  ILanguageCommon& language = *zun::language();
  if (bNeedLanguageParam) return language.Get(sLblPrefixOrKey, rate);
  return language.Get(sLblPrefixOrKey) + std::to_string(rate);
}

void MarqueeControl::updateView() {
  ILanguageCommon& language = *zun::language();
  // Must be set before the loop below, since RateText chooses its form by it.
  bNeedLanguageParam = language.IsNeedParam(sLblPrefixOrKey);
  // A key that comes back unchanged counts as having no language text.
  bLanguage = language.Get(sLblPrefixOrKey) != sLblPrefixOrKey;
  const MarqueeBase* marquee = marqueeLine.get();
  if (!marquee || !marquee->nodeGridParent) return;
  const kiosa::Transform& cells = *marquee->nodeGridParent;
  for (int i = 0, n = cells.childCount(); i < n; ++i) {
    int rate = 0;
    // Labelling ends at the first cell without a rate; later cells keep the text they have.
    if (!RateOf(i, rate)) break;
    if (kiosa::ui::Text* label = cells.child(i)->gameObject().getComponentInChildren<kiosa::ui::Text>(true))
      label->setText(RateText(rate));
  }
}

bool MarqueeControl::RateOf(int index, int& rate) const {
  // Refusing negative indices lets callers pass on the -1 of a search that found no cell.
  if (index < 0 || index >= static_cast<int>(lRates.size())) return false;
  rate = lRates[static_cast<size_t>(index)];
  return true;
}

void MarqueeControl::update() {
  if (!onRateChange && !lblMultiple) return;
  MarqueeBase* marquee = marqueeLine.get();
  if (!marquee) return;
  const int idx = marquee->GetStopPointGridIndex();
  int rate = 0;
  // The remembered cell changes only when another cell with a rate is reached. A pointer that
  // leaves cell 2 for a gap and comes back to it therefore reports nothing new.
  if (idx == -1 || idx == iCurGridIndex || !RateOf(idx, rate)) return;
  iCurGridIndex = idx;
  if (onRateChange) onRateChange(rate);
  if (kiosa::ui::Text* label = lblMultiple.get()) label->setText(RateText(rate));
}

void MarqueeControl::StartRun() {
  MarqueeBase* marquee = marqueeLine.get();
  if (!marquee || marquee->IsRunning() || bDelaying) return;
  stopAllRoutines();
  marquee->PlayRun();
}

void MarqueeControl::StopRun(RateAction callBack) {
  MarqueeBase* marquee = marqueeLine.get();
  if (bDelaying || !marquee || !marquee->IsRunning()) return;
  // A mask without a duration would stay for good: without a delay, no mask.
  if (fDelayTimel > 0) TClickMask::Instance().DisableGlobalClick(fDelayTimel, {0, 0, 0, 0});
  marquee->StopRun();
  bDelaying = true;
  startRoutine(reportAfterDelay(std::move(callBack)));
}

kiosa::Routine MarqueeControl::reportAfterDelay(RateAction callBack) {
  co_await kiosa::SecondsRealtime{fDelayTimel};
  // Cleared before the checks below, so the early exit also leaves the marquee free to start.
  bDelaying = false;
  MarqueeBase* marquee = marqueeLine.get();
  const int idx = marquee ? marquee->GetStopPointGridIndex() : -1;
  int rate = 0;
  if (!RateOf(idx, rate)) {
    zun::log()->Warning("MarqueeControl.StopRun: the pointer stopped on no cell (index " + std::to_string(idx) +
                        "), nothing is reported  path:" + NodeClassExtension::GetNodePath(*this));
    co_return;
  }
  // The label joins origin and cell index: origin "shop" and cell 2 give "shop_2".
  zun::mobClick()->Event(zun::mobClick()->EventType().Marquee_GridTimes, sMobClickOrigin + "_" + std::to_string(idx),
                         false, false);
  // Copied: the owner may replace its operation from inside it.
  const RateAction over = onPlayOverComplete;
  if (over) over(rate);
  if (callBack) callBack(rate);
}

void MarqueeControl::zun_OnDisable() {
  BaseNode::zun_OnDisable();
  // The stopped routine can no longer clear this flag; left set, it would block StartRun and
  // StopRun after the node is enabled again. A result still waiting is dropped without calling
  // either callback.
  bDelaying = false;
  stopAllRoutines();
}

}  // namespace Zun::Comp
