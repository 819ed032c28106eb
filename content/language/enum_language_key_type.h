#pragma once
// The text keys shared by the framework and the services (zun::language()->EventType()); each
// field holds its own name.

#include <string>

namespace Zun {

struct EnumLanguageKeyType {
  const std::string NoEnough = "NoEnough";
  const std::string VideoNotReady = "VideoNotReady";
  const std::string NoEnoughCoinNoShop = "NoEnoughCoinNoShop";
  const std::string NoDiamondNoShop = "NoDiamondNoShop";
  const std::string RewardText = "RewardText";
  const std::string CloseAdTipStr = "CloseAdTipStr";
  const std::string BuyRemoveAdSuccess = "BuyRemoveAdSuccess";
  const std::string XXNotEnough = "XXNotEnough";
};

}  // namespace Zun
