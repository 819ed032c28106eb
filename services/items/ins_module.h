#pragma once
// The item module as far as the framework names it: its item kinds. Created by class, init-ended
// at once.

#include <memory>

#include "kernel/module/module_abstract.h"
#include "services/items/i_ins_module.h"

namespace Zun {

class InsModule : public ModuleAbstract, public IInsModule {
 public:
  InsModule() : _eventType(std::make_unique<Events::EnumInsType>()) { bInitEnd = true; }
  const Events::EnumInsType& EventType() const override { return *_eventType; }

 private:
  std::unique_ptr<Events::EnumInsType> _eventType;
};

}  // namespace Zun
