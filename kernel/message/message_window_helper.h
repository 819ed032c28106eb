#pragma once
// Turns window opens and closes into analytics events: "C_Window_Open" with the window id as
// label every time, and "C_Window_DedupOpen" once per installation and window id; the same for
// closes. The ids are sent as they are, without the application-name prefix.

#include "kernel/message/message_helper.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class MessageWindowHelper : public MessageHelper, public IMessageWindow {
 public:
  /// Takes the analytics module, creating it when absent.
  MessageWindowHelper();

  void AddMessage() override;
  void RemoveMessage() override;

  void onWindow_OnShow(TEventArgs& e) override;
  void onWindow_OnHide(TEventArgs& e) override;

  IMobClickCpp* mobClick = nullptr;
};

}  // namespace Zun
