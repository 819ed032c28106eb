#pragma once
// The payment module (zun::pay()): the wallet of gold and diamonds, kept in its saved record
// "PayCommonData" and split into two currency parts, and the purchase side: the products the store
// offers (the payment table's rows with the store's prices), purchases recorded once by their
// token, consuming and restoring them, and the first-purchase flag. Amounts are doubles holding
// whole numbers.
//
// A reported purchase counts only when the payment table has its product and its state is
// purchased; nothing checks receipts with a server. In editor mode purchases succeed after the
// simulated payment.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/table_classes.h"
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

  // ---- purchases (pay_purchases.cpp) ------------------------------------------------------
  bool HaveFirstCharge() override;
  std::vector<BuyCallBackInfo> GetBuyCallBackInfo(const std::string& sProductId) override;
  const ShopList* GetGoogleShopList() override;
  void GooglePay(const std::string& sProductId, TextAction fSuccess, TextAction fFail) override;
  void queryPurchases(const std::string& sProductId, TextAction fSuccess, std::function<void()> fFail) override;
  std::shared_ptr<cfg::PaymentTable> GetRealTable(const std::string& sProductId) override;
  std::shared_ptr<cfg::PaymentTable> GetCloseAdTable(const std::string& sCloseAdProductId) override;

  // ---- wallet --------------------------------------------------------------------------------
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
  /// Only a change to true is made; it is saved at once.
  void SetFirstCharge(bool value);
  /// The product's records not consumed yet (a new list).
  std::vector<BuyCallBackInfo> GetBuyCallBackInfoNoConsume(const std::string& sProductId);
  /// Every unconsumed record's product id followed by ",", products in map order.
  std::string GetNoConsumeProductIds();

  /// The store's products; absent until a store list has arrived.
  std::optional<ShopList> dataList;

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
  /// "Pay_Consume_Goods": payload 1 is the product id; its first unconsumed record is consumed.
  void onConsumeGoods(TEventArgs& e);
  /// A new store list replaces the kept one (an empty one changes nothing); entries whose product
  /// the payment table lacks are skipped, the others update their row's prices.
  virtual void _updateGoogleList(const kiosa::rt::Json& products);

 private:
  /// Records the purchases of a host text that are new; their ids, or nothing when the text is
  /// not a JSON array of purchase records.
  std::optional<std::string> recordPurchases(const std::string& sPurchases);
  /// A simulated purchase of the product with a token of its own.
  BuyCallBackInfo simulatedPurchase(const std::string& sProductId);
  std::map<std::string, std::vector<BuyCallBackInfo>>& orders();
  /// The payment table; null (after the configuration's Warning) when there is none.
  static cfg::TbPayment* PaymentRows();

  // The callers' operations; a new request replaces them.
  TextAction onPaySuccessCallBack;
  TextAction onPayFailCallBack;
  TextAction onQueryPurchasesSuccessCallBack;
  std::function<void()> onQeryPurchasesFailCallBack;
  int64_t lastSimulatedTime_ = 0;
};

}  // namespace Zun
