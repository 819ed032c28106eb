#pragma once
// The template module (priority 0, zun::prefab()). See IPrefabCommon for the calls.
//
// Hooks of one instance, in order: OnInit, OnShow, the success event; each tick OnUpdate while
// visible (in show order); on hide, first the hide of its attached children, its detach hooks,
// OnClose, the hide-complete event; at the next tick (at once with destruction) OnRecycle, and
// the instance goes back to the "Prefab Instance Pool" (single-spawn, keyed by the template's
// asset path; capacity 140, expiry and release pass 60 s; 5, 5 s and 5 s while the Dev log is on
// at construction) or is destroyed. Hidden instances wait, inactive, under the module's own
// persistent object "PrefabCommon". When the active scene changes, pending loads are dropped,
// the recycle queue is flushed and every idle instance is released.
//
// Attaching links entity records (parent and children) without changing scene-node parentage.
// An entity whose object was destroyed without being hidden is skipped by the tick and dropped.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/config/prefab_table.h"
#include "content/events/module_event.h"
#include "content/load/load_callbacks.h"
#include "content/prefab/entity_info.h"
#include "content/prefab/entity_instance_object.h"
#include "content/prefab/entity_ref.h"
#include "content/prefab/entity_status.h"
#include "content/prefab/entity_tick_list.h"
#include "content/prefab/entity_walk.h"
#include "content/prefab/i_prefab_common.h"
#include "content/prefab/show_prefab_info.h"
#include "kernel/module/module_abstract.h"
#include "kernel/pool/i_object_pool.h"

namespace Zun {

class IEventCommon;
class ILoadCommon;
class IObjectPoolManager;

class PrefabCommon : public ModuleAbstract, public IPrefabCommon {
 public:
  using EntityStatus = Zun::EntityStatus;
  using EntityInfo = Zun::EntityInfo;
  using EntityInstanceObject = Zun::EntityInstanceObject;
  using ShowPrefabInfo = Zun::ShowPrefabInfo;

  static constexpr const char* kInstancePoolName = "Prefab Instance Pool";
  static constexpr const char* kOriginName = "PrefabCommon";
  static constexpr const char* kPlainEntityClass = "Entity";

  PrefabCommon();
  ~PrefabCommon() override;

  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  /// The persistent object hidden instances are parked under.
  kiosa::SceneObject* prefabOriginContent() const { return _prefabOriginContent.get(); }

  int CreateSerialId() override { return ++_iCreateSerialId; }
  int CreateCutSerialId() override { return --_iCreateCutSerialId; }
  kiosa::SceneObject* DefaultParentTransform() const override { return _defaultParentTransform.get(); }
  void SetDefaultParentTransform(kiosa::SceneObject* parent) override { _defaultParentTransform = parent; }
  int insPool_Capacity() const override;
  void SetinsPool_Capacity(int capacity) override;
  float insPool_AutoReleaseInterval() const override;
  void SetinsPool_AutoReleaseInterval(float seconds) override;

  void AddShowPrefabEntitySuccess(const EventHandler<ShowPrefabSuccessEventArgs>& h) override { _showSuccess.Add(h); }
  void RemoveShowPrefabEntitySuccess(const EventHandler<ShowPrefabSuccessEventArgs>& h) override { _showSuccess.Remove(h); }
  void AddShowPrefabEntityFailure(const EventHandler<ShowPrefabFailureEventArgs>& h) override { _showFailure.Add(h); }
  void RemoveShowPrefabEntityFailure(const EventHandler<ShowPrefabFailureEventArgs>& h) override { _showFailure.Remove(h); }
  void AddShowPrefabEntityUpdate(const EventHandler<ShowPrefabUpdateEventArgs>& h) override { _showUpdate.Add(h); }
  void RemoveShowPrefabEntityUpdate(const EventHandler<ShowPrefabUpdateEventArgs>& h) override { _showUpdate.Remove(h); }
  void AddHidePrefabEntityComplete(const EventHandler<HidePrefabCompleteEventArgs>& h) override { _hideComplete.Add(h); }
  void RemoveHidePrefabEntityComplete(const EventHandler<HidePrefabCompleteEventArgs>& h) override { _hideComplete.Remove(h); }

  bool HasEntity(int entityId) const override { return _dEntityInfos.count(entityId) != 0; }
  IEntity* GetEntity(int entityId) const override;
  IEntity* GetEntity(const std::string& entityAssetName) const override;
  std::vector<IEntity*> GetEntities(const std::string& entityAssetName) const override;

  int ShowPrefab(int entityId, const std::string& prefabId, const Payload& userData = {},
                 const Payload& otherData = {}) override;
  int ShowPrefab(const std::string& prefabId, const Payload& userData = {}, const Payload& otherData = {}) override;
  int ShowPrefab(const std::string& prefabId, kiosa::SceneObject* parentTransform, const Payload& userData = {},
                 const Payload& otherData = {}) override;
  int ShowPrefab(int entityId, const std::string& prefabId, kiosa::SceneObject* parentTransform,
                 const Payload& userData = {}, const Payload& otherData = {}) override;
  IEntity* ShowPrefabSync(const std::string& prefabId, const Payload& userData = {},
                          const Payload& otherData = {}) override;
  IEntity* ShowPrefabSync(int entityId, const std::string& prefabId, kiosa::SceneObject* parentTransform,
                          const Payload& userData = {}, const Payload& otherData = {}) override;
  IEntity* ShowPrefabSync(const std::string& prefabId, kiosa::SceneObject* parentTransform,
                          const Payload& userData = {}, const Payload& otherData = {}) override;

