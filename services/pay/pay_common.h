#pragma once
// The payment module (zun::pay()): the wallet of gold and diamonds, kept in its saved record
// "PayCommonData" and split into two currency parts, and the purchase side's host completions.
// Amounts are doubles holding whole numbers.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/module/module_abstract.h"
#include "services/pay/buy_call_back_info.h"
#include "services/pay/enum_pay_type.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/part_pay_currency.h"

namespace Zun {

class PayCommon : public ModuleAbstract, public IPayCommon {
 public:
  /// The saved record. A record without `orderInfo` counts as not built and is made again.
  struct PayLocalData {
    double iMyDiamond = 0;
    double iMyGold = 0;
    double iMyOtherMoney = 0;
    bool bFirstCharge = false;
    std::optional<std::map<std::string, std::vector<BuyCallBackInfo>>> orderInfo;
  };

  PayCommon();
  void Shutdown() override;

  const EnumPayType& EventType() const { return eventType; }

  double GetGold() override { return partGold->GetGold(); }
  double GetDiamond() override { return partDiamond->GetDiamond(); }
  void AddGold(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) override;
  void AddDiamond(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) override;
  bool ReduceGold(double iCount, const std::string& sOperType) override;
  bool SetGold(double iCount) override { return partGold->SetGold(iCount); }
  bool ReduceDiamond(double iCount, const std::string& sOperType) override;

  /// Tells the host every product id of the payment table (nothing when empty or when paying is
  /// switched off); "initShopInfo" when the host lacks "InitShopInfo".
  void InitShopInfo(const std::vector<std::string>& productArray);

  /// The host: the result code of a purchase and the purchase list as JSON text.
  virtual void onPayCompleted(const std::string& sResponseCode, const std::string& sPurchases);
  /// The host: the purchase list as JSON text after a purchase query.
  virtual void onQueryPurchasesed(const std::string& sPurchases);

  std::shared_ptr<PayLocalData> dLocalStorage() { return getLocalStorage<PayLocalData>(true); }

  EnumPayType eventType;
  std::unique_ptr<PartPayDiamond> partDiamond;
  std::unique_ptr<PartPayGold> partGold;

 protected:
  /// Builds the record when it is missing or has no `orderInfo`: gold from the legacy key
  /// "Pay_Gold" when it holds a value (else SDKConfig.iGoldCount), diamonds from "Pay_Diamond".
  void onCheckLocalData() override;
  /// "Google_List_Change": payload 1 is the store's product list; its JSON text is parsed here.
  void onGoogleListChange(TEventArgs& e);
  void onConsumeGoods(TEventArgs& e);
  /// The parsed product list; the purchase side updates the product rows from it.
  virtual void _updateGoogleList(const kiosa::rt::Json& products);
};

}  // namespace Zun
