#pragma once
// The abstract base of every event's arguments: pooled, with an id.

#include <string>

#include "kernel/pool/i_reference.h"

namespace Zun {

class BaseEventArgs : public IReference {
 public:
  virtual const std::string& Id() const = 0;
};

}  // namespace Zun
