#pragma once
// The payment module's interface (zun::pay()): the store's products and purchases, and the wallet
// of gold and diamonds. Amounts are doubles holding whole numbers; each amount is rounded before
// use. Purchase results are texts of product ids, each followed by "," (see purchase_ids.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/config/payment_table.h"
#include "services/pay/buy_call_back_info.h"

namespace Zun {

class IPayCommon {
 public:
  using ShopList = std::vector<std::shared_ptr<cfg::PaymentTable>>;
  using TextAction = std::function<void(const std::string&)>;

  virtual ~IPayCommon() = default;

  /// A purchase has been credited once.
  virtual bool HaveFirstCharge() = 0;
  /// The product's purchase records in arrival order (a copy; empty for none).
  virtual std::vector<BuyCallBackInfo> GetBuyCallBackInfo(const std::string& sProductId) = 0;
  /// The products the store offers, in the store's order; null before any store list (in editor
  /// mode: the whole payment table).
  virtual const ShopList* GetGoogleShopList() = 0;
  /// Buys one product: `fSuccess` gets the ids bought, `fFail` the store's code.
  virtual void GooglePay(const std::string& sProductId, TextAction fSuccess, TextAction fFail) = 0;
  /// Restores an unconsumed purchase of the product, from the local records or the store.
  virtual void queryPurchases(const std::string& sProductId, TextAction fSuccess, std::function<void()> fFail) = 0;
  virtual double GetGold() = 0;
  virtual double GetDiamond() = 0;
  /// The offered product of that id, or null.
  virtual std::shared_ptr<cfg::PaymentTable> GetRealTable(const std::string& sProductId) = 0;
  /// The same lookup, for the remove-ads product.
  virtual std::shared_ptr<cfg::PaymentTable> GetCloseAdTable(const std::string& sCloseAdProductId) = 0;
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
