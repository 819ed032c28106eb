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

namespace {
const Events::EnumEventType& EmptyIdTable() {
  static const Events::EnumEventType table;
  return table;
}
}  // namespace

EventCommon::EventCommon()
    : _eventPool(std::make_unique<EventPool<TEventArgs>>()), _eventType(std::make_unique<Events::EnumEventType>()) {
  bInitEnd = true;
}

void EventCommon::Update(float elapseSeconds, float realElapseSeconds) {
  if (_eventPool) _eventPool->Update(elapseSeconds, realElapseSeconds);
}

void EventCommon::Shutdown() {
  if (_eventPool) _eventPool->Shutdown();
  _eventPool.reset();
  _eventType.reset();
}

const Events::EnumEventType& EventCommon::EventType() const { return _eventType ? *_eventType : EmptyIdTable(); }
int EventCommon::iEventHandlerCount() const { return _eventPool ? _eventPool->iEventHandlerCount() : 0; }
int EventCommon::iEventCount() const { return _eventPool ? _eventPool->iEventCount() : 0; }
int EventCommon::Count(const std::string& id) const { return _eventPool ? _eventPool->Count(id) : 0; }

bool EventCommon::Check(const std::string& id, const TEventHandler& handler) const {
  return _eventPool && _eventPool->Check(id, handler);
}
void EventCommon::On(const std::string& id, const TEventHandler& handler) {
  if (_eventPool) _eventPool->Subscribe(id, handler);
}
void EventCommon::Off(const std::string& id, const TEventHandler& handler) {
  if (_eventPool) _eventPool->Unsubscribe(id, handler);
}
void EventCommon::SetDefaultHandler(const TEventHandler& handler) {
  if (_eventPool) _eventPool->SetDefaultHandler(handler);
}

void EventCommon::Event(std::unique_ptr<TEventArgs> e) {
  if (e && e->Id().empty()) {
    zun::log()->Error("zun.events.Fire GameEventArgs Id IsNullOrEmpty  TEventArgs Name:" + FullTypeName(typeid(*e)));
    ReferencePool::Release(std::move(e));
    return;
  }
  if (_eventPool) _eventPool->Fire(std::move(e));
}

void EventCommon::Event(const std::string& id, Payload param1, Payload param2, Payload param3, Payload param4,
                        Payload param5) {
  if (id.empty()) {
    zun::log()->Error("zun.events.Fire Param id IsNullOrEmpty");
    return;
  }
  std::unique_ptr<TEventArgs> e = TEventArgs::Create(std::move(param1), std::move(param2), std::move(param3),
                                                     std::move(param4), std::move(param5));
  e->customId = id;
  if (_eventPool) _eventPool->Fire(std::move(e));
}

void EventCommon::EventNow(std::unique_ptr<TEventArgs> e) {
  if (e && e->Id().empty()) {
    zun::log()->Error("zun.events.EventNow GameEventArgs Id IsNullOrEmpty   TEventArgs Name:" +
                      FullTypeName(typeid(*e)));
    ReferencePool::Release(std::move(e));
    return;
  }
  if (_eventPool) _eventPool->FireNow(std::move(e));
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
  if (_eventPool) _eventPool->FireNow(std::move(e));
}

}  // namespace Zun
