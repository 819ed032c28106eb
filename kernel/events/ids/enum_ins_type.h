#pragma once
// Item kinds and tip ids of the item module.

#include <string>

namespace Zun::Events {

struct EnumInsType final {
  const std::string Enough_Show_Tip = "Enough_Show_Tip";
  const std::string Enough_Show_Shop = "Enough_Show_Shop";
  const std::string closeAd = "closeAd";
  const std::string gold = "gold";
  const std::string diamond = "diamond";
};

}  // namespace Zun::Events
