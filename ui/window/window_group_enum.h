#pragma once
// The three window groups; a window row's `type` is one of these values.

#include <cstdint>

namespace Zun {

enum class WindowGroupEnum : uint8_t { Scene = 0, Persist = 1, TopPersist = 2 };

}  // namespace Zun
