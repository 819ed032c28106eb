/*
 * Turns a map of item changes into a list of cells and closes on a click after a short delay.
 * OnInit prepares the list component once, OnShow sums the records and hands them over, OnUpdate
 * runs the delay down, and OnHide empties both the sums and the cells.
 */
#include "services/widgets/notify_add_ins_list.h"

#include <vector>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "services/items/item_rows.h"
#include "services/widgets/item_list_show_comp.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

void NotifyAddInsList::OnInit(const Payload& userData) {
  WindowLogic::OnInit(userData);
  dShowItemInfo.clear();
  // Without a content node itemListShowComp stays empty, and OnShow stops before filling any
  // cells.
  if (kiosa::SceneObject* content = ItemContent.get()) {
    ItemListShowComp& list = KiosaExtension::GetOrAddComponent<ItemListShowComp>(*content);
    list.sGoodsRenderPrefabId = sGoodsRenderPrefabId;
    list.fInterval = fInterval;
    itemListShowComp = &list;
  }
}

// Null covers both missing user data and data of another type; the window then shows an empty
// list.
std::shared_ptr<InsChangeMap> NotifyAddInsList::oParam() const {
  if (_userData.empty()) return nullptr;
  auto map = _userData.tryAs<std::shared_ptr<InsChangeMap>>();
  return map ? *map : nullptr;
}

void NotifyAddInsList::OnShow(const Payload& userData) {
  WindowLogic::OnShow(userData);
  dShowItemInfo.clear();
  fCurClickHideTime = fClickHideTime;
  if (const std::shared_ptr<InsChangeMap> records = oParam()) updateItemDicInfo(*records);
  ItemListShowComp* list = itemListShowComp.get();
  if (!list) return;
  list->ClearItemRender();
  std::vector<cfg::ItemIdAndCount> pairs;
  for (const auto& [id, pair] : dShowItemInfo) pairs.push_back(pair);
  list->SetData(std::move(pairs));
}

void NotifyAddInsList::updateItemDicInfo(const InsChangeMap& list_info) {
  for (const auto& [id, record] : list_info)
    if (record && checkParam(record->itemId, record->changeCount)) addItemDicInfo(record->itemId, record->changeCount);
}

// Records are merged by item id, not by their key in the map: two records of one item with 3 and 2
// become a single entry of 5.
void NotifyAddInsList::addItemDicInfo(const std::string& sItemId, double iCount) {
  if (cfg::ItemIdAndCount* pair = dShowItemInfo.find(sItemId))
    pair->count += iCount;
  else
    dShowItemInfo[sItemId] = cfg::ItemIdAndCount(sItemId, iCount);
}

// The count is not checked, so zero or negative changes are summed too.
bool NotifyAddInsList::checkParam(const std::string& sItemId, double) {
  if (!Items::FindItemRow(sItemId)) {
    zun::log()->Error("NotifyAddInsList's checkInfo item itemId:" + sItemId + " 's is no find");
    return false;
  }
  if (!ItemContent) {
    zun::log()->Error("NotifyAddInsList No Find Node Content ItemContent is null");
    return false;
  }
  return true;
}

void NotifyAddInsList::OnUpdate(float elapseSeconds, float) {
  // With 0.5 s and steps of 0.2 s the rest goes 0.3, 0.1, -0.1, so a click passes after the third
  // update.
  if (fCurClickHideTime > 0) fCurClickHideTime -= elapseSeconds;
}

void NotifyAddInsList::OnPointerClick(kiosa::ui::PointerEventData*) {
  if (fCurClickHideTime > 0) return;
  OnPreHideLogic();
  Hide();
}

void NotifyAddInsList::OnHide(const Payload& userData) {
  WindowLogic::OnHide(userData);
  dShowItemInfo.clear();
  if (ItemListShowComp* list = itemListShowComp.get()) list->ClearItemRender();
}

}  // namespace Zun
