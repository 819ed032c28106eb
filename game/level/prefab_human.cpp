/*
 * Turns bullet damage into a ragdoll death. reduceHp lowers hp and schedules onChnageState, while
 * a bullet's bone contact is remembered and calls it directly, so the fall can begin from either
 * side. onChnageState runs its course only at zero hp and before free fall. Once the body falls,
 * update places the visible parts on the ragdoll's bones.
 */
#include "game/level/prefab_human.h"

#include <algorithm>
#include <string_view>

#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/map_manager.h"
#include "game/state/config_anhievement.h"
#include "kernel/loom/loom.h"
#include "kernel/utils/t_math.h"

namespace {

constexpr std::string_view kBulletName = "prefab_bullet";
constexpr int kDeadBodyColour = 6;
constexpr float kLimpMuscle = 0.01f;
constexpr float kMuscleFadeDelay = 0.1f;
constexpr float kMuscleFade = 0.8f;
constexpr float kBlendFadeDelay = 0.1f;
constexpr float kBlendFade = 0.2f;
constexpr float kLimbImpact = 0.175f;
constexpr float kBoneImpact = 0.25f;
// Below this length a hit has no usable direction, so the push becomes zero instead of normalizing
// a near-zero vector.
constexpr float kShortestHit = 1e-5f;

}  // namespace

void prefab_human::ZunAwake() {
  kiosa::SceneObject& go = gameObject();
  if (auto* r = go.getComponent<kiosa::Ragdoll>()) ragdoll = kiosa::Handle<kiosa::Ragdoll>(r);
  if (auto* a = go.getComponent<kiosa::Animator>()) animator = kiosa::Handle<kiosa::Animator>(a);
  kiosa::Transform& t = go.transform();
  // The template's own placement is dropped. prefab_player::OnShow sets a boss's larger scale
  // after activating the body, since a reset running later would undo it.
  t.setLocalPosition({});
  t.setLocalScale({1, 1, 1});
  t.setLocalRotation(kiosa::Quat::identity());
  if (kiosa::Ragdoll* r = ragdoll.get()) {
    // The handlers hold a handle instead of a bare this, so a report arriving after the body is
    // gone finds it empty.
    kiosa::Handle<prefab_human> self(this);
    enterToken_ = r->onBoneCollisionEnter([self](const kiosa::BoneCollision& c) {
      if (self) self->RagdAnim_OnCollisionEnterEvent(c);
    });
    exitToken_ = r->onBoneCollisionExit([self](const kiosa::BoneCollision& c) {
      if (self) self->RagdAnim_OnCollisionExitEvent(c);
    });
    // However the fall begins, the looks follow the bones from then on.
    fallToken_ = r->onFreeFall([self] {
      if (self) kiosa::Player::current().behaviours().resume(self.get(), kiosa::BehaviourPhase::Update);
    });
  }
}

void prefab_human::ZunOnDestroy() {
  if (kiosa::Ragdoll* r = ragdoll.get()) {
    r->removeBoneCollisionHandler(enterToken_);
    r->removeBoneCollisionHandler(exitToken_);
    r->removeFreeFallHandler(fallToken_);
  }
}

void prefab_human::update() {
  // Standing, the body has nothing to follow: it leaves the update walk until its fall brings
  // it back.
  const kiosa::Ragdoll* r = ragdoll.get();
  if (!r || !r->isInFreeFall()) return kiosa::Behaviour::update();
  kiosa::SceneObject* parts = looks.get();
  if (!parts) return;
  // The shorter list sets the limit: with 12 parts and 10 bones, parts 10 and 11 stay where they
  // are. Only positions are copied, not rotations.
  const int n = std::min(parts->childCount(), r->boneCount());
  for (int i = 0; i < n; ++i)
    if (const kiosa::RigidBody* bone = r->bone(i)) parts->child(i)->transform().setPosition(bone->gameObject().transform().position());
}

void prefab_human::updateView(double value, int mat_index) {
  hp = value;
  updateHp();
  updateMat(mat_index);
}

void prefab_human::updateHp() {
  if (kiosa::render::Text3D* text = txt_hp.get()) text->setText(hp > 0 ? Zun::TMath::FormatCurrency(hp, false, 0) : "");
}

// An index outside the list leaves the colour as it was; the dead colour 6 therefore needs at
// least 7 entries in List_role_mat.
void prefab_human::updateMat(int mat_index) {
  map_manager* manager = map_manager::instance();
  if (!manager || mat_index < 0 || mat_index >= static_cast<int>(manager->List_role_mat.size())) return;
  if (auto* mesh = gameObject().getComponentInChildren<kiosa::render::MeshRenderer>(true))
    mesh->setColor(manager->List_role_mat[static_cast<size_t>(mat_index)]);
}

void prefab_human::reduceHp(int reduce) {
  if (hp > 0) {
    // The clamp keeps hp from going negative: 5 hp hit for 8 ends at 0, not -3, and 5 hit for 3
    // leaves 2, where the scheduled onChnageState returns without effect.
    hp = std::max(hp - reduce, 0.0);
    if (hp <= 0 && !bDie) {
      bDie = true;
      config_anhievement::instance().kill_enemy_count += 1;
      // prefab_player switches the dummy skeleton off for enemies that stand still, so a body
      // killed there needs it back before it falls.
      if (kiosa::Ragdoll* r = ragdoll.get()) r->setDummySkeletonActive(true);
    }
    // Dropping the earlier routine first leaves one pending death check, however many bullets hit
    // in a row.
    stopAllRoutines();
    kiosa::Handle<prefab_human> self(this);
    startRoutine(Zun::Loom::DelayTimeCoroutine(
        [self] {
          if (self) self->onChnageState();
        },
        0));
  }
  updateHp();
}

void prefab_human::RagdAnim_OnCollisionEnterEvent(const kiosa::BoneCollision& c) {
  const kiosa::Ragdoll* r = c.ragdoll.get();
  if (!r || r->isInFreeFall()) return;
  const kiosa::RigidBody* body = c.collision.rigidbody.get();
  if (!body || !body->gameObject().name().starts_with(kBulletName)) return;
  // The contact is kept even while hp remains, so a death that comes later through reduceHp still
  // has the last bullet's direction.
  hitVelocity = c.collision.relativeVelocity;
  helper = c;
  onChnageState();
}

void prefab_human::onChnageState() {
  kiosa::Ragdoll* r = ragdoll.get();
  if (hp > 0 || !r || r->isInFreeFall()) return;
  r->switchToFreeFall();
  r->fadeMuscleWeight(kLimpMuscle, kMuscleFade, kMuscleFadeDelay);
  r->fadeRagdollBlend(1, kBlendFade, kBlendFadeDelay);
  // Without a recorded bullet contact the body just goes limp, with no push.
  if (helper) {
    // Bullet speed does not matter, only direction: a velocity of (0, 0, 40) with ImpactPower 1
    // gives (0, 0, 1).
    const kiosa::Vec3 d = (hitVelocity.length() < kShortestHit ? kiosa::Vec3{} : hitVelocity.normalized()) * ImpactPower;
    r->setImpactOnAllLimbs(d, kLimbImpact, kiosa::ForceMode::Acceleration);
    if (kiosa::RigidBody* bone = helper->bone.get()) r->setImpact(*bone, d, kBoneImpact, kiosa::ForceMode::VelocityChange);
  }
  updateMat(kDeadBodyColour);
}
