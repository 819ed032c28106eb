#pragma once
// The registry of live modules: one list ordered by priority, highest first; modules of equal
// priority stand in the order in which their constructors returned, so a module created inside
// another's constructor stands before it. A module is created on the first request for it by
// interface (IName gives the class "Namespace.Name") or by class, through the type registry.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/rt/registry.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/collections/linked_listed.h"
#include "kernel/module/module_abstract.h"

namespace Zun {

class ModuleEntry {
 public:
  using ModuleList = LinkedListed<std::unique_ptr<ModuleAbstract>>;

  /// The live module for interface T, created on first request. Raises "You must get module by
  /// interface, but '{0}' is not." for a class T and "Can not find module type '{0}'." when no
  /// class answers the name; nullptr when the module does not implement T.
  /// The answer is kept per interface until the registry changes (a module added or removed, or
  /// a shutdown begun), so a repeated request costs a comparison.
  template <class T>
  static T* GetModule() {
    static KeptModule<T> kept;
    if (kept.generation != generation_) {
      T* found = dynamic_cast<T*>(GetModuleInternal(ModuleClassFor(typeid(T))));
      kept = {found, generation_};
    }
    return kept.module;
  }

  /// The live module of class T exactly, created on first request.
  template <class T>
  static T* GetModuleInternal() {
    return dynamic_cast<T*>(GetModuleInternal(kiosa::rt::registry().get(typeid(T))));
  }
  /// The same for a class known at run time. Raises InvalidCastException for a class that is not
  /// a module (before anything is constructed) and "Can not create module '{0}'." when the class
  /// cannot be constructed.
  static ModuleAbstract* GetModuleInternal(const kiosa::rt::ClassInfo& moduleType);

  /// Ticks every init-ended module, highest priority first.
  static void Update(float elapseSeconds, float realElapseSeconds);
  /// True when every live module is init-ended (also when there is none); otherwise logs the
  /// last module that is not at Dev level.
  static bool IsInitEnd();
  /// Shuts every module down, lowest priority first, clears the registry, empties the reference
  /// pool and the type-lookup cache.
  static void Shutdown();
  template <class T>
  static void ShutdownModule() {
    ShutdownModule(*GetModuleInternal<T>());
  }

  /// The live modules in registry order (read-only view for callers that list them).
  static const ModuleList& Modules();

 private:
  template <class T>
  struct KeptModule {
    T* module = nullptr;
    uint64_t generation = 0;  // never the registry's: it starts at 1
  };
  /// Bumped whenever the registry's modules change; kept answers from another generation are stale.
  static void Changed() { ++generation_; }
  static inline uint64_t generation_ = 1;

  static const kiosa::rt::ClassInfo& ModuleClassFor(const std::type_info& interfaceType);
  static ModuleAbstract* Find(const kiosa::rt::ClassInfo& moduleType);
  static void ShutdownModule(ModuleAbstract& module);
};

}  // namespace Zun
