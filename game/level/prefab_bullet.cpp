/*
 * Carries one pooled bullet through a flight: OnShow() places it at the muzzle, arms the time
 * limit and launches it, and OnHide() undoes this for the next use. The physics callbacks only
 * record what happened or deal damage; OnUpdate() acts on bHide and switches on the look for the
 * current gun model. A flight ends at the first solid contact or after the time limit, not at an
 * enemy hit.
 */
#include "game/level/prefab_bullet.h"

#include "content/audio/i_audio_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/physics/collider.h"
#include "game/level/map_manager.h"
#include "game/level/prefab_gun.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_player.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/vector_payload.h"
#include "kernel/manager/zun.h"

namespace {

constexpr float kFlightSeconds = 1.5f;
constexpr const char* kHideCall = "backCallHide";
constexpr const char* kEnemyTag = "Player";
constexpr const char* kHitEffect = "effect_collider";

void PlaySound(const char* id) {
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play(id);
}

}  // namespace

void prefab_bullet::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  // The payload is the spread step from the gun's volley; any other type flies straight.
  dir = userData.is<int>() ? userData.as<int>() : 0;
  if (kiosa::SceneObject* look = skin_effect.get()) takeTrailOf(*look);
  place();
  // OnHide cancels the flight's call, and every show follows a hide: none is pending here.
  kiosa::Handle<prefab_bullet> self(this);
  invoke(kHideCall, kFlightSeconds, [self] {
    if (self) self->Hide();
  });
  bHide = bHit = false;
  send();
}

void prefab_bullet::place() {
  if (!rig) rig = kiosa::Handle<kiosa::RigidBody>(gameObject().getComponent<kiosa::RigidBody>());
  kiosa::Transform& t = gameObject().transform();
  if (const prefab_gun* gun = prefab_gun::instance()) {
    if (const kiosa::SceneObject* muzzle = gun->shoot_point.get()) {
      t.setPosition(muzzle->transform().position());
      t.setRotation(muzzle->transform().rotation());
    }
    // Aimed after the move to the muzzle, because the direction depends on the position. Without a
    // sight the muzzle's own rotation stays.
    if (const kiosa::SceneObject* sight = gun->sight.get()) t.lookAt(sight->transform().position());
  }
  // The look is switched on in the next OnUpdate(), when the bullet already stands at the muzzle.
  lookDue_ = true;
}

void prefab_bullet::send() {
  kiosa::Transform& t = gameObject().transform();
  // The turn comes before the force, which follows the new forward direction. Step -2 turns by -6
  // degrees.
  t.setRotation(kiosa::Quat::angleAxis(static_cast<float>(dir) * kSpreadDegrees, t.up()) * t.rotation());
  if (kiosa::RigidBody* body = rig.get())
    body->addForce(t.forward() * static_cast<float>(config_game::instance().force), kiosa::ForceMode::Acceleration);
  PlaySound("shot");
}

// The old look goes first, so a model number without a matching child leaves the bullet with no
// look. Model 3 uses child 2.
void prefab_bullet::refreshLook() {
  hideLook();
  kiosa::SceneObject* looks = skin.get();
  const int index = prefab_gun::ModelNumber() - 1;
  if (!looks || index < 0 || index >= looks->childCount()) return;
  kiosa::SceneObject* look = looks->child(index);
  skin_effect = kiosa::Handle<kiosa::SceneObject>(look);
  takeTrailOf(*look);
  look->setActive(true);
}

void prefab_bullet::takeTrailOf(kiosa::SceneObject& look) {
  // A pooled bullet shows the same look again and again: its trail is searched for once.
  if (const kiosa::TrailRenderer* kept = trailRenderer.get(); kept && &kept->gameObject() == &look && !kept->destroyQueued())
    return;
  trailRenderer = kiosa::Handle<kiosa::TrailRenderer>(look.getComponent<kiosa::TrailRenderer>());
}

void prefab_bullet::hideLook() {
  // Cleared so that the trail of one flight does not show in the next.
  if (kiosa::TrailRenderer* trail = trailRenderer.get()) trail->clear();
  if (kiosa::SceneObject* look = skin_effect.get()) look->setActive(false);
}

void prefab_bullet::OnUpdate(float, float) {
  if (lookDue_) {
    lookDue_ = false;
    refreshLook();
  }
  if (bHide) Hide();
}

// The enemy is found on the parent of the touched collider; a tagged collider without one is
// ignored. A dead enemy does not set bHit, so the bullet can still hit a living one behind it.
void prefab_bullet::onTriggerEnter(kiosa::Collider& other) {
  if (bHit || !other.compareTag(kEnemyTag)) return;
  const kiosa::Transform* parent = other.gameObject().transform().parent();
  prefab_player* enemy = parent ? parent->gameObject().getComponent<prefab_player>() : nullptr;
  prefab_human* body = enemy ? enemy->human.get() : nullptr;
  if (!body) return;
  if (!enemy->bDie) {
    bHit = true;
    PlaySound("hit");
    if (map_manager* manager = map_manager::instance())
      Zun::zun::prefab()->ShowPrefab(kHitEffect, manager->bullet_content.get(),
                                     BoxVector(other.closestPoint(gameObject().transform().position())));
  }
  body->reduceHp(config_grid_info::instance().fowerValue());
}

// Only a flag is set, so that hiding happens in OnUpdate() and not inside the physics callback.
void prefab_bullet::onCollisionEnter(const kiosa::Collision&) { bHide = true; }

void prefab_bullet::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  cancelInvoke(kHideCall);
  // A pooled body would otherwise keep its speed and add the next launch to it.
  if (kiosa::RigidBody* body = rig.get()) body->setVelocity({});
  hideLook();
  bHide = bHit = false;
  lookDue_ = false;
}
