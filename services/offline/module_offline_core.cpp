/*
 * Measures how long the player was away and turns it into offered gold. The constructor keeps a
 * fixed order: the stored record is loaded, initData moves its stamps and starts the heartbeat,
 * and only then can onCheckAutoOpen ask for the absence. The heartbeat writes offline_time_update
 * alone, so offline_time keeps the end of the previous run.
 */
#include "services/offline/module_offline_core.h"

#include <algorithm>
#include <string>

#include "engine/core/player.h"
#include "kernel/log/i_game_log.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/time/i_time_common.h"
#include "services/offline/module_offline_config.h"
#include "ui/window/i_window_common.h"

namespace Zun {
namespace {

const ModuleOfflineConfig& Config() { return ModuleOfflineConfig::instance(); }

int32_t NowSeconds() { return static_cast<int32_t>(zun::time()->GetDateTime(true)); }

}  // namespace

ModuleOfflineCore::ModuleOfflineCore() {
  on_GetSecMoney = [] { return Config().iSec_money; };
  if (!Config().bOpenModule) {
    zun::log()->Warning("ModuleOfflineConfig bOpenModule == false");
  } else {
    initLocalData();
    initData();
    onCheckAutoOpen();
  }
  bInitEnd = true;
}

ModuleOfflineCore::~ModuleOfflineCore() { stopRoutines(); }

// Both routines reach this module through a raw pointer, so they have to end before it does. The
// ids are emptied as well, so the destructor after Shutdown stops nothing twice.
void ModuleOfflineCore::stopRoutines() {
  kiosa::Player* player = kiosa::Player::currentOrNull();
  for (kiosa::RoutineId* id : {&_saveRoutine, &autoOpen_}) {
    if (*id && player) player->routines().stop(*id);
    *id = {};
  }
}

void ModuleOfflineCore::Shutdown() {
  stopRoutines();
  bMeasured_ = false;
  ModuleAbstract::Shutdown();
  // The settings are read again by the next module.
  ModuleOfflineConfig::Clear();
}

void ModuleOfflineCore::onCheckLocalData() { getLocalStorage<OfflineLocalData>(false); }

std::shared_ptr<ModuleOfflineCore::OfflineLocalData> ModuleOfflineCore::dLocalStorage() const {
  if (_dLocalStorage.empty()) return nullptr;
  return _dLocalStorage.as<std::shared_ptr<OfflineLocalData>>();
}

void ModuleOfflineCore::initData() {
  const float interval = Config().fUpdate_offline_time_interval;
  if (interval <= 0) {
    zun::log()->Error("离线模块更新间隔小于等于0 ModuleOfflineConfig.fUpdate_offline_time_interval <= 0");
    return;
  }
  if (Loom* loom = Loom::Get()) _saveRoutine = loom->startRoutine(heartbeat(this, interval));
  OfflineLocalData& data = *dLocalStorage();
  const int32_t now = NowSeconds();
  // The old heartbeat becomes the departure before the new stamp replaces it: stored 1000 and now
  // 5000 give offline_time 1000 and offline_time_update 5000. In a first run both become now.
  data.offline_time = data.offline_time_update == 0 ? now : data.offline_time_update;
  data.offline_time_update = now;
  bMeasured_ = true;
  saveData();
}

kiosa::Routine ModuleOfflineCore::heartbeat(ModuleOfflineCore* self, float interval) {
  while (true) {
    co_await kiosa::SecondsRealtime{interval};
    if (zun::bInitComplete()) self->updateOfflineTime();
  }
}

void ModuleOfflineCore::updateOfflineTime() {
  std::shared_ptr<OfflineLocalData> data = dLocalStorage();
  if (!data) return;
  data->offline_time_update = NowSeconds();
  saveData();
}

int ModuleOfflineCore::IOfflineTime() const {
  const std::shared_ptr<OfflineLocalData> data = dLocalStorage();
  return data ? data->offline_time : 0;
}

int ModuleOfflineCore::IOfflineTimeUpdate() const {
  const std::shared_ptr<OfflineLocalData> data = dLocalStorage();
  return data ? data->offline_time_update : 0;
}

int64_t ModuleOfflineCore::absence() {
  if (!bMeasured_) return 0;
  return zun::time()->iLoginTime() - IOfflineTime();
}

// Without bMeasured_, the 0 of an unmeasured absence would pass a minimum of 0.
bool ModuleOfflineCore::IsCanOpen() { return bMeasured_ && absence() >= Config().iOpen_min_offline_time; }

int ModuleOfflineCore::GetOfflineTime() {
  // With a limit of 7200, 10000 seconds become 7200 and a negative absence becomes 0. The inner
  // max keeps the upper bound from falling below the lower, which std::clamp does not allow.
  return static_cast<int>(std::clamp<int64_t>(absence(), 0, std::max(0, Config().iOpen_max_offline_time)));
}

void ModuleOfflineCore::ShowOffline(int64_t secMoney, int iTime) {
  if (!IsCanOpen()) {
    zun::log()->Error("zun.module.offline 离线时间不足:" + std::to_string(Config().iOpen_min_offline_time));
    return;
  }
  // 0 stands for the measured absence; another value is used as given, without the upper limit.
  // 7200 seconds at 100 gold offer 720000.
  if (iTime == 0) iTime = GetOfflineTime();
  if (IWindowCommon* windows = zun::window())
    windows->ShowWindow(Config().sWindowName, Payload(secMoney * static_cast<int64_t>(iTime)));
}

void ModuleOfflineCore::onCheckAutoOpen() {
  if (!Config().bAutoOpen || !IsCanOpen()) return;
  if (Loom* loom = Loom::Get())
    autoOpen_ = loom->DelayTimeBackCall(
        [this] {
          // The delayed call is already running, so its id is dropped first. The rate is asked for
          // only now, so a function set after construction still counts.
          autoOpen_ = {};
          ShowOffline(on_GetSecMoney ? on_GetSecMoney() : Config().iSec_money, 0);
        },
        Config().bAutoOpen_delay_time);
}

}  // namespace Zun
