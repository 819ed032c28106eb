#pragma once
// Banner position ids of the ads module (its EventType).

#include <string>

namespace Zun {

struct EnumAdsType {
  const std::string Banner_Bottom = "0";
  const std::string Banner_Bottom_2 = "1";
  const std::string Banner_Top = "2";
  const std::string Banner_Center_Left = "3";
  const std::string Banner_Center_Right = "4";
};

}  // namespace Zun
