/*
 * Serves objects from per-type free queues and takes them back for reuse. A call first resolves
 * its type to a ReferenceCollection through collectionOf, which holds the table lock for that
 * lookup, and then works on the collection under the collection's own lock. A flag on the object,
 * reached through inPool, records whether it waits in a queue; take, put and add change it under
 * the queue's lock. Objects a caller holds are not tracked here beyond the counters.
 */
#include "kernel/pool/reference_pool.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"

namespace Zun {
namespace {

bool& inPool(IReference& r) { return detail::ReferencePoolAccess::InPool(r); }

// The free queue of one type with its counters. For example, add(2) followed by three take calls
// leaves 0 unused, 3 in use and an add count of 3, because the third take finds the queue empty
// and counts the object its caller will construct.
class ReferenceCollection {
 public:
  /// The oldest free object, or null when the queue is empty (the caller then constructs one).
  std::unique_ptr<IReference> take() {
    ++using_;
    ++acquire_;
    {
      std::lock_guard lock(mutex_);
      if (!references_.empty()) {
        std::unique_ptr<IReference> r = std::move(references_.front());
        references_.pop_front();
        inPool(*r) = false;
        return r;
      }
    }
    ++add_;
    return nullptr;
  }

  /// Queues a cleared object. Returns false when it already waits here: the queue keeps its one
  /// copy and `reference` gives up its claim without deleting it.
  bool put(std::unique_ptr<IReference>& reference) {
    {
      std::lock_guard lock(mutex_);
      // The flag travels with the object, so a repeated release is found without scanning the
      // queue, and the counters stay as they were.
      if (inPool(*reference)) {
        (void)reference.release();
        return false;
      }
      inPool(*reference) = true;
      references_.push_back(std::move(reference));
    }
    ++release_;
    --using_;
    return true;
  }

  void add(int count, const std::function<std::unique_ptr<IReference>()>& create) {
    std::lock_guard lock(mutex_);
    add_ += count;
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<IReference> r = create();
      inPool(*r) = true;
      references_.push_back(std::move(r));
    }
  }

  void remove(int count) {
    std::deque<std::unique_ptr<IReference>> dropped;  // destroyed outside the lock
    std::lock_guard lock(mutex_);
    // A count of 5 against 3 queued objects drops 3; a zero or negative count drops nothing.
    int n = std::min(count, static_cast<int>(references_.size()));
    if (n <= 0) return;
    remove_ += n;
    auto end = references_.begin() + n;
    // The oldest go first. Moving leaves null pointers behind, so the erase under the lock deletes
    // no object.
    std::move(references_.begin(), end, std::back_inserter(dropped));
    references_.erase(references_.begin(), end);
  }

  void removeAll() {
    // Declared before the lock and so destroyed after it: the objects' destructors run once the
    // mutex is free.
    std::deque<std::unique_ptr<IReference>> dropped;
    std::lock_guard lock(mutex_);
    remove_ += static_cast<int>(references_.size());
    dropped.swap(references_);
  }

  ReferenceCollectionInfo info() {
    ReferenceCollectionInfo i;
    {
      std::lock_guard lock(mutex_);
      i.UnusedReferenceCount = static_cast<int>(references_.size());
    }
    // The counters are atomics read after the lock is gone, so with other threads at work the
    // figures may come from slightly different moments.
    i.UsingReferenceCount = using_;
    i.AcquireReferenceCount = acquire_;
    i.ReleaseReferenceCount = release_;
    i.AddReferenceCount = add_;
    i.RemoveReferenceCount = remove_;
    return i;
  }

 private:
  std::mutex mutex_;
  std::deque<std::unique_ptr<IReference>> references_;
  std::atomic<int> using_{0}, acquire_{0}, release_{0}, add_{0}, remove_{0};
};

struct PoolState {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::shared_ptr<ReferenceCollection>> collections;
  // The same collections by the address of the class's type_info: found without hashing its name.
  std::unordered_map<const std::type_info*, std::shared_ptr<ReferenceCollection>> byAddress;
  std::atomic<bool> strict{false};
};

PoolState& state() {
  static PoolState s;
  return s;
}

// Creates the queue on first request, so Count includes types that were merely asked about. The
// shared_ptr keeps the queue alive for the caller even if ClearAll drops it from the table
// meanwhile.
std::shared_ptr<ReferenceCollection> collectionOf(const std::type_info* type) {
  if (!type) throw Exception("ReferenceType is invalid.");
  PoolState& s = state();
  std::lock_guard lock(s.mutex);
  std::shared_ptr<ReferenceCollection>& known = s.byAddress[type];
  if (!known) {
    // One type can have several type_info addresses, for instance across shared libraries.
    // type_index compares the types themselves, so those addresses all lead to one queue.
    auto& slot = s.collections[std::type_index(*type)];
    if (!slot) slot = std::make_shared<ReferenceCollection>();
    known = slot;
  }
  return known;
}

const std::type_info* typeOf(const ReferenceType* referenceType) {
  return referenceType ? referenceType->type : nullptr;
}

}  // namespace

