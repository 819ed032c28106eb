#pragma once
// A pool's object type known at run time: its identity, whether it can be pooled (derives from
// ObjectBase), and how to build a pool of it.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "kernel/pool/object_pool.h"

namespace Zun {

struct ObjectPoolType {
  using Factory = std::function<std::unique_ptr<ObjectPoolBase>(std::string name, bool allowMultiSpawn,
                                                                float autoReleaseInterval, int capacity,
                                                                float expireTime, int priority)>;

  const std::type_info* type = nullptr;
  bool isObjectBase = false;
  Factory create;  // empty unless isObjectBase

  template <class T>
  static const ObjectPoolType& Of() {
    static const ObjectPoolType descriptor = [] {
      ObjectPoolType d;
      d.type = &typeid(T);
      if constexpr (std::is_base_of_v<ObjectBase, T> && !std::is_abstract_v<T>) {
        d.isObjectBase = true;
        d.create = [](std::string name, bool multi, float interval, int capacity, float expire, int priority) {
          return std::unique_ptr<ObjectPoolBase>(
              std::make_unique<ObjectPool<T>>(std::move(name), multi, interval, capacity, expire, priority));
        };
      }
      return d;
    }();
    return descriptor;
  }
};

}  // namespace Zun
