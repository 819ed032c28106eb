#pragma once
// One block of the merge panel: a template instance ("prefab_block1" .. "prefab_block12") whose
// first child is its visual. It stands either in a staging slot (a node named "image_create...")
// or on the board container, where it covers the cells of its shape. The player drags it between
// the two; the drop snaps it onto free cells, merges it with a block of its level in a slot, or
// puts it back.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board_cells.h"
#include "ui/node/entity.h"

class node_merge;

class prefab_block : public Zun::Entity,
                     public kiosa::ui::IBeginDragHandler,
                     public kiosa::ui::IDragHandler,
                     public kiosa::ui::IEndDragHandler {
 public:
  /// The block's level.
  int id = 1;
  /// The shape: one offset per covered cell, the anchor first.
  std::vector<kiosa::Vec3> list_sub;
  /// Scale while in a staging slot.
  float createScale = 1;
  /// Local position inside a staging slot.
  kiosa::Vec3 create_offect;
  /// Position on the board, or the position to try.
  kiosa::Vec3 block_pos;
  /// The staging slot the block was last dragged out of.
  kiosa::Handle<kiosa::ui::RectTransform> pre_image_create;
  /// Set once the block has been dragged off the board; never cleared.
  bool bUse_Pre_vector3 = false;

  /// The name prefix of the staging slots.
  static constexpr const char* kSlotPrefix = "image_create";
  /// Whether a node is a staging slot (by its name).
  static bool IsSlot(const kiosa::SceneObject* node);

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  /// In a slot: the staging look. On the board: snaps onto the cells at block_pos and records
  /// them, or moves to the first free slot when they are not free.
  void updateView();
  /// On "remove_block_change" (level, slot name): hides this block when it is that slot's block.
  void onRemoveBlock(Zun::TEventArgs& eventArgs);

  void onBeginDrag(kiosa::ui::PointerEventData& e) override;
  void onDrag(kiosa::ui::PointerEventData& e) override;
  void onEndDrag(kiosa::ui::PointerEventData& e) override;

  /// The block's visual (its first child); nullptr when it has none.
  kiosa::ui::RectTransform* visual() const;
  /// The shape as the board model takes it.
  const board::Shape& shape() const { return list_sub; }

 private:
  /// Moves the block under `slot`, records it there and saves.
  void putInSlot(kiosa::SceneObject& slot);
  /// Merges this block into the level-id block of `partner`; false (nothing changed) when the
  /// next level's block cannot be shown.
  bool mergeInto(node_merge& panel, kiosa::ui::RectTransform& partner);
  bool dragging_ = false;
};
