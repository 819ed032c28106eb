#pragma once
// The tweens of one Player, stepped in the frame's Tweens phase in creation order (the later
// tween on the same value wins). Tweens made during the walk begin with the next frame's walk;
// tweens made elsewhere join the coming walk. A tween runs whether its node is active or not.

#include <concepts>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/alpha_target.h"
#include "engine/anim/tween.h"
#include "engine/anim/tween_driver.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa {

class TweenManager {
 public:
  explicit TweenManager(Player& player);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& of(Player& player) { return player.system<TweenManager>(); }

  // Node tweens: owned by the transform's object.
  Tween& move(Transform& target, Vec3 to, float duration);       // local position
  Tween& moveWorld(Transform& target, Vec3 to, float duration);  // world position
  /// Local Euler angles, travelled literally: 0 to 720 turns twice.
  Tween& rotate(Transform& target, Vec3 eulerTo, float duration);
  /// Local rotation, the shorter way round.
  Tween& rotate(Transform& target, Quat to, float duration);
  Tween& scale(Transform& target, Vec3 to, float duration);      // local scale
  /// Walks from the current position through `waypoints`.
  Tween& path(Transform& target, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

  /// Opacity of a component that implements IAlphaTarget; owned by the component.
  template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget>
  Tween& fade(T& target, float to, float duration) {
    Handle<T> h(target);
    return add(target.gameObject(), &target,
               std::make_unique<ValueDriver<float>>([h] { return h->alpha(); }, [h](float a) { h->setAlpha(a); }, to),
               duration);
  }

  /// A float, Vec3 or Color read and written by callbacks, owned by a node or a component.
  template <class V>
  Tween& value(SceneObject& owner, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    return add(owner, nullptr, std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), to), duration);
  }
  template <class V>
  Tween& value(Component& owner, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    return add(owner.gameObject(), &owner, std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), to),
               duration);
  }

  /// Calls `fn` after `delay` seconds, unless the owner is destroyed first.
  Tween& delayedCall(SceneObject& owner, float delay, std::function<void()> fn);

  /// The tween, or nullptr once it ended. The pointer is good until the next tween walk or kill.
  Tween* find(TweenId id);
  bool isActive(TweenId id);

  /// Ends a tween; with `complete` it first jumps to its end and fires its completion.
  bool kill(TweenId id, bool complete = false);
  /// Ends the tweens owned by `target` (a node, or a component some tweens belong to).
  /// Bulk calls return how many live tweens they reached; ones of dying targets end unseen.
  int killTweensOf(const Object& target, bool complete = false);
  int killAll(bool complete = false);

  bool pause(TweenId id);
  bool play(TweenId id);
  /// Back to the start value and the beginning of the delay, playing.
  bool restart(TweenId id);
  int pauseTweensOf(const Object& target);
  int playTweensOf(const Object& target);
  void pauseAll();
  void playAll();

  /// Live tweens (killed ones not counted).
  int activeCount() const;
  int countTweensOf(const Object& target) const;

  /// Runs one tween walk (the Tweens phase hook calls this).
  void update();

 private:
  Tween& add(SceneObject& owner, Component* component, std::unique_ptr<TweenDriver> driver, float duration);
  template <class F>
  int forEachOf(const Object& target, F&& f);
  void completeGuarded(Tween& t);
  void mergePending();
  void collectKilled();
  struct Busy;

  Player& player_;
  HookToken hook_ = 0;
  TweenId nextId_ = 1;
  int busy_ = 0;  // walks and bulk calls under way; killed tweens are collected after the last
  std::vector<std::unique_ptr<Tween>> active_;
  std::vector<std::unique_ptr<Tween>> pending_;
  std::unordered_map<TweenId, Tween*> byId_;
};

/// The tween manager of the running player.
inline TweenManager& tweens() { return TweenManager::of(Player::current()); }

}  // namespace kiosa
