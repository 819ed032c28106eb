#pragma once
// Error lines of the number and vector helpers, written as the framework logger's Error level.

#include <string_view>

namespace Zun::detail {

void LogUtilError(std::string_view message);

}  // namespace Zun::detail
