#pragma once
// The template module's interface (zun::prefab()): instances of object templates shown and
// hidden by their id in the table "prefab", each carrying an entity and known by an entity id.
//
//   int id = zun::prefab()->ShowPrefab("block", boardNode, userData);  // asynchronous
//   IEntity* e = zun::prefab()->ShowPrefabSync("bullet", gunNode);      // synchronous
//   zun::prefab()->HidePrefabEntity(id);                                // back to the pool
//
// A show whose template already has an idle instance in the pool completes inside the call, also
// in the asynchronous forms. Automatic ids count up from 101 across every form, negative ones
// down from -101.

#include <string>
#include <vector>

#include "content/events/prefab_event_args.h"
#include "engine/core/scene_object.h"
#include "kernel/events/event_handler.h"
#include "kernel/events/t_event_args.h"

namespace Zun {

class IPrefabCommon {
 public:
  virtual ~IPrefabCommon() = default;

  /// The next automatic entity id (each read takes one).
  virtual int CreateSerialId() = 0;
  /// The next negative entity id.
  virtual int CreateCutSerialId() = 0;
  /// The parent of shows that give none (null: the instance stays where it was made).
  virtual kiosa::SceneObject* DefaultParentTransform() const = 0;
  virtual void SetDefaultParentTransform(kiosa::SceneObject* parent) = 0;
  virtual int insPool_Capacity() const = 0;
  virtual void SetinsPool_Capacity(int capacity) = 0;
  virtual float insPool_AutoReleaseInterval() const = 0;
  virtual void SetinsPool_AutoReleaseInterval(float seconds) = 0;

  virtual void AddShowPrefabEntitySuccess(const EventHandler<ShowPrefabSuccessEventArgs>& handler) = 0;
  virtual void RemoveShowPrefabEntitySuccess(const EventHandler<ShowPrefabSuccessEventArgs>& handler) = 0;
  virtual void AddShowPrefabEntityFailure(const EventHandler<ShowPrefabFailureEventArgs>& handler) = 0;
  virtual void RemoveShowPrefabEntityFailure(const EventHandler<ShowPrefabFailureEventArgs>& handler) = 0;
  virtual void AddShowPrefabEntityUpdate(const EventHandler<ShowPrefabUpdateEventArgs>& handler) = 0;
  virtual void RemoveShowPrefabEntityUpdate(const EventHandler<ShowPrefabUpdateEventArgs>& handler) = 0;
  virtual void AddHidePrefabEntityComplete(const EventHandler<HidePrefabCompleteEventArgs>& handler) = 0;
  virtual void RemoveHidePrefabEntityComplete(const EventHandler<HidePrefabCompleteEventArgs>& handler) = 0;

  /// The id has a record (shown or being shown).
  virtual bool HasEntity(int entityId) const = 0;
  virtual IEntity* GetEntity(int entityId) const = 0;
  /// The first recorded entity shown from that template id; raises "Entity asset name is
  /// invalid." for an empty name.
  virtual IEntity* GetEntity(const std::string& entityAssetName) const = 0;
  virtual std::vector<IEntity*> GetEntities(const std::string& entityAssetName) const = 0;

  /// Asynchronous shows; they return the entity id at once.
  virtual int ShowPrefab(int entityId, const std::string& prefabId, const Payload& userData = {},
                         const Payload& otherData = {}) = 0;
  virtual int ShowPrefab(const std::string& prefabId, const Payload& userData = {}, const Payload& otherData = {}) = 0;
  virtual int ShowPrefab(const std::string& prefabId, kiosa::SceneObject* parentTransform,
                         const Payload& userData = {}, const Payload& otherData = {}) = 0;
  virtual int ShowPrefab(int entityId, const std::string& prefabId, kiosa::SceneObject* parentTransform,
                         const Payload& userData = {}, const Payload& otherData = {}) = 0;
  /// Synchronous shows; null when the template did not load.
  virtual IEntity* ShowPrefabSync(const std::string& prefabId, const Payload& userData = {},
                                  const Payload& otherData = {}) = 0;
  virtual IEntity* ShowPrefabSync(int entityId, const std::string& prefabId, kiosa::SceneObject* parentTransform,
                                  const Payload& userData = {}, const Payload& otherData = {}) = 0;
  virtual IEntity* ShowPrefabSync(const std::string& prefabId, kiosa::SceneObject* parentTransform,
                                  const Payload& userData = {}, const Payload& otherData = {}) = 0;

  /// Hides the entity (pooling its instance) or cancels its pending load.
  virtual void HidePrefabEntity(int entityId, const Payload& userData = {}) = 0;
  /// With `bDestroy` the instance is recycled and destroyed during the call.
  virtual void HidePrefabEntity(int entityId, const Payload& userData, bool bDestroy) = 0;
  /// Raises "Entity is invalid." for none.
  virtual void HidePrefabEntity(IEntity* entity, const Payload& userData = {}) = 0;
  /// Drops the results of every pending load of that template id.
  virtual void HideLoadingByPrefabId(const std::string& prefabId) = 0;
  /// The object is about to be destroyed: settles the instances below it.
  virtual void ReleaseGameObject(kiosa::SceneObject* go) = 0;
  /// Hides every recorded entity below the object, except the object's own.
  virtual void HideEntityByGameObj(kiosa::SceneObject* go, const Payload& userData = {}) = 0;
};

}  // namespace Zun
