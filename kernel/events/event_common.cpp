/*
 * Forwards subscriptions, queries and raised events to one event pool, which Update advances.
 * Calls that need the pool fetch it through pool(), so after Shutdown they do nothing or answer 0
 * or false. Events arrive either as ready arguments or as an id with payloads; both forms reject
 * an empty id with an error log before the pool is reached, then hand ownership to Fire or
 * FireNow.
 */
#include "kernel/events/event_common.h"

#include "kernel/base/type_name.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace Zun {

namespace detail {
void LogUnsubscribeMissing(const std::string& id) {
  zun::log()->Dev("Unsubscribe Event '{0}' not exists specified handler.", id);
}
}  // namespace detail

EventCommon::EventCommon()
    : _eventPool(std::make_unique<EventPool<TEventArgs>>()), _eventType(std::make_unique<Events::EnumEventType>()) {
  bInitEnd = true;
}

void EventCommon::Update(float elapseSeconds, float realElapseSeconds) {
  if (auto* p = pool()) p->Update(elapseSeconds, realElapseSeconds);
}

void EventCommon::Shutdown() {
  // The pool itself lives on with the module: a handler may be running in it right now.
  if (_eventPool) _eventPool->Shutdown();
  // Set after the pool's own shutdown, so calls that come back into this module during that
  // shutdown still reach the pool; from here on pool() returns null.
  _bShutdown = true;
}

EventPool<TEventArgs>* EventCommon::pool() const { return _bShutdown ? nullptr : _eventPool.get(); }

// Does not go through pool(), so the reference stays usable after Shutdown, for as long as the
// module exists.
const Events::EnumEventType& EventCommon::EventType() const { return *_eventType; }
int EventCommon::iEventHandlerCount() const { return pool() ? pool()->iEventHandlerCount() : 0; }
int EventCommon::iEventCount() const { return pool() ? pool()->iEventCount() : 0; }
int EventCommon::Count(const std::string& id) const { return pool() ? pool()->Count(id) : 0; }

bool EventCommon::Check(const std::string& id, const TEventHandler& handler) const {
  return pool() && pool()->Check(id, handler);
}
void EventCommon::On(const std::string& id, const TEventHandler& handler) {
  if (auto* p = pool()) p->Subscribe(id, handler);
}
void EventCommon::Off(const std::string& id, const TEventHandler& handler) {
  if (auto* p = pool()) p->Unsubscribe(id, handler);
}
void EventCommon::SetDefaultHandler(const TEventHandler& handler) {
  if (auto* p = pool()) p->SetDefaultHandler(handler);
}

void EventCommon::Event(std::unique_ptr<TEventArgs> e) {
  if (e && e->Id().empty()) {
    // Taking typeid through a reference to the object names its actual class in the log, not just
    // the declared pointer type.
    const TEventArgs& args = *e;
    zun::log()->Error("zun.events.Fire GameEventArgs Id IsNullOrEmpty  TEventArgs Name:" + FullTypeName(typeid(args)));
    // Must follow the log call, which still reads the object through args; ownership ends here.
    ReferencePool::Release(std::move(e));
    return;
  }
  if (auto* p = pool()) p->Fire(std::move(e));
}

void EventCommon::Event(const std::string& id, Payload param1, Payload param2, Payload param3, Payload param4,
                        Payload param5) {
  // Checked before Create, so a rejected call leaves no arguments object to release.
  if (id.empty()) {
    zun::log()->Error("zun.events.Fire Param id IsNullOrEmpty");
    return;
  }
  std::unique_ptr<TEventArgs> e = TEventArgs::Create(std::move(param1), std::move(param2), std::move(param3),
                                                     std::move(param4), std::move(param5));
  // Create receives only the payloads, so the id is stored separately, and it has to happen before
  // Fire takes ownership.
  e->customId = id;
  if (auto* p = pool()) p->Fire(std::move(e));
}

void EventCommon::EventNow(std::unique_ptr<TEventArgs> e) {
  if (e && e->Id().empty()) {
    const TEventArgs& args = *e;
    zun::log()->Error("zun.events.EventNow GameEventArgs Id IsNullOrEmpty   TEventArgs Name:" +
                      FullTypeName(typeid(args)));
    ReferencePool::Release(std::move(e));
    return;
  }
  // A null e skips the id check above and is passed on to the pool as it is.
  if (auto* p = pool()) p->FireNow(std::move(e));
}

void EventCommon::EventNow(const std::string& id, Payload param1, Payload param2, Payload param3, Payload param4,
                           Payload param5) {
  if (id.empty()) {
    zun::log()->Error("zun.events.EventNow Param id IsNullOrEmpty");
    return;
  }
  std::unique_ptr<TEventArgs> e = TEventArgs::Create(std::move(param1), std::move(param2), std::move(param3),
                                                     std::move(param4), std::move(param5));
  e->customId = id;
  if (auto* p = pool()) p->FireNow(std::move(e));
}

}  // namespace Zun
