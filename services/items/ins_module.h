#pragma once
// Service modules the kernel only names: created by class, init-ended at once. Their services
// complete them.

#include <memory>

#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class InsModule : public ModuleAbstract, public IInsModule {
 public:
  InsModule() : _eventType(std::make_unique<Events::EnumInsType>()) { bInitEnd = true; }
  const Events::EnumInsType& EventType() const override { return *_eventType; }

 private:
  std::unique_ptr<Events::EnumInsType> _eventType;
};

class ModuleOfflineCore : public ModuleAbstract, public IModuleOfflineCore {
 public:
  ModuleOfflineCore() { bInitEnd = true; }
};

class ModuleDialTurnCore : public ModuleAbstract, public IModuleDialTurnCore {
 public:
  ModuleDialTurnCore() { bInitEnd = true; }

 protected:
  void onNewDay(TEventArgs&) override {}
};

class PayEffectCommon : public ModuleAbstract, public IPayEffectCommon {
 public:
  PayEffectCommon() { bInitEnd = true; }
};

class Simulation_Banner : public ModuleAbstract {
 public:
  Simulation_Banner() { bInitEnd = true; }
};

class Simulation_Common : public ModuleAbstract {
 public:
  Simulation_Common() { bInitEnd = true; }
};

}  // namespace Zun
