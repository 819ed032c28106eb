/*
 * Turns changes of activity, enabling and destruction into lifecycle messages, and passes routines
 * and timers on to the current Player. Activation runs awake once, then refreshEnabledState
 * compares whether the behaviour should run with what it was last told and delivers the
 * difference. The flags are set before the scripted code is called, so callbacks that change the
 * state again find it up to date.
 */
#include "engine/core/component.h"

#include "engine/core/guard.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"

namespace kiosa {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::destroyRequested() const { return destroyQueued_ || owner_->destroyRequested(); }

void Component::deliverActivation(bool active) {
  if (active && !awoken_) {
    // Set before the call, so awake is not repeated when it throws or triggers another activation.
    awoken_ = true;
    guarded("Awake", [this] { awake(); });
  }
}

Behaviour::~Behaviour() {
  // A behaviour may outlive the Player; then there are no lists or timers to leave.
  Player* p = Player::currentOrNull();
  if (!p) return;
  if (enableDelivered_) p->behaviours().remove(this);
  // Its timers end with it, so a frame's walk need not ask after the owner of every timer.
  if (invoked_) p->timers().cancelAll(*this);
}

void Behaviour::deliverActivation(bool active) {
  if (active && !awoken_) {
    awoken_ = true;
    guarded("Awake", [this] { awake(); });
    // Awake may have deactivated the object or disabled this behaviour.
  }
  // Looks at the state as it is now, not at the argument, since awake can have changed it.
  refreshEnabledState();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && owner_->activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake only the flag is kept; the activation that runs awake applies it.
  if (awoken_) refreshEnabledState();
}

void Behaviour::refreshEnabledState() {
  const bool shouldRun = isActiveAndEnabled() && awoken_;
  if (shouldRun && !enableDelivered_) {
    enterEnabled();
  } else if (!shouldRun && enableDelivered_) {
    leaveEnabled();
  }
  // Disabling alone does not stop routines; deactivating the object or destroying the component
  // does.
  if (routinesStarted_ && (!owner_->activeInHierarchy() || destroyQueued_)) stopAllRoutines();
}

// Joins the list before onEnable runs, so a behaviour that disables itself there is taken off
// again through leaveEnabled. Start is requested on each enable until it has run.
void Behaviour::enterEnabled() {
  enableDelivered_ = true;
  Player& player = Player::current();
  player.behaviours().add(this);
  if (!started_) player.queueStart(*this);
  guarded("OnEnable", [this] { onEnable(); });
}

void Behaviour::leaveEnabled() {
  enableDelivered_ = false;
  Player::current().behaviours().remove(this);
  guarded("OnDisable", [this] { onDisable(); });
}

// Usually reached from inside the walk of that phase, where the list finds the entry at its
// walking position without a search.
void Behaviour::update() { skipPhase(BehaviourPhase::Update); }
void Behaviour::lateUpdate() { skipPhase(BehaviourPhase::LateUpdate); }
void Behaviour::fixedUpdate() { skipPhase(BehaviourPhase::FixedUpdate); }

void Behaviour::skipPhase(BehaviourPhase phase) {
  if (Player* p = Player::currentOrNull()) p->behaviours().skip(this, phase);
}

void Behaviour::resumePhase(BehaviourPhase phase) {
  if (Player* p = Player::currentOrNull()) p->behaviours().resume(this, phase);
}

RoutineId Behaviour::startRoutine(Routine routine) {
  // Tests the object's activity, not enabled(): a disabled behaviour on an active object can start
  // routines.
  if (!owner_->activeInHierarchy() || destroyRequested()) {
    Log::error("Routine couldn't be started because the object '" + owner_->name() + "' is inactive.");
    return {};
  }
  Player& player = Player::current();
  // Set before the start because the first step runs inside it: if that step deactivates the
  // object, refreshEnabledState must already know to stop routines.
  routinesStarted_ = true;
  return player.routines().start(*this, std::move(routine), player.time());
}

void Behaviour::stopRoutine(RoutineId id) {
  if (Player* p = Player::currentOrNull()) p->routines().stop(id);
}

void Behaviour::stopAllRoutines() {
  if (Player* p = Player::currentOrNull()) p->routines().stopAll(*this);
}

void Behaviour::invoke(std::string key, float delay, std::function<void()> fn) {
  Player& p = Player::current();
  invoked_ = true;
  // Timers take an absolute due time: at time 12.5 a delay of 2 is due at 14.5. The negative
  // period marks a single call.
  p.timers().add(*this, std::move(key), p.time().time + delay, -1.0f, std::move(fn), p.time().frameCount);
}

void Behaviour::invokeRepeating(std::string key, float delay, float period, std::function<void()> fn) {
  Player& p = Player::current();
  invoked_ = true;
  // A negative period would read as a single call, so it is raised to 0.
  p.timers().add(*this, std::move(key), p.time().time + delay, period < 0 ? 0 : period, std::move(fn),
                 p.time().frameCount);
}

void Behaviour::cancelInvoke(std::string_view key) {
  if (Player* p = Player::currentOrNull()) p->timers().cancel(*this, key);
}

void Behaviour::cancelAllInvokes() {
  if (Player* p = Player::currentOrNull()) p->timers().cancelAll(*this);
}

// Without a Player the answer is false.
bool Behaviour::isInvoking(std::string_view key) const {
  Player* p = Player::currentOrNull();
  return p && p->timers().has(*this, key);
}

}  // namespace kiosa
