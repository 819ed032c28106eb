/*
 * Checks how settings objects are found, read, kept and refused. A test writes JSON files below
 * its own temporary root and calls instance(), which looks for the asset and falls back to the
 * defaults. Instances and the settings source are static, so the fixture clears them around each
 * test, and a test that replaces an asset already read must call Clear to see the new one. The log
 * lines collected by the base fixture show what was reported and how often.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/rt/class_builder.h"
#include "kernel/register_kernel_tool_types.h"
#include "kernel/settings/ad_key_config.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/settings/settings_source.h"
#include "kernel/settings/topon_ad_config.h"
#include "kernel/settings/wechat_config.h"
#include "kernel_fixture.h"

namespace Zun::settingstest {

/// A service's settings asset, kept under the older path by some applications.
class ModuleDialTurnConfig final : public BaseScriptableObject<ModuleDialTurnConfig> {
 public:
  // The default 3 differs from the 9 and 1 written by the tests, so the value tells which source
  // was read.
  int iFreeCount = 3;
};

class SettingsTest : public Testing::KernelTest {
 protected:
  void SetUp() override {
    // The base set-up goes first; the types below are added to the registry as it leaves it.
    KernelTest::SetUp();
    kiosa::rt::Registry& r = kiosa::rt::registry();
    registerKernelToolTypes(r);
    r.add<ModuleDialTurnConfig>("Zun.ModuleDialTurnConfig").constructible().field("iFreeCount", &ModuleDialTurnConfig::iFreeCount);
    // The process id and test name give each test its own folder, so test processes running side
    // by side do not disturb one another's files.
    root_ = std::filesystem::temp_directory_path() /
            ("zun_settings_" + std::to_string(::getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    SettingsSource::SetAssetsRoot(root_.string());
    ClearAll();
  }
  void TearDown() override {
    ClearAll();
    SettingsSource::Reset();
    std::filesystem::remove_all(root_);
    KernelTest::TearDown();
  }
  // Each settings class keeps its own instance, so a class newly used in these tests needs a line
  // here too.
  static void ClearAll() {
    SDKConfig::Clear();
    AdKeyConfig::Clear();
    ToponAdConfig::Clear();
    WechatConfig::Clear();
    ModuleDialTurnConfig::Clear();
  }
  // Takes the asset path without its extension: "config/SDKConfig" becomes config/SDKConfig.json
  // under the root. The temporary stream closes at the end of its statement, so the file is
  // complete before the next read.
  void WriteAsset(const std::string& path, const std::string& json) {
    std::filesystem::path file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  std::filesystem::path root_;
};

TEST_F(SettingsTest, AMissingAssetGivesTheDefaultsAndIsLookedForAgain) {
  SDKConfig& standBy = SDKConfig::instance();
  EXPECT_EQ(standBy.iClickInterval, 300);
  EXPECT_EQ(&SDKConfig::instance(), &standBy);
  EXPECT_TRUE(lines.empty());  // a missing asset is no error

  WriteAsset("config/SDKConfig", R"({"iClickInterval": 120, "sUIGroup": "Overlay"})");
  SDKConfig& asset = SDKConfig::instance();
  // The asset arrives in a new object; a reference taken while it was missing goes on showing the
  // defaults.
  EXPECT_NE(&asset, &standBy);
  EXPECT_EQ(asset.iClickInterval, 120);
  EXPECT_EQ(asset.sUIGroup, "Overlay");
  EXPECT_EQ(asset.iGoldCount, 500);  // members the asset leaves out keep their defaults
  EXPECT_EQ(&SDKConfig::instance(), &asset);
}

// A settings file that is no plain file inside the root is refused unread, named once, and the
// defaults stay.
TEST_F(SettingsTest, HostileSettingsFilesAreRefusedAndTheDefaultsStay) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  };
  // A sibling whose name begins with the root's full path, so a plain text prefix comparison would
  // wrongly take it for a file inside.
  const std::filesystem::path outside = root_.string() + "_outside.json";
  const Case cases[] = {
      {"link out of the root", [&](const std::filesystem::path& f) {
         // Reading through the link would give 1 in place of the default 300.
         std::ofstream(outside) << R"({"iClickInterval": 1})";
         std::filesystem::create_symlink(outside, f);
       }, "it resolves outside the content root"},
      {"link to an endless device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "it resolves outside the content root"},
      {"named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "it is a named pipe, not a regular file"},
      {"oversized", [](const std::filesystem::path& f) {
         // The filler alone is 1048576 characters, so the JSON around it pushes the file over the
         // limit.
         std::ofstream(f) << R"({"sUIGroup": ")" << std::string(1u << 20, 'x') << R"("})";
       }, "it is larger than the limit of 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    // Each case starts with a fresh source, root and instance, so the single line counted below
    // belongs to this case.
    SettingsSource::Reset();
    SettingsSource::SetAssetsRoot(root_.string());
    std::filesystem::remove_all(root_);
    const std::filesystem::path file = root_ / "config" / "SDKConfig.json";
    std::filesystem::create_directories(file.parent_path());
    c.plant(file);
    lines.clear();
    EXPECT_EQ(SDKConfig::instance().iClickInterval, 300);
    // A second access on purpose: the refusal must still have been logged once.
    EXPECT_EQ(SDKConfig::instance().sUIGroup, SDKConfig().sUIGroup);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, kiosa::LogType::Error);
    EXPECT_NE(lines[0].message.find("Settings file '" + file.string() + "' is refused ("), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[0].message.find(c.reason), std::string::npos) << lines[0].message;
  }
  // This file lies beside the root, so the removal in TearDown would not reach it.
  std::filesystem::remove(outside);
}

TEST_F(SettingsTest, EveryAccessRetriesWhileTheAssetIsMissing) {
  std::vector<std::string> asked;
  SettingsSource::SetLoader([&](std::string_view path) -> std::optional<std::string> {
    asked.emplace_back(path);
    return std::nullopt;
  });
  SDKConfig::instance();
  SDKConfig::instance();
  ModuleDialTurnConfig::instance();
  // One ModuleDialTurnConfig access asks twice: first the current path, then a folder named after
  // the class with a small first letter and without "Config". SDKConfig asks for one path per
  // access.
  EXPECT_EQ(asked, (std::vector<std::string>{"config/SDKConfig", "config/SDKConfig", "config/ModuleDialTurnConfig",
                                             "config/moduleDialTurn/ModuleDialTurnConfig"}));
}

TEST_F(SettingsTest, AModuleSettingsAssetIsFoundUnderTheOlderPath) {
  WriteAsset("config/moduleDialTurn/ModuleDialTurnConfig", R"({"iFreeCount": 9})");
  EXPECT_EQ(ModuleDialTurnConfig::instance().iFreeCount, 9);
  WriteAsset("config/ModuleDialTurnConfig", R"({"iFreeCount": 1})");
  EXPECT_EQ(ModuleDialTurnConfig::instance().iFreeCount, 9);  // found once, kept
  // Forgets the kept instance, so the next access searches both paths again.
  ModuleDialTurnConfig::Clear();
  EXPECT_EQ(ModuleDialTurnConfig::instance().iFreeCount, 1);  // the current path comes first
}

TEST_F(SettingsTest, AnAssetThatDoesNotReadIsReportedOnceAndCountsAsMissing) {
  // Valid JSON with text where a number belongs, so it is the conversion that fails.
  WriteAsset("config/SDKConfig", R"({"iClickInterval": "fast"})");
  EXPECT_EQ(SDKConfig::instance().iClickInterval, 300);
  EXPECT_EQ(SDKConfig::instance().iClickInterval, 300);
  ASSERT_EQ(Lines("Settings asset").size(), 1u);
  EXPECT_EQ(Lines("Settings asset")[0].type, kiosa::LogType::Error);
  EXPECT_NE(Lines("Settings asset")[0].message.find("[zun.error] Settings asset 'config/SDKConfig' does not read"),
            std::string::npos);
  // Different content that fails in its own way is reported again, bringing the count to two.
  WriteAsset("config/SDKConfig", "{not json");
  EXPECT_EQ(SDKConfig::instance().iClickInterval, 300);
  EXPECT_EQ(Lines("Settings asset").size(), 2u);
  // No Clear is needed here: a failed read leaves nothing kept, so the repaired file is picked up
  // on the next access.
  WriteAsset("config/SDKConfig", R"({"iClickInterval": 50})");
  EXPECT_EQ(SDKConfig::instance().iClickInterval, 50);
}

TEST_F(SettingsTest, InitResetsTheRunTimeStateAndSetsTheDevLevel) {
  // Gives the run-time members values other than their reset state, so that Init has something to
  // undo.
  WriteAsset("config/SDKConfig", R"({"bDevMode": true, "bOrganicUser": true, "sShowBanner": "b1", "bBannerLeftTop": true})");
  SDKConfig& config = SDKConfig::instance();
  ASSERT_TRUE(config.bOrganicUser.has_value());
  config.Init();
  EXPECT_TRUE(DevLogSwitch::On());
  EXPECT_FALSE(config.bOrganicUser.has_value());
  EXPECT_EQ(config.sShowBanner, "");
  EXPECT_FALSE(config.bBannerLeftTop);
  // Set to false first, so the Dev level would visibly drop if ClearState applied it.
  config.bDevMode = false;
  config.bOrganicUser = false;
  config.ClearState();
  EXPECT_TRUE(DevLogSwitch::On());  // ClearState leaves the Dev level alone
  EXPECT_FALSE(config.bOrganicUser.has_value());
}

TEST_F(SettingsTest, WechatNextDayLatches) {
  WechatConfig& config = WechatConfig::instance();
  const int64_t open = config.iUpCode_Time_Open;
  // 86399 seconds is one second short of a full day; at 86400 the answer turns true.
  EXPECT_FALSE(config.IsNextDay(open + 86399));
  EXPECT_TRUE(config.IsNextDay(open + 86400));
  EXPECT_TRUE(config.IsNextDay(open));  // the clock went back: still true
  // The latch lives in the instance, so a new one is needed before the clock overload can be
  // tested. 100000 seconds is past the 86400 limit, and the wall clock counts in milliseconds.
  WechatConfig::Clear();
  player.wallClock().nowMs = [&] { return (open + 100000) * 1000; };
  EXPECT_TRUE(WechatConfig::instance().IsNextDay());
}

TEST_F(SettingsTest, KeySetsHaveNoBuiltInKeys) {
  // Built directly and not through instance(), so no asset can fill the members.
  const ToponAdConfig topon;
  const AdKeyConfig keys;
  for (const std::string* value : {&topon.Topon_APPKEY, &topon.UM_APPKEY, &topon.UM_CHANNEL, &topon.GA_SecretKey,
                                   &keys.GA_SecretKey, &keys.Max_RV, &keys.Pack_Name})
    EXPECT_EQ(*value, "");
}

TEST_F(SettingsTest, ThePackagedAssetsRead) {
  // Replaces the temporary root with the project's own assets folder, so a broken packaged file
  // fails here.
  SettingsSource::SetAssetsRoot(ZUN_ASSETS_DIR);
  const ToponAdConfig& topon = ToponAdConfig::instance();
  EXPECT_EQ(topon.UM_CHANNEL, "Topon");
  EXPECT_EQ(topon.Topon_APPKEY, "");
  EXPECT_EQ(AdKeyConfig::instance().Pack_Name, "com.velmoro.mergeshoot");
  EXPECT_EQ(WechatConfig::instance().iUpCode_Time_Open, 1691424000);
  const SDKConfig& sdk = SDKConfig::instance();
  // A plain object supplies the expected list, so changing the default means no change here.
  const SDKConfig defaults;
  EXPECT_EQ(sdk.list_debug_content, defaults.list_debug_content);
  EXPECT_EQ(sdk.iDialogMaskOpacity, 200);
  EXPECT_EQ(&SDKConfig::instance(), &sdk);
  EXPECT_TRUE(lines.empty());
}

}  // namespace Zun::settingstest
