/*
 * Gives a pooled enemy a new body on each show and moves it along with its wave. OnShow copies the
 * boxed player_info and instantiates the body template for its id; Play ties the enemy to a wave
 * and records where it stood. OnUpdate then applies the wave's offset, moves a dead enemy to the
 * dead container and later destroys its body. The enemy object itself outlives that body.
 */
#include "game/level/prefab_player.h"

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/resources/instantiate.h"
#include "engine/rt/boxing.h"
#include "engine/rt/registry.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/prefab_human.h"
#include "kernel/loom/loom.h"

namespace {

constexpr float kStandStill = 0.2f;
constexpr float kBossScale = 3.5f;

}  // namespace

Zun::Payload prefab_player::Box(const player_info& info) {
  // The payload owns its own copy, so the caller's player_info may go out of scope.
  return kiosa::rt::registry().box(std::make_shared<player_info>(info));
}

void prefab_player::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  // User data of another type leaves the info from before in place.
  if (const player_info* shown = kiosa::rt::detail::objectAs<player_info>(userData, kiosa::rt::registry())) info = *shown;
  transform_ = &gameObject().transform();
  kiosa::Transform& t = *transform_;
  t.setLocalPosition(info.create_pos);
  t.setLocalRotation(kiosa::Quat::identity());
  id = info.id;
  bDie = false;
  f_interval = 0;
  posInfo = {};
  map_manager* manager = map_manager::instance();
  kiosa::SceneObject* body = nullptr;
  // Ids are 1-based: id 1 takes list_human[0]. An id out of range leaves the enemy without a body,
  // and OnUpdate then returns at once.
  if (manager && id >= 1 && id <= static_cast<int>(manager->list_human.size()))
    if (const kiosa::SceneObject* original = manager->list_human[static_cast<size_t>(id - 1)].get())
      body = kiosa::instantiate(*original, &gameObject());
  if (!body) return;
  body->setActive(true);
  prefab_human* copy = body->getComponent<prefab_human>();
  human = kiosa::Handle<prefab_human>(copy);
  if (!copy) return;
  copy->updateView(info.hp, info.mat_index);
  if (info.bBoss) body->transform().setLocalScale({kBossScale, kBossScale, kBossScale});
  kiosa::Handle<prefab_player> self(this);
  // An enemy still waiting after 0.2 s has its dummy skeleton switched off. The posInfo test keeps
  // this late routine from undoing Play, which switches it on for the walk.
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (!self || self->posInfo) return;
        prefab_human* h = self->human.get();
        kiosa::Ragdoll* r = h ? h->ragdoll.get() : nullptr;
        if (r && r->dummySkeletonActive()) r->setDummySkeletonActive(false);
      },
      kStandStill));
}

void prefab_player::Play(const std::string& aniName, pos_info& wave) {
  posInfo = kiosa::Handle<pos_info>(&wave);
  prefab_human* h = human.get();
  if (!h) return;
  if (kiosa::Animator* a = h->animator.get()) a->play(aniName);
  startVector3 = gameObject().transform().position();
  if (kiosa::Ragdoll* r = h->ragdoll.get(); r && !r->dummySkeletonActive()) r->setDummySkeletonActive(true);
}

void prefab_player::OnUpdate(float elapseSeconds, float) {
  prefab_human* h = human.get();
  if (!Visible() || !h) return;
  // The two flags follow each other: the body's bDie is set by the killing hit, this one after the
  // move to the dead container. Time therefore counts from the update after the move.
  if (bDie) {
    f_interval += elapseSeconds;
    if (f_interval > kBodylessAfter) return hideStep();
  } else if (h->bDie) {
    f_interval = 0;
    if (map_manager* manager = map_manager::instance())
      if (kiosa::SceneObject* dead = manager->player_content_die.get()) gameObject().setParent(dead, true);
    bDie = true;
  }
  // The offset is added to the recorded start, not to the current position, so nothing
  // accumulates: start (2, 0, 5) with offset (0, 0, -1.5) gives (2, 0, 3.5).
  const pos_info* wave = posInfo.get();
  if (!wave) return;
  // Under its spawn point, through the inverse placement the point's transform keeps: one matrix
  // inverse a wave instead of one an enemy each frame.
  transform_->setPosition(startVector3 + wave->curMoveOffectVector3);
}

void prefab_player::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  hideStep();
}

// Reached from the death timer and again from OnHide; the emptied handle makes the second call
// harmless. Stopping the routines also cancels a pending stand-still check.
void prefab_player::hideStep() {
  stopAllRoutines();
  bDie = false;
  if (prefab_human* h = human.get()) kiosa::destroy(&h->gameObject());
  human = {};
  posInfo = {};
}
