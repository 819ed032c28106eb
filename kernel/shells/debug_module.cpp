/*
 * Keeps a bounded queue of pooled log records with a count for each kind. Records come from
 * ReferencePool and go back to it when they are pushed out or at Shutdown, and the counts always
 * describe what is in the queue.
 */
#include "kernel/shells/debug_module.h"

#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/module/module_entry.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"

namespace Zun {

DebugModule::DebugModule() {
  // Without a manager there is no parent object, so canvas_ stays unset.
  if (ZunManager* manager = zun::instance()) canvas_ = kiosa::SceneObject::create("Debug", &manager->gameObject());
  bInitEnd = true;
}

void DebugModule::Update(float, float) {}

void DebugModule::Shutdown() {
  ModuleAbstract::Shutdown();
  while (!records_.empty()) {
    ReferencePool::Release(std::move(records_.front()));
    records_.pop_front();
  }
  counts_ = {};
}

void DebugModule::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace,
                                       kiosa::LogType kind) {
  std::unique_ptr<DebugLogRecord> record = ReferencePool::Acquire<DebugLogRecord>();
  record->logMessage = logMessage;
  record->stackTrace = stackTrace;
  record->kind = kind;
  ++counts_[static_cast<std::size_t>(kind)];
  records_.push_back(std::move(record));
  while (static_cast<int>(records_.size()) > kMaxRecords) {
    // The kind is read before Release, which takes the record away. The 101st record therefore
    // uncounts and drops the first.
    --counts_[static_cast<std::size_t>(records_.front()->kind)];
    ReferencePool::Release(std::move(records_.front()));
    records_.pop_front();
  }
}

void DebugModule::updateParent() {
  if (const kiosa::rt::ClassInfo* window = TAssembly::GetType("WindowCommon")) ModuleEntry::GetModuleInternal(*window);
}

}  // namespace Zun
