#pragma once
// The level's short effects, template instances that hide themselves: the muzzle flash
// ("effect_gun") and the bullet hit ("effect_collider") stand at the world position given as user
// data for 1.5 s; the win effect ("effect_settles_win") stands at its parent (the main camera) and
// shows its child settles_win for 2 s. A hide before that cancels the pending one.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/node/entity.h"

/// An effect at a world position for a while.
class effect_at_point : public Zun::Entity {
 public:
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }
};

class effect_gun : public effect_at_point {};
class effect_collider : public effect_at_point {};

class effect_settles_win : public Zun::Entity {
 public:
  kiosa::Handle<kiosa::SceneObject> settles_win;

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }
};
