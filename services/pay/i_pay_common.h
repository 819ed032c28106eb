#pragma once
// The payment module's interface (zun::pay()): the wallet of gold and diamonds. Amounts are
// doubles holding whole numbers; each amount is rounded before use.

#include <functional>
#include <string>

namespace Zun {

class IPayCommon {
 public:
  virtual ~IPayCommon() = default;

  virtual double GetGold() = 0;
  virtual double GetDiamond() = 0;
  /// Credits gold after the effect module's delay; `funAnimEndCall` runs once it has landed.
  virtual void AddGold(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) = 0;
  virtual void AddDiamond(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) = 0;
  /// Spends gold at once; false (and no change) when the balance is short.
  virtual bool ReduceGold(double iCount, const std::string& sOperType) = 0;
  /// Sets the gold balance outright; false below 0.
  virtual bool SetGold(double iCount) = 0;
  virtual bool ReduceDiamond(double iCount, const std::string& sOperType) = 0;
};

}  // namespace Zun
