/*
 * Sets all fields of a reusable task: Initialize fills them for a new job, and Clear wipes them
 * before the next one.
 */
#include "kernel/pool/task_base.h"

namespace Zun {

void TaskBase::Clear() {
  iSerialId = 0;
  sTag.clear();
  iPriority = DefaultPriority;
  m_UserData = kiosa::rt::Value();
  m_Done = false;
}

void TaskBase::Initialize(int serialId, std::string_view tag, int priority, kiosa::rt::Value userData) {
  iSerialId = serialId;
  sTag = tag;
  iPriority = priority;
  m_UserData = std::move(userData);
  m_Done = false;
}

}  // namespace Zun
