/*
 * Keeps each record in one owning list, with raw pointers to it in indexes by name, by target id
 * and, for single-spawn pools, by idleness. Register fills these, Spawn and Unspawn change the
 * count and move the record out of and into the idle index, and ReleaseObject or Shutdown takes it
 * out of the indexes before the wrapper frees its target. Trimming runs from Release through
 * collecting, choosing and releasing by target; Register, Unspawn, the capacity and expiry setters
 * and Update can all start it.
 */
#pragma once
// An object pool of wrappers T: records by name (in registration order per name) and by target
// (in registration order), spawn counts, and release passes that act only while the pool is at
// or over its capacity. A single-spawn pool also keeps the idle records of each name, so that a
// spawn takes the first idle one in registration order without walking the ones in use.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "kernel/base/exception.h"
#include "kernel/collections/linked_listed.h"
#include "kernel/collections/multi_dictionary.h"
#include "kernel/collections/type_name_pair.h"
#include "kernel/pool/i_object_pool.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/text/t_string.h"

namespace Zun {

template <class T>
class ObjectPool final : public IObjectPool<T> {
  static_assert(std::is_base_of_v<ObjectBase, T>, "pooled objects derive from ObjectBase");

 public:
  using IObjectPool<T>::Spawn;

  /// The pool's record of one object: the wrapper and its outstanding spawns.
  class Object final : public IReference {
   public:
    T* Peek() const { return m_Object.get(); }
    bool IsInUse() const { return m_SpawnCount > 0; }
    int SpawnCount() const { return m_SpawnCount; }
    // ReleaseRecord has already moved the wrapper out, so on that path the reset finds nothing to
    // destroy.
    void Clear() override {
      m_Object.reset();
      m_SpawnCount = 0;
      m_Serial = 0;
    }

   private:
    friend class ObjectPool;
    std::unique_ptr<T> m_Object;
    int m_SpawnCount = 0;
    uint64_t m_Serial = 0;  // registration order
  };

  ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity, float expireTime,
             int priority)
      : IObjectPool<T>(std::move(name)),
        m_AllowMultiSpawn(allowMultiSpawn),
        m_AutoReleaseInterval(autoReleaseInterval),
        m_Priority(priority) {
    // Both settings start at -1, a value the setters refuse, so even a first value of 0 differs
    // from the old one and is stored. The release pass each may start finds an empty pool.
    SetCapacity(capacity);
    SetExpireTime(expireTime);
  }
  ~ObjectPool() override {
    // An exception leaving a destructor would end the process, so it is logged instead. After an
    // earlier Shutdown the list is empty and this call does nothing.
    try {
      Shutdown();
    } catch (const std::exception& e) {
      kiosa::Log::exception(e.what(), "ObjectPool shutdown");
    }
  }

  std::string FullName() const override { return TypeNamePair(&typeid(T), this->Name()).ToString(); }
  const std::type_info& ObjectType() const override { return typeid(T); }
  int Count() const override { return m_ObjectMap.Count(); }
  // Walks every record and asks each idle object for its flag, so the cost grows with the pool and
  // the answer can change between calls.
  int CanReleaseCount() const override {
    int count = 0;
    for (const auto& record : m_ObjectMap) count += CanRelease(*record) ? 1 : 0;
    return count;
  }
  bool AllowMultiSpawn() const override { return m_AllowMultiSpawn; }
  float AutoReleaseInterval() const override { return m_AutoReleaseInterval; }
  void SetAutoReleaseInterval(float seconds) override { m_AutoReleaseInterval = seconds; }
  int Capacity() const override { return m_Capacity; }
  void SetCapacity(int capacity) override {
    if (capacity < 0) throw Exception("Capacity is invalid.");
    if (capacity == m_Capacity) return;
    m_Capacity = capacity;
    Release();
  }
  float ExpireTime() const override { return m_ExpireTime; }
  void SetExpireTime(float seconds) override {
    if (seconds < 0) throw Exception("ExpireTime is invalid.");
    if (seconds == m_ExpireTime) return;
    m_ExpireTime = seconds;
    Release();
  }
  int Priority() const override { return m_Priority; }
  void SetPriority(int priority) override { m_Priority = priority; }

