#pragma once
// The framework's recycling store for short-lived objects: one first-in first-out free queue per
// concrete type. Acquire hands out the oldest free object (or a new one) and the caller owns it;
// Release clears it and keeps it for the next Acquire of the same concrete type. Safe on any
// thread: a table lock for finding a type's queue, then one lock per queue.
//
// An object already waiting in its queue is never queued twice, so a double release can never
// lead to a double free; in strict mode it raises "The reference has been released.".

#include <memory>
#include <typeinfo>

#include "kernel/pool/i_reference.h"
#include "kernel/pool/reference_type.h"

namespace Zun {

/// The counters of one type's queue (diagnostics).
struct ReferenceCollectionInfo {
  int UnusedReferenceCount = 0;
  int UsingReferenceCount = 0;
  int AcquireReferenceCount = 0;
  int ReleaseReferenceCount = 0;
  int AddReferenceCount = 0;
  int RemoveReferenceCount = 0;
};

class ReferencePool {
 public:
  static bool EnableStrictCheck();
  static void SetEnableStrictCheck(bool enable);
  /// Number of per-type queues.
  static int Count();

  template <class T>
  static std::unique_ptr<T> Acquire() {
    static_assert(std::is_base_of_v<IReference, T>, "pooled types implement IReference");
    std::unique_ptr<IReference> free = takeFree(typeid(T));
    if (!free) return std::make_unique<T>();
    return std::unique_ptr<T>(static_cast<T*>(free.release()));
  }
  /// The same for a type known at run time; null raises "ReferenceType is invalid.".
  static std::unique_ptr<IReference> Acquire(const ReferenceType* referenceType);

  /// Clears the object and files it under its own concrete type.
  static void Release(std::unique_ptr<IReference> reference);

  template <class T>
  static void Add(int count) {
    Add(&ReferenceType::Of<T>(), count, false);
  }
  static void Add(const ReferenceType* referenceType, int count) { Add(referenceType, count, true); }
  template <class T>
  static void Remove(int count) {
    Remove(&ReferenceType::Of<T>(), count, false);
  }
  static void Remove(const ReferenceType* referenceType, int count) { Remove(referenceType, count, true); }
  template <class T>
  static void RemoveAll() {
    RemoveAll(&ReferenceType::Of<T>(), false);
  }
  static void RemoveAll(const ReferenceType* referenceType) { RemoveAll(referenceType, true); }

  /// Drops every free object of every type and empties the table.
  static void ClearAll();
  /// ClearAll and strict checking off: the state of a fresh run.
  static void Reset();

  static ReferenceCollectionInfo Info(const std::type_info& type);
  template <class T>
  static ReferenceCollectionInfo Info() {
    return Info(typeid(T));
  }

 private:
  static std::unique_ptr<IReference> takeFree(const std::type_info& type);
  static void Add(const ReferenceType* referenceType, int count, bool strict);
  static void Remove(const ReferenceType* referenceType, int count, bool strict);
  static void RemoveAll(const ReferenceType* referenceType, bool strict);
  static void InternalCheckReferenceType(const ReferenceType* referenceType);
};

}  // namespace Zun
