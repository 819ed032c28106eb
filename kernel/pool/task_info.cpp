/*
 * Builds task snapshots and guards their reads: the getters here call RequireValid first, so a
 * default snapshot throws instead of passing off its zeros as a real task.
 */
#include "kernel/pool/task_info.h"

#include "kernel/base/exception.h"

namespace Zun {

TaskInfo::TaskInfo(int serialId, std::string tag, int priority, kiosa::rt::Value userData, TaskStatus status,
                   std::string description)
    : m_IsValid(true),
      m_SerialId(serialId),
      m_Tag(std::move(tag)),
      m_Priority(priority),
      m_UserData(std::move(userData)),
      m_Status(status),
      m_Description(std::move(description)) {}

void TaskInfo::RequireValid() const {
  if (!m_IsValid) throw Exception("Data is invalid.");
}

int TaskInfo::SerialId() const {
  RequireValid();
  return m_SerialId;
}
// The reference points into this snapshot and dies with it, so copy the text when reading from a
// temporary.
const std::string& TaskInfo::Tag() const {
  RequireValid();
  return m_Tag;
}
int TaskInfo::Priority() const {
  RequireValid();
  return m_Priority;
}
const kiosa::rt::Value& TaskInfo::UserData() const {
  RequireValid();
  return m_UserData;
}
TaskStatus TaskInfo::Status() const {
  RequireValid();
  return m_Status;
}
const std::string& TaskInfo::Description() const {
  RequireValid();
  return m_Description;
}

}  // namespace Zun
