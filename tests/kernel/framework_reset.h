#pragma once
// The two halves of every framework fixture's reset: first the framework is shut down and the
// kernel's statics forgotten, then (after the statics of the layer under test) the log's
// listeners and the type registry.

#include "engine/core/log.h"
#include "engine/rt/registry.h"
#include "kernel/log/dev_log_switch.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun::Testing {

inline void ShutDownFramework() {
  ModuleEntry::Shutdown();
  zun::Reset();
  ReferencePool::Reset();
  TAssembly::Clear();
  DevLogSwitch::Set(false);
  ZunManager::SetStartupRoutine(nullptr);
}

inline void ForgetLogAndRegistry() {
  kiosa::Log::reset();
  kiosa::rt::resetRegistry();
}

}  // namespace Zun::Testing
