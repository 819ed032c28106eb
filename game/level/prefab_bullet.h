#pragma once
// A bullet: a pooled template instance with a rigid body. It leaves the gun's muzzle facing the
// gun's sight, turned sideways by 3 degrees per spread step, flies for at most 1.5 s, damages the
// first living enemy whose body it enters (and no one after that) and hides the frame after its
// first solid contact. Under `skin` it has one look per gun model, each with a trail.

#include "engine/anim/trail_renderer.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "ui/node/entity.h"

class prefab_bullet : public Zun::Entity, public kiosa::ICollisionListener {
 public:
  kiosa::Handle<kiosa::RigidBody> rig;
  /// Parent of the looks: child n - 1 is the look of gun model n.
  kiosa::Handle<kiosa::SceneObject> skin;
  /// The shown look and its trail.
  kiosa::Handle<kiosa::SceneObject> skin_effect;
  kiosa::Handle<kiosa::TrailRenderer> trailRenderer;
  /// A solid contact happened: the bullet hides on the next frame.
  bool bHide = false;
  /// Spread step: the launch turns by dir * 3 degrees about the bullet's up direction.
  int dir = 0;
  /// It has hit an enemy.
  bool bHit = false;

  /// Degrees between two spread steps.
  static constexpr float kSpreadDegrees = 3;

  void OnShow(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(const Zun::Payload& userData) override;
  void onTriggerEnter(kiosa::Collider& other) override;
  void onCollisionEnter(const kiosa::Collision& collision) override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  void place();
  void send();
  void refreshLook();
  void hideLook();
  /// Keeps the trail of the look, searching for it only when it is not the one kept.
  void takeTrailOf(kiosa::SceneObject& look);

  bool lookDue_ = false;
};
