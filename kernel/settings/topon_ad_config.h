#pragma once
// The TopOn key set, posted to the host at start-up when the host's platform is "Topon". Every
// value is authored per application in the packaged asset; the built-in defaults are empty.

#include <string>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class ToponAdConfig final : public BaseScriptableObject<ToponAdConfig> {
 public:
  std::string Pack_Name;
  std::string App_Name;
  std::string App_Name_CN;
  std::string AdUID_Interstitial;
  std::string AdUID_Rewarded;
  std::string AdUID_Banners1;
  std::string AdUID_Banners2;
  std::string AdUID_Banners3;
  std::string AdUID_Native1;
  std::string AdUID_Native2;
  std::string Topon_APPID;
  std::string Topon_APPKEY;
  std::string Tenjin_API_KEY;
  std::string UM_APPKEY;
  std::string UM_CHANNEL;
  std::string GA_GameKey;
  std::string GA_SecretKey;
};

}  // namespace Zun
