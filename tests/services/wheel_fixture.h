#pragma once
// The ads fixture with the wheel's settings and prize rows of the test's own, the wallet, a
// weighted-pick source under the test's control, and the wheel module at hand.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/settings/settings_source.h"
#include "kernel/utils/t_math.h"
#include "services/wheel/module_dial_turn_config.h"
#include "services/wheel/module_dial_turn_core.h"
#include "services/wheel/register_wheel_types.h"
#include "tests/services/ads_fixture.h"

namespace Zun::Testing {

/// One timer wheel 0 of 120 s.
inline constexpr const char* kTimerWheel =
    R"({"bOpenModule": true, "lInfo": [{"iTurnId": 0, "bTimeFree": true, "iTimeFree_interval": 120}]})";

/// A prize row of wheel 0 as table JSON; `absolute` is written as given ("" leaves it out).
inline std::string PrizeRow(int id, int groupId, int groupAngle, const std::string& itemId, int itemNum, int rate,
                            int gainCount = -1, const std::string& absolute = "") {
  std::string row = R"({"id": )" + std::to_string(id) + R"(, "type": 0, "groupId": )" + std::to_string(groupId) +
                    R"(, "groupAngle": )" + std::to_string(groupAngle) + R"(, "itemId": ")" + itemId +
                    R"(", "itemNum": )" + std::to_string(itemNum) + R"(, "rate": )" + std::to_string(rate) +
                    R"(, "gainCount": )" + std::to_string(gainCount);
  if (!absolute.empty()) row += R"(, "absolute": )" + absolute;
  return row + "}";
}

class WheelTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    registerWheelWindowTypes(kiosa::rt::registry());
    UseServiceWindowRow("NotifyDialCircle", "NotifyDialCircle", "prefab/module/dialTurn/NotifyDialCircle");
    UseSettings(kTimerWheel);
  }
  void TearDown() override {
    AdsTest::TearDown();
    ModuleDialTurnConfig::Clear();
    SettingsSource::Reset();
    TMath::ResetRandomSource();
  }

  /// The settings asset's text; read when the module is next made.
  void UseSettings(std::string json) {
    settings_ = std::move(json);
    ModuleDialTurnConfig::Clear();
    SettingsSource::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      if (path == "config/ModuleDialTurnConfig") return settings_;
      return std::nullopt;
    });
  }
  /// The prize table's rows, joined into the table file.
  void UseRows(std::initializer_list<std::string> rows) {
    std::string json = "[";
    for (const std::string& row : rows) json += (json.size() > 1 ? "," : "") + row;
    content.write("config/table/tbmoudledialtrun.json", json + "]");
  }
  ModuleDialTurnCore& wheel() { return *ModuleEntry::GetModuleInternal<ModuleDialTurnCore>(); }
  std::string Record() const { return prefs->getOr("App_ModuleDialTurnCoreData", ""); }
  void AdvanceClock(int64_t seconds) { nowMs += seconds * 1000; }
  /// Ids of the rows wheel 0 shows, in order.
  std::vector<int> ShownIds() {
    std::vector<int> ids;
    for (const auto& row : wheel().GetShowGroup(0)) ids.push_back(row->id);
    return ids;
  }

 private:
  std::string settings_;
};

}  // namespace Zun::Testing
