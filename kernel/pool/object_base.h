#pragma once
// The base of every object kept in an object pool: a wrapper around one real target, with the
// name it is spawned under, a release priority (lower goes first) and its last use. Wrappers come
// from and go back to the reference pool; the object pool returns them itself.

#include <string>
#include <string_view>

#include "kernel/pool/i_reference.h"
#include "kernel/pool/object_target.h"
#include "kernel/pool/pool_clock.h"

namespace Zun {

class ObjectBase : public IReference {
 public:
  const std::string& Name() const { return m_Name; }
  const ObjectTarget& Target() const { return m_Target; }
  int Priority() const { return m_Priority; }
  void SetPriority(int priority) { m_Priority = priority; }
  UtcTime LastUseTime() const { return m_LastUseTime; }
  void SetLastUseTime(UtcTime time) { m_LastUseTime = time; }

  /// A subclass answers false to keep the object from being released (shutdown excepted).
  virtual bool CustomCanReleaseFlag() const { return true; }
  /// Name, target, priority and last use back to empty, nothing, 0 and the earliest instant.
  void Clear() override;
  virtual void OnSpawn() {}
  virtual void OnUnspawn() {}
  /// Frees the target; `isShutdown` only when the whole pool shuts down. The target may already
  /// be dead when it was destroyed elsewhere.
  virtual void Release(bool isShutdown) = 0;

 protected:
  /// Raises "Target '{0}' is invalid." (the name) for an empty or dead target; the last use
  /// becomes now.
  void Initialize(const ObjectTarget& target) { Initialize("", target, 0); }
  void Initialize(std::string_view name, const ObjectTarget& target) { Initialize(name, target, 0); }
  void Initialize(std::string_view name, const ObjectTarget& target, int priority);

 private:
  std::string m_Name;
  ObjectTarget m_Target;
  int m_Priority = 0;
  UtcTime m_LastUseTime = UtcTime::min();
};

}  // namespace Zun
