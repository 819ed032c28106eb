#pragma once
// The framework's event service (zun::events()): string ids, handlers that receive only the
// pooled TEventArgs, Event queued until the event module's next tick, EventNow dispatched at once.

#include <memory>
#include <string>

#include "kernel/events/event_handler.h"
#include "kernel/events/ids/enum_event_type.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

using TEventHandler = EventHandler<TEventArgs>;

class IEventCommon {
 public:
  virtual ~IEventCommon() = default;

  virtual const Events::EnumEventType& EventType() const = 0;
  /// Ids that have at least one handler.
  virtual int iEventHandlerCount() const = 0;
  /// Queued events.
  virtual int iEventCount() const = 0;
  virtual int Count(const std::string& id) const = 0;
  virtual bool Check(const std::string& id, const TEventHandler& handler) const = 0;
  virtual void On(const std::string& id, const TEventHandler& handler) = 0;
  virtual void Off(const std::string& id, const TEventHandler& handler) = 0;
  virtual void SetDefaultHandler(const TEventHandler& handler) = 0;
  virtual void Event(std::unique_ptr<TEventArgs> e) = 0;
  virtual void Event(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
                     Payload param4 = {}, Payload param5 = {}) = 0;
  virtual void EventNow(std::unique_ptr<TEventArgs> e) = 0;
  virtual void EventNow(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
                        Payload param4 = {}, Payload param5 = {}) = 0;
};

}  // namespace Zun
