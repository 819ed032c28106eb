/*
 * Rebuilds the merge panel from the saved records, keeps its captions and draw order current, and
 * finds the staging slot for a dropped, merged or rewarded block. The records live in
 * config_grid_info: block_list_create maps slot names to levels, block_info maps position keys to
 * levels. Waking publishes the panel before it shows a block, because a block without room on the
 * board asks the published panel for a free slot while it is being shown. Afterwards the
 * place_block_change event drives the refresh, and blocks call back into the slot searches when
 * they are dropped.
 */
#include "game/board/node_merge.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/audio/i_audio_common.h"
#include "content/language/i_language_common.h"
#include "content/prefab/i_prefab_common.h"
#include "game/board/prefab_block.h"
#include "game/level/map_manager.h"
#include "game/state/config_grid_info.h"
#include "game/state/message_key.h"
#include "game/state/vector_payload.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/utils/t_math.h"
#include "ui/facade/zun_ui.h"

namespace {

// On and Off both build their handler here, so the removal names the same panel and method as the
// registration.
Zun::TEventHandler PlaceHandler(node_merge* panel) {
  return Zun::TEventHandler::Bind(panel, &node_merge::onPlaceBlockChange);
}

bool KnownLevel(int level) { return level >= 1 && level <= config_grid_info::iMaxButtonLevel; }

bool HasActiveChild(const kiosa::SceneObject& node) {
  // A child that is inactive or already marked for destruction no longer occupies its slot, even
  // though it is still listed under the node.
  for (const auto& child : node.children())
    if (child->activeSelf() && !child->destroyRequested()) return true;
  return false;
}

bool Overlaps(const kiosa::Rect& a, const kiosa::Rect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0..100
  // and 100..200 give false.
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Caption(const char* key, int bonus) {
  return Zun::zun::language()->Get(key) + "+" + Zun::TMath::FormatCurrency(bonus, true, 0);
}

void SetCaption(const kiosa::Handle<kiosa::ui::Text>& label, const char* key, int bonus) {
  if (kiosa::ui::Text* text = label.get()) text->setText(Caption(key, bonus));
}

}  // namespace

void node_merge::ZunAwake() {
  // Must come before restore: a block shown there may look up the panel through instance() to find
  // a slot.
  Instance() = kiosa::Handle<node_merge>(this);
  restore();
}

void node_merge::ZunOnEnable() { updateView(); }

void node_merge::ZunOnDestroy() {
  // The effects are separate objects, so their callbacks into this panel are cut before it goes.
  if (Zun::FrameAnim* merge = effect_node_merge.get()) merge->onComplete = nullptr;
  if (Zun::FrameAnim* create = effect_node_create.get()) create->onComplete = nullptr;
  if (Zun::IEventCommon* events = Zun::zun::events()) events->Off(message_key::place_block_change, PlaceHandler(this));
  // Cleared only while it still points here; a newer panel that has already registered itself
  // keeps its entry.
  if (Instance().get() == this) Instance() = {};
}

void node_merge::restore() {
  // A second restore in one run (a new panel after its window was released) needs a table
  // without the old panel's blocks.
  for (auto& row : config_grid_info::lKeySmallInfo())
    for (int& cell : row)
      if (cell > 0) cell = board::kFree;
  // Slots first: a board block that no longer fits then only takes a slot nobody else holds.
  restoreSlots();
  restoreBoard();
  // The callbacks below hold a handle instead of a bare this, so one that runs after the panel is
  // gone finds it empty and does nothing.
  kiosa::Handle<node_merge> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (map_manager* manager = map_manager::instance()) manager->bSaveBlockInfo = true;
        if (self) Zun::zun::events()->Event(message_key::place_block_change);
      },
      0));
  Zun::zun::events()->On(message_key::place_block_change, PlaceHandler(this));
  for (auto* effect : {effect_node_merge.get(), effect_node_create.get()})
    if (effect) effect->gameObject().setActive(false);
  // The effect hides itself through this callback once it has played; playEffect switches it on
  // again.
  if (Zun::FrameAnim* merge = effect_node_merge.get()) merge->onComplete = [self] { if (self) self->onMergeEffectComplete(); };
  if (Zun::FrameAnim* create = effect_node_create.get())
    create->onComplete = [self] { if (self) self->onCreateEffectComplete(); };
}

