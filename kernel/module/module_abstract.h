#pragma once
// The base of every framework module. A module is created once, on the first request for it
// (ModuleEntry), ticked every frame once its initialisation has ended, and shut down at exit.
//
// A module may keep one persisted data object: loaded on first use from local storage under its
// class name followed by "Data", saved after each change, told when a new calendar day begins.

#include <exception>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/rt/life_anchor.h"
#include "engine/rt/registry.h"
#include "engine/rt/value.h"
#include "kernel/events/t_event_args.h"
#include "kernel/storage/i_local_storage_common.h"

namespace Zun {

class ModuleAbstract {
 public:
  ModuleAbstract() = default;
  ModuleAbstract(const ModuleAbstract&) = delete;
  ModuleAbstract& operator=(const ModuleAbstract&) = delete;
  virtual ~ModuleAbstract();

  /// Set by the subclass once its initialisation has ended.
  bool bInitEnd = false;

  /// Higher stands earlier in the registry: ticked first, shut down last.
  virtual int iPriority() const { return 0; }
  virtual bool IsInitEnd(bool bLog) const;
  virtual void Update(float elapseSeconds, float realElapseSeconds);
  virtual void Shutdown();
  /// Save debounce period in seconds; 0 saves every change at once.
  virtual float fTimeOut() const { return 0; }

  /// The full class name with namespace, for example "Zun.EventCommon".
  std::string sModuleName() const;
  /// Saves the data object now.
  void ForceSaveData();
  /// Ends when the module registry shuts the module down: references to it handed out as Values
  /// (accessors and results called through the type registry) then read as empty.
  const kiosa::rt::LifeAnchor& lifeAnchor() const { return lifeAnchor_; }

 protected:
  /// Loads or creates the data object; the base only warns.
  virtual void onCheckLocalData();
  /// Stops the periodic save and the routine slot, and drops the data object (every change is
  /// already saved).
  virtual void ShutdownInternal();
  /// Handler of "Global_Event_NewDay" once the data object is set up.
  virtual void onNewDay(TEventArgs& e);

  /// Sets up the data object (once): key, onCheckLocalData, first save, new-day handler.
  void initLocalData();
  /// Called by a subclass after each change of its data object.
  void saveData();
  void _saveToLocal();

  /// The data object: cached when `bCacheGet` and loaded; otherwise read from storage (or made
  /// new when storage holds none), kept and returned.
  template <class T1>
  std::shared_ptr<T1> getLocalStorage(bool bCacheGet);

  /// getLocalStorage(false), except that a stored text that cannot be read is kept under the key
  /// + "_unreadable", an Error names it with `consequence`, and null comes back (no data object).
  template <class T1>
  std::shared_ptr<T1> readLocalStorageOrSetAside(const std::string& consequence);

  std::string _sLocalStorageKey;
  bool _bWaitSave = false;
  /// The module's one long-running routine (a save loop, a heartbeat); the base's shutdown stops it.
  kiosa::RoutineId _saveRoutine;
  kiosa::rt::Value _dLocalStorage;

 private:
  void setAsideUnreadable(const std::exception& e, const std::string& consequence);
  friend class ModuleEntry;
  void onNewDayHandler(TEventArgs& e) { onNewDay(e); }
  static ILocalStorageCommon& storage();
  void subscribeNewDay();
  void unsubscribeNewDay();
  bool periodicSave_ = false;
  bool newDaySubscribed_ = false;
  kiosa::rt::LifeAnchor lifeAnchor_;
};

template <class T1>
std::shared_ptr<T1> ModuleAbstract::getLocalStorage(bool bCacheGet) {
  if (bCacheGet && !_dLocalStorage.empty()) return _dLocalStorage.as<std::shared_ptr<T1>>();
  auto loaded = storage().GetObject<std::shared_ptr<T1>>(_sLocalStorageKey, kiosa::rt::Value(), false);
  if (!loaded) loaded = std::make_shared<T1>();
  _dLocalStorage = kiosa::rt::registry().box(loaded);
  return loaded;
}

template <class T1>
std::shared_ptr<T1> ModuleAbstract::readLocalStorageOrSetAside(const std::string& consequence) {
  try {
    return getLocalStorage<T1>(false);
  } catch (const std::exception& e) {
    setAsideUnreadable(e, consequence);
    return nullptr;
  }
}

}  // namespace Zun
