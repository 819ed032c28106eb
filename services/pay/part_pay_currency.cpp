/*
 * Changes one balance in the payment module's saved record and informs the effect module. Add
 * hands over callbacks and leaves the balance alone until `store` runs, while Reduce and Set write
 * first and then call Spent. The writes all end in SetBalance, and currency_ picks the field, the
 * event and the operation name.
 */
#include "services/pay/part_pay_currency.h"

#include <cmath>

#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"
#include "kernel/text/t_string.h"
#include "services/pay/pay_common.h"
#include "services/pay/pay_effect_common.h"
#include "services/pay/wallet_rounding.h"

namespace Zun {
namespace {

const std::string& AddEvent(WalletCurrency c) {
  const Events::EnumEventType& ids = zun::events()->EventType();
  return c == WalletCurrency::Gold ? ids.Money_Add_Gold : ids.Money_Add_Diamond;
}

}  // namespace

PartPayCurrency::PartPayCurrency(PayCommon& owner, WalletCurrency currency) : payCommon(&owner), currency_(currency) {
  // The result is not needed; the call makes sure the effect module exists from the start.
  payEffectCommon();
}

PayEffectCommon* PartPayCurrency::payEffectCommon() const { return ModuleEntry::GetModuleInternal<PayEffectCommon>(); }

// The record is looked up at each use and not checked for null, so it has to be loaded before a
// balance is touched.
double& PartPayCurrency::Stored() const {
  PayCommon::PayLocalData& data = *payCommon->dLocalStorage();
  return currency_ == WalletCurrency::Gold ? data.iMyGold : data.iMyDiamond;
}

double PartPayCurrency::Balance() const { return Stored(); }

void PartPayCurrency::SetBalance(double value) {
  // Halves go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4.
  Stored() = Wallet::RoundHalfEven(value);
  payCommon->ForceSaveData();
}

std::string PartPayCurrency::Operation(std::string_view verb) const {
  return std::string(verb) + std::string(CurrencyOperationName(currency_));
}

bool PartPayCurrency::Refused(std::string_view verb, double amount) const {
  // Comparisons with NaN are false, so the balance check in Reduce and the below-0 check in Set
  // would not stop it.
  if (std::isfinite(amount)) return false;
  zun::log()->Warning("PayCommon." + Operation(verb) + " refused: the amount " + TString::ToJson(amount) +
                      " is not a finite number");
  return true;
}

void PartPayCurrency::Add(double iCount, const std::string& sOperType, std::function<void()> funAnimEndCall, bool) {
  if (Refused("Add", iCount)) return;
  const double n = Wallet::RoundF0(iCount);
  if (n == 0) {
    if (funAnimEndCall) funAnimEndCall();
    return;
  }
  CreditLanding landing;
  landing.store = [this, n, sOperType] { AddTrue(n, sOperType); };
  // Unlike `store` and `balance`, this callback captures the currency by value and not `this`, so
  // it does not depend on the part.
  landing.announce = [currency = currency_, n, callback = std::move(funAnimEndCall)] {
    zun::events()->Event(AddEvent(currency), n);
    if (callback) callback();
  };
  landing.balance = [this] { return Balance(); };
  payEffectCommon()->Credit(currency_, n, std::move(landing));
}

void PartPayCurrency::AddTrue(double iCount, const std::string&) { SetBalance(Balance() + iCount); }

bool PartPayCurrency::Reduce(double iCount, const std::string&) {
  if (Refused("Reduce", iCount)) return false;
  const double n = Wallet::RoundF0(iCount);
  if (n == 0) return true;
  // The rounded amount is compared: with a balance of 100, a price of 100.2 counts as 100 and
  // leaves 0.
  if (Balance() < n) return false;
  SetBalance(Balance() - n);
  payEffectCommon()->Spent(currency_, n);
  return true;
}

// The result may fall below 0: 5 minus 8 stores -3. The effect module is not told.
bool PartPayCurrency::ReduceTrue(double iCount, const std::string&) {
  if (Refused("Reduce", iCount)) return false;
  SetBalance(Balance() - iCount);
  return true;
}

bool PartPayCurrency::Set(double iCount) {
  if (Refused("Set", iCount)) return false;
  if (iCount < 0) return false;
  SetBalance(iCount);
  payEffectCommon()->Spent(currency_, 0);
  return true;
}

}  // namespace Zun
