#pragma once
// One currency of the wallet: its balance in the payment module's saved record, its credits
// through the effect module (announced, then landed after the delay) and its spends. PartPayGold
// and PartPayDiamond give the operations their names.
//
// Every amount is first rounded as "f0" writes it; the balance setter rounds halves to even and
// saves at once. An amount that is not finite changes nothing and logs a Warning.

#include <functional>
#include <string>
#include <string_view>

#include "services/pay/wallet_currency.h"

namespace Zun {

class PayCommon;
class PayEffectCommon;

class PartPayCurrency {
 public:
  PartPayCurrency(PayCommon& owner, WalletCurrency currency);
  virtual ~PartPayCurrency() = default;

  /// The effect module, created when absent.
  PayEffectCommon* payEffectCommon() const;
  PayCommon* payCommon;

 protected:
  double Balance() const;
  /// Rounds half to even and saves the record at once.
  void SetBalance(double value);
  /// Credits after the effect module's delay; `funAnimEndCall` runs once the credit has landed
  /// (at once when the amount rounds to 0). `bNoClick` is accepted and not used.
  void Add(double iCount, const std::string& sOperType, std::function<void()> funAnimEndCall, bool bNoClick);
  /// The landing: balance + amount, stored and saved.
  void AddTrue(double iCount, const std::string& sOperType);
  /// False (and nothing changes) when the balance is short; 0 is true with no event.
  bool Reduce(double iCount, const std::string& sOperType);
  /// Subtracts without a check.
  bool ReduceTrue(double iCount, const std::string& sOperType);
  /// Sets the balance outright; false below 0.
  bool Set(double iCount);

 private:
  double& Stored() const;
  /// Logs the Warning and gives true when the amount is not finite.
  bool Refused(std::string_view operation, double amount) const;
  std::string Operation(std::string_view verb) const;

  WalletCurrency currency_;
};

class PartPayGold : public PartPayCurrency {
 public:
  explicit PartPayGold(PayCommon& owner) : PartPayCurrency(owner, WalletCurrency::Gold) {}

  double iCustomGold() const { return Balance(); }
  void SetiCustomGold(double value) { SetBalance(value); }

  void AddGold(double iCount, const std::string& sOperType, std::function<void()> funAnimEndCall, bool bNoClick) {
    Add(iCount, sOperType, std::move(funAnimEndCall), bNoClick);
  }
  void AddTrueGold(double iCount, const std::string& sOperType) { AddTrue(iCount, sOperType); }
  bool ReduceGold(double iCount, const std::string& sOperType) { return Reduce(iCount, sOperType); }
  bool ReduceTrueGold(double iCount, const std::string& sOperType) { return ReduceTrue(iCount, sOperType); }
  bool SetGold(double iCount) { return Set(iCount); }
  double GetGold() const { return Balance(); }
};

class PartPayDiamond : public PartPayCurrency {
 public:
  explicit PartPayDiamond(PayCommon& owner) : PartPayCurrency(owner, WalletCurrency::Diamond) {}

  double iCustomDiamond() const { return Balance(); }
  void SetiCustomDiamond(double value) { SetBalance(value); }

  void AddDiamond(double iCount, const std::string& sOperType, std::function<void()> funAnimEndCall, bool bNoClick) {
    Add(iCount, sOperType, std::move(funAnimEndCall), bNoClick);
  }
  void AddTrueDiamond(double iCount, const std::string& sOperType) { AddTrue(iCount, sOperType); }
  bool ReduceDiamond(double iCount, const std::string& sOperType) { return Reduce(iCount, sOperType); }
  bool ReduceTrueDiamond(double iCount, const std::string& sOperType) { return ReduceTrue(iCount, sOperType); }
  double GetDiamond() const { return Balance(); }
};

}  // namespace Zun
