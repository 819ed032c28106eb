#pragma once
// The message module (zun::message()): a second door onto the event module's one pool (the same
// ids, handlers and queue), through which the host's event messages, the window opens and closes
// and the ads requests and results are raised, and a registry of message helpers.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "kernel/events/i_event_common.h"
#include "kernel/events/ids/message_event_type.h"
#include "kernel/message/message_helper.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class MessageCommon : public ModuleAbstract {
 public:
  MessageCommon();
  /// Unsubscribes and drops every helper, then forgets the id table and the event module.
  void Shutdown() override;

  const Events::MessageEventType& EventType() const { return *_eventType; }

  void On(const std::string& id, const TEventHandler& handler);
  void Off(const std::string& id, const TEventHandler& handler);
  /// Queued until the event module's next tick; an empty id is an Error and raises nothing.
  void Event(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
             Payload param4 = {}, Payload param5 = {});
  /// Dispatched at once; an empty id is an Error and raises nothing.
  void EventNow(const std::string& id, Payload param1 = {}, Payload param2 = {}, Payload param3 = {},
                Payload param4 = {}, Payload param5 = {});

  /// Registers the helper and lets it subscribe; raises "<Class> has been registered" when a
  /// helper of its class is registered already.
  MessageHelper& RegisterEvent(std::unique_ptr<MessageHelper> helper);
  /// Unsubscribes and unregisters it, giving it back; raises "<Class> has not been registered"
  /// when this object is not the registered helper of its class.
  std::unique_ptr<MessageHelper> UnRegisterEvent(MessageHelper& helper);
  /// The registered helper of class T, or nullptr.
  template <class T>
  T* Helper() const {
    for (const auto& [type, helper] : _messageHelperDic)
      if (type == typeid(T)) return static_cast<T*>(helper.get());
    return nullptr;
  }

 private:
  static std::string ShortClassName(const MessageHelper& helper);

  std::unique_ptr<Events::MessageEventType> _eventType;
  std::vector<std::pair<std::type_index, std::unique_ptr<MessageHelper>>> _messageHelperDic;
  IEventCommon* _eventCommon = nullptr;
};

}  // namespace Zun
