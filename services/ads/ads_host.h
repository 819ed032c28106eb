#pragma once
// Requests of the ads services to the host's "AdsCommon" helper.

#include <string>
#include <vector>

#include "engine/rt/value.h"

namespace Zun::AdsHost {

/// Posts the function with its arguments (nothing when there is no bridge).
void Post(const std::string& func, const std::vector<kiosa::rt::Value>& args = {});
/// The host's boolean reply; an empty reply is false.
bool Ask(const std::string& func);

}  // namespace Zun::AdsHost