  // Takes ownership of the wrapper. An object registered as not spawned is idle at once, so the
  // pass at the end may release it before this returns: with capacity 2 and two objects in use, a
  // third idle one is the only candidate.
  void Register(std::unique_ptr<T> obj, bool spawned) override {
    if (!obj) throw Exception("Object is invalid.");
    kiosa::ObjectId id = obj->Target().id();
    if (!id) throw Exception("Target is invalid.");
    if (m_ByTarget.count(id)) {
      // The pool already owns the wrapper here, so it goes back to the reference pool. Its target
      // is left alone, since the existing record still stands for it.
      ReferencePool::Release(std::move(obj));
      throw Exception(TString::format("Target is already in object pool '{0}'.", FullName()));
    }
    std::unique_ptr<Object> record = ReferencePool::Acquire<Object>();
    record->m_Object = std::move(obj);
    record->m_Serial = ++m_LastSerial;
    if (spawned) {
      record->m_SpawnCount = 1;
      record->m_Object->OnSpawn();
    }
    // The raw pointer stays valid when the list takes the record over, because moving a unique_ptr
    // does not move what it points to.
    Object* raw = record.get();
    m_Objects.Add(raw->m_Object->Name(), raw);
    if (!spawned) MarkIdle(*raw);
    m_ByTarget.emplace(id, m_ObjectMap.AddLast(std::move(record)));
    if (Count() > m_Capacity) Release();
  }

  bool CanSpawn(std::string_view name) const override { return FindSpawnable(name) != nullptr; }

  T* Spawn(std::string_view name) override {
    Object* record = FindSpawnable(name);
    if (!record) return nullptr;
    // Only the first spawn takes a record out of the idle index, and it must happen while the
    // count is still 0. Later spawns in a multi-spawn pool just raise the count.
    if (!record->IsInUse()) UnmarkIdle(*record);
    ++record->m_SpawnCount;
    record->m_Object->SetLastUseTime(UtcNow());
    record->m_Object->OnSpawn();
    return record->m_Object.get();
  }

  void Unspawn(const T* obj) override {
    if (!obj) throw Exception("Object is invalid.");
    Unspawn(obj->Target());
  }

  void Unspawn(const ObjectTarget& target) override {
    Object& record = UnspawnRecord(target);
    // Trims only when the last user has left; while other spawns remain, this object could not be
    // released anyway.
    if (Count() > m_Capacity && record.m_SpawnCount <= 0) Release();
  }

  // Gives back one spawn and tries to release at once, whatever the capacity. The object stays
  // when other spawns remain or its own flag refuses.
  void UnspawnStrong(const ObjectTarget& target) override {
    UnspawnRecord(target);
    ReleaseObject(target);
  }

  bool ReleaseObject(const T* obj) override {
    if (!obj) throw Exception("Object is invalid.");
    return ReleaseObject(obj->Target());
  }

  // Answers false, changing nothing, for an unknown target, an object in use or one whose flag
  // refuses. The lookup goes by id, so a target that has died can still be released.
  bool ReleaseObject(const ObjectTarget& target) override {
    if (!target.id()) throw Exception("Target is invalid.");
    auto it = m_ByTarget.find(target.id());
    if (it == m_ByTarget.end() || !CanRelease(*it->second->Value())) return false;
    RecordNode* node = it->second;
    m_ByTarget.erase(it);
    // The record leaves the list and every index before ReleaseRecord runs the object's own code,
    // so a call back into the pool no longer finds it. The name is read while the wrapper is still
    // attached.
    std::unique_ptr<Object> record = std::move(node->Value());
    m_ObjectMap.Remove(node);
    m_Objects.Remove(record->m_Object->Name(), record.get());
    UnmarkIdle(*record);  // a releasable record is idle
    ReleaseRecord(std::move(record), false);
    return true;
  }

  // With capacity 5, seven objects ask for 2 releases, five ask for 0, which removes expired ones
  // only, and four give -1, which does nothing even if some have expired.
  void Release() override { Release(Count() - m_Capacity); }

  void Release(int toReleaseCount) override {
    if (toReleaseCount < 0) return;
    // The largest float means that objects never expire; the earliest instant as threshold then
    // turns the expiry step off.
    UtcTime threshold = m_ExpireTime == std::numeric_limits<float>::max()
                            ? UtcTime::min()
                            : SubtractClamped(UtcNow(), static_cast<double>(m_ExpireTime));
    // Reset only when a pass really runs. Below capacity the timer stays past its interval, so
    // Update tries again on each tick until the pool fills up.
    m_AutoReleaseTime = 0;
    CollectCanReleaseObjects(m_CachedCanReleaseObjects);
    ChooseObjectsToRelease(m_CachedCanReleaseObjects, toReleaseCount, threshold, m_CachedToReleaseObjects);
    ReleaseTargetsOf(m_CachedToReleaseObjects);
  }

