#include "engine/anim/tween_manager.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/transform.h"

namespace kiosa {

/// Defers the collection of killed tweens: callbacks fired inside may kill any tween.
struct TweenManager::Busy {
  explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
  ~Busy() {
    if (--manager.busy_ == 0) manager.collectKilled();
  }
  TweenManager& manager;
};

TweenManager::TweenManager(Player& player) : player_(player) {
  hook_ = player_.addHook(FramePhase::Tweens, [this] { update(); });
}

TweenManager::~TweenManager() { player_.removeHook(hook_); }

Tween& TweenManager::add(SceneObject& owner, Component* component, std::unique_ptr<TweenDriver> driver,
                         float duration) {
  const TweenId id = nextId_++;
  auto tween = std::make_unique<Tween>(id, Handle<SceneObject>(owner), Handle<Component>(component),
                                       std::move(driver), duration);
  Tween& ref = *tween;
  byId_.emplace(id, &ref);
  pending_.push_back(std::move(tween));
  return ref;
}

Tween& TweenManager::move(Transform& target, Vec3 to, float duration) {
  Handle<Transform> h(target);
  return add(target.gameObject(), nullptr,
             std::make_unique<ValueDriver<Vec3>>([h] { return h->localPosition(); },
                                                 [h](Vec3 v) { h->setLocalPosition(v); }, to),
             duration);
}

Tween& TweenManager::moveWorld(Transform& target, Vec3 to, float duration) {
  Handle<Transform> h(target);
  return add(target.gameObject(), nullptr,
             std::make_unique<ValueDriver<Vec3>>([h] { return h->position(); }, [h](Vec3 v) { h->setPosition(v); }, to),
             duration);
}

Tween& TweenManager::rotate(Transform& target, Vec3 eulerTo, float duration) {
  Handle<Transform> h(target);
  return add(target.gameObject(), nullptr,
             std::make_unique<ValueDriver<Vec3>>([h] { return h->localEulerAngles(); },
                                                 [h](Vec3 v) { h->setLocalEulerAngles(v); }, eulerTo),
             duration);
}

Tween& TweenManager::rotate(Transform& target, Quat to, float duration) {
  return add(target.gameObject(), nullptr, std::make_unique<RotationDriver>(Handle<Transform>(target), to), duration);
}

Tween& TweenManager::scale(Transform& target, Vec3 to, float duration) {
  Handle<Transform> h(target);
  return add(target.gameObject(), nullptr,
             std::make_unique<ValueDriver<Vec3>>([h] { return h->localScale(); },
                                                 [h](Vec3 v) { h->setLocalScale(v); }, to),
             duration);
}

Tween& TweenManager::path(Transform& target, std::vector<Vec3> waypoints, float duration, PathOptions options) {
  if (waypoints.empty()) Log::warning("TweenManager.path: '" + target.name() + "' was given no waypoints");
  return add(target.gameObject(), nullptr,
             std::make_unique<PathDriver>(Handle<Transform>(target), std::move(waypoints), options), duration);
}

Tween& TweenManager::delayedCall(SceneObject& owner, float delay, std::function<void()> fn) {
  return add(owner, nullptr, std::make_unique<IdleDriver>(), 0).setDelay(delay).onComplete(std::move(fn));
}

Tween* TweenManager::find(TweenId id) {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->isKilled() ? nullptr : it->second;
}

bool TweenManager::isActive(TweenId id) {
  Tween* t = find(id);
  return t && t->targetAlive();
}

void TweenManager::completeGuarded(Tween& t) {
  if (!t.targetAlive()) return t.kill();
  if (!guarded("Tween", [&t] { t.complete(); })) t.kill();
}

bool TweenManager::kill(TweenId id, bool complete) {
  Tween* t = find(id);
  if (!t) return false;
  Busy busy(*this);
  if (complete) completeGuarded(*t);
  t->kill();
  return true;
}

template <class F>
int TweenManager::forEachOf(const Object& target, F&& f) {
  const ObjectId id = target.id();
  int n = 0;
  // Index walks: callbacks may add tweens to either list meanwhile.
  for (auto* list : {&active_, &pending_})
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.isKilled() || !t.belongsTo(id)) continue;
      if (!t.targetAlive()) {  // already gone with its target: not counted
        t.kill();
        continue;
      }
      f(t);
      ++n;
    }
  return n;
}

int TweenManager::killTweensOf(const Object& target, bool complete) {
  Busy busy(*this);
  return forEachOf(target, [&](Tween& t) {
    if (complete) completeGuarded(t);
    t.kill();
  });
}

int TweenManager::killAll(bool complete) {
  Busy busy(*this);
  int n = 0;
  for (auto* list : {&active_, &pending_})
    for (size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];
      if (t.isKilled()) continue;
      const bool alive = t.targetAlive();
      if (complete) completeGuarded(t);
      t.kill();
      n += alive;
    }
  return n;
}

bool TweenManager::pause(TweenId id) {
  Tween* t = find(id);
  if (t) t->setPaused(true);
  return t != nullptr;
}

bool TweenManager::play(TweenId id) {
  Tween* t = find(id);
  if (t) t->setPaused(false);
  return t != nullptr;
}

bool TweenManager::restart(TweenId id) {
  Tween* t = find(id);
  if (!t || !t->targetAlive()) return false;
  Busy busy(*this);
  bool restarted = false;
  if (!guarded("Tween", [&] { restarted = t->restart(); })) t->kill();
  return restarted;
}

int TweenManager::pauseTweensOf(const Object& target) {
  return forEachOf(target, [](Tween& t) { t.setPaused(true); });
}

int TweenManager::playTweensOf(const Object& target) {
  return forEachOf(target, [](Tween& t) { t.setPaused(false); });
}

void TweenManager::pauseAll() {
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) t->setPaused(true);
}

void TweenManager::playAll() {
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) t->setPaused(false);
}

int TweenManager::activeCount() const {
  int n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list) n += !t->isKilled() && t->targetAlive();
  return n;
}

int TweenManager::countTweensOf(const Object& target) const {
  int n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list) n += !t->isKilled() && t->targetAlive() && t->belongsTo(target.id());
  return n;
}

void TweenManager::mergePending() {
  for (auto& t : pending_) active_.push_back(std::move(t));
  pending_.clear();
}

void TweenManager::collectKilled() {
  auto dead = [this](const std::unique_ptr<Tween>& t) {
    if (!t->isKilled()) return false;
    byId_.erase(t->id());
    return true;
  };
  std::erase_if(active_, dead);
  std::erase_if(pending_, dead);
}

void TweenManager::update() {
  Busy busy(*this);
  mergePending();
  const FrameTime& time = player_.time();
  // New tweens go to pending_ during the walk, so active_ keeps its size.
  for (size_t i = 0, n = active_.size(); i < n; ++i) {
    Tween& t = *active_[i];
    if (t.isKilled()) continue;
    if (!t.targetAlive()) {
      t.kill();
      continue;
    }
    const float dt = t.usesRealTime() ? time.unscaledDeltaTime : time.deltaTime;
    if (!guarded("Tween", [&t, dt] { t.advance(dt); })) t.kill();
  }
}

}  // namespace kiosa
