#pragma once
// The coin-and-diamond effect module (zun::payEffect()): announces each credit, holds it for
// fMoneyTweenTime seconds of real time on the framework's dispatcher, then lands it. One pending
// credit per currency: a new credit first lands the one still pending. A credit pending when the
// game exits or the module shuts down is stored then, without events or callbacks.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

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

  void AddGold(double count, CreditLanding animEndCallback) { Credit(gold_, count, std::move(animEndCallback)); }
  void AddDiamond(double count, CreditLanding animEndCallback) {
    Credit(diamond_, count, std::move(animEndCallback));
  }
  /// After a spend (or a set): "ItemAddAnimEnd"(currency, count), then the reduce event.
  void ReduceGold(double count) { Spent(gold_, count); }
  void ReduceDiamond(double count) { Spent(diamond_, count); }

  /// Stores every pending credit now (no events, no callbacks) and stops the delays.
  void LandPendingSilently();

  std::string sCoinAnimPrefabPath = "EffectFlyGold";
  std::string sDiamondAnimPrefabPath = "EffectFlyDiamond";
  float fMoneyTweenTime = 0.3f;

 private:
  struct Currency {
    const char* name;
    const std::string& reduceEvent;
    std::optional<kiosa::RoutineId> delay;
    std::optional<CreditLanding> pending;
  };

  void Credit(Currency& c, double count, CreditLanding landing);
  void Spent(Currency& c, double count);
  void DelayEnded(Currency& c);
  void StopDelay(Currency& c);
  static void Land(Currency& c);
  void onGameExit(TEventArgs& e);

  Currency gold_;
  Currency diamond_;
};

}  // namespace Zun
