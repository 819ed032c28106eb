#pragma once
// How the scripted run's parts print their lines.

#include <functional>
#include <string>

namespace autoplay {

using Say = std::function<void(const std::string&)>;

}  // namespace autoplay
