#pragma once
// The object-pool module (priority 5): owns every named pool, ticks them each frame in creation
// order and shuts them down with the framework.

#include <memory>
#include <unordered_map>
#include <vector>

#include "kernel/module/module_abstract.h"
#include "kernel/pool/i_object_pool_manager.h"

namespace Zun {

class ObjectPoolManager final : public ModuleAbstract, public IObjectPoolManager {
 public:
  ObjectPoolManager();

  int iPriority() const override { return 5; }
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  int Count() const override { return static_cast<int>(m_ObjectPools.size()); }
  void GetAllObjectPools(bool sort, std::vector<ObjectPoolBase*>& results) const override;
  bool DestroyObjectPool(ObjectPoolBase* objectPool) override;
  void Release() override;
  void ReleaseAllUnused() override;

 protected:
  ObjectPoolBase* FindPool(const TypeNamePair& key) const override;
  ObjectPoolBase* InternalCreateObjectPool(const ObjectPoolType* objectType, std::string_view name,
                                           bool allowMultiSpawn) override;

 private:
  std::vector<std::unique_ptr<ObjectPoolBase>> m_ObjectPools;  // creation order
  std::unordered_map<TypeNamePair, ObjectPoolBase*> m_ByKey;
  std::vector<ObjectPoolBase*> m_CachedAllObjectPools;
};

}  // namespace Zun
