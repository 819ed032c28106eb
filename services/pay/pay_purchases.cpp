// The purchase side of the payment module.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/config/i_config_common.h"
#include "engine/rt/json_mapping.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/module/live_module.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/engine_api.h"
#include "kernel/package/i_package_common.h"
#include "kernel/text/redact.h"
#include "services/ads/simulation_common.h"
#include "services/pay/pay_common.h"
#include "services/pay/purchase_ids.h"
#include "ui/facade/t_click_mask.h"
#include "ui/facade/zun_ui.h"

namespace Zun {
namespace {

constexpr float kRequestClickBlockSeconds = 1.0f;

// Used before GooglePay and queryPurchases turn to the host; the editor's simulated paths skip it.
void BlockClicksForRequest() { TClickMask::Instance().DisableGlobalClick(kRequestClickBlockSeconds, {0, 0, 0, 0}); }

/// A store price as a whole number of millionths: a fraction is cut off, anything else is 0.
int64_t TruncatedAmount(const kiosa::rt::Json& amount) {
  if (amount.is_number_integer()) return amount.get<int64_t>();
  if (!amount.is_number_float()) return 0;
  const double value = amount.get<double>();
  // Just under the int64 maximum of about 9.22e18, because converting a double outside that range
  // is undefined. So 1990000.7 becomes 1990000, while NaN, infinity and 1e19 become 0.
  constexpr double kLimit = 9.2e18;
  return std::isfinite(value) && value > -kLimit && value < kLimit ? static_cast<int64_t>(value) : 0;
}

/// Runs a kept caller's operation on a copy, so that it may make a new request; a missing one
/// only logs `missing` (when given).
template <class F, class... Args>
void Answer(const F& kept, const char* missing, const Args&... args) {
  if (!kept) {
    // Pass "" for silence, not null: the pointer is read without a check.
    if (*missing) zun::log()->Warning(missing);
    return;
  }
  F answer = kept;
  answer(args...);
}

void QueueLocalInfoChange(const std::string& ids) {
  zun::events()->Event(zun::events()->EventType().Pay_Local_Info_Change, Payload(ids));
}

}  // namespace

// Also null while the configuration module is not live. The callers here treat a null table as one
// without products.
cfg::TbPayment* PayCommon::PaymentRows() {
  IConfigCommon* config = FindLiveModule<IConfigCommon>();
  return config ? config->GetTable<cfg::TbPayment>("payment") : nullptr;
}

// Gives access to the saved map itself, adding an empty one when it is absent. Code that changes
// entries through the reference must call ForceSaveData afterwards.
std::map<std::string, std::vector<BuyCallBackInfo>>& PayCommon::orders() {
  std::optional<std::map<std::string, std::vector<BuyCallBackInfo>>>& orderInfo = dLocalStorage()->orderInfo;
  if (!orderInfo) orderInfo.emplace();
  return *orderInfo;
}

// ---- first charge and records ------------------------------------------------------------------

bool PayCommon::HaveFirstCharge() { return dLocalStorage()->bFirstCharge; }

void PayCommon::SetFirstCharge(bool value) {
  if (!value || dLocalStorage()->bFirstCharge) return;
  dLocalStorage()->bFirstCharge = true;
  ForceSaveData();
}

std::vector<BuyCallBackInfo> PayCommon::GetBuyCallBackInfo(const std::string& sProductId) {
  const auto& all = orders();
  // Uses find because operator[] would add an empty list to the saved map for each unknown id
  // asked about.
  const auto found = all.find(sProductId);
  return found == all.end() ? std::vector<BuyCallBackInfo>() : found->second;
}

std::vector<BuyCallBackInfo> PayCommon::GetBuyCallBackInfoNoConsume(const std::string& sProductId) {
  std::vector<BuyCallBackInfo> open = GetBuyCallBackInfo(sProductId);
  std::erase_if(open, [](const BuyCallBackInfo& r) { return r.bConsume; });
  return open;
}

// Ids repeat once per open record: two unconsumed records of "a" and one of "b" give "a,a,b,".
std::string PayCommon::GetNoConsumeProductIds() {
  std::string ids;
  for (const auto& [productId, records] : orders())
    for (const BuyCallBackInfo& r : records)
      if (!r.bConsume) PurchaseIds::Append(ids, productId);
  return ids;
}

// Has three outcomes the callers tell apart: nothing for an unreadable text, an empty string when
// no purchase is new, and otherwise the new ids. Entries with tokens t1 and t1 for "a" and t2 for
// "b", all bought and not yet recorded, give "a,b,".
std::optional<std::string> PayCommon::recordPurchases(const std::string& sPurchases) {
  // An empty text is a valid answer without purchases, which the editor's restore relies on, so it
  // must not reach the parser and be logged as an error.
  if (sPurchases.empty()) return std::string();
  // With exceptions switched off, malformed text yields a discarded value, which the array check
  // below turns away.
  const kiosa::rt::Json parsed = kiosa::rt::Json::parse(sPurchases, nullptr, false);
  std::vector<BuyCallBackInfo> reported;
  bool readable = parsed.is_array();
  if (readable) {
    try {
      kiosa::rt::fromJson(kiosa::rt::registry(), parsed, reported);
    } catch (const std::exception&) {
      readable = false;
    }
  }
  if (!readable) {
    zun::log()->Error("PayCommon: the purchases are not a JSON array of purchase records, nothing is recorded: " +
                      ShownHostText(sPurchases));
    return std::nullopt;
  }
  const cfg::TbPayment* rows = PaymentRows();
  std::string ids;
  for (BuyCallBackInfo& record : reported) {
    const bool known = rows && rows->GetOrDefault(record.productId);
    if (!known || !record.IsBought()) {
      zun::log()->Warning("PayCommon: the purchase of {0} (purchaseState {1}) is skipped: {2}", record.productId,
                          record.purchaseState, std::string(known ? "it is not purchased" : "no such product"));
      continue;
    }
    std::vector<BuyCallBackInfo>& list = orders()[record.productId];
    // Compares with the product's saved records and with those added earlier in this loop, so a
    // purchase reported twice, in one text or across restarts, is recorded once.
    const bool seen = std::any_of(list.begin(), list.end(), [&](const BuyCallBackInfo& r) {
      return r.purchaseToken == record.purchaseToken;
    });
    if (seen) continue;
    // Must come before the push_back, which moves the record and its productId away.
    PurchaseIds::Append(ids, record.productId);
    list.push_back(std::move(record));
  }
  if (!ids.empty()) {
    SetFirstCharge(true);
    // SetFirstCharge saves just the first time, so later purchases need this save to keep their
    // records.
    ForceSaveData();
  }
  return ids;
}

// One event consumes one record: a product with three open records needs three events before
// GetBuyCallBackInfoNoConsume returns an empty list.
void PayCommon::onConsumeGoods(TEventArgs& e) {
  const std::string productId = e.OneData<std::string>();
  auto& all = orders();
  const auto found = all.find(productId);
  if (found == all.end()) return;
  bool consumed = false;
  for (BuyCallBackInfo& r : found->second)
    if (!r.bConsume) {
      r.bConsume = consumed = true;
      break;
    }
  if (consumed) ForceSaveData();
  zun::log()->Warning(std::string("ConsumeGoods Success:") + (consumed ? "True" : "False"));
}

// ---- the store's products ----------------------------------------------------------------------

void PayCommon::_updateGoogleList(const kiosa::rt::Json& products) {
  if (!products.is_array() || products.empty()) return;
  cfg::TbPayment* rows = PaymentRows();
  ShopList offered;
  for (const kiosa::rt::Json& entry : products) {
    const std::string productId = entry.is_object() ? entry.value("productId", std::string()) : std::string();
    zun::log()->Info("GetGoogleShopList::" + productId);
    std::shared_ptr<cfg::PaymentTable> product;
    // Takes the shared row out of the table, not a copy, so the prices written below show up for
    // everyone who holds that row.
    if (rows)
      if (const auto row = rows->DataMap().find(productId); row != rows->DataMap().end()) product = row->second;
    if (!product) continue;
    product->prize = entry.value("prize", std::string());
    product->priceAmount = TruncatedAmount(entry.value("priceAmount", kiosa::rt::Json(0)));
    product->orgPrize = product->OrgPrice();
    offered.push_back(product);
  }
  // When no entry matched the table, the kept list is present but empty. GetGoogleShopList then
  // returns that empty list and does not ask the host again.
  dataList = std::move(offered);
}

// Tries the kept list, then the whole table in editor mode, then the host. The pointer leads into
// dataList itself, so a later store list changes what its holder sees.
const IPayCommon::ShopList* PayCommon::GetGoogleShopList() {
  if (dataList) return &*dataList;
  if (EngineAPI::EditorMode()) {
    ShopList all;
    if (const cfg::TbPayment* rows = PaymentRows()) all = rows->DataList();
    dataList = std::move(all);
    return &*dataList;
  }
  IPackageCommon* package = zun::package();
  const std::string reply = package ? package->Post<std::string>("PayCommon", "GetGoogleShopList", {}) : "";
  // Nothing is kept for a missing package module or an empty reply, so the next call asks again.
  if (reply.empty()) return nullptr;
  const kiosa::rt::Json products = kiosa::rt::Json::parse(reply, nullptr, false);
  if (!products.is_array()) {
    zun::log()->Error("PayCommon: the store list of GetGoogleShopList is not a JSON array: " + ShownHostText(reply));
    return nullptr;
  }
  _updateGoogleList(products);
  // An empty array from the host leaves dataList absent, which gives null here.
  return dataList ? &*dataList : nullptr;
}

// May ask the host when no list is kept yet. Null covers both a missing store list and a product
// the store does not offer.
std::shared_ptr<cfg::PaymentTable> PayCommon::GetRealTable(const std::string& sProductId) {
  const ShopList* offered = GetGoogleShopList();
  if (!offered) return nullptr;
  for (const auto& row : *offered)
    if (row->productId == sProductId) return row;
  return nullptr;
}

std::shared_ptr<cfg::PaymentTable> PayCommon::GetCloseAdTable(const std::string& sCloseAdProductId) {
  return GetRealTable(sCloseAdProductId);
}

// ---- buying --------------------------------------------------------------------------------------

BuyCallBackInfo PayCommon::simulatedPurchase(const std::string& sProductId) {
  BuyCallBackInfo record(sProductId);
  const std::vector<BuyCallBackInfo> earlier = GetBuyCallBackInfo(sProductId);
  // The token must be new, or recordPurchases would drop the simulated purchase as already seen.
  // If the clock gives 1000, the last simulated time was 1000 and the product has a record with
  // token "1001", the loop settles on 1002.
  auto taken = [&](int64_t time) {
    return time == lastSimulatedTime_ || std::any_of(earlier.begin(), earlier.end(), [&](const BuyCallBackInfo& r) {
             return r.purchaseToken == std::to_string(time);
           });
  };
  while (taken(record.purchaseTime)) ++record.purchaseTime;
  record.purchaseToken = std::to_string(record.purchaseTime);
  lastSimulatedTime_ = record.purchaseTime;
  return record;
}

void PayCommon::GooglePay(const std::string& sProductId, TextAction fSuccess, TextAction fFail) {
  // Both callbacks are kept before anything else, because in editor mode onPayCompleted runs
  // inside this very call and uses them.
  onPaySuccessCallBack = std::move(fSuccess);
  onPayFailCallBack = std::move(fFail);
  if (EngineAPI::EditorMode()) {
    zun::log()->Dev("zun.GooglePay 模拟购买成功");
    // The simulated purchase is turned into JSON text so that it passes through the same parsing
    // and recording as a host report.
    const std::vector<BuyCallBackInfo> purchase{simulatedPurchase(sProductId)};
    onPayCompleted(eventType.Google_OK, kiosa::rt::toJsonText(kiosa::rt::registry(), purchase));
    return;
  }
  BlockClicksForRequest();
  // No result is read here; the host answers through onPayCompleted.
  zun::package()->Post("PayCommon", "GooglePay", {kiosa::rt::Value(sProductId)});
}

// Records and saves the purchases before the caller hears of success, so its callback already
// finds them through GetBuyCallBackInfo. A bad result code, an unreadable text and a report with
// nothing new all end in the fail callback, but only the bad code shows the tip.
void PayCommon::onPayCompleted(const std::string& sResponseCode, const std::string& sPurchases) {
  if (sResponseCode != eventType.Google_OK) {
    Answer(onPayFailCallBack, "_onPayFailCallBack == null", sResponseCode);
    ui::Tip("BuyFail");
    return;
  }
  const std::optional<std::string> recorded = recordPurchases(sPurchases);
  if (!recorded) {
    Answer(onPayFailCallBack, "_onPayFailCallBack == null", sResponseCode);
    return;
  }
  const std::string ids = *recorded;
  zun::log()->Info("onPayCompleted" + ids);
  // A readable report without new ids, such as a token recorded before, counts as failure so that
  // the caller does not hand out the reward twice.
  if (ids.empty()) {
    zun::log()->Warning("已给过奖励");
    Answer(onPayFailCallBack, "_onPayFailCallBack == null", sResponseCode);
    return;
  }
  // Captures just the ids and looks the module up when it runs, since the simulated payment may
  // call it after the module has gone.
  auto succeed = [ids] {
    PayCommon* pay = FindLiveModule<PayCommon>();
    if (!pay) return;
    Answer(pay->onPaySuccessCallBack, "_onPaySuccessCallBack == null", ids);
    QueueLocalInfoChange(ids);
  };
  if (EngineAPI::EditorMode()) {
    auto simulated = [succeed] {
      zun::log()->Info("PayCommon.onPayCompleted 模拟购买成功");
      succeed();
    };
    // Without the simulation module there is no payment to act out, and success follows at once.
    if (Simulation_Common* simulation = ModuleEntry::GetModuleInternal<Simulation_Common>())
      simulation->SimulatePaying(simulated);
    else
      simulated();
    return;
  }
  zun::log()->Info("PayCommon.onPayCompleted 购买成功");
  succeed();
}

// ---- restoring -----------------------------------------------------------------------------------

void PayCommon::queryPurchases(const std::string& sProductId, TextAction fSuccess, std::function<void()> fFail) {
  onQueryPurchasesSuccessCallBack = std::move(fSuccess);
  onQeryPurchasesFailCallBack = std::move(fFail);
  // An open record answers the restore from the saved data, without asking the host.
  const bool owned = !GetBuyCallBackInfoNoConsume(sProductId).empty();
  if (EngineAPI::EditorMode()) {
    zun::log()->Dev("zun.queryPurchases 模拟恢复购买");
    if (!owned) {
      // The empty text records nothing, so this leads straight to the fail callback.
      onQueryPurchasesed("");
      return;
    }
  } else {
    BlockClicksForRequest();
    if (!owned) {
      zun::package()->Post("PayCommon", "QueryPurchases", {});
      return;
    }
  }
  // Nothing was recorded on this path, so the caller gets the one id, such as "removead,", and no
  // Pay_Local_Info_Change is raised.
  std::string ids;
  PurchaseIds::Append(ids, sProductId);
  Answer(onQueryPurchasesSuccessCallBack, "", ids);
}

void PayCommon::onQueryPurchasesed(const std::string& sPurchases) {
  // An unreadable text and one with nothing new both become an empty string here, and both run the
  // fail callback.
  const std::string ids = recordPurchases(sPurchases).value_or("");
  zun::log()->Info("onQueryPurchasesed" + ids);
  if (ids.empty()) {
    zun::log()->Warning("没有可补单");
    Answer(onQeryPurchasesFailCallBack, "");
    return;
  }
  zun::log()->Info("PayCommon.onQueryPurchasesed 补单回调数据成功");
  // The event goes out before the caller's callback here, the reverse of the order in
  // onPayCompleted.
  QueueLocalInfoChange(ids);
  Answer(onQueryPurchasesSuccessCallBack, "", ids);
}

}  // namespace Zun
