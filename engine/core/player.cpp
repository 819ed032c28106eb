/*
 * Advances the game one frame at a time: step() moves the clocks, then walks hooks, behaviours,
 * timers and routines in a fixed order and deletes queued objects last. Starts and destructions
 * are queued as handles, which are looked up again before use because the object may be gone by
 * then. Callbacks run through guarded(), so one that fails does not end the frame. A new Player
 * becomes current and its destructor brings back the one before, so players must be destroyed in
 * reverse order of creation.
 */
#include "engine/core/player.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/guard.h"
#include "engine/core/scene_object.h"

namespace kiosa {
Player::Player() : wallClock_(WallClock::system()) {
  previous_ = current_;
  current_ = this;
  Log::setMainThread();
  world_ = std::make_unique<World>();
}

Player::~Player() {
  // Scene objects go first (their components may still reach the systems), then the systems.
  world_.reset();
  // Destroying a suspended routine runs the destructors of its locals, which may still need the
  // systems, so routines go before them.
  routines_.clear();
  timers_.clear();
  while (!systems_.empty()) {
    OwnedSystem last = std::move(systems_.back());
    systems_.pop_back();
    // The slot is nulled before the system dies, so findSystem() called from its destructor
    // returns null, not a half-destroyed object.
    systemsBySlot_[last.slot] = nullptr;
    last.holder.reset();
  }
  current_ = previous_;
}

void Player::throwNoPlayer() { throw std::logic_error("No kiosa::Player is running."); }

size_t Player::newSystemSlot() {
  static size_t count = 0;  // only grows: a slot names one type for the whole run
  return count++;
}

// With run(10, dt) and a quit in the third frame, four frames run; a quit requested before the
// call runs none.
void Player::run(int frames, float unscaledDelta) {
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    step(unscaledDelta);
    // The frame after a quit request still runs, so that exit work deferred to it happens.
    if (quitRequested_) step(unscaledDelta);
  }
}

void Player::step(float unscaledDelta) {
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  time_.realtimeSinceStartup += unscaledDelta;

  runHooks(FramePhase::Input);
  // Behaviours that exist at the start of the frame start before its first fixed step; those made
  // during the fixed steps start after them, still before the first update.
  runStarts();
  runFixedSteps();
  runStarts();
  behaviours_.forEach(BehaviourPhase::Update, [](Behaviour& b) {
    if (b.started_) guarded("Update", [&b] { b.update(); });
  });
  timers_.run(time_);
  routines_.resumeFrameWaits(time_);
  behaviours_.forEach(BehaviourPhase::LateUpdate, [](Behaviour& b) {
    if (b.started_) guarded("LateUpdate", [&b] { b.lateUpdate(); });
  });
  runHooks(FramePhase::Tweens);
  runHooks(FramePhase::Layout);
  runHooks(FramePhase::Render);
  routines_.resumeEndOfFrame(time_);
  runHooks(FramePhase::EndOfFrame);
  flushDestroyed();
}

void Player::runFixedSteps() {
  // The cap limits how many steps one long frame can cause. With steps of 0.02, a frame of 0.05
  // runs two and carries 0.01 over to the next frame.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  const double fixed = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.02;
  time_.inFixedStep = true;
  while (fixedAccumulator_ + 1e-9 >= fixed) {
    fixedAccumulator_ -= fixed;
    behaviours_.forEach(BehaviourPhase::FixedUpdate, [](Behaviour& b) {
      if (b.started_) guarded("FixedUpdate", [&b] { b.fixedUpdate(); });
    });
    runHooks(FramePhase::FixedStep);
  }
  time_.inFixedStep = false;
}

