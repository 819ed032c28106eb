/*
 * Gives modules their shared base: a name, locally stored data and the new-day subscription.
 * initLocalData loads through onCheckLocalData, then either saves at once or starts a repeating
 * save, depending on fTimeOut(). In the repeating case saveData just marks the data and
 * _saveToLocal writes it later. ShutdownInternal stops the timer before emptying the data.
 */
#include "kernel/module/module_abstract.h"

#include "engine/core/player.h"
#include "kernel/base/type_name.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"

namespace Zun {

ModuleAbstract::~ModuleAbstract() = default;

bool ModuleAbstract::IsInitEnd(bool) const { return bInitEnd; }
void ModuleAbstract::Update(float, float) {}
void ModuleAbstract::Shutdown() { ShutdownInternal(); }

// typeid sees the derived class only outside this base's constructor and destructor.
std::string ModuleAbstract::sModuleName() const {
  if (const kiosa::rt::ClassInfo* cls = kiosa::rt::registry().find(typeid(*this))) return cls->fullName();
  return FullTypeName(typeid(*this));
}

ILocalStorageCommon& ModuleAbstract::storage() { return *zun::localStorage(); }

void ModuleAbstract::onCheckLocalData() { zun::log()->Warning(sModuleName() + "onCheckLocalData no 实现"); }

void ModuleAbstract::onNewDay(TEventArgs&) {}

void ModuleAbstract::initLocalData() {
  // Data already present means the module is set up, so a second call adds no timer or
  // subscription.
  if (!_dLocalStorage.empty()) return;
  // A key chosen earlier is kept; otherwise "Zun.AdsCommon" gives "AdsCommonData".
  if (_sLocalStorageKey.empty()) _sLocalStorageKey = ShortTypeName(sModuleName()) + "Data";
  onCheckLocalData();
  if (fTimeOut() <= 0) {
    ForceSaveData();
  } else {
    // Makes the first repeat write the loaded data even without a saveData call.
    _bWaitSave = true;
    if (ZunManager* manager = zun::instance()) {
      manager->invokeRepeating("ModuleSave:" + sModuleName(), fTimeOut(), fTimeOut(), [this] { _saveToLocal(); });
      periodicSave_ = true;
    }
  }
  subscribeNewDay();
}

void ModuleAbstract::saveData() {
  if (fTimeOut() <= 0)
    ForceSaveData();
  else
    _bWaitSave = true;
}

// Merges requests: three saveData calls between two repeats cause one write. The flag drops after
// the write, so a save that throws is tried again.
void ModuleAbstract::_saveToLocal() {
  if (!_bWaitSave) return;
  ForceSaveData();
  _bWaitSave = false;
}

// Has to run before the next ForceSaveData, which writes over the original key.
void ModuleAbstract::setAsideUnreadable(const std::exception& e, const std::string& consequence) {
  const std::string aside = _sLocalStorageKey + "_unreadable";
  storage().SetObject(aside, kiosa::rt::Value(storage().GetObject<std::string>(_sLocalStorageKey, {}, false)), false);
  zun::log()->Error(ShortTypeName(sModuleName()) + ": the stored " + _sLocalStorageKey + " is unreadable (" + e.what() +
                    "); it is kept under " + aside + " and " + consequence);
}

void ModuleAbstract::ForceSaveData() { storage().SetObject(_sLocalStorageKey, _dLocalStorage, false); }

void ModuleAbstract::ShutdownInternal() {
  // The repeating save captures `this` and would write emptied data, so it is cancelled first,
  // under the same name it was started with.
  if (periodicSave_) {
    if (ZunManager* manager = zun::instance()) manager->cancelInvoke("ModuleSave:" + sModuleName());
    periodicSave_ = false;
  }
  if (_saveRoutine) {
    if (kiosa::Player* player = kiosa::Player::currentOrNull()) player->routines().stop(_saveRoutine);
    _saveRoutine = {};
  }
  if (_dLocalStorage.empty()) return;
  _dLocalStorage = kiosa::rt::Value();
  unsubscribeNewDay();
}

void ModuleAbstract::subscribeNewDay() {
  zun::events()->On(zun::events()->EventType().Global_Event_NewDay,
                    TEventHandler::Bind(this, &ModuleAbstract::onNewDayHandler));
  newDaySubscribed_ = true;
}

void ModuleAbstract::unsubscribeNewDay() {
  // Without a subscription this returns before asking for the event module.
  if (!newDaySubscribed_) return;
  zun::events()->Off(zun::events()->EventType().Global_Event_NewDay,
                     TEventHandler::Bind(this, &ModuleAbstract::onNewDayHandler));
  newDaySubscribed_ = false;
}

}  // namespace Zun
