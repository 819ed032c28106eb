#pragma once
// A level under load for measuring: level 1's first wave made of `enemies` crowd members from the
// shipped bodies, whose hit points never run out, on a path longer than any run; the gun fires a
// volley whenever fewer than `bullets` bullets fly, aimed at a random member. The framework must
// be started; step() runs one 0.02-s frame (one fixed step).

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

class prefab_human;

class LevelBench {
 public:
  LevelBench(int enemies, int bullets, uint64_t seed);
  ~LevelBench();
  LevelBench(const LevelBench&) = delete;
  LevelBench& operator=(const LevelBench&) = delete;

  /// Shows the level and waits for its crowd; false when it cannot.
  bool start();
  void step();
  int bulletsInFlight() const;
  /// Bullet hits so far (damage dealt divided by a bullet's damage).
  long long hits() const;

  static constexpr float kStep = 0.02f;

 private:
  void fireWhenShort();
  /// Follows the bullets' shows and hides, so that counting them costs nothing per step.
  void trackBullets(bool on);

  int enemies_;
  int bullets_;
  kiosa::Random random_;
  std::vector<kiosa::Handle<prefab_human>> crowd_;
  std::vector<double> startHp_;
  kiosa::Handle<kiosa::SceneObject> sight_;
  int poolCapacity_ = -1;  // the instance pool's capacity before start(), restored after
  std::unordered_set<int> flying_;  // entity ids of the shown bullets
  bool tracking_ = false;
};