void Player::runStarts() {
  // Behaviours enabled during a start call are started in the same phase.
  for (int guard = 0; !startQueue_.empty() && guard < 64; ++guard) {
    std::vector<Handle<Behaviour>> batch;
    // start() may queue more behaviours, so the batch is taken out first; after 64 passes the rest
    // waits for the next runStarts().
    batch.swap(startQueue_);
    for (const Handle<Behaviour>& h : batch) {
      Behaviour* b = h.get();
      if (!b) continue;
      // Cleared before the checks below, so that a behaviour skipped as inactive can be queued
      // again.
      b->startQueued_ = false;
      if (b->started_) continue;
      if (!b->isActiveAndEnabled()) continue;  // started when it is enabled again
      // Set before the call, so that start() cannot queue its own behaviour again.
      b->started_ = true;
      guarded("Start", [b] { b->start(); });
    }
  }
}

void Player::queueStart(Behaviour& b) {
  if (b.startQueued_ || b.started_) return;
  b.startQueued_ = true;
  startQueue_.emplace_back(b);
}

void Player::queueDestroy(Object& object) { destroyQueue_.emplace_back(&object); }

void Player::deliverDestroy(SceneObject& object) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (c->awoken()) guarded("OnDestroy", [c] { c->onDestroy(); });
  }
  for (size_t i = 0; i < object.children().size(); ++i) deliverDestroy(*object.children()[i]);
}

void Player::destroyNow(Object& object) {
  if (auto* so = dynamic_cast<SceneObject*>(&object)) {
    // onDestroy may itself delete the object, so the handle is asked again afterwards; detach()
    // hands over ownership and the object dies with `owned`.
    Handle<SceneObject> h(so);
    deliverDestroy(*so);
    if (SceneObject* alive = h.get()) {
      std::unique_ptr<SceneObject> owned = alive->detach();
    }
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    Handle<Component> h(c);
    if (c->awoken()) guarded("OnDestroy", [c] { c->onDestroy(); });
    if (Component* alive = h.get()) {
      std::unique_ptr<Component> owned = alive->gameObject().removeComponent(alive);
    }
  }
}

void Player::flushDestroyed() {
  for (int pass = 0; !destroyQueue_.empty() && pass < 64; ++pass) {
    std::vector<Handle<Object>> batch;
    batch.swap(destroyQueue_);
    for (const Handle<Object>& h : batch)
      if (Object* o = h.get()) destroyNow(*o);
  }
  world_->collectUnloaded();
}

void Player::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  for (auto& handler : quitHandlers_) guarded("Quit", handler);
}

HookToken Player::onQuit(std::function<void()> handler) {
  quitHandlers_.push_back(std::move(handler));
  return nextHook_++;
}

HookToken Player::addHook(FramePhase phase, std::function<void()> hook, int order) {
  Hook h{nextHook_++, order, static_cast<int>(phase), false, std::move(hook)};
  HookToken token = h.token;
  // An insertion could reallocate the list being walked, so the hook waits until the outermost
  // walk ends; one added during Input for Render still runs this frame.
  if (hooksWalking_ > 0) {
    pendingHooks_.push_back(std::move(h));
  } else {
    insertHook(std::move(h));
  }
  return token;
}

void Player::insertHook(Hook h) {
  auto& list = hooks_[h.phase];
  // upper_bound places a hook after those of equal order, so equals run in the order they were
  // added.
  auto it = std::upper_bound(list.begin(), list.end(), h, [](const Hook& a, const Hook& b) { return a.order < b.order; });
  list.insert(it, std::move(h));
}

void Player::removeHook(HookToken token) {
  // A hook may remove itself while running, so it is only marked here and erased when the
  // outermost runHooks() ends.
  for (auto& list : hooks_)
    for (Hook& h : list)
      if (h.token == token) h.removed = true;
  std::erase_if(pendingHooks_, [token](const Hook& h) { return h.token == token; });
}

void Player::runHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  ++hooksWalking_;
  for (Hook& h : list)
    if (!h.removed) guarded("Engine system", h.fn);
  if (--hooksWalking_ > 0) return;
  for (auto& l : hooks_) std::erase_if(l, [](const Hook& h) { return h.removed; });
  for (Hook& h : pendingHooks_) insertHook(std::move(h));
  pendingHooks_.clear();
}

}  // namespace kiosa
