#pragma once
// How a prize-wheel spin was paid. The wheel windows name it BaseNotifyDial::DialPlayMode; it
// stands here so that the wheel module can take it without the windows.

#include <cstdint>

namespace Zun {

enum class DialPlayMode : uint8_t { none = 0, free = 1, video = 2, cost = 3 };

}  // namespace Zun