void node_merge::restoreSlots() {
  config_grid_info& grid = config_grid_info::instance();
  const std::vector<std::pair<std::string, int>> entries(grid.block_list_create.begin(), grid.block_list_create.end());
  for (const auto& [name, level] : entries) {
    kiosa::ui::RectTransform* slot = SlotNamed(name);
    // A record must name one of the three slots and a level from 1 to iMaxButtonLevel. Otherwise
    // it is logged and skipped, and the remaining records are still restored.
    if (!slot || !KnownLevel(level)) {
      Zun::zun::log()->Warning("merge panel: skipped the saved slot block \"" + name + "\" of level " +
                               std::to_string(level) + " (" + (slot ? "no such level" : "no such slot") + ")");
      continue;
    }
    ShowBlock(level, slot->gameObject());
  }
}

void node_merge::restoreBoard() {
  if (!content_block) return;
  config_grid_info& grid = config_grid_info::instance();
  // Showing a block runs its placement code, which can write records, so the loop walks a copy
  // instead of the live map.
  const std::vector<std::pair<std::string, int>> entries(grid.block_info.begin(), grid.block_info.end());
  std::vector<std::string> relocated;
  for (const auto& [key, level] : entries) {
    std::optional<kiosa::Vec3> pos;
    // A key that cannot be read leaves pos empty and is reported below, so one bad record does not
    // stop the others.
    try {
      pos = board::PositionOfKey(key);
    } catch (const std::exception&) {
    }
    if (!pos || !KnownLevel(level)) {
      Zun::zun::log()->Warning("merge panel: skipped the saved board block \"" + key + "\" of level " +
                               std::to_string(level) + " (" + (pos ? "no such level" : "unreadable position") + ")");
      continue;
    }
    // The position travels as the payload: OnShow stores it in block_pos and tries to place the
    // shape there at once.
    prefab_block* block = ShowBlock(level, content_block->gameObject(), BoxVector(*pos));
    // By now the block has settled, so its parent tells where it ended up: still the board
    // container, or a slot if its cells were not free.
    if (block && prefab_block::IsSlot(block->gameObject().parent())) relocated.push_back(key);
  }
  // A block moved to a slot is recorded there: its board record would show it twice.
  for (const std::string& key : relocated) grid.block_info.erase(key);
  // putInSlot has already saved, but with the old board record still present, so the cleaned
  // records need another save.
  if (!relocated.empty()) grid.Save();
}

void node_merge::updateView() {
  config_grid_info& grid = config_grid_info::instance();
  // The totals are recomputed from the cells first, so the captions do not show values from before
  // the last change.
  grid.updateGunInfo();
  const GunInfo& gun = config_grid_info::gunInfo();
  SetCaption(txt_power, "POWER", gun.power);
  SetCaption(txt_bullet, "BUTTLE", gun.bullet_count);
  SetCaption(txt_speed, "SPEED", gun.shot_interval);
  SetCaption(txt_income, "INCOME", gun.income);
}

void node_merge::onPlaceBlockChange(Zun::TEventArgs&) {
  updateView();
  if (!content_block) return;
  kiosa::SceneObject& board = content_block->gameObject();
  // Collected before any reordering, because setSiblingIndex changes the child list being walked.
  std::vector<prefab_block*> blocks;
  for (const auto& child : board.children())
    if (auto* block = child->getComponent<prefab_block>()) blocks.push_back(block);
  const int count = board.childCount();
  // With 5 children, a level-1 block goes to index 4 and a level-3 block to index 2. A level-7
  // block would get -2 and is held at 0. Later siblings are drawn on top.
  for (prefab_block* block : blocks) block->gameObject().setSiblingIndex(std::max(0, count - block->id));
}

bool node_merge::IsFreeSlot(const kiosa::ui::RectTransform* slot) const {
  if (!slot) return false;
  // The slot looks empty while its block is being dragged, but the block may still have to return
  // to it.
  if (reserved_.get() == slot) return false;
  return !HasActiveChild(slot->gameObject());
}

kiosa::ui::RectTransform* node_merge::GetImage_create() const {
  for (auto* slot : {image_create.get(), image_create1.get(), image_create2.get()})
    if (IsFreeSlot(slot)) return slot;
  return nullptr;
}

kiosa::ui::RectTransform* node_merge::SlotNamed(const std::string& name) const {
  for (auto* slot : {image_create.get(), image_create1.get(), image_create2.get()})
    if (slot && slot->gameObject().name() == name) return slot;
  return nullptr;
}

