#pragma once
// The item module's interface (zun::module::ins()).

#include "kernel/events/ids/enum_ins_type.h"

namespace Zun {

class IInsModule {
 public:
  virtual ~IInsModule() = default;
  virtual const Events::EnumInsType& EventType() const = 0;
};

}  // namespace Zun
