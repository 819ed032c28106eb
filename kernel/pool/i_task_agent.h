#pragma once
// A worker of a TaskPool: handed one task at a time, it answers at once how the task stands and
// is ticked while it holds one.

#include "kernel/pool/task_info.h"

namespace Zun {

template <class T>
class ITaskAgent {
 public:
  virtual ~ITaskAgent() = default;

  /// The task it holds, null while idle.
  virtual T* Task() const = 0;
  /// Once, when added to a pool.
  virtual void Initialize() = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Once, when the pool shuts down.
  virtual void Shutdown() = 0;
  virtual StartTaskStatus Start(T* task) = 0;
  /// Drops the task and becomes idle.
  virtual void Reset() = 0;
};

}  // namespace Zun
