#pragma once
// The typed view of an object pool of wrappers T (derived from ObjectBase).
//
// Use: Spawn(name) first and, on null, make a target, wrap it and Register(wrapper, true); give
// it back with Unspawn(target), or UnspawnStrong(target) to drop it at once.

#include <memory>
#include <string_view>

#include "kernel/pool/object_base.h"
#include "kernel/pool/object_pool_base.h"

namespace Zun {

template <class T>
class IObjectPool : public ObjectPoolBase {
 public:
  using ObjectPoolBase::ObjectPoolBase;
  using ObjectPoolBase::Release;

  /// Takes the wrapper, spawned once or not. Raises "Object is invalid." for none, and, before
  /// anything changes, "Target is already in object pool '{0}'." for a target it holds.
  virtual void Register(std::unique_ptr<T> obj, bool spawned) = 0;
  /// Whether Spawn(name) would hand out an object.
  virtual bool CanSpawn(std::string_view name) const = 0;
  T* Spawn() { return Spawn(""); }
  /// The first object of that name that may be handed out (any in a multi-spawn pool, one not
  /// in use in a single-spawn pool), spawned; null when there is none.
  virtual T* Spawn(std::string_view name) = 0;
  /// Raises "Object is invalid." for none.
  virtual void Unspawn(const T* obj) = 0;
  /// Raises "Target is invalid.", "Can not find target in object pool ..." or "Object '{0}'
  /// spawn count is less than 0." (before the object hears of it).
  virtual void Unspawn(const ObjectTarget& target) = 0;
  /// Unspawns, then releases the object at once.
  virtual void UnspawnStrong(const ObjectTarget& target) = 0;
  /// Drops an object that is not in use and may be released; false otherwise.
  virtual bool ReleaseObject(const T* obj) = 0;
  virtual bool ReleaseObject(const ObjectTarget& target) = 0;
};

}  // namespace Zun
