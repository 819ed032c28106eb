/*
 * Sets up and closes the wallet and its link to the store. The constructor loads or builds the
 * saved record, asks the host about the configured products and creates the two currency parts, to
 * which the wallet calls are forwarded. The store's list arrives as a Google_List_Change event, is
 * brought into array form and goes to _updateGoogleList.
 */
#include "services/pay/pay_common.h"

#include <charconv>
#include <cmath>

#include "content/config/i_config_common.h"
#include "content/config/table_classes.h"
#include "engine/rt/json_text.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/package/i_package_common.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/text/redact.h"
#include "kernel/text/t_string.h"
#include "kernel/module/live_module.h"
#include "services/pay/pay_effect_common.h"

namespace Zun {
namespace {

/// A legacy balance: its stored text as a finite number, else `fallback` with a Warning.
double LegacyBalance(const std::string& key, double fallback) {
  const std::string text = zun::localStorage()->GetObject<std::string>(key, kiosa::rt::Value(), false);
  // A missing or empty entry gives the fallback without a Warning; only text that is present but
  // unusable logs one.
  if (text.empty()) return fallback;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12abc" yields 12 with `end` short
  // of the text. It also accepts "inf" and "nan", which the finite check turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    zun::log()->Warning("PayCommon: the stored " + key + " is not a number; " + TString::ToJson(fallback) +
                        " is used");
    return fallback;
  }
  return value;
}

}  // namespace

PayCommon::PayCommon() {
  // The record comes first, because the currency parts read and write it without a null check.
  initLocalData();
  std::vector<std::string> productIds;
  if (const cfg::TbPayment* rows = PaymentRows())
    for (const auto& row : rows->DataList()) productIds.push_back(row->productId);
  // Without payment rows the id list is empty and this call returns without asking the host.
  InitShopInfo(productIds);
  partDiamond = std::make_unique<PartPayDiamond>(*this);
  partGold = std::make_unique<PartPayGold>(*this);
  bInitEnd = true;
  const Events::EnumEventType& ids = zun::events()->EventType();
  zun::events()->On(ids.Google_List_Change, TEventHandler::Bind(this, &PayCommon::onGoogleListChange));
  zun::events()->On(ids.Pay_Consume_Goods, TEventHandler::Bind(this, &PayCommon::onConsumeGoods));
}

void PayCommon::Shutdown() {
  // Credits still waiting land now, while this module can store them.
  if (auto* effect = FindLiveModule<PayEffectCommon>()) effect->LandPendingSilently();
  if (dataList) dataList->clear();
  dataList.reset();
  onPaySuccessCallBack = nullptr;
  onPayFailCallBack = nullptr;
  // The event module may already be gone at this point, so it is looked up among the live ones; if
  // it is, there is nothing to unsubscribe from.
  if (IEventCommon* events = FindLiveModule<IEventCommon>()) {
    const Events::EnumEventType& ids = events->EventType();
    // The handlers are bound anew with the same object and method as in the constructor; the two
    // pairs have to stay in step.
    events->Off(ids.Google_List_Change, TEventHandler::Bind(this, &PayCommon::onGoogleListChange));
    events->Off(ids.Pay_Consume_Goods, TEventHandler::Bind(this, &PayCommon::onConsumeGoods));
  }
  ModuleAbstract::Shutdown();
}

// Keeps a stored record that has its orderInfo. If it is absent, lacks orderInfo or cannot be
// read, a new one is built from the older separate balance entries or, without them, from the
// configured starting gold.
void PayCommon::onCheckLocalData() {
  std::shared_ptr<PayLocalData> stored;
  try {
    stored = getLocalStorage<PayLocalData>(false);
  } catch (const std::exception& e) {
    // Kept aside under its own key before the record is built again, so nothing is lost.
    ILocalStorageCommon& storage = *zun::localStorage();
    const std::string aside = _sLocalStorageKey + "_unreadable";
    // Reading the entry as a plain string avoids the conversion to PayLocalData that has just
    // failed.
    storage.SetObject(aside, kiosa::rt::Value(storage.GetObject<std::string>(_sLocalStorageKey, {}, false)), false);
    zun::log()->Error("PayCommon: the stored " + _sLocalStorageKey + " is unreadable (" + e.what() +
                      "); it is kept under " + aside + " and the record is built again");
  }
  if (stored && stored->orderInfo) return;
  auto fresh = std::make_shared<PayLocalData>();
  const double startGold = SDKConfig::instance().iGoldCount;
  // Pay_Gold alone decides: with "250" there and no Pay_Diamond, the record starts with 250 gold
  // and 0 diamonds. Without Pay_Gold, Pay_Diamond is not read.
  const bool legacy = !zun::localStorage()->GetObject<std::string>("Pay_Gold", kiosa::rt::Value(), false).empty();
  fresh->iMyGold = legacy ? LegacyBalance("Pay_Gold", startGold) : startGold;
  fresh->iMyDiamond = legacy ? LegacyBalance("Pay_Diamond", 0) : 0;
  // Even empty, orderInfo marks the record as complete; without it the check above would have the
  // record built again at the next load.
  fresh->orderInfo.emplace();
  _dLocalStorage = kiosa::rt::registry().box(fresh);
}

void PayCommon::AddGold(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) {
  partGold->AddGold(iCount, eventType.GetWay_Node, std::move(funAnimEndCall), bNoClick);
}

void PayCommon::AddDiamond(double iCount, std::function<void()> funAnimEndCall, bool bNoClick) {
  partDiamond->AddDiamond(iCount, eventType.GetWay_Node, std::move(funAnimEndCall), bNoClick);
}

bool PayCommon::ReduceGold(double iCount, const std::string& sOperType) { return partGold->ReduceGold(iCount, sOperType); }

bool PayCommon::ReduceDiamond(double iCount, const std::string& sOperType) {
  return partDiamond->ReduceDiamond(iCount, sOperType);
}

void PayCommon::InitShopInfo(const std::vector<std::string>& productArray) {
  if (productArray.empty() || !SDKConfig::instance().bCanPay) return;
  IPackageCommon* package = zun::package();
  if (!package) return;
  // The host may know the method under either spelling; when the capitalized one is not found, the
  // other is posted without a check of its own. The ids travel as one JSON text, such as
  // ["a","b"].
  const bool upper = package->CheckPost("PayCommon", "InitShopInfo");
  package->Post("PayCommon", upper ? "InitShopInfo" : "initShopInfo",
                {kiosa::rt::Value(kiosa::rt::Json(productArray).dump())});
}

void PayCommon::onGoogleListChange(TEventArgs& e) {
  const Payload& list = e.GetOneData();
  kiosa::rt::Json products;
  if (list.kind() == Payload::Kind::Json) products = list.as<kiosa::rt::Json>();
  else if (list.is<std::string>()) products = list.as<std::string>();
  // A list sent as text is at this point a JSON string and is parsed here. With exceptions
  // switched off, malformed text gives a discarded value, which fails the array test below like
  // any other wrong kind.
  if (products.is_string()) products = kiosa::rt::Json::parse(products.get<std::string>(), nullptr, false);
  if (!products.is_array()) {
    zun::log()->Error("PayCommon: the store list of Google_List_Change is not a JSON array, the list stays: " +
                      ShownHostText(TString::ToJson(list)));
    return;
  }
  _updateGoogleList(products);
}

}  // namespace Zun
