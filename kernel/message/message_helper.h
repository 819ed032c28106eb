#pragma once
// A message helper subscribes a group of handlers on the message module in one go. At most one
// helper of each class is registered; registration sets `message` and calls AddMessage.

#include "kernel/events/t_event_args.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class MessageCommon;

class MessageHelper : public IReference {
 public:
  /// The message module, while registered.
  MessageCommon* message = nullptr;

  virtual void AddMessage() = 0;
  virtual void RemoveMessage() = 0;
  /// Forgets the message module.
  void Clear() override { message = nullptr; }
};

/// Ads requests and successes.
class IMessageAds {
 public:
  virtual ~IMessageAds() = default;
  virtual void onFullscreen_Start(TEventArgs& e) = 0;
  virtual void onFullscreen_Success(TEventArgs& e) = 0;
  virtual void onReward_Start(TEventArgs& e) = 0;
  virtual void onReward_Success(TEventArgs& e) = 0;
};

/// Window opens and closes.
class IMessageWindow {
 public:
  virtual ~IMessageWindow() = default;
  virtual void onWindow_OnShow(TEventArgs& e) = 0;
  virtual void onWindow_OnHide(TEventArgs& e) = 0;
};

/// The end of start-up and the game's entries (no implementation in the framework).
class IMessageSdk {
 public:
  virtual ~IMessageSdk() = default;
  virtual void onSDK_InitEnd(TEventArgs& e) = 0;
  virtual void onSDK_EnterGame(int iEnterCount) = 0;
};

}  // namespace Zun
