#include "kernel/settings/sdk_config.h"

namespace Zun {

void SDKConfig::ClearState() {
  bBannerLeftTop = false;
  bOrganicUser.reset();
  sShowBanner.clear();
}

void SDKConfig::Init() { ClearState(); }

}  // namespace Zun
