/*
 * Holds the framework's process-wide state in one object: the manager's handle, the start-up flag
 * and a table of singletons. Init finds or creates the manager and passes control to
 * ZunManager::Init, while the flag changes through SetbInitComplete and Reset. The service
 * accessors cache nothing and ask ModuleEntry on each call, so they do not depend on the singleton
 * table.
 */
#include "kernel/manager/zun.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "kernel/base/type_name.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/package/i_package_common.h"
#include "kernel/reflection/t_func.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/storage/i_local_storage_common.h"
#include "kernel/time/i_time_common.h"

namespace Zun {
namespace {

// moduleLock covers moduleDic alone; initComplete is atomic, so other threads can read it without
// the lock.
struct AccessorState {
  kiosa::Handle<ZunManager> instance;
  std::atomic<bool> initComplete{false};
  std::mutex moduleLock;
  std::vector<std::pair<std::string, std::shared_ptr<IReference>>> moduleDic;  // in registration order
};

AccessorState& state() {
  static AccessorState s;
  return s;
}

}  // namespace

// The warning goes to the engine log because zun::log() could create the game-log module.
ZunManager* zun::instance() {
  ZunManager* manager = state().instance.get();
  if (!manager) kiosa::Log::warning("SDK -- 还未初始化");
  return manager;
}

bool zun::bHasInstance() { return state().instance != nullptr; }
bool zun::bInitComplete() { return state().initComplete; }
void zun::SetbInitComplete(bool complete) { state().initComplete = complete; }

bool zun::bExiting() {
  ZunManager* manager = state().instance.get();
  return manager && manager->bExiting;
}

// Until start-up has ended the answer is true even if a manager exists whose own bEditor is false.
bool zun::bEditor() {
  if (!bInitComplete()) {
    log()->Warning("Zun 初始化未完成 bEditor = true");
    return true;
  }
  ZunManager* manager = instance();
  return manager ? manager->bEditor : true;
}

void zun::Init(std::function<void()> funcComplete) {
  // A live manager is reused, so a repeated call reaches the already-initialised branch of
  // ZunManager::Init.
  if (!state().instance.alive()) state().instance = TFunc::DontDestroyCreate<ZunManager>();
  state().instance->Init(std::move(funcComplete));
}

void zun::AddModule(std::shared_ptr<IReference> moduleCode) {
  if (!moduleCode) return;
  const IReference& module = *moduleCode;
  // typeid on the dereferenced object gives its dynamic class, not IReference.
  const std::string name = ShortTypeName(FullTypeName(typeid(module)));
  // The lock spans search and append, so two threads cannot both add the same name.
  std::lock_guard lock(state().moduleLock);
  for (const auto& entry : state().moduleDic)
    if (entry.first == name) return;
  state().moduleDic.emplace_back(name, std::move(moduleCode));
}

void zun::ClearAllModule() {
  std::vector<std::pair<std::string, std::shared_ptr<IReference>>> modules;
  {
    // The table is swapped out and Clear runs unlocked: the mutex is not recursive, so a Clear
    // that calls AddModule would otherwise deadlock. What it adds lands in the new table.
    std::lock_guard lock(state().moduleLock);
    modules.swap(state().moduleDic);
  }
  for (auto& [name, object] : modules)
    if (name != "ZunManager") object->Clear();
}

void zun::Reset() {
  // Comes first, while a Clear can still reach the manager through instance().
  ClearAllModule();
  state().instance.reset();
  state().initComplete = false;
}

IGameLog* zun::log() { return ModuleEntry::GetModule<IGameLog>(); }
IEventCommon* zun::events() { return ModuleEntry::GetModule<IEventCommon>(); }
IPackageCommon* zun::package() { return ModuleEntry::GetModule<IPackageCommon>(); }
ITimeCommon* zun::time() { return ModuleEntry::GetModule<ITimeCommon>(); }
ILocalStorageCommon* zun::localStorage() { return ModuleEntry::GetModule<ILocalStorageCommon>(); }
IAdsCommon* zun::ad() { return ModuleEntry::GetModule<IAdsCommon>(); }
IPayEffectCommon* zun::payEffect() { return ModuleEntry::GetModule<IPayEffectCommon>(); }
IMobClickCpp* zun::mobClick() { return ModuleEntry::GetModule<IMobClickCpp>(); }
IDebugModule* zun::debug() { return ModuleEntry::GetModule<IDebugModule>(); }
IModuleOfflineCore* zun::module::offline() { return ModuleEntry::GetModule<IModuleOfflineCore>(); }

}  // namespace Zun
