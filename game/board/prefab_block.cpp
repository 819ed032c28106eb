/*
 * Runs one block through showing, dragging and dropping. Its parent node decides its state: under
 * a staging slot it takes the staging look, under the board container it must occupy cells through
 * map_manager. updateView applies that state and is the common end of showing, a successful drop
 * and putInSlot. A drag first withdraws the block's cells or slot record, and the drop then tries
 * the board, a merge, a slot under the block, and last a way back.
 */
#include "game/board/prefab_block.h"

#include <optional>
#include <string_view>

#include "engine/ui/event_data.h"
#include "game/board/board_guide.h"
#include "game/board/node_merge.h"
#include "game/level/map_manager.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_grid_info.h"
#include "game/state/message_key.h"
#include "game/state/vector_payload.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/facade/t_adapter.h"

namespace {

// Far above the number of siblings, so the dragged block is drawn over the other board blocks.
constexpr int kDrawnOnTop = 99999;

Zun::TEventHandler RemoveHandler(prefab_block* block) {
  return Zun::TEventHandler::Bind(block, &prefab_block::onRemoveBlock);
}

}  // namespace

bool prefab_block::IsSlot(const kiosa::SceneObject* node) {
  // A missing parent counts as no slot. The prefix also matches numbered names such as
  // "image_create1".
  return node && std::string_view(node->name()).starts_with(kSlotPrefix);
}

kiosa::ui::RectTransform* prefab_block::visual() const {
  if (gameObject().childCount() == 0) return nullptr;
  return dynamic_cast<kiosa::ui::RectTransform*>(&gameObject().child(0)->transform());
}

void prefab_block::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  // A payload without a vector, as for a block shown in a slot, leaves block_pos as it was.
  if (std::optional<kiosa::Vec3> pos = VectorOf(userData)) block_pos = *pos;
  dragging_ = false;
  updateView();
  Zun::zun::events()->On(message_key::remove_block_change, RemoveHandler(this));
}

void prefab_block::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  if (Zun::IEventCommon* events = Zun::zun::events()) events->Off(message_key::remove_block_change, RemoveHandler(this));
}

void prefab_block::updateView() {
  kiosa::Transform& t = transform();
  // A block in a slot covers no cells, so this branch leaves the board model alone.
  if (IsSlot(gameObject().parent())) {
    t.setLocalScale({createScale, createScale, createScale});
    t.setLocalRotation(kiosa::Quat::identity());
    t.setLocalPosition(create_offect);
    return;
  }
  t.setLocalScale({1, 1, 1});
  map_manager* manager = map_manager::instance();
  if (manager) {
    // This only asks whether the shape fits. The cells are recorded by updateBlockInfo below, once
    // block_pos holds the snapped position.
    const merge_info fit = manager->placeBlock(block_pos, shape(), id);
    if (fit.bPlace) {
      block_pos = fit.place_pos;
      t.setLocalPosition(block_pos);
      manager->updateBlockInfo(block_pos, shape(), id);
      return;
    }
  }
  node_merge* panel = node_merge::instance();
  kiosa::ui::RectTransform* slot = panel ? panel->GetImage_create() : nullptr;
  if (!slot) {
    Zun::zun::log()->Warning("merge panel: no free slot for the level-" + std::to_string(id) +
                             " block that does not fit on the board; it stays where it is");
    return;
  }
  putInSlot(slot->gameObject());
}

void prefab_block::putInSlot(kiosa::SceneObject& slot) {
  // The parent must change before updateView runs below: it then takes the slot branch and does
  // not search for a place again.
  gameObject().setParent(&slot, false);
  config_grid_info& grid = config_grid_info::instance();
  grid.block_list_create[slot.name()] = id;
  grid.Save();
  updateView();
}

void prefab_block::onRemoveBlock(Zun::TEventArgs& eventArgs) {
  const kiosa::SceneObject* parent = gameObject().parent();
  // The argument types are checked first, because the event data is untyped and is read as int and
  // string below.
  if (!parent || !eventArgs.GetOneData().is<int>() || !eventArgs.GetTwoData().is<std::string>()) return;
  // Both must match. During a merge the slot briefly holds the old block and its successor one
  // level higher, and only the old one may hide.
  if (parent->name() == eventArgs.GetTwoData().as<std::string>() && id == eventArgs.GetOneData().as<int>()) Hide();
}

