#pragma once
// The event module (priority 7): owns the system's one event pool and drains it every tick.
// Raising with an empty id is reported at Error level and raises nothing.

#include <memory>
#include <string>

#include "kernel/events/event_pool.h"
#include "kernel/events/i_event_common.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class EventCommon : public ModuleAbstract, public IEventCommon {
 public:
  EventCommon();

  int iPriority() const override { return 7; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  const Events::EnumEventType& EventType() const override;
  int iEventHandlerCount() const override;
  int iEventCount() const override;
  int Count(const std::string& id) const override;
  bool Check(const std::string& id, const TEventHandler& handler) const override;
  void On(const std::string& id, const TEventHandler& handler) override;
  void Off(const std::string& id, const TEventHandler& handler) override;
  void SetDefaultHandler(const TEventHandler& handler) override;
  void Event(std::unique_ptr<TEventArgs> e) override;
  void Event(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
             Payload param4 = {}, Payload param5 = {}) override;
  void EventNow(std::unique_ptr<TEventArgs> e) override;
  void EventNow(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
                Payload param4 = {}, Payload param5 = {}) override;

 private:
  /// The pool, or nullptr once the module has shut down (the operations then do nothing).
  EventPool<TEventArgs>* pool() const;

  std::unique_ptr<EventPool<TEventArgs>> _eventPool;
  std::unique_ptr<Events::EnumEventType> _eventType;
  bool _bShutdown = false;
};

}  // namespace Zun