  // Ignores capacity and expiry: every object that is idle and allows it goes.
  void ReleaseAllUnused() override {
    m_AutoReleaseTime = 0;
    CollectCanReleaseObjects(m_CachedToReleaseObjects);
    ReleaseTargetsOf(m_CachedToReleaseObjects);
  }

  // Counts unscaled time. With an interval of 10 and ticks of 4 seconds, the third tick reaches 12
  // and starts a pass, which sets the timer to 0 rather than carrying the extra 2 over.
  void Update(float, float realElapseSeconds) override {
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime < m_AutoReleaseInterval) return;
    Release();
  }

  void Shutdown() override {
    // The indexes and scratch lists hold raw pointers, so they are emptied before the records they
    // point to go away.
    m_ByTarget.clear();
    m_Objects.Clear();
    m_IdleByName.clear();
    m_CachedCanReleaseObjects.clear();
    m_CachedToReleaseObjects.clear();
    // Takes the head afresh each time, since its node is removed before the object's release code
    // runs. Objects in use are released too.
    while (RecordNode* node = m_ObjectMap.First()) {
      std::unique_ptr<Object> record = std::move(node->Value());
      m_ObjectMap.Remove(node);
      ReleaseRecord(std::move(record), true);
    }
  }

  /// The record of a target, for diagnostics; null when absent.
  const Object* FindRecord(const ObjectTarget& target) const {
    auto it = m_ByTarget.find(target.id());
    return it == m_ByTarget.end() ? nullptr : it->second->Value().get();
  }

 private:
  using RecordNode = LinkedListNode<std::unique_ptr<Object>>;

  static bool CanRelease(const Object& record) {
    return !record.IsInUse() && record.m_Object->CustomCanReleaseFlag();
  }
  /// Lower priority first; among equals the least recently used.
  static bool ReleasesBefore(const T* a, const T* b) {
    if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
    return a->LastUseTime() < b->LastUseTime();
  }

  /// The object frees its target and goes back to the reference pool, then its record does.
  static void ReleaseRecord(std::unique_ptr<Object> record, bool isShutdown) {
    std::unique_ptr<T> object = std::move(record->m_Object);
    object->Release(isShutdown);
    ReferencePool::Release(std::move(object));
    ReferencePool::Release(std::move(record));
  }

  Object* FindSpawnable(std::string_view name) const {
    m_LookupName.assign(name);  // reuses its buffer: no allocation per spawn
    if (!m_AllowMultiSpawn) {
      auto idle = m_IdleByName.find(m_LookupName);
      // An index entry outlives its last idle record, so an empty list has to be tested as well as
      // a missing name.
      return idle == m_IdleByName.end() || idle->second.empty() ? nullptr : idle->second.back();
    }
    typename MultiDictionary<std::string, Object*>::Range range;
    if (!m_Objects.TryGetValue(m_LookupName, range)) return nullptr;
    // A multi-spawn pool gives every spawn of a name to its first record, in use or not; later
    // records of that name are reached only once the first is gone.
    return range.First() != range.Terminal() ? range.First()->Value() : nullptr;
  }

  /// Idle records of a name, latest registered first: the one a spawn takes is at the back.
  static bool IdleBefore(const Object* a, const Object* b) { return a->m_Serial > b->m_Serial; }
  void MarkIdle(Object& record) {
    if (m_AllowMultiSpawn) return;
    std::vector<Object*>& idle = m_IdleByName[record.m_Object->Name()];
    // Keeps the serials in descending order: returning 5 to 7, 4, 2 gives 7, 5, 4, 2, and the next
    // spawn takes 2 from the back without shifting the rest.
    idle.insert(std::upper_bound(idle.begin(), idle.end(), &record, IdleBefore), &record);
  }
  void UnmarkIdle(Object& record) {
    if (m_AllowMultiSpawn) return;
    m_LookupName.assign(record.m_Object->Name());
    auto it = m_IdleByName.find(m_LookupName);
    if (it == m_IdleByName.end()) return;
    std::vector<Object*>& idle = it->second;
    // Serials are unique within the pool, so the binary search lands on this record or shows that
    // it is absent.
    auto at = std::lower_bound(idle.begin(), idle.end(), &record, IdleBefore);
    if (at != idle.end() && *at == &record) idle.erase(at);
  }

  Object& UnspawnRecord(const ObjectTarget& target) {
    if (!target.id()) throw Exception("Target is invalid.");
    auto it = m_ByTarget.find(target.id());
    if (it == m_ByTarget.end()) {
      throw Exception(TString::format(
          "Can not find target in object pool '{0}', target type is '{1}', target value is '{2}'.", FullName(),
          TargetTypeName(target), TargetText(target)));
    }
    Object& record = *it->second->Value();
    T& object = *record.m_Object;
    if (record.m_SpawnCount <= 0) throw Exception(TString::format("Object '{0}' spawn count is less than 0.", object.Name()));
    // The callback runs before the count drops, so the object still counts as in use and a release
    // pass started from inside it leaves the object alone.
    object.OnUnspawn();
    // Expiry is measured from the return, not from the spawn.
    object.SetLastUseTime(UtcNow());
    --record.m_SpawnCount;
    if (!record.IsInUse()) MarkIdle(record);
    return record;
  }

  void CollectCanReleaseObjects(std::vector<T*>& results) const {
    results.clear();
    for (const auto& record : m_ObjectMap)
      if (CanRelease(*record)) results.push_back(record->m_Object.get());
  }

  /// Every expired candidate (last to first), then the best remaining ones for the count left.
  static void ChooseObjectsToRelease(std::vector<T*>& candidates, int toReleaseCount, UtcTime threshold,
                                     std::vector<T*>& results) {
    results.clear();
    if (threshold > UtcTime::min()) {
      // Going backwards, an erase shifts only entries already visited, so none is skipped.
      for (std::size_t i = candidates.size(); i-- > 0;) {
        if (candidates[i]->LastUseTime() <= threshold) {
          results.push_back(candidates[i]);
          candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      // Expired objects count towards the request: 3 wanted and 2 expired leaves 1 to choose. More
      // expired than wanted makes this negative, and the loop below does not run.
      toReleaseCount -= static_cast<int>(results.size());
    }
    // A selection sort that stops after the number needed. For priorities 2, 0, 1 and one release,
    // the first round swaps 0 to the front and picks it.
    for (std::size_t i = 0; toReleaseCount > 0 && i < candidates.size(); ++i, --toReleaseCount) {
      for (std::size_t j = i + 1; j < candidates.size(); ++j)
        if (ReleasesBefore(candidates[j], candidates[i])) std::swap(candidates[i], candidates[j]);
      results.push_back(candidates[i]);
    }
  }

  void ReleaseTargetsOf(std::vector<T*>& objects) {
    // Copy the targets first: releasing an object returns its wrapper to the reference pool.
    m_CachedTargets.clear();
    for (T* object : objects) m_CachedTargets.push_back(object->Target());
    objects.clear();
    // ReleaseObject checks each target again, so an object spawned or removed since the choice is
    // passed over.
    for (const ObjectTarget& target : m_CachedTargets) ReleaseObject(target);
    m_CachedTargets.clear();
  }

  MultiDictionary<std::string, Object*> m_Objects;
  std::unordered_map<std::string, std::vector<Object*>> m_IdleByName;  // single-spawn pools only
  uint64_t m_LastSerial = 0;
  LinkedListed<std::unique_ptr<Object>> m_ObjectMap;  // registration order
  std::unordered_map<kiosa::ObjectId, RecordNode*, ObjectIdHash> m_ByTarget;
  std::vector<T*> m_CachedCanReleaseObjects;
  std::vector<T*> m_CachedToReleaseObjects;
  std::vector<ObjectTarget> m_CachedTargets;
  // Even const lookups write this buffer, so CanSpawn also needs exclusive use of the pool.
  mutable std::string m_LookupName;
  bool m_AllowMultiSpawn;
  float m_AutoReleaseInterval;
  int m_Capacity = -1;
  float m_ExpireTime = -1;
  int m_Priority;
  float m_AutoReleaseTime = 0;
};

}  // namespace Zun
