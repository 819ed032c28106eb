#pragma once
// An enemy's body: hit points shown above it, damage from bullets, and a death into a ragdoll
// (free fall, limp muscles, the bullet's push, the dead body's colour). One body template per
// body id sits on map_manager::list_human; every enemy gets its own copy.

#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/ragdoll.h"
#include "engine/render/text_3d.h"
#include "ui/node/base_node.h"

class prefab_human : public Zun::BaseNode {
 public:
  /// The hit-point text above the body.
  kiosa::Handle<kiosa::render::Text3D> txt_hp;
  double hp = 0;
  /// Strength of the push a killing bullet gives.
  float ImpactPower = 1;
  /// The body's ragdoll and animator, taken when it wakes.
  kiosa::Handle<kiosa::Ragdoll> ragdoll;
  kiosa::Handle<kiosa::Animator> animator;
  bool bDie = false;
  /// Relative velocity of the last bullet contact, and that contact's bone report.
  kiosa::Vec3 hitVelocity;
  std::optional<kiosa::BoneCollision> helper;
  /// The visible parts: its i-th child follows the ragdoll's i-th bone while the body falls.
  kiosa::Handle<kiosa::SceneObject> looks;

  void updateView(double hp, int mat_index);
  void updateHp();
  /// Colours the body's mesh with map_manager::List_role_mat[mat_index].
  void updateMat(int mat_index);
  /// Damage from a bullet; a body at 0 only refreshes its (empty) text.
  void reduceHp(int reduce);
  void RagdAnim_OnCollisionEnterEvent(const kiosa::BoneCollision& c);
  void RagdAnim_OnCollisionExitEvent(const kiosa::BoneCollision&) {}
  /// The death: nothing while hit points remain or once in free fall.
  void onChnageState();

  void ZunAwake() override;
  void ZunOnDestroy() override;

 protected:
  void update() override;
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  int enterToken_ = 0;
  int exitToken_ = 0;
  int fallToken_ = 0;
};
