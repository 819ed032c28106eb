#pragma once
// The offline income (zun::module::offline()). While the game runs a heartbeat stores the time
// every fUpdate_offline_time_interval seconds; at the next start the last heartbeat is the moment
// the player left, and an absence of at least iOpen_min_offline_time seconds opens the dialog
// (by itself, bAutoOpen_delay_time seconds after the module's creation) offering
// on_GetSecMoney() gold per second of it, up to iOpen_max_offline_time seconds.
//
// The stamp of this start is stored at once, so that a run shorter than one heartbeat cannot pay
// the same absence again; the heartbeat skips its ticks while the framework's start-up has not
// ended.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "kernel/module/module_abstract.h"
#include "kernel/shells/service_interfaces.h"

namespace Zun {

class ModuleOfflineCore : public ModuleAbstract, public IModuleOfflineCore {
 public:
  /// Stored under "ModuleOfflineCoreData"; every stamp in epoch seconds.
  struct OfflineLocalData {
    /// The last heartbeat; 0: never written.
    int32_t offline_time_update = 0;
    /// The moment the player left.
    int32_t offline_time = 0;
    int32_t iFreeGain = 0;
    int32_t iAdGain = 0;
  };

  ModuleOfflineCore();
  ~ModuleOfflineCore() override;

  /// Gold per second of absence; by default the settings' iSec_money.
  std::function<int64_t()> on_GetSecMoney;

  int IOfflineTime() const override;
  int IOfflineTimeUpdate() const override;
  int GetOfflineTime() override;
  bool IsCanOpen() override;
  void ShowOffline(int64_t secMoney, int iTime) override;

  void Shutdown() override;

 protected:
  void onCheckLocalData() override;

 private:
  void initData();
  void updateOfflineTime();
  void onCheckAutoOpen();
  /// Seconds since the moment the player left, as of this run's start.
  int64_t absence();
  std::shared_ptr<OfflineLocalData> dLocalStorage() const;
  static kiosa::Routine heartbeat(ModuleOfflineCore* self, float interval);
  void stopRoutines();

  /// The absence was measured in this run (the module is open and its heartbeat set up).
  bool bMeasured_ = false;
  kiosa::RoutineId autoOpen_;
};

}  // namespace Zun
