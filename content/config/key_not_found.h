#pragma once
// The failure of a by-key read (`Get`, the indexers) when the key is absent.

#include <string>
#include <string_view>

#include "kernel/base/exception.h"

namespace Zun {

class KeyNotFoundException : public Exception {
 public:
  explicit KeyNotFoundException(std::string_view key)
      : Exception("The given key '" + std::string(key) + "' was not present in the dictionary.") {}
};

}  // namespace Zun
