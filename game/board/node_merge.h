#pragma once
// The merge panel of the home window: the board container with its blocks, three staging slots,
// the four bonus captions and the creation and merge effects. It restores the saved blocks when
// it wakes and keeps the board's draw order (lower levels on top). New blocks always arrive in a
// free staging slot (GiveBlock); a slot that a block is being dragged out of stays reserved for
// that block until it is dropped.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/node/base_node.h"
#include "ui/render/frame_anim.h"

class prefab_block;

class node_merge : public Zun::BaseNode {
 public:
  /// The panel, set when it wakes; nullptr before and after.
  static node_merge* instance() { return Instance().get(); }
  static void ResetInstance() { Instance() = {}; }

  kiosa::Handle<kiosa::ui::Text> txt_power;
  kiosa::Handle<kiosa::ui::Text> txt_bullet;
  kiosa::Handle<kiosa::ui::Text> txt_speed;
  kiosa::Handle<kiosa::ui::Text> txt_income;
  kiosa::Handle<kiosa::ui::RectTransform> image_create;
  kiosa::Handle<kiosa::ui::RectTransform> image_create1;
  kiosa::Handle<kiosa::ui::RectTransform> image_create2;
  kiosa::Handle<kiosa::ui::RectTransform> content_block;
  kiosa::Handle<Zun::FrameAnim> effect_node_merge;
  kiosa::Handle<Zun::FrameAnim> effect_node_create;

  void ZunAwake() override;
  void ZunOnEnable() override;
  void ZunOnDestroy() override;

  /// The bonus captions from the board's bonuses.
  void updateView();
  /// On "place_block_change": the captions, then the board's draw order.
  void onPlaceBlockChange(Zun::TEventArgs& eventArgs);

  /// The first free staging slot, in slot order; nullptr when all are taken.
  kiosa::ui::RectTransform* GetImage_create() const;
  /// Whether a slot holds no block and is not reserved by a block being dragged out of it.
  bool IsFreeSlot(const kiosa::ui::RectTransform* slot) const;
  /// The slot of a block of level id whose rectangle overlaps `block` (a dropped block's visual);
  /// nullptr at the top level or when there is none.
  kiosa::ui::RectTransform* merge_block(const kiosa::ui::RectTransform& block, int id) const;
  /// The first free slot whose rectangle overlaps `block`.
  kiosa::ui::RectTransform* place_block(const kiosa::ui::RectTransform& block) const;
  /// The screen rectangle of a UI rectangle: its world corners are screen pixels under every
  /// canvas, so the camera is not needed.
  static kiosa::Rect RectTransToScreenPos(const kiosa::ui::RectTransform& rt, const kiosa::Camera* cam);

  void onShowCreateEffect(kiosa::Transform& pos_transform);
  void onShowMergeEffect(kiosa::Transform& pos_transform);
  void onCreateEffectComplete();
  void onMergeEffectComplete();

  /// Shows a block of `level` in `slot`, plays the creation effect there, records the slot and
  /// saves. False (one Error naming the template) when the template cannot be shown.
  bool GiveBlock(kiosa::ui::RectTransform& slot, int level);
  /// The slot a reward chosen before an ad lands in: `chosen` when still free, else the first free
  /// one; nullptr (and the toast "NOPLACE") when none is free.
  kiosa::ui::RectTransform* SlotForReward(kiosa::ui::RectTransform* chosen) const;
  /// The staging slot of that node name; nullptr for another name.
  kiosa::ui::RectTransform* SlotNamed(const std::string& name) const;
  /// Shows "prefab_block<level>" under `parent`; nullptr (one Error) when it cannot be shown.
  static prefab_block* ShowBlock(int level, kiosa::SceneObject& parent, const Zun::Payload& userData = {});

  /// Drag bookkeeping of the one block being dragged (multi-touch is off).
  void ReserveSlot(kiosa::ui::RectTransform* slot) { reserved_ = kiosa::Handle<kiosa::ui::RectTransform>(slot); }
  void ReleaseSlot() { reserved_ = {}; }

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  static kiosa::Handle<node_merge>& Instance() {
    static kiosa::Handle<node_merge> panel;
    return panel;
  }
  void restore();
  void restoreBoard();
  void restoreSlots();
  void playEffect(kiosa::Handle<Zun::FrameAnim>& effect, kiosa::Transform& at, const char* sound);

  kiosa::Handle<kiosa::ui::RectTransform> reserved_;
};
