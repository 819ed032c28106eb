/*
 * Keeps the live modules in one list sorted by priority and builds a module when it is first asked
 * for. A request by interface is turned into a class name, looked up in the type registry, then
 * answered from the list or by constructing the class. Ticks walk the list from the front, while
 * shutdown walks it from the back. Each change to the list bumps a generation counter, which makes
 * the answers kept by GetModule stale.
 */
#include "kernel/module/module_entry.h"

#include <algorithm>
#include <vector>

#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun {
namespace {

// The list owns its modules; the vector only names the classes whose constructors are running now.
struct EntryState {
  ModuleEntry::ModuleList modules;
  std::vector<const kiosa::rt::ClassInfo*> underConstruction;
};

EntryState& state() {
  static EntryState s;
  return s;
}

/// Marks a class as being built for the life of its constructor.
class ConstructionGuard {
 public:
  // A class already marked throws before it is added. The destructor of a guard that failed this
  // way does not run, so the outer guard's mark stays in place.
  explicit ConstructionGuard(const kiosa::rt::ClassInfo& cls) : cls_(cls) {
    auto& building = state().underConstruction;
    if (std::find(building.begin(), building.end(), &cls) != building.end())
      throw Exception("Module '" + cls.fullName() + "' is being created.");
    building.push_back(&cls);
  }
  ~ConstructionGuard() {
    auto& building = state().underConstruction;
    building.erase(std::remove(building.begin(), building.end(), &cls_), building.end());
  }
  ConstructionGuard(const ConstructionGuard&) = delete;
  ConstructionGuard& operator=(const ConstructionGuard&) = delete;

 private:
  const kiosa::rt::ClassInfo& cls_;
};

}  // namespace

const ModuleEntry::ModuleList& ModuleEntry::Modules() { return state().modules; }

// Drops the first character of the interface's short name and keeps its namespace:
// Zun.IEventCommon gives "EventCommon", then "Zun.EventCommon", which must be registered.
const kiosa::rt::ClassInfo& ModuleEntry::ModuleClassFor(const std::type_info& interfaceType) {
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  const kiosa::rt::ClassInfo* interfaceInfo = reg.find(interfaceType);
  if (!interfaceInfo || !interfaceInfo->isInterface()) {
    std::string name = interfaceInfo ? interfaceInfo->fullName() : FullTypeName(interfaceType);
    throw Exception("You must get module by interface, but '" + name + "' is not.");
  }
  std::string_view shortName = interfaceInfo->shortName();
  if (!shortName.empty()) shortName.remove_prefix(1);
  std::string className = std::string(interfaceInfo->nameSpace());
  if (!className.empty()) className += ".";
  className += shortName;
  const kiosa::rt::ClassInfo* cls = reg.find(className);
  if (!cls) throw Exception("Can not find module type '" + className + "'.");
  return *cls;
}

// Compares exact dynamic types, so a module of a derived class does not answer for its base.
ModuleAbstract* ModuleEntry::Find(const kiosa::rt::ClassInfo& moduleType) {
  for (auto* node = state().modules.First(); node; node = node->Next()) {
    ModuleAbstract* module = node->Value().get();
    if (module && typeid(*module) == moduleType.cppType()) return module;
  }
  return nullptr;
}

ModuleAbstract* ModuleEntry::GetModuleInternal(const kiosa::rt::ClassInfo& moduleType) {
  if (ModuleAbstract* found = Find(moduleType)) return found;
  if (!moduleType.derivesFrom<ModuleAbstract>())
    throw InvalidCastException("'" + moduleType.fullName() + "' is not a module.");
  if (!moduleType.isConstructible()) throw Exception("Can not create module '" + moduleType.fullName() + "'.");

  std::unique_ptr<ModuleAbstract> module;
  {
    // A constructor may request other modules, which are then listed before this one. If A's
    // constructor requests B and B's requests A, the second request for A throws here instead of
    // recursing without end.
    ConstructionGuard guard(moduleType);
    module = moduleType.create().into<ModuleAbstract>();
  }
  if (!module) throw Exception("Can not create module '" + moduleType.fullName() + "'.");

  ModuleAbstract* raw = module.get();
  const int priority = raw->iPriority();
  ModuleList& modules = state().modules;
  Changed();
  for (auto* node = modules.First(); node; node = node->Next()) {
    // The strict comparison puts a newcomer behind its equals: adding priority 10 to 999, 10, 0
    // gives 999, 10, new 10, 0.
    if (node->Value()->iPriority() < priority) {
      modules.AddBefore(node, std::move(module));
      return raw;
    }
  }
  modules.AddLast(std::move(module));
  return raw;
}

void ModuleEntry::Update(float elapseSeconds, float realElapseSeconds) {
  // The next node is read after the tick, so a module added further back during it is reached in
  // this same pass.
  for (auto* node = state().modules.First(); node; node = node->Next()) {
    ModuleAbstract* module = node->Value().get();
    if (module->IsInitEnd(false)) module->Update(elapseSeconds, realElapseSeconds);
  }
}

bool ModuleEntry::IsInitEnd() {
  for (auto* node = state().modules.Last(); node; node = node->Previous()) {
    ModuleAbstract* module = node->Value().get();
    if (!module->IsInitEnd(false)) {
      zun::log()->Dev(module->sModuleName());
      return false;
    }
  }
  return true;
}

void ModuleEntry::Shutdown() {
  Changed();
  ModuleList& modules = state().modules;
  // All modules stay listed during this pass, so one that is shutting down can still reach the
  // others.
  for (auto* node = modules.Last(); node; node = node->Previous()) {
    node->Value()->Shutdown();
    node->Value()->lifeAnchor_.end();
  }
  // Take the modules out of the registry before destroying any, last to first.
  std::vector<std::unique_ptr<ModuleAbstract>> dying;
  while (modules.First()) {
    dying.push_back(std::move(modules.First()->Value()));
    modules.RemoveFirst();
  }
  modules.ClearCachedNodes();
  // A Shutdown call may have requested modules and so kept fresh answers; this second bump
  // discards them before the objects are destroyed.
  Changed();
  while (!dying.empty()) dying.pop_back();
  ReferencePool::ClearAll();
  TAssembly::Clear();
}

void ModuleEntry::ShutdownModule(ModuleAbstract& module) {
  Changed();
  module.Shutdown();
  module.lifeAnchor_.end();
  ModuleList& modules = state().modules;
  for (auto* node = modules.First(); node; node = node->Next()) {
    if (node->Value().get() == &module) {
      // Holds the module until the return, so its destructor runs after the node is gone and the
      // kept answers are stale.
      std::unique_ptr<ModuleAbstract> dying = std::move(node->Value());
      modules.Remove(node);
      Changed();
      return;
    }
  }
}

}  // namespace Zun
