/*
 * Runs the registered service modules inside the kernel test fixture and checks what they leave in
 * storage, in the event and message modules and in the analytics posts. The fixture puts the real
 * services in the registry, and the tests then get modules through the zun accessors or
 * ModuleEntry. Asking for a module brings it up if it is not running, so handler counts are read
 * only after asking for the module that subscribes. Persistence is checked by shutting the modules
 * down and asking again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/ads_common.h"
#include "services/ads/simulation_banner.h"
#include "services/ads/simulation_common.h"
#include "services/items/i_ins_module.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/pay_common.h"
#include "services/register_service_types.h"
#include "services/wheel/i_module_dial_turn_core.h"
#include "tests/kernel/kernel_fixture.h"
#include "kernel/message/message_common.h"

namespace Zun {
namespace {

class ServiceModulesTest : public Testing::KernelTest {
 protected:
  void RegisterServices(kiosa::rt::Registry& r) override {
    registerServiceTypes(r);
  }
};

// Each flag pair gets its own number of calls, 1 for the first row up to 4 for the last, so a
// count that went to the wrong member would show. For example {true, false} is the third row and
// is added three times, which must be stored as iFullscreenAds_Suc.
TEST_F(ServiceModulesTest, AdCountersAreChosenByTheFlagsAndPersist) {
  struct Case {
    bool bSuc, bReward;
    const char* member;
  };
  const Case cases[] = {{false, false, "iFullscreenAds"},
                        {false, true, "iRewardAds"},
                        {true, false, "iFullscreenAds_Suc"},
                        {true, true, "iRewardAds_Suc"}};
  IAdsCommon* ads = zun::ad();
  for (int n = 0; n < 4; ++n)
    for (int i = 0; i <= n; ++i) ads->AddAdsCount(cases[n].bSuc, cases[n].bReward);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(ads->GetAdsCount(cases[n].bSuc, cases[n].bReward), n + 1) << cases[n].member;
  EXPECT_EQ(Testing::StoredPreferences()["AdsCommonData"],
            R"({"iFullscreenAds":1,"iRewardAds":2,"iFullscreenAds_Suc":3,"iRewardAds_Suc":4})");
  // The pointer in ads must not be used after this shutdown; the count is read through a fresh
  // zun::ad(), so the 4 has to come from storage.
  ModuleEntry::Shutdown();
  EXPECT_EQ(zun::ad()->GetAdsCount(true, true), 4);
}

TEST_F(ServiceModulesTest, TheAdsModuleIsReadyAtOnceAndListensForTheRemoveAdsState) {
  auto* ads = ModuleEntry::GetModuleInternal<AdsCommon>();
  EXPECT_TRUE(ads->IsInitEnd(false));
  EXPECT_EQ(zun::events()->Count("CloseAd_Status_Change"), 1);
  auto* pay = ModuleEntry::GetModuleInternal<PayCommon>();
  EXPECT_TRUE(pay->IsInitEnd(false));
  EXPECT_EQ(zun::events()->Count("Google_List_Change"), 1);
  EXPECT_EQ(zun::events()->Count("Pay_Consume_Goods"), 1);
}

TEST_F(ServiceModulesTest, AModuleShutDownAloneLeavesNoHandlerBehind) {
  struct Case {
    const char* name;
    void (*shutDown)();
    std::vector<std::string> itsIds, othersIds;
  };
  const Case cases[] = {
      {"ads", [] { ModuleEntry::ShutdownModule<AdsCommon>(); }, {"CloseAd_Status_Change"},
       {"Google_List_Change", "Pay_Consume_Goods"}},
      {"payment", [] { ModuleEntry::ShutdownModule<PayCommon>(); }, {"Google_List_Change", "Pay_Consume_Goods"},
       {"CloseAd_Status_Change"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both modules are requested in every pass because the pass before shut one of them down. In
    // the payment pass the ads module has to be back, or its CloseAd_Status_Change count would be
    // 0 instead of 1.
    ModuleEntry::GetModuleInternal<AdsCommon>();
    ModuleEntry::GetModuleInternal<PayCommon>();
    c.shutDown();
    for (const std::string& id : c.itsIds) {
      EXPECT_EQ(zun::events()->Count(id), 0) << id;
      zun::events()->EventNow(id);  // a handler left behind would run on a freed module
      zun::message()->Event(id);
    }
    for (const std::string& id : c.othersIds) EXPECT_EQ(zun::events()->Count(id), 1) << id << " stays";
    ModuleEntry::Update(0.02f, 0.02f);  // delivers the queued messages
  }
}

// The first flag after the label asks for one post per event and label, the second leaves out the
// prefix. Demo_Start already carries the prefix and is not given it twice, and an empty label is
// posted as a dash. Once with a, a and b gives two posts, and debugMap keeps one key for each
// pair.
TEST_F(ServiceModulesTest, AnalyticsEventsArePrefixedLabelledAndDeduplicated) {
  zun::SetbInitComplete(true);
  zun::Init(nullptr);
  IMobClickCpp* mob = zun::mobClick();
  EXPECT_EQ(mob->EventType().WindowShow, "C_Window_Open");
  mob->Event("Level_Win", "", false, false);
  mob->Event("Demo_Start", 3, false, false);
  mob->Event("Raw", "x", false, true);
  mob->Event("Once", "a", true, true);
  mob->Event("Once", "a", true, true);
  mob->Event("Once", "b", true, true);
  auto* package = ModuleEntry::GetModuleInternal<Testing::FakePackage>();
  EXPECT_EQ(package->posts, (std::vector<std::string>{
                                "PackageCommon/UploadToGA Demo_Level_Win -",
                                "PackageCommon/UploadToGA Demo_Start 3",
                                "PackageCommon/UploadToGA Raw x",
                                "PackageCommon/UploadToGA Once a",
                                "PackageCommon/UploadToGA Once b",
                            }));
  EXPECT_EQ(Testing::StoredPreferences()["debugMap"], R"({"Once_a":true,"Once_b":true})");
}

TEST_F(ServiceModulesTest, TheOtherModulesAreNamedAndReady) {
  EXPECT_EQ(zun::module::ins()->EventType().gold, "gold");
  EXPECT_NE(zun::module::offline(), nullptr);
  EXPECT_NE(zun::module::dialTurn(), nullptr);
  EXPECT_NE(zun::payEffect(), nullptr);
  EXPECT_NE(zun::pay(), nullptr);
  EXPECT_NE(zun::debug(), nullptr);
  EXPECT_NE(ModuleEntry::GetModuleInternal<Simulation_Banner>(), nullptr);
  EXPECT_NE(ModuleEntry::GetModuleInternal<Simulation_Common>(), nullptr);
  EXPECT_TRUE(ModuleEntry::IsInitEnd());
}

}  // namespace
}  // namespace Zun
