#pragma once
// The untyped view of an object pool: its settings, counts and release operations.

#include <string>
#include <typeinfo>

namespace Zun {

class ObjectPoolBase {
 public:
  explicit ObjectPoolBase(std::string name) : m_Name(std::move(name)) {}
  ObjectPoolBase(const ObjectPoolBase&) = delete;
  ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;
  virtual ~ObjectPoolBase() = default;

  const std::string& Name() const { return m_Name; }
  /// The object type's full name, "." and the pool name (the type's name alone for "").
  virtual std::string FullName() const = 0;
  virtual const std::type_info& ObjectType() const = 0;
  /// Objects in the pool, in use or not.
  virtual int Count() const = 0;
  /// Objects not in use that may be released.
  virtual int CanReleaseCount() const = 0;
  virtual bool AllowMultiSpawn() const = 0;
  /// Unscaled seconds between automatic release passes.
  virtual float AutoReleaseInterval() const = 0;
  virtual void SetAutoReleaseInterval(float seconds) = 0;
  /// Above this count the pool trims itself. Raises "Capacity is invalid." below 0; a change
  /// runs a release pass.
  virtual int Capacity() const = 0;
  virtual void SetCapacity(int capacity) = 0;
  /// Idle seconds after which an unused object counts as expired. Raises "ExpireTime is
  /// invalid." below 0; a change runs a release pass.
  virtual float ExpireTime() const = 0;
  virtual void SetExpireTime(float seconds) = 0;
  /// The pool's order among pools, lower first.
  virtual int Priority() const = 0;
  virtual void SetPriority(int priority) = 0;

  /// A release pass for the objects above capacity.
  virtual void Release() = 0;
  /// A release pass: every expired unused object, then more by priority and age until
  /// `toReleaseCount` are gone. A negative count does nothing.
  virtual void Release(int toReleaseCount) = 0;
  virtual void ReleaseAllUnused() = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Releases every object, in use or not, with Release(true).
  virtual void Shutdown() = 0;

 private:
  std::string m_Name;
};

}  // namespace Zun
