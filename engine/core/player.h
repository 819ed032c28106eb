#pragma once
// The frame loop. One Player runs the world; it is the engine's "current" player while it
// exists. Each frame, in this order:
//   1. Input          pointer and key events (hooks)
//   2. FixedStep      start() of behaviours enabled since the last frame, then for each fixed
//                     step due: fixedUpdate of behaviours, then physics hooks, which deliver the
//                     step's buffered trigger and contact messages
//   3. Start          start() of behaviours enabled during the fixed steps
//   4. Update         update(): behaviours by execution order, then creation
//   5. Routines       timers, then routines waiting on frames, seconds and conditions
//   6. LateUpdate     lateUpdate() of behaviours
//   7. Tweens         (hooks)
//   8. Layout         dirty rectangles (hooks)
//   9. Render         (hooks)
//  10. EndOfFrame     routines waiting for the end of the frame, then hooks
//  11. Destroy        deferred destruction: onDestroy, then deletion; unloaded scenes removed
// Work added during a phase's own walk (behaviours, routines, timers) runs from the next frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour_list.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace kiosa {

class Object;
class SceneObject;
class Component;

enum class FramePhase { Input, FixedStep, Tweens, Layout, Render, EndOfFrame, Count };

struct ApplicationInfo {
  std::string productName = "mergeshoot";
  std::string companyName = "Zun";
  std::string version = "1.0.0";
  std::string identifier = "com.velmoro.mergeshoot";
  bool isEditor = true;
  int targetFrameRate = -1;
};

struct ScreenInfo {
  int width = 720;
  int height = 1280;
  float dpi = 320;
};

using HookToken = uint64_t;

class Player {
 public:
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// The running player; throws std::logic_error when there is none.
  static Player& current() {
    if (!current_) throwNoPlayer();
    return *current_;
  }
  static Player* currentOrNull() { return current_; }

  /// Runs one frame with the given unscaled delta in seconds.
  void step(float unscaledDelta);
  /// Runs up to `frames` frames; after a quit request, one more frame, then stops.
  void run(int frames, float unscaledDelta);

  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  World& world() { return *world_; }
  Random& random() { return random_; }
  ApplicationInfo& application() { return application_; }
  ScreenInfo& screen() { return screen_; }
  WallClock& wallClock() { return wallClock_; }

  /// Asks the application to quit: runs the quit handlers once; run() stops after the next frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  HookToken onQuit(std::function<void()> handler);

  HookToken addHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void removeHook(HookToken token);

  /// A per-player engine system (physics world, tween manager, ...), created on first use
  /// with a reference to this player and destroyed with it, in reverse order of creation.
  template <class T>
  T& system() {
    if (T* found = findSystem<T>()) return *found;
    auto owned = std::make_unique<Holder<T>>(*this);
    T& ref = owned->value;
    const size_t slot = systemSlot<T>();
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = &ref;
    systems_.push_back({slot, std::move(owned)});
    return ref;
  }
  template <class T>
  T* findSystem() {
    const size_t slot = systemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  // Plumbing used by scene objects and behaviours.
  BehaviourList& behaviours() { return behaviours_; }
  RoutineScheduler& routines() { return routines_; }
  TimerList& timers() { return timers_; }
  void queueStart(Behaviour& b);
  void queueDestroy(Object& object);
  /// Deletes everything queued for destruction now (also run at the end of every frame).
  void flushDestroyed();

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(Player& p) : value(p) {}
    T value;
  };
  struct OwnedSystem {
    size_t slot;
    std::unique_ptr<HolderBase> holder;
  };
  /// A small index per system type, the same in every player, handed out on first use.
  template <class T>
  static size_t systemSlot() {
    static const size_t slot = newSystemSlot();
    return slot;
  }
  static size_t newSystemSlot();
  [[noreturn]] static void throwNoPlayer();
  struct Hook {
    HookToken token;
    int order;
    int phase;
    bool removed;
    std::function<void()> fn;
  };
  void insertHook(Hook h);

  void runHooks(FramePhase phase);
  void runFixedSteps();
  void runStarts();
  void destroyNow(Object& object);
  static void deliverDestroy(SceneObject& object);

  FrameTime time_;
  std::unique_ptr<World> world_;
  Random random_;
  ApplicationInfo application_;
  ScreenInfo screen_;
  WallClock wallClock_;
  BehaviourList behaviours_;
  RoutineScheduler routines_;
  TimerList timers_;
  std::vector<Handle<Behaviour>> startQueue_;
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
  std::vector<Hook> pendingHooks_;
  int hooksWalking_ = 0;
  std::vector<std::function<void()>> quitHandlers_;
  HookToken nextHook_ = 1;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  std::vector<OwnedSystem> systems_;   // in order of creation
  std::vector<void*> systemsBySlot_;  // by systemSlot<T>(); null where none was made
  Player* previous_ = nullptr;
  static inline Player* current_ = nullptr;  // the innermost live player; restored by its destructor
};

}  // namespace kiosa
