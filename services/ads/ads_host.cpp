/*
 * Sends named requests to the host's helper through the package bridge, either without a reply or
 * with a boolean one.
 */
#include "services/ads/ads_host.h"

#include "kernel/manager/zun.h"
#include "kernel/package/package_common.h"

namespace Zun::AdsHost {
namespace {
constexpr const char* kHelper = "AdsCommon";
}  // namespace

void Post(const std::string& func, const std::vector<kiosa::rt::Value>& args) {
  if (IPackageCommon* package = zun::package()) package->Post(kHelper, func, args);
}

bool Ask(const std::string& func) {
  // The typed reply is requested on PackageCommon itself, so a missing or different bridge gives
  // false.
  auto* bridge = dynamic_cast<PackageCommon*>(zun::package());
  return bridge && bridge->Post<bool>(kHelper, func, {});
}

}  // namespace Zun::AdsHost
