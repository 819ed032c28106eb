/*
 * Reports window opens and closes to analytics, sending two events for each message: a plain one
 * and a deduplicated one. AddMessage subscribes the two handlers once registration has set
 * `message`, and RemoveMessage takes them off with equal bindings. The window id travels as the
 * message's first payload and becomes the label.
 */
#include "kernel/message/message_window_helper.h"

#include "kernel/manager/zun.h"
#include "kernel/message/message_common.h"

namespace Zun {

MessageWindowHelper::MessageWindowHelper() : mobClick(zun::mobClick()) {}

void MessageWindowHelper::AddMessage() {
  const Events::EnumMobClickType& ids = mobClick->EventType();
  message->On(ids.WindowShow, TEventHandler::Bind(this, &MessageWindowHelper::onWindow_OnShow));
  message->On(ids.WindowClose, TEventHandler::Bind(this, &MessageWindowHelper::onWindow_OnHide));
}

void MessageWindowHelper::RemoveMessage() {
  const Events::EnumMobClickType& ids = mobClick->EventType();
  message->Off(ids.WindowShow, TEventHandler::Bind(this, &MessageWindowHelper::onWindow_OnShow));
  message->Off(ids.WindowClose, TEventHandler::Bind(this, &MessageWindowHelper::onWindow_OnHide));
}

void MessageWindowHelper::onWindow_OnShow(TEventArgs& e) {
  const std::string windowId = e.OneData<std::string>();
  const Events::EnumMobClickType& ids = mobClick->EventType();
  // The third argument asks for deduplication, and the fourth keeps the id free of the prefix.
  // Opening "Shop" twice reports WindowShow twice but WindowShowDedup once per installation.
  mobClick->Event(ids.WindowShow, windowId, false, true);
  mobClick->Event(ids.WindowShowDedup, windowId, true, true);
}

void MessageWindowHelper::onWindow_OnHide(TEventArgs& e) {
  const std::string windowId = e.OneData<std::string>();
  const Events::EnumMobClickType& ids = mobClick->EventType();
  mobClick->Event(ids.WindowClose, windowId, false, true);
  mobClick->Event(ids.WindowCloseDedup, windowId, true, true);
}

}  // namespace Zun
