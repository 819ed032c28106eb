/*
 * Fills a wrapper for a new life and empties it again, so one instance can serve many targets.
 */
#include "kernel/pool/object_base.h"

#include "kernel/base/exception.h"
#include "kernel/text/t_string.h"

namespace Zun {

void ObjectBase::Clear() {
  m_Name.clear();
  m_Target.reset();
  m_Priority = 0;
  m_LastUseTime = UtcTime::min();
}

void ObjectBase::Initialize(std::string_view name, const ObjectTarget& target, int priority) {
  // The check comes before any field is written, so a refused target leaves the wrapper as it was.
  if (!target.alive()) throw Exception(TString::format("Target '{0}' is invalid.", name));
  m_Name = name;
  m_Target = target;
  m_Priority = priority;
  m_LastUseTime = UtcNow();
}

}  // namespace Zun
