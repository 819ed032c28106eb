#pragma once
// The second ad-mediation key set, posted to the host at start-up. Every value is authored per
// application in the packaged asset; the built-in defaults are empty (no key is compiled in).

#include <string>

#include "kernel/settings/base_scriptable_object.h"

namespace Zun {

class AdKeyConfig final : public BaseScriptableObject<AdKeyConfig> {
 public:
  std::string Pack_Name;
  std::string App_Name;
  std::string App_Name_CN;
  std::string Max_INT;
  std::string Max_RV;
  std::string Max_Banner1;
  std::string Max_Banner2;
  std::string Max_Banner3;
  std::string Max_Banner_Native1;
  std::string Max_Banner_Native2;
  std::string Max_Banner_Native3;
  std::string Max_Banner_Fbyer;
  std::string Max_NativeInt_Id;
  std::string Max_NativeInt_Key;
  std::string GA_GameKey;
  std::string GA_SecretKey;
};

}  // namespace Zun
