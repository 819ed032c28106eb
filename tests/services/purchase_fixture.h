#pragma once
// The ads fixture with a payment table of three products (one of them with a pre-discount rate),
// the services' templates and pictures, and helpers for purchase reports and their answers.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/events/i_event_common.h"
#include "services/pay/pay_common.h"
#include "tests/services/ads_fixture.h"

namespace Zun::Testing {

class PurchaseTest : public AdsTest {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    AdsTest::SetUp();
    Json rows = Json::array();
    for (const char* id : {"removead", "gems", "coins"}) {
      Json row = {{"id", id},     {"type", "shop"}, {"name", id},      {"productId", id},
                  {"des", ""},    {"order", 1},     {"prize", "$9.99"}, {"img", ""},
                  {"orgPrize", ""}, {"rateString", std::string(id) == "coins" ? "200" : ""},
                  {"count", 1},   {"title", id},    {"list_reward", Json::array()},
                  {"extra_reward", Json::array()}};
      rows.push_back(row);
    }
    std::ofstream(content.dir() / "config/table/tbpayment.json") << rows.dump();
  }

  PayCommon& pay() { return *ModuleEntry::GetModuleInternal<PayCommon>(); }

  /// A purchase record as the host reports it.
  static Json Record(const std::string& productId, const std::string& token, int state = 0) {
    return {{"packageName", "com.example"}, {"productId", productId}, {"purchaseTime", 1},
            {"purchaseState", state},       {"purchaseToken", token},  {"quantity", 1},
            {"acknowledged", false},        {"orderId", "GPA." + token}};
  }
  /// The host's completion of a purchase.
  static std::string PayCompleted(const std::string& code, const std::string& purchases) {
    return Json::array({"PayCommon", "onPayCompleted", Json::array({code, purchases})}).dump();
  }

  /// Buys, noting the answers in `answers` ("success TEXT" / "fail TEXT").
  void Buy(const std::string& productId) {
    pay().GooglePay(
        productId, [this](const std::string& ids) { answers.push_back("success " + ids); },
        [this](const std::string& code) { answers.push_back("fail " + code); });
  }
  /// The requests of a function that reached the host (not the questions whether it has one).
  static int Posts(const kiosa::FakeHost& host, const std::string& func) {
    int n = 0;
    for (const kiosa::HostRequest& r : host.requestsFor(func)) n += r.call == "CallFunction_String";
    return n;
  }
  std::vector<std::string> Offered() {
    std::vector<std::string> ids;
    if (const IPayCommon::ShopList* list = pay().GetGoogleShopList())
      for (const auto& row : *list) ids.push_back(row->productId);
    return ids;
  }
  /// The records of a product as "token:consumed" texts.
  std::vector<std::string> Records(const std::string& productId) {
    std::vector<std::string> out;
    for (const BuyCallBackInfo& r : pay().GetBuyCallBackInfo(productId))
      out.push_back(r.purchaseToken + (r.bConsume ? ":consumed" : ":open"));
    return out;
  }
  void CopyServiceContent() {
    for (const char* dir : {"prefab/module/services", "sprite/services"}) {
      content.mkdir(dir);
      std::filesystem::copy(std::filesystem::path(ZUN_ASSETS_DIR) / dir, content.dir() / dir,
                            std::filesystem::copy_options::recursive);
    }
    for (const char* file : {"sprite/gold.png", "sprite/diamond.png"})
      std::filesystem::copy_file(std::filesystem::path(ZUN_ASSETS_DIR) / file, content.dir() / file);
  }

  std::vector<std::string> answers;
};

}  // namespace Zun::Testing