void prefab_block::onBeginDrag(kiosa::ui::PointerEventData&) {
  node_merge* panel = node_merge::instance();
  // dragging_ stays false here, so onDrag and onEndDrag ignore the rest of the gesture.
  if (!panel || !panel->content_block) return;
  dragging_ = true;
  kiosa::SceneObject* parent = gameObject().parent();
  if (!IsSlot(parent)) {
    gameObject().setSiblingIndex(kDrawnOnTop);
    bUse_Pre_vector3 = true;
    // Its own cells are given up first, so that the block can be dropped back onto them or partly
    // over them.
    if (map_manager* manager = map_manager::instance())
      manager->removeBlockInfo(transform().localPosition(), shape(), id);
    return;
  }
  auto* slot = dynamic_cast<kiosa::ui::RectTransform*>(&parent->transform());
  pre_image_create = kiosa::Handle<kiosa::ui::RectTransform>(slot);
  // Keeps a reward that arrives during the drag out of this slot.
  panel->ReserveSlot(slot);
  gameObject().setParent(&panel->content_block->gameObject(), true);
  transform().setLocalScale({1, 1, 1});
  // parent still points at the old slot, although the block now hangs under the board container.
  config_grid_info::instance().block_list_create.erase(parent->name());
}

void prefab_block::onDrag(kiosa::ui::PointerEventData& e) {
  if (!dragging_) return;
  const float zoom = Zun::TAdapter::GetAdapterNodeZoomScale();
  // The pointer moves in screen pixels and the node in zoomed units: 30 pixels at zoom 1.5 move it
  // by 20. A zoom of 0 or less counts as 1.
  const float scale = zoom > 0 ? zoom : 1;
  kiosa::Vec3 pos = transform().localPosition();
  pos.x += e.delta.x / scale;
  pos.y += e.delta.y / scale;
  transform().setLocalPosition(pos);
}

void prefab_block::onEndDrag(kiosa::ui::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  node_merge* panel = node_merge::instance();
  map_manager* manager = map_manager::instance();
  if (!panel || !manager) return;
  // Released before the searches below, or the block's own slot would not count as free.
  panel->ReleaseSlot();
  Zun::zun::events()->Event(message_key::place_block_change);

  const merge_info fit = manager->placeBlock(transform().localPosition(), shape(), id);
  if (fit.bPlace) {
    block_pos = fit.place_pos;
    // Runs the placement again from the snapped position, and this time records the cells.
    updateView();
    board_guide::Advance(3, 4);
    return;
  }
  kiosa::ui::RectTransform* look = visual();
  kiosa::ui::RectTransform* partner = look ? panel->merge_block(*look, id) : nullptr;
  kiosa::ui::RectTransform* slot = look ? panel->place_block(*look) : nullptr;
  // Merging comes before taking a free slot. If the next level's block cannot be shown, the drop
  // goes on as if there were no partner.
  if (partner && mergeInto(*panel, *partner)) return;
  if (!slot && bUse_Pre_vector3) {
    // block_pos still holds the last place on the board, so updateView puts the block back there,
    // or into a free slot if those cells are taken.
    updateView();
    return;
  }
  if (!slot) {
    kiosa::ui::RectTransform* previous = pre_image_create.get();
    // The slot it came from is preferred; any other free one is second choice.
    slot = previous && panel->IsFreeSlot(previous) ? previous : panel->GetImage_create();
  }
  if (!slot) {
    // Only when the slots were filled while the block was dragged: it stays on the board
    // container unrecorded until a slot frees, which keeps every record true.
    Zun::zun::log()->Warning("merge panel: no free slot for the dropped level-" + std::to_string(id) + " block");
    return;
  }
  putInSlot(slot->gameObject());
  board_guide::Resend(2);
}

bool prefab_block::mergeInto(node_merge& panel, kiosa::ui::RectTransform& partner) {
  const int level = id + 1;
  kiosa::SceneObject& slot = partner.gameObject();
  // Shown before anything is removed, so a failure leaves both blocks and the records untouched.
  if (!node_merge::ShowBlock(level, slot)) return false;
  config_grid_info& grid = config_grid_info::instance();
  grid.block_list_create.erase(slot.name());
  panel.onShowMergeEffect(partner);
  const std::string slotName = slot.name();
  const int merged = id;
  // The level and slot name were copied above because the event needs them after this block has
  // been hidden.
  Hide();
  // Makes the partner hide: it is the block in that slot with the old level. This block hangs
  // under the board container and does not match.
  Zun::zun::events()->EventNow(message_key::remove_block_change, merged, slotName);
  board_guide::Advance(2, 3);
  grid.block_list_create[slotName] = level;
  const bool first = !grid.merge_dic.contains(level);
  if (first) {
    config_anhievement& achievements = config_anhievement::instance();
    // The first level-4 block sets this to 1 << 3 = 8.
    achievements.use_grid_max = 1 << (level - 1);
    achievements.Save();
    grid.merge_dic[level] = false;
  }
  // One save covers the replaced slot record and the newly reached level.
  grid.Save();
  Zun::zun::events()->Event(message_key::merge_block_change, level, first);
  return true;
}
