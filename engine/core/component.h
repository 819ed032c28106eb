#pragma once
// Components attach behaviour and data to scene objects. A Component receives awake and destroy
// messages; a Behaviour can be enabled and gets the per-frame messages, routines and timers.
//
// Lifecycle, as the engine delivers it:
//   awake      once, when the object is first active in the hierarchy (or when the component is
//              added to an active object). If the object deactivates itself inside awake, no
//              enable follows and its children wait until it is activated again.
//   onEnable   when an enabled behaviour's object becomes active, or when it is enabled on an
//              active object; onDisable on the reverse changes.
//   start      once, in the frame's start phase, before the first update.
//   update / lateUpdate / fixedUpdate   while active and enabled.
//   onDestroy  at the end of the frame the object or component was destroyed in, only for
//              components whose awake ran.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour_list.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace kiosa {

class SceneObject;
class Transform;
class Player;
class Component;
void destroy(SceneObject* object);
void destroy(Component* component);

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool awoken() const { return awoken_; }
  /// True once destroy() was requested for the component or its object.
  bool destroyRequested() const;
  /// True once destroy() was requested for the component itself (the object may live on).
  bool destroyQueued() const { return destroyQueued_; }

  template <class T>
  T* getComponent() const;

 protected:
  Component() = default;
  virtual void awake() {}
  virtual void onDestroy() {}
  /// The object's effective activity changed.
  virtual void deliverActivation(bool active);
  /// destroy() was requested for the component itself.
  virtual void deliverDestroyQueued() {}
  /// The object's layer changed.
  virtual void deliverLayer() {}

 private:
  friend class SceneObject;
  friend class Player;
  friend class Behaviour;
  friend void destroy(Component*);
  SceneObject* owner_ = nullptr;
  bool awoken_ = false;
  bool destroyQueued_ = false;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this behaviour; its first step runs before this returns.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  /// Calls fn once after `delay` seconds of game time.
  void invoke(std::string key, float delay, std::function<void()> fn);
  /// Calls fn after `delay` seconds and then every `period` seconds.
  void invokeRepeating(std::string key, float delay, float period, std::function<void()> fn);
  void cancelInvoke(std::string_view key);
  void cancelAllInvokes();
  bool isInvoking(std::string_view key) const;

  /// Lower runs earlier within each per-frame phase; ties keep creation order.
  virtual int executionOrder() const { return 0; }

 protected:
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  // The defaults do nothing, and their first call takes the behaviour off that message's walk. An
  // override calls one only to say it never has work for that message (a sealed empty update).
  virtual void update();
  virtual void lateUpdate();
  virtual void fixedUpdate();
  /// Takes the behaviour off the walk of `phase` while it has nothing to do there; resumePhase()
  /// puts it back at its place in the order, walked from the next walk of that phase on.
  void skipPhase(BehaviourPhase phase);
  void resumePhase(BehaviourPhase phase);

 private:
  friend class SceneObject;
  friend class Player;
  friend class BehaviourList;
  friend void destroy(Component*);
  void deliverActivation(bool active) override;
  void deliverDestroyQueued() override { refreshEnabledState(); }
  void refreshEnabledState();
  void enterEnabled();
  void leaveEnabled();

  // Packed into the tail of Component so that three bytes of the line remain for subclasses.
  bool enabled_ = true;
  bool enableDelivered_ = false;  // onEnable ran and onDisable has not
  int listOrder_ = 0;  // execution order when it joined the behaviour list
  bool started_ = false;
  bool startQueued_ = false;
  bool listed_ = false;  // in the behaviour list
  bool routinesStarted_ = false;  // startRoutine ran: routines of this behaviour may be running
  bool invoked_ = false;  // invoke ran: timers of this behaviour may be pending
  uint8_t phases_ = 0xff;  // bit per BehaviourPhase: cleared once that message proved to do nothing
};

}  // namespace kiosa
