/*
 * Writes a helper's message to the engine log as a prefixed error.
 */
#include "kernel/utils/util_log.h"

#include <string>

#include "engine/core/log.h"

namespace Zun::detail {

void LogUtilError(std::string_view message) { kiosa::Log::error("[zun.error] " + std::string(message)); }

}  // namespace Zun::detail
