/*
 * Creates, finds and destroys pools, with one list owning them and a map from type and name
 * pointing into it. The two change together: creation adds to both and destruction removes from
 * both. Passes over all pools sort a copy, so the list keeps creation order for ticking.
 */
#include "kernel/pool/object_pool_manager.h"

#include <algorithm>
#include <limits>

#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"
#include "kernel/text/t_string.h"

namespace Zun {

TypeNamePair IObjectPoolManager::CheckedKey(const ObjectPoolType* objectType, std::string_view name) {
  if (!objectType || !objectType->type) throw Exception("Object type is invalid.");
  // Abstract types fail here as well, because their descriptor leaves the flag false and has no
  // factory to call.
  if (!objectType->isObjectBase)
    throw Exception(TString::format("Object type '{0}' is invalid.", FullTypeName(*objectType->type)));
  return TypeNamePair(objectType->type, name);
}

ObjectPoolManager::ObjectPoolManager() { bInitEnd = true; }

// The size is read again on each step, so a pool created during the pass is ticked in it too.
void ObjectPoolManager::Update(float elapseSeconds, float realElapseSeconds) {
  // By index: a pool may be destroyed by an object it releases.
  for (std::size_t i = 0; i < m_ObjectPools.size(); ++i) m_ObjectPools[i]->Update(elapseSeconds, realElapseSeconds);
}

void ObjectPoolManager::Shutdown() {
  // Pools empty themselves while the list and map still stand, so an object being released can
  // still look a pool up.
  for (const auto& pool : m_ObjectPools) pool->Shutdown();
  m_ByKey.clear();
  m_ObjectPools.clear();
  m_CachedAllObjectPools.clear();
  ModuleAbstract::Shutdown();
}

ObjectPoolBase* ObjectPoolManager::FindPool(const TypeNamePair& key) const {
  auto it = m_ByKey.find(key);
  return it == m_ByKey.end() ? nullptr : it->second;
}

void ObjectPoolManager::GetAllObjectPools(bool sort, std::vector<ObjectPoolBase*>& results) const {
  results.clear();
  for (const auto& pool : m_ObjectPools) results.push_back(pool.get());
  // The stable sort keeps creation order among equals: priorities 1, 0, 1 become the second pool,
  // then the first, then the third.
  if (sort)
    std::stable_sort(results.begin(), results.end(),
                     [](const ObjectPoolBase* a, const ObjectPoolBase* b) { return a->Priority() < b->Priority(); });
}

ObjectPoolBase* ObjectPoolManager::InternalCreateObjectPool(const ObjectPoolType* objectType, std::string_view name,
                                                            bool allowMultiSpawn) {
  TypeNamePair key = CheckedKey(objectType, name);
  if (FindPool(key)) throw Exception(TString::format("Already exist object pool '{0}'.", key.ToString()));
  // Together with the default capacity this leaves a new pool untrimmed: three objects minus the
  // largest int is negative, so a release pass returns at once until a lower capacity is set.
  constexpr float kNeverAutoRelease = std::numeric_limits<float>::max();
  std::unique_ptr<ObjectPoolBase> pool = objectType->create(std::string(name), allowMultiSpawn, kNeverAutoRelease,
                                                            DefaultCapacity, DefaultExpireTime, DefaultPriority);
  ObjectPoolBase* raw = pool.get();
  m_ObjectPools.push_back(std::move(pool));
  m_ByKey.emplace(key, raw);
  return raw;
}

// The pool is read to build its key, so the pointer must still refer to a living pool.
bool ObjectPoolManager::DestroyObjectPool(ObjectPoolBase* objectPool) {
  if (!objectPool) throw Exception("Object pool is invalid.");
  TypeNamePair key(&objectPool->ObjectType(), objectPool->Name());
  auto it = m_ByKey.find(key);
  // The address is compared too, so another manager's pool with the same type and name gives
  // false.
  if (it == m_ByKey.end() || it->second != objectPool) return false;
  m_ByKey.erase(it);
  auto owned = std::find_if(m_ObjectPools.begin(), m_ObjectPools.end(),
                            [&](const auto& pool) { return pool.get() == objectPool; });
  // The pool leaves the map and the list before it shuts down, so code run by its objects can no
  // longer find it here. It is destroyed on return.
  std::unique_ptr<ObjectPoolBase> dying = std::move(*owned);
  m_ObjectPools.erase(owned);
  dying->Shutdown();
  return true;
}

void ObjectPoolManager::Release() {
  GetAllObjectPools(true, m_CachedAllObjectPools);
  for (ObjectPoolBase* pool : m_CachedAllObjectPools) pool->Release();
}

void ObjectPoolManager::ReleaseAllUnused() {
  GetAllObjectPools(true, m_CachedAllObjectPools);
  for (ObjectPoolBase* pool : m_CachedAllObjectPools) pool->ReleaseAllUnused();
}

}  // namespace Zun
