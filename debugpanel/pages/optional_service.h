#pragma once
// A service the panel shows when it is there: the panel may be built before, or without, the
// framework's modules (a lookup of a module whose interface is not registered throws).

#include <exception>

namespace Zun {

template <class I>
I* OptionalService(I* (*get)()) {
  try {
    return get();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace Zun
