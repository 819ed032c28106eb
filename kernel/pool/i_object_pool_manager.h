#pragma once
// The object-pool module's interface: named pools keyed by (object type, pool name).
// Typed forms take the object type as template argument; the run-time forms take an
// ObjectPoolType and raise "Object type is invalid." for none and "Object type '{0}' is
// invalid." for a type that is not an ObjectBase.

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "kernel/collections/type_name_pair.h"
#include "kernel/pool/i_object_pool.h"
#include "kernel/pool/object_pool_type.h"

namespace Zun {

class IObjectPoolManager {
 public:
  static constexpr int DefaultCapacity = std::numeric_limits<int>::max();
  static constexpr float DefaultExpireTime = std::numeric_limits<float>::max();
  static constexpr int DefaultPriority = 0;

  virtual ~IObjectPoolManager() = default;

  virtual int Count() const = 0;

  template <class T>
  bool HasObjectPool(std::string_view name = "") const {
    return FindPool(TypeNamePair(&typeid(T), name)) != nullptr;
  }
  bool HasObjectPool(const ObjectPoolType* objectType, std::string_view name = "") const {
    return FindPool(CheckedKey(objectType, name)) != nullptr;
  }
  template <class T>
  IObjectPool<T>* GetObjectPool(std::string_view name = "") const {
    return static_cast<IObjectPool<T>*>(FindPool(TypeNamePair(&typeid(T), name)));
  }
  ObjectPoolBase* GetObjectPool(const ObjectPoolType* objectType, std::string_view name = "") const {
    return FindPool(CheckedKey(objectType, name));
  }
  /// Every pool, by priority (ascending) when `sort`, else in creation order.
  virtual void GetAllObjectPools(bool sort, std::vector<ObjectPoolBase*>& results) const = 0;

  /// A pool whose objects serve one user at a time. Raises "Already exist object pool '{0}'."
  /// when the (type, name) pair has one. Its settings start at never, DefaultCapacity, never.
  template <class T>
  IObjectPool<T>* CreateSingleSpawnObjectPool(std::string_view name = "") {
    return static_cast<IObjectPool<T>*>(InternalCreateObjectPool(&ObjectPoolType::Of<T>(), name, false));
  }
  ObjectPoolBase* CreateSingleSpawnObjectPool(const ObjectPoolType* objectType, std::string_view name = "") {
    return InternalCreateObjectPool(objectType, name, false);
  }
  /// A pool whose objects serve any number of users at once.
  template <class T>
  IObjectPool<T>* CreateMultiSpawnObjectPool(std::string_view name = "") {
    return static_cast<IObjectPool<T>*>(InternalCreateObjectPool(&ObjectPoolType::Of<T>(), name, true));
  }
  ObjectPoolBase* CreateMultiSpawnObjectPool(const ObjectPoolType* objectType, std::string_view name = "") {
    return InternalCreateObjectPool(objectType, name, true);
  }

  /// Shuts the pool down and removes it; false when it is not this manager's. Raises "Object pool
  /// is invalid." for none.
  virtual bool DestroyObjectPool(ObjectPoolBase* objectPool) = 0;

  /// A release pass, then every unused object, of every pool in priority order.
  virtual void Release() = 0;
  virtual void ReleaseAllUnused() = 0;

 protected:
  virtual ObjectPoolBase* FindPool(const TypeNamePair& key) const = 0;
  virtual ObjectPoolBase* InternalCreateObjectPool(const ObjectPoolType* objectType, std::string_view name,
                                                   bool allowMultiSpawn) = 0;
  static TypeNamePair CheckedKey(const ObjectPoolType* objectType, std::string_view name);
};

}  // namespace Zun
