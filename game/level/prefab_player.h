#pragma once
// An enemy: a pooled template instance ("prefab_player") that carries a fresh copy of its body,
// stands in its wave's formation, walks with its wave, and after its death lies in the dead
// container, losing its body 3 s later.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/level/player_info.h"
#include "ui/node/entity.h"

class pos_info;
class prefab_human;

class prefab_player : public Zun::Entity {
 public:
  /// Body id.
  int id = 0;
  player_info info;

  // What every update reads, together; after the show's info, so that it shares one cache line.
  kiosa::Handle<prefab_human> human;
  /// The wave it walks with; empty before walking.
  kiosa::Handle<pos_info> posInfo;
  /// World position when the walk began.
  kiosa::Vec3 startVector3;
  /// Moved to the dead container.
  bool bDie = false;
  /// Seconds since the death.
  float f_interval = 0;
 private:
  kiosa::Transform* transform_ = nullptr;  // this object's, kept from the show on: it lives as long as this

 public:
  /// Starts the walk: plays the animation state and follows the wave's offset from here.
  void Play(const std::string& aniName, pos_info& wave);

  void OnShow(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(const Zun::Payload& userData) override;

  /// The player_info boxed as the show's user data.
  static Zun::Payload Box(const player_info& info);

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  void hideStep();

  static constexpr float kBodylessAfter = 3.0f;
};
