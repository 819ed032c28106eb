#pragma once
// The empty base of the list-row data models held by the debug panel's scroll list.

#include "kernel/pool/i_reference.h"

namespace Zun::cfg {

class DataBase : public IReference {
 public:
  void Clear() override {}
};

}  // namespace Zun::cfg
