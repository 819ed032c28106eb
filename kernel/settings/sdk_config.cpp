/*
 * Resets the run-time settings state and, in Init, passes bDevMode to the log switch.
 */
#include "kernel/settings/sdk_config.h"

#include "kernel/log/dev_log_switch.h"

namespace Zun {

void SDKConfig::ClearState() {
  bBannerLeftTop = false;
  bOrganicUser.reset();
  sShowBanner.clear();
}

void SDKConfig::Init() {
  ClearState();
  DevLogSwitch::Set(bDevMode);
}

}  // namespace Zun
