/*
 * Forwards messages to the event module and owns the message helpers. A helper's life runs through
 * RegisterEvent, which stores it, links it and lets it subscribe, and ends in UnRegisterEvent or
 * Shutdown, which unsubscribe it before clearing its link. Both ends rely on _eventCommon, since
 * helpers subscribe and unsubscribe through On and Off.
 */
#include "kernel/message/message_common.h"

#include <algorithm>

#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/events/event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

// Asked for by concrete class, as MessageCommon has no "IName" interface to map from.
MessageCommon* zun::message() { return ModuleEntry::GetModuleInternal<MessageCommon>(); }

MessageCommon::MessageCommon()
    : _eventType(std::make_unique<Events::MessageEventType>()),
      _eventCommon(ModuleEntry::GetModuleInternal<EventCommon>()) {
  bInitEnd = true;
}

void MessageCommon::Shutdown() {
  // Helpers are unsubscribed before they go, so that no handler outlives its helper.
  for (auto& [type, helper] : _messageHelperDic) {
    helper->RemoveMessage();
    helper->Clear();
  }
  _messageHelperDic.clear();
  _eventType.reset();
  // Dropped after the loop, because each RemoveMessage calls Off, which uses this pointer.
  _eventCommon = nullptr;
  ModuleAbstract::Shutdown();
}

void MessageCommon::On(const std::string& id, const TEventHandler& handler) { _eventCommon->On(id, handler); }
void MessageCommon::Off(const std::string& id, const TEventHandler& handler) { _eventCommon->Off(id, handler); }

void MessageCommon::Event(const std::string& id, Payload param1, Payload param2, Payload param3, Payload param4,
                          Payload param5) {
  if (id.empty()) {
    zun::log()->Error("Zun.message.Event Param id IsNullOrEmpty");
    return;
  }
  _eventCommon->Event(id, std::move(param1), std::move(param2), std::move(param3), std::move(param4),
                      std::move(param5));
}

void MessageCommon::EventNow(const std::string& id, Payload param1, Payload param2, Payload param3, Payload param4,
                             Payload param5) {
  if (id.empty()) {
    zun::log()->Error("Zun.message.EventNow Param id IsNullOrEmpty");
    return;
  }
  _eventCommon->EventNow(id, std::move(param1), std::move(param2), std::move(param3), std::move(param4),
                         std::move(param5));
}

std::string MessageCommon::ShortClassName(const MessageHelper& helper) {
  return ShortTypeName(FullTypeName(typeid(helper)));
}

MessageHelper& MessageCommon::RegisterEvent(std::unique_ptr<MessageHelper> helper) {
  if (!helper) throw Exception("helper is invalid.");
  MessageHelper& registered = *helper;
  // The exact dynamic class is the key, so a derived helper can be registered beside one of its
  // base class. Both checks come before the insertion, so a refused helper leaves the table
  // unchanged.
  const std::type_index type = typeid(registered);
  for (const auto& entry : _messageHelperDic)
    if (entry.first == type) throw Exception(ShortClassName(registered) + " has been registered");
  // Moving the unique_ptr does not move the helper, so `registered` stays valid, also when the
  // vector grows.
  _messageHelperDic.emplace_back(type, std::move(helper));
  // Must precede AddMessage, which subscribes through it.
  registered.message = this;
  registered.AddMessage();
  return registered;
}

std::unique_ptr<MessageHelper> MessageCommon::UnRegisterEvent(MessageHelper& helper) {
  auto it = std::find_if(_messageHelperDic.begin(), _messageHelperDic.end(),
                         [&helper](const auto& entry) { return entry.first == typeid(helper); });
  // A different object of a registered class is refused too.
  if (it == _messageHelperDic.end() || it->second.get() != &helper)
    throw Exception(ShortClassName(helper) + " has not been registered");
  // Ownership leaves the table here and passes to the caller, so the helper is destroyed if the
  // result is discarded. RemoveMessage runs before Clear because it still needs `message`.
  std::unique_ptr<MessageHelper> owned = std::move(it->second);
  owned->RemoveMessage();
  _messageHelperDic.erase(it);
  owned->Clear();
  return owned;
}

}  // namespace Zun