bool ReferencePool::EnableStrictCheck() { return state().strict; }
void ReferencePool::SetEnableStrictCheck(bool enable) { state().strict = enable; }

int ReferencePool::Count() {
  PoolState& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.collections.size());
}

std::unique_ptr<IReference> ReferencePool::takeFree(const std::type_info& type) {
  return collectionOf(&type)->take();
}

std::unique_ptr<IReference> ReferencePool::Acquire(const ReferenceType* referenceType) {
  if (EnableStrictCheck()) InternalCheckReferenceType(referenceType);
  // Throws on a null descriptor, so the lines below may dereference it. The queue is asked before
  // the factory, so a type without a factory can still be served from released objects.
  std::unique_ptr<IReference> free = collectionOf(typeOf(referenceType))->take();
  if (free) return free;
  if (!referenceType->create) InternalCheckReferenceType(referenceType);  // names what is wrong
  return referenceType->create();
}

void ReferencePool::Release(std::unique_ptr<IReference> reference) {
  if (!reference) throw Exception("Reference is invalid.");
  // A live object is always of a concrete class implementing IReference: the strict check holds.
  IReference* raw = reference.get();
  // typeid of the dereferenced pointer gives the dynamic class, so an object released through a
  // base pointer joins the queue of its own class.
  std::shared_ptr<ReferenceCollection> collection = collectionOf(&typeid(*raw));
  // Must come before put: once queued, the object may be taken by another thread.
  raw->Clear();
  // put stands first so that it runs in either mode; strict mode only decides whether a repeat
  // raises.
  if (!collection->put(reference) && EnableStrictCheck()) throw Exception("The reference has been released.");
}

void ReferencePool::Add(const ReferenceType* referenceType, int count, bool strict) {
  if (strict && EnableStrictCheck()) InternalCheckReferenceType(referenceType);
  std::shared_ptr<ReferenceCollection> collection = collectionOf(typeOf(referenceType));
  if (!referenceType->create) InternalCheckReferenceType(referenceType);
  collection->add(count, referenceType->create);
}

void ReferencePool::Remove(const ReferenceType* referenceType, int count, bool strict) {
  if (strict && EnableStrictCheck()) InternalCheckReferenceType(referenceType);
  collectionOf(typeOf(referenceType))->remove(count);
}

void ReferencePool::RemoveAll(const ReferenceType* referenceType, bool strict) {
  if (strict && EnableStrictCheck()) InternalCheckReferenceType(referenceType);
  collectionOf(typeOf(referenceType))->removeAll();
}

void ReferencePool::ClearAll() {
  PoolState& s = state();
  std::lock_guard lock(s.mutex);
  for (auto& [type, collection] : s.collections) collection->removeAll();
  s.collections.clear();
  // Both maps must be emptied together, or byAddress would keep handing out queues that Count no
  // longer sees. The counters go with the queues.
  s.byAddress.clear();
}

void ReferencePool::Reset() {
  ClearAll();
  SetEnableStrictCheck(false);
}

ReferenceCollectionInfo ReferencePool::Info(const std::type_info& type) { return collectionOf(&type)->info(); }

void ReferencePool::InternalCheckReferenceType(const ReferenceType* referenceType) {
  if (!referenceType || !referenceType->type) throw Exception("Reference type is invalid.");
  if (!referenceType->isClass || referenceType->isAbstract)
    throw Exception("Reference type is not a non-abstract class type.");
  if (!referenceType->isReference)
    throw Exception("Reference type '" + FullTypeName(*referenceType->type) + "' is invalid.");
  // Reached by a concrete IReference class without a default constructor, for which
  // ReferenceType::Of leaves the factory empty.
  if (!referenceType->create) throw Exception("Reference type is not a non-abstract class type.");
}

}  // namespace Zun
