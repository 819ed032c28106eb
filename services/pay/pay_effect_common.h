#pragma once
// The coin-and-diamond effect module (zun::payEffect()): announces each credit, holds it for
// fMoneyTweenTime seconds of real time on the framework's dispatcher, then lands it. One pending
// credit per currency: a new credit first lands the one still pending. A credit pending when the
// game exits or the module shuts down is stored then, without events or callbacks.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"
#include "services/pay/wallet_currency.h"

namespace Zun {

/// How one credit lands: `store` changes and saves the balance; `announce` raises the credit's
/// event and runs the caller's callback; `balance` reads the balance before the credit.
struct CreditLanding {
  std::function<void()> store;
  std::function<void()> announce;
  std::function<double()> balance;
};

class PayEffectCommon : public ModuleAbstract, public IPayEffectCommon {
 public:
  PayEffectCommon();
  void Shutdown() override;

  std::string CoinAnimPrefabPath() const override { return sCoinAnimPrefabPath; }
  void SetCoinAnimPrefabPath(const std::string& path) override { sCoinAnimPrefabPath = path; }
  std::string DiamondAnimPrefabPath() const override { return sDiamondAnimPrefabPath; }
  void SetDiamondAnimPrefabPath(const std::string& path) override { sDiamondAnimPrefabPath = path; }
  float MoneyTweenTime() const override { return fMoneyTweenTime; }
  void SetMoneyTweenTime(float seconds) override { fMoneyTweenTime = seconds; }

  /// Lands the currency's pending credit, announces this one ("ItemAddAnimStart") and holds it.
  void Credit(WalletCurrency currency, double count, CreditLanding landing);
  /// After a spend (or a set): "ItemAddAnimEnd"(currency, count), then the reduce event.
  void Spent(WalletCurrency currency, double count);

  void AddGold(double count, CreditLanding animEndCallback) { Credit(WalletCurrency::Gold, count, std::move(animEndCallback)); }
  void AddDiamond(double count, CreditLanding animEndCallback) {
    Credit(WalletCurrency::Diamond, count, std::move(animEndCallback));
  }
  void ReduceGold(double count) { Spent(WalletCurrency::Gold, count); }
  void ReduceDiamond(double count) { Spent(WalletCurrency::Diamond, count); }

  /// Whether a credit of the currency waits for its delay.
  bool HasPending(WalletCurrency currency) const { return state(currency).pending.has_value(); }
  /// Stores every pending credit now (no events, no callbacks) and stops the delays.
  void LandPendingSilently();

  std::string sCoinAnimPrefabPath = "EffectFlyGold";
  std::string sDiamondAnimPrefabPath = "EffectFlyDiamond";
  float fMoneyTweenTime = 0.3f;

 private:
  struct Pending {
    std::optional<kiosa::RoutineId> delay;
    std::optional<CreditLanding> pending;
  };

  Pending& state(WalletCurrency c) { return currencies_[static_cast<size_t>(c)]; }
  const Pending& state(WalletCurrency c) const { return currencies_[static_cast<size_t>(c)]; }
  void DelayEnded(WalletCurrency c);
  void StopDelay(Pending& p);
  static void Land(Pending& p);
  void onGameExit(TEventArgs& e);

  std::array<Pending, 2> currencies_;
};

}  // namespace Zun
