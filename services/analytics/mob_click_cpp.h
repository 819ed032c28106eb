#pragma once
// The analytics module as far as the kernel relies on it: its id table and the event it sends.

#include <memory>
#include <string>

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class MobClickCpp : public ModuleAbstract, public IMobClickCpp {
 public:
  MobClickCpp();

  const Events::EnumMobClickType& EventType() const override { return *_eventType; }
  /// An empty label becomes "-"; without bPrefix the id gets the application name and "_" in
  /// front (unless it begins with that name); with bDebug the pair is sent once per installation.
  void Event(const std::string& sEventID, const std::string& sLabel, bool bDebug, bool bPrefix) override;
  void Event(const std::string& sEventID, int iLabel, bool bDebug, bool bPrefix) override;
  void Shutdown() override;

 private:
  std::string _sAppName;
  std::unique_ptr<Events::EnumMobClickType> _eventType;
};

}  // namespace Zun