  void HidePrefabEntity(int entityId, const Payload& userData = {}) override;
  void HidePrefabEntity(int entityId, const Payload& userData, bool bDestroy) override;
  void HidePrefabEntity(IEntity* entity, const Payload& userData = {}) override;
  void HideLoadingByPrefabId(const std::string& prefabId) override;
  void ReleaseGameObject(kiosa::SceneObject* go) override;
  void HideEntityByGameObj(kiosa::SceneObject* go, const Payload& userData = {}) override;

  /// Attaches the child entity to the parent entity: the parent's OnAddChild, then the child's
  /// OnAddParent.
  void AddChildEntity(int childEntityId, int parentEntityId, const Payload& userData = {});
  /// Detaches the child from its parent: the parent's OnRemoveChild, then the child's
  /// OnRemoveParent. Nothing for a child without a parent.
  void RemoveFormEntity(int childEntityId, const Payload& userData = {});
  /// Raises "Child entity is invalid." for none.
  void RemoveFormEntity(IEntity* childEntity, const Payload& userData = {});
  void RemoveChildEntities(int parentEntityId, const Payload& userData = {});
  /// Raises "Parent entity is invalid." for none.
  void RemoveChildEntities(IEntity* parentEntity, const Payload& userData = {});

  /// The status of the entity's record (Unknown without one).
  EntityStatus StatusOf(int entityId) const;
  /// The entity id is waiting for its template.
  bool IsLoading(int entityId) const { return _dPrefabLoading.count(entityId) != 0; }
  /// Hidden records waiting for the next tick's recycling.
  int RecycleQueueCount() const { return static_cast<int>(_lRecycleQueue.size()); }
  /// Idle and used instances in the pool.
  int InstanceCount() const;

 private:
  struct PendingLoad {
    int serial = 0;
    std::string prefabId;
  };
  using InfoPtr = std::unique_ptr<EntityInfo>;

  int ShowRequest(int entityId, const std::string& prefabId, kiosa::SceneObject* parent, const Payload& userData,
                  const Payload& otherData, bool synchronous);
  void InternalShowPrefab(int entityId, const std::string& prefabId, kiosa::SceneObject& instance,
                          EntityInstanceObject& pooled, const cfg::PrefabTable* row, kiosa::SceneObject* parent,
                          bool isNewInstance, float duration, const Payload& userData, const Payload& otherData);
  /// Places the instance and finds (or adds) its entity; empty when there is none.
  EntityRef CreateEntity(kiosa::SceneObject& instance, EntityInstanceObject& pooled, const cfg::PrefabTable* row,
                         kiosa::SceneObject* parent);
  void OnLoadSuccess(const std::string& path, const Payload& asset, float duration, const Payload& userData);
  void OnLoadFailure(const std::string& path, LoadStatus status, const std::string& errorMessage,
                     const Payload& userData);
  void OnLoadUpdate(const std::string& path, float progress, const Payload& userData);
  std::unique_ptr<ShowPrefabInfo> TakeLoadInfo(const Payload& userData);

  void InternalHideEntity(EntityInfo& info, const Payload& userData, bool bDestroy);
  void releaseRecycle(InfoPtr info, bool bForce);
  void FlushRecycleQueue();
  void DropDestroyed(int entityId);
  void Detach(EntityInfo& child, const Payload& userData);
  EntityInfo* InfoOf(int entityId) const;
  EntityInfo* InfoOf(const EntityRef& entity) const;
  void OnSceneActiveChanged(TEventArgs& e);

  ModuleEvent<ShowPrefabSuccessEventArgs> _showSuccess;
  ModuleEvent<ShowPrefabFailureEventArgs> _showFailure;
  ModuleEvent<ShowPrefabUpdateEventArgs> _showUpdate;
  ModuleEvent<HidePrefabCompleteEventArgs> _hideComplete;
  int _iSerial = 0;
  kiosa::Handle<kiosa::SceneObject> _defaultParentTransform;
  EntityTickList _lEntity;  // the shown entities the tick walks, in show order
  std::deque<InfoPtr> _lRecycleQueue;
  std::vector<IPrefabEntity*> _hideScratch;  // HideEntityByGameObj's walk, reused
  EntityWalk _entityWalk;
  std::map<int, InfoPtr> _dEntityInfos;
  std::map<int, PendingLoad> _dPrefabLoading;
  std::set<int> _lPrefabCancelLoad;
  std::unordered_map<int, std::unique_ptr<ShowPrefabInfo>> _dLoadInfos;  // by load serial
  std::unordered_map<std::string, std::shared_ptr<cfg::PrefabTable>> _dTableInfo;
  ILoadCommon* _loadCommon = nullptr;
  IEventCommon* _eventCommon = nullptr;
  IObjectPoolManager* _objectPoolManager = nullptr;
  std::unique_ptr<LoadCallbacks> _LoadAssetCallbacks;
  IObjectPool<EntityInstanceObject>* _dInstancePool = nullptr;
  kiosa::Handle<kiosa::SceneObject> _prefabOriginContent;
  int _iCreateSerialId = 100;
  int _iCreateCutSerialId = -100;
  std::recursive_mutex _recycleLock;
};

}  // namespace Zun
