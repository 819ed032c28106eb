/*
 * Turns a list of pairs into item cells over time. SetData stores the list and starts the
 * showCells routine, which has createItemRender make one cell per pair; the first cell also
 * supplies the width by which the content is aligned. ClearItemRender ends the routine and hides
 * the cells, and UpdateGoldCount later works on the cells found among the node's children.
 */
#include "services/widgets/item_list_show_comp.h"

#include <memory>

#include "content/prefab/i_prefab_common.h"
#include "engine/core/scene_object.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "services/items/i_ins_module.h"
#include "services/widgets/ins_item_show_render.h"
#include "ui/anim/scale_alpha_anim.h"
#include "ui/reflection/t_node.h"

namespace Zun {

bool ItemListShowComp::checkParam() {
  if (lItem.empty()) zun::log()->Error("ItemListShow lItem.Count == 0  Path:" + TNode::GetNodeChildPath(gameObject()));
  return true;
}

void ItemListShowComp::SetData(std::vector<cfg::ItemIdAndCount> list) {
  lItem = std::move(list);
  checkParam();
  // The routine gets its own copy of the list, so replacing lItem while cells are still appearing
  // does not disturb its loop. Cells of an earlier list are not cleared here; ClearItemRender does
  // that.
  startRoutine(showCells(kiosa::Handle<ItemListShowComp>(this), lItem));
}

kiosa::Routine ItemListShowComp::showCells(kiosa::Handle<ItemListShowComp> self, std::vector<cfg::ItemIdAndCount> items) {
  for (size_t i = 0; i < items.size(); ++i) {
    self->createItemRender(items[i].itemId, items[i].count, i == 0);
    // With 4 items at 0.15 the last cell appears after 0.45 seconds. An interval of 0 or less
    // creates all of them without a pause.
    if (self->fInterval > 0) co_await kiosa::Seconds{self->fInterval};
  }
}

void ItemListShowComp::createItemRender(const std::string& sItemId, double iCount, bool bFirst) {
  // A pair without an id gets no cell, though showCells still waits its interval.
  if (sItemId.empty()) return;
  auto pair = std::make_shared<cfg::ItemIdAndCount>(sItemId, iCount);
  // The pair is boxed as a shared_ptr because that is the type InsItemShowRender::OnShow accepts.
  IEntity* cell = zun::prefab()->ShowPrefabSync(sGoodsRenderPrefabId, &gameObject(), kiosa::rt::registry().box(pair));
  if (!cell) return;
  kiosa::SceneObject* node = cell->Handle();
  // One cell is enough to align the content, since every cell is taken to be as wide as the first.
  if (bFirst)
    if (auto* rect = node->getComponent<kiosa::ui::RectTransform>()) updateItemContentPosPivot(*rect);
  if (auto* appear = node->getComponent<ScaleAlphaAnim>(); appear && !appear->enabled()) appear->setEnabled(true);
}

kiosa::ui::RectTransform* ItemListShowComp::content() const {
  if (kiosa::ui::RectTransform* set = rectItemContent.get()) return set;
  return gameObject().getComponent<kiosa::ui::RectTransform>();
}

void ItemListShowComp::updateItemContentPosPivot(const kiosa::ui::RectTransform& itemRect) {
  const auto* layout = gameObject().getComponent<kiosa::ui::HorizontalLayoutGroup>();
  kiosa::ui::RectTransform* rect = content();
  if (!layout || !rect) return;
  const auto* parent = rect->gameObject().parent();
  const auto* parentRect = parent ? parent->getComponent<kiosa::ui::RectTransform>() : nullptr;
  if (!parentRect) return;
  const float n = static_cast<float>(lItem.size());
  const float w = itemRect.rect().width;
  // Counts the whole list, including cells still to come, so the alignment holds as they appear.
  // Five cells of width 100 with spacing 10 and padding 20 on each side need 40 + 40 + 500 = 580:
  // centred in a parent 600 wide, left-aligned in one of 580 or less.
  const float needed = layout->spacing() * (n - 1) + static_cast<float>(layout->padding().left + layout->padding().right) + w * n;
  rect->setPivot({needed < parentRect->rect().width ? 0.5f : 0.0f, rect->pivot().y});
  rect->transform().setLocalPosition({1, 1, 1});
}

void ItemListShowComp::ClearItemRender() {
  // Stopped first, or showCells could add further cells after the hiding below.
  stopAllRoutines();
  transform().setLocalPosition({0, 0, 0});
  IPrefabCommon* prefab = zun::prefab();
  if (!prefab) return;
  prefab->HideLoadingByPrefabId(sGoodsRenderPrefabId);
  prefab->HideEntityByGameObj(&gameObject());
}

void ItemListShowComp::UpdateGoldCount(int iMultiply) {
  if (lItem.empty()) return;
  IInsModule* items = zun::module::ins();
  kiosa::SceneObject& self = gameObject();
  for (const auto& child : self.children()) {
    auto* cell = child->getComponent<InsItemShowRender>();
    if (!cell || !cell->ItemInfo() || !items->IsMoneyByItemId(cell->ItemInfo()->itemId, "gold")) continue;
    // The target comes from the pair, not from the text shown: 500 gold times 2 counts to 1000,
    // and a later call with 3 counts to 1500, not 3000.
    cell->OnItemCountChange(cell->ItemInfo()->count * iMultiply, fUpdateItemCount);
  }
}

}  // namespace Zun
