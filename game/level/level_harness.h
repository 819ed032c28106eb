#pragma once
// Plays one level, watching it: the map shown, each wave's crowd, turns and ends, the reward box
// and the result, as lines "level-demo ...". Level L is table row L, or endless level L on the
// last row when L exceeds the rows. With aiming on, the harness plays the gun: after each frame it
// puts the gun's sight on the nearest living enemy of the current wave (or on the shown box),
// holds the primary button through the pointer input and reloads an empty gun after the reload
// time, as the level window would. The framework must be started; the caller steps frames and
// calls frame() after each.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/events/t_event_args.h"

class LevelHarness {
 public:
  enum class Result { None, Win, Loss };
  using Say = std::function<void(const std::string&)>;

  LevelHarness(int level, Say say, bool aim = false);
  ~LevelHarness();
  LevelHarness(const LevelHarness&) = delete;
  LevelHarness& operator=(const LevelHarness&) = delete;

  /// Sets the level up (progress in memory only) and shows its map; false when it cannot.
  bool start();
  /// Watches the frame just stepped; true once the level has a result.
  bool frame();
  Result result() const { return result_; }
  /// Frames watched so far.
  int frames() const { return frame_; }

 private:
  struct Wave {
    bool spawned = false;
  };
  void onTurn(Zun::TEventArgs& e);
  void onFloorOver(Zun::TEventArgs& e);
  void subscribe(bool on);
  std::string at() const;
  /// Gun statistics, a full magazine and a sight node for the gun.
  void arm();
  void aim();
  void reload();

  int level_;
  Say say_;
  int frame_ = 0;
  int kills_ = 0;
  bool announced_ = false;
  bool boxShown_ = false;
  bool wasRunning_ = false;
  bool subscribed_ = false;
  std::vector<Wave> waves_;
  Result result_ = Result::None;
  bool aim_ = false;
  bool holding_ = false;
  float reloadTime_ = 0;
  kiosa::Handle<kiosa::SceneObject> sight_;
};