kiosa::ui::RectTransform* node_merge::merge_block(const kiosa::ui::RectTransform& block, int id) const {
  // A top-level block has no next level to merge into.
  if (id >= config_grid_info::iMaxButtonLevel) return nullptr;
  const kiosa::Rect dropped = RectTransToScreenPos(block, nullptr);
  for (auto* slot : {image_create.get(), image_create1.get(), image_create2.get()}) {
    if (!slot) continue;
    bool holdsLevel = false;
    // The slot must hold an active block of the same level. Its rectangle is compared only then,
    // and the first match in slot order wins when the block touches several.
    for (const auto& child : slot->gameObject().children()) {
      const auto* other = child->getComponent<prefab_block>();
      if (other && child->activeSelf() && other->id == id) holdsLevel = true;
    }
    if (holdsLevel && Overlaps(RectTransToScreenPos(*slot, nullptr), dropped)) return slot;
  }
  return nullptr;
}

kiosa::ui::RectTransform* node_merge::place_block(const kiosa::ui::RectTransform& block) const {
  const kiosa::Rect dropped = RectTransToScreenPos(block, nullptr);
  for (auto* slot : {image_create.get(), image_create1.get(), image_create2.get()})
    if (IsFreeSlot(slot) && Overlaps(RectTransToScreenPos(*slot, nullptr), dropped)) return slot;
  return nullptr;
}

kiosa::Rect node_merge::RectTransToScreenPos(const kiosa::ui::RectTransform& rt, const kiosa::Camera*) {
  // Corners 0 and 2 are opposite: (10, 20) and (110, 70) give a rectangle at (10, 20) that is 100
  // wide and 50 high.
  const std::array<kiosa::Vec3, 4> corners = rt.worldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void node_merge::playEffect(kiosa::Handle<Zun::FrameAnim>& effect, kiosa::Transform& at, const char* sound) {
  // Played before the effect is looked up, so the sound is heard even when the panel has no such
  // effect.
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play(sound);
  Zun::FrameAnim* anim = effect.get();
  if (!anim) return;
  anim->transform().setPosition(at.position());
  // Switching off first makes the next line a real activation even when the effect is still
  // showing from an earlier call.
  anim->gameObject().setActive(false);
  anim->gameObject().setActive(true);
}

void node_merge::onShowCreateEffect(kiosa::Transform& pos_transform) {
  playEffect(effect_node_create, pos_transform, "DefaultBtnClicked");
}
void node_merge::onShowMergeEffect(kiosa::Transform& pos_transform) { playEffect(effect_node_merge, pos_transform, "merge"); }
void node_merge::onCreateEffectComplete() {
  if (Zun::FrameAnim* anim = effect_node_create.get()) anim->gameObject().setActive(false);
}
void node_merge::onMergeEffectComplete() {
  if (Zun::FrameAnim* anim = effect_node_merge.get()) anim->gameObject().setActive(false);
}

prefab_block* node_merge::ShowBlock(int level, kiosa::SceneObject& parent, const Zun::Payload& userData) {
  // Level 3 gives "prefab_block3".
  const std::string prefabId = "prefab_block" + std::to_string(level);
  Zun::IEntity* entity = Zun::zun::prefab()->ShowPrefabSync(prefabId, &parent, userData);
  auto* block = entity ? dynamic_cast<prefab_block*>(entity) : nullptr;
  if (!block) {
    Zun::zun::log()->Error("merge panel: the block template \"" + prefabId + "\" could not be shown");
    // An entity that was shown but is not a prefab_block is hidden again, so it does not stay in
    // the parent and occupy it.
    if (entity) Zun::zun::prefab()->HidePrefabEntity(entity->Id());
  }
  return block;
}

bool node_merge::GiveBlock(kiosa::ui::RectTransform& slot, int level) {
  // The record is written only after the block is really there, so a failed template leaves no
  // entry behind.
  if (!ShowBlock(level, slot.gameObject())) return false;
  onShowCreateEffect(slot);
  config_grid_info& grid = config_grid_info::instance();
  // Keyed by the slot's node name, which is what restoreSlots looks up through SlotNamed.
  grid.block_list_create[slot.gameObject().name()] = level;
  grid.Save();
  return true;
}

kiosa::ui::RectTransform* node_merge::SlotForReward(kiosa::ui::RectTransform* chosen) const {
  // The chosen slot may have been filled since it was picked, so it is tested again here.
  if (IsFreeSlot(chosen)) return chosen;
  if (kiosa::ui::RectTransform* slot = GetImage_create()) return slot;
  Zun::ui::Tip("NOPLACE");
  return nullptr;
}
