/*
 * Gathers the values printed as "state <topic> <value>" lines. A table pairs each topic's name
 * with a function, and stateLines() calls these in table order, so the values are those of the
 * moment of the call. A function may return several values, one line each, or none, which leaves
 * its topic out.
 */
#include "app/diagnostics/state_topics.h"

#include "app/diagnostics/ads_state_topic.h"
#include "app/diagnostics/game_state_topics.h"
#include "app/diagnostics/ui_probe.h"
#include "engine/platform/file_preferences.h"
#include "kernel/manager/zun.h"
#include "kernel/storage/local_storage_common.h"
#include "services/pay/i_pay_common.h"
#include "services/pay/wallet_events.h"

namespace {

/// "<preferences file> prefix <key prefix>"; the file is "memory" for a store without one.
std::vector<std::string> storageState() {
  kiosa::Preferences& store = Zun::LocalStorageCommon::Preferences();
  // A null cast means the store is not backed by a file.
  const auto* file = dynamic_cast<const kiosa::FilePreferences*>(&store);
  std::string value = file ? file->file().string() : std::string("memory");
  std::string prefix;
  // The prefix stays empty when the storage is absent or of another type.
  if (auto* storage = dynamic_cast<Zun::LocalStorageCommon*>(Zun::zun::localStorage()))
    prefix = storage->PluginName() + "_";
  return {value + " prefix " + prefix};
}

/// The open windows' ids, oldest first, separated by blanks.
std::vector<std::string> windowsState() {
  std::string value;
  // With no window open the value is empty, but the line is still printed.
  for (const std::string& name : openWindowNames()) value += (value.empty() ? "" : " ") + name;
  return {value};
}

/// "gold G diamond D".
std::vector<std::string> walletState() {
  Zun::IPayCommon* pay = Zun::zun::pay();
  // Without a pay module the topic prints nothing, rather than a zero balance.
  if (!pay) return {};
  return {"gold " + Zun::Wallet::AmountText(pay->GetGold()) + " diamond " + Zun::Wallet::AmountText(pay->GetDiamond())};
}

}  // namespace

const std::vector<StateTopic>& stateTopics() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<StateTopic> topics = {
      {"storage", &storageState},
      {"windows", &windowsState},
      {"config_local", &configLocalState},
      {"config_grid_info", &configGridInfoState},
      {"config_anhievement", &configAnhievementState},
      {"board", &boardState},
      {"gun", &gunState},
      {"slots", &slotsState},
      {"achievements", &achievementsState},
      {"reddot", &redDotState},
      {"wallet", &walletState},
      {"ads", &adsState},
  };
  return topics;
}

std::vector<std::string> stateLines() {
  std::vector<std::string> lines;
  for (const StateTopic& topic : stateTopics())
    for (const std::string& value : topic.values()) lines.push_back("state " + std::string(topic.name) + " " + value);
  return lines;
}
