/*
 * Shows object templates as entities, tracks each by id and hides them back into an instance pool.
 * A show takes an idle instance or starts a load, whose serial number finds the request again in
 * the callback; both ways end in InternalShowPrefab, which makes the record and runs the entity's
 * hooks. A hide removes the record from the map and, unless it destroys, queues it until the next
 * flush frees the instance for reuse. Pending loads are described by three containers: by entity
 * id, by serial, and the serials whose result is to be dropped.
 */
#include "content/prefab/prefab_common.h"

#include <algorithm>

#include "content/config/i_config_common.h"
#include "content/events/scene_event_args.h"
#include "content/load/i_load_common.h"
#include "kernel/module/live_module.h"
#include "engine/core/player.h"
#include "engine/resources/instantiate.h"
#include "kernel/base/exception.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/pool/i_object_pool_manager.h"
#include "kernel/pool/reference_pool.h"
#include "kernel/reflection/t_assembly.h"
#include "kernel/text/t_string.h"

namespace Zun {
namespace {

using kiosa::SceneObject;

// The second value of each pair applies while ZunManager::bDevLog() is true: fewer idle instances
// are kept, and they expire sooner.
constexpr int kCapacity = 140, kDevCapacity = 5;
constexpr float kInterval = 60, kDevInterval = 5;

/// The names from the root down to the node, joined by "/".
std::string nodePath(const SceneObject& node) {
  // Names are put in front while climbing: C under B under A gives "C", then "B/C", then "A/B/C".
  std::string path = node.name();
  for (const SceneObject* p = node.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Skips an empty pointer, so a cleanup path can call it without knowing whether the record is
// still there.
template <class T>
void releaseToPool(std::unique_ptr<T>& object) {
  if (object) ReferencePool::Release(std::move(object));
}

/// Gives a load's record back to the reference pool however the handler leaves.
struct ReleaseAtEnd {
  // Owned here, so references into the record stay valid until the handler has finished, its
  // raised events included.
  std::unique_ptr<ShowPrefabInfo> info;
  ~ReleaseAtEnd() { releaseToPool(info); }
};

// Takes the first matching component in the object's order and adds one only when none matches.
// The result is null when nothing matches and the type cannot be added, so callers must test it.
kiosa::Component* componentOfClass(SceneObject& object, const kiosa::rt::ClassInfo& type) {
  const kiosa::rt::Registry& reg = kiosa::rt::registry();
  for (const auto& c : object.components()) {
    // A component about to go would take the entity away during the show, so it is passed over and
    // a new one may be added beside it.
    if (c->destroyRequested()) continue;
    if (const kiosa::rt::ClassInfo* cls = reg.classOf(*c); cls && cls->derivesFrom(type)) return c.get();
  }
  return type.isAddable() ? &type.addTo(object) : nullptr;
}

}  // namespace

// The table and the modules are fetched first because the later steps use them, and the load
// callbacks exist before a load can be asked for.
PrefabCommon::PrefabCommon() {
  cfg::Tables* tables = zun::config()->dData();
  auto* table = tables ? tables->GetTable<cfg::TbPrefab>("prefab") : nullptr;
  // A missing table only costs a warning: ShowRequest then uses the prefab id itself as the asset
  // path.
  if (!table)
    zun::log()->Warning("没有找到prefab表, 请添加prefab.txt表");
  else
    for (const auto& [id, row] : table->DataMap()) _dTableInfo.emplace(id, row);

  _loadCommon = zun::load();
  _eventCommon = zun::events();
  _objectPoolManager = ModuleEntry::GetModule<IObjectPoolManager>();

  _dInstancePool = _objectPoolManager->CreateSingleSpawnObjectPool<EntityInstanceObject>(kInstancePoolName);
  const bool dev = ZunManager::bDevLog();
  _dInstancePool->SetExpireTime(dev ? kDevInterval : kInterval);
  _dInstancePool->SetAutoReleaseInterval(dev ? kDevInterval : kInterval);
  _dInstancePool->SetCapacity(dev ? kDevCapacity : kCapacity);

  // One set of callbacks serves all loads; the serial number passed as user data tells the
  // requests apart.
  _LoadAssetCallbacks = std::make_unique<LoadCallbacks>(
      [this](const std::string& path, const Payload& asset, float duration, const Payload& userData) {
        OnLoadSuccess(path, asset, duration, userData);
      },
      [this](const std::string& path, LoadStatus status, const std::string& message, const Payload& userData) {
        OnLoadFailure(path, status, message, userData);
      },
      [this](const std::string& path, float progress, const Payload& userData) {
        OnLoadUpdate(path, progress, userData);
      });

  // Shutdown takes this off again with a handler bound to the same object and method.
  _eventCommon->On(SceneActiveChangedEventArgs::EventId, TEventHandler::Bind(this, &PrefabCommon::OnSceneActiveChanged));

  ZunManager* manager = zun::instance();
  // Under the manager the node lives as long as the manager's object. Without a manager it would
  // belong to the current scene, so it is kept across scenes explicitly.
  SceneObject* origin = SceneObject::create(kOriginName, manager ? &manager->gameObject() : nullptr);
  if (!manager) kiosa::Player::current().world().keepAcrossScenes(*origin);
  _prefabOriginContent = origin;
  bInitEnd = true;
}

PrefabCommon::~PrefabCommon() = default;

// ---- settings and lookups ----------------------------------------------------------------------

int PrefabCommon::insPool_Capacity() const { return _dInstancePool ? _dInstancePool->Capacity() : 0; }
// Needs the pool, so call it before Shutdown; the getters answer 0 afterwards.
void PrefabCommon::SetinsPool_Capacity(int capacity) { _dInstancePool->SetCapacity(capacity); }
float PrefabCommon::insPool_AutoReleaseInterval() const {
  return _dInstancePool ? _dInstancePool->AutoReleaseInterval() : 0;
}
void PrefabCommon::SetinsPool_AutoReleaseInterval(float seconds) { _dInstancePool->SetAutoReleaseInterval(seconds); }
int PrefabCommon::InstanceCount() const { return _dInstancePool ? _dInstancePool->Count() : 0; }

// The pointer is borrowed and good only while the record exists. A hook that hides the entity can
// end it, so look the record up again after calling one.
EntityInfo* PrefabCommon::InfoOf(int entityId) const {
  auto it = _dEntityInfos.find(entityId);
  return it == _dEntityInfos.end() ? nullptr : it->second.get();
}

EntityInfo* PrefabCommon::InfoOf(const EntityRef& entity) const {
  if (!entity) return nullptr;
  if (const IPrefabEntity* e = entity.get())  // its record sits under its id, unless the id changed
    if (auto it = _dEntityInfos.find(e->Id()); it != _dEntityInfos.end() && it->second->Entity() == entity)
      return it->second.get();
  // This scan also finds the record of a destroyed entity, whose id can no longer be asked for;
  // the comparison uses the recorded pointers and needs no live component.
  for (const auto& [id, info] : _dEntityInfos)
    if (info->Entity() == entity) return info.get();
  return nullptr;
}

// Unknown stands for no record here, so an id already hidden and one not yet shown read alike.
PrefabCommon::EntityStatus PrefabCommon::StatusOf(int entityId) const {
  const EntityInfo* info = InfoOf(entityId);
  return info ? info->Status() : EntityStatus::Unknown;
}

// A record whose component was destroyed gives null as well, so null does not prove that the id is
// free.
IEntity* PrefabCommon::GetEntity(int entityId) const {
  const EntityInfo* info = InfoOf(entityId);
  return info ? info->Entity().get() : nullptr;
}

// Entities whose component has died are passed over. With several matches the map's order decides
// which one is returned.
IEntity* PrefabCommon::GetEntity(const std::string& entityAssetName) const {
  if (entityAssetName.empty()) throw Exception("Entity asset name is invalid.");
  for (const auto& [id, info] : _dEntityInfos)
    if (IPrefabEntity* e = info->Entity().get(); e && e->PrefabId() == entityAssetName) return e;
  return nullptr;
}

std::vector<IEntity*> PrefabCommon::GetEntities(const std::string& entityAssetName) const {
  if (entityAssetName.empty()) throw Exception("Entity asset name is invalid.");
  std::vector<IEntity*> out;
  for (const auto& [id, info] : _dEntityInfos)
    if (IPrefabEntity* e = info->Entity().get(); e && e->PrefabId() == entityAssetName) out.push_back(e);
  return out;
}

// ---- showing -----------------------------------------------------------------------------------

int PrefabCommon::ShowPrefab(int entityId, const std::string& prefabId, const Payload& userData,
                             const Payload& otherData) {
  return ShowRequest(entityId, prefabId, nullptr, userData, otherData, false);
}
int PrefabCommon::ShowPrefab(const std::string& prefabId, const Payload& userData, const Payload& otherData) {
  // The id is taken before ShowRequest checks anything, so a show that throws still uses one up.
  return ShowRequest(CreateSerialId(), prefabId, nullptr, userData, otherData, false);
}
int PrefabCommon::ShowPrefab(const std::string& prefabId, SceneObject* parentTransform, const Payload& userData,
                             const Payload& otherData) {
  return ShowRequest(CreateSerialId(), prefabId, parentTransform, userData, otherData, false);
}
int PrefabCommon::ShowPrefab(int entityId, const std::string& prefabId, SceneObject* parentTransform,
                             const Payload& userData, const Payload& otherData) {
  return ShowRequest(entityId, prefabId, parentTransform, userData, otherData, false);
}
IEntity* PrefabCommon::ShowPrefabSync(const std::string& prefabId, const Payload& userData, const Payload& otherData) {
  // ShowRequest returns the id even when the load failed; looking it up turns that failure into
  // null.
  return GetEntity(ShowRequest(CreateSerialId(), prefabId, nullptr, userData, otherData, true));
}
IEntity* PrefabCommon::ShowPrefabSync(int entityId, const std::string& prefabId, SceneObject* parentTransform,
                                      const Payload& userData, const Payload& otherData) {
  return GetEntity(ShowRequest(entityId, prefabId, parentTransform, userData, otherData, true));
}
IEntity* PrefabCommon::ShowPrefabSync(const std::string& prefabId, SceneObject* parentTransform,
                                      const Payload& userData, const Payload& otherData) {
  return GetEntity(ShowRequest(CreateSerialId(), prefabId, parentTransform, userData, otherData, true));
}

// Common way in for all show forms: it checks the id, resolves the path, tries the pool and
// otherwise notes a pending load before starting it. The returned id says nothing about success.
int PrefabCommon::ShowRequest(int entityId, const std::string& prefabId, SceneObject* parent, const Payload& userData,
                              const Payload& otherData, bool synchronous) {
  if (prefabId.empty()) throw Exception("prefab id is invalid.");
  // Shown entities and pending loads are both checked, since the writes further down would replace
  // whatever is held under the same id.
  if (HasEntity(entityId))
    throw Exception(TString::format("prefab id '{0}' instanceId '{1}' is already exist.", prefabId, entityId));
  if (IsLoading(entityId))
    throw Exception(TString::format("prefab '{0}' instanceId '{1}' is already being loaded.", prefabId, entityId));

  auto found = _dTableInfo.find(prefabId);
  const cfg::PrefabTable* row = found == _dTableInfo.end() ? nullptr : found->second.get();
  if (!row) zun::log()->Warning("zun.prefab ShowPrefab prefabId:" + prefabId + " No Tableinfo");
  // Without a table row the id doubles as the path, so an asset that the table does not list can
  // still be shown.
  const std::string& path = row ? row->path : prefabId;

  while (EntityInstanceObject* idle = _dInstancePool->Spawn(path)) {
    auto* instance = dynamic_cast<SceneObject*>(idle->Target().get());
    if (!instance || instance->destroyRequested()) {  // destroyed while parked: drop it, look again
      // Spawn has marked the instance as in use, so it has to be given back, and strongly, or the
      // next Spawn could offer the same dead instance again.
      _dInstancePool->UnspawnStrong(idle->Target());
      continue;
    }
    // A reused instance is reported as not new and with a load duration of 0.
    InternalShowPrefab(entityId, row ? row->id : path, *instance, *idle, row, parent, false, 0, userData, otherData);
    return entityId;
  }

  // The serial tells two loads for one entity id apart. If id 7 is hidden while serial 3 loads and
  // is then shown again, serial 4 is pending and only the result of 3 is dropped. Both maps are
  // filled before the load starts, so a callback arriving inside the call would find its request.
  const int serial = ++_iSerial;
  _dPrefabLoading[entityId] = {serial, prefabId};
  _dLoadInfos[serial] = ShowPrefabInfo::Create(serial, entityId, row, parent, userData, otherData);
  if (!synchronous) {
    _loadCommon->LoadAssetAsync(path, kiosa::AssetKind::Template, *_LoadAssetCallbacks, Payload(serial));
    return entityId;
  }
  // The synchronous form loads here and then goes through the same handlers as the asynchronous
  // one, progress 1 first and success second, so subscribers see the same events from both.
  kiosa::Handle<kiosa::ObjectTemplate> prefab = _loadCommon->LoadAsset<kiosa::ObjectTemplate>(path);
  if (prefab) {
    OnLoadUpdate(path, 1, Payload(serial));
    OnLoadSuccess(path, Payload(prefab), 0, Payload(serial));
  } else {
    zun::log()->Error("zun.prefab ShowPrefabSync LoadFail prefabId:" + prefabId + " prefabPath:" + path);
    auto info = _dLoadInfos.extract(serial);
    releaseToPool(info.mapped());
  }
  return entityId;
}

// Moves the request out of the map, so a load can be answered once: a second answer with the same
// serial throws, and so does user data that is not an int32.
std::unique_ptr<ShowPrefabInfo> PrefabCommon::TakeLoadInfo(const Payload& userData) {
  auto node = userData.is<int32_t>() ? _dLoadInfos.extract(userData.as<int32_t>()) : decltype(_dLoadInfos)::node_type();
  if (node.empty() || !node.mapped()) throw Exception("Show Prefab info is invalid.");
  return std::move(node.mapped());
}

void PrefabCommon::OnLoadSuccess(const std::string& path, const Payload& asset, float duration, const Payload& userData) {
  ReleaseAtEnd load{TakeLoadInfo(userData)};
  const ShowPrefabInfo& info = *load.info;
  // erase returns 1 for a cancelled serial and clears the mark in the same step. The asset was
  // loaded all the same, so it goes back to the load module, and no event is raised.
  if (_lPrefabCancelLoad.erase(info.SerialId())) {
    if (!asset.empty()) _loadCommon->UnloadAsset(asset);
    return;
  }
  // Done before the show, so that a hook hiding this id reaches the new record instead of
  // cancelling a load that is already over.
  _dPrefabLoading.erase(info.EntityId());
  // An asset of another type becomes an empty handle here and is reported as a failure below.
  auto prefab = asset.is<kiosa::Handle<kiosa::ObjectTemplate>>() ? asset.as<kiosa::Handle<kiosa::ObjectTemplate>>()
                                                                  : kiosa::Handle<kiosa::ObjectTemplate>();
  if (!prefab) {
    if (!asset.empty()) _loadCommon->UnloadAsset(asset);
    const std::string message = "Show prefab failure, '" + path + "' is not an object template.";
    // With nobody listening the failure surfaces as an exception; a subscriber takes it over
    // otherwise. The other failure paths follow the same rule.
    if (!_showFailure.HasSubscribers()) throw Exception(message);
    _showFailure.Raise(info.EntityId(), path, message, info.UserData());
    return;
  }
  SceneObject* instance = kiosa::instantiate(*prefab, nullptr);
  std::unique_ptr<EntityInstanceObject> wrapper = EntityInstanceObject::Create(path, prefab, *instance, _loadCommon);
  EntityInstanceObject& pooled = *wrapper;  // the pool keeps it for as long as the instance is shown
  // Registered as in use before the show, because InternalShowPrefab hands the instance back to
  // the pool when no entity can be made, and the pool must know it by then.
  _dInstancePool->Register(std::move(wrapper), true);
  const cfg::PrefabTable* row = info.TableData();
  InternalShowPrefab(info.EntityId(), row ? row->id : path, *instance, pooled, row, info.ParentTransform(), true,
                     duration, info.UserData(), info.OtherData());
}

void PrefabCommon::OnLoadFailure(const std::string& path, LoadStatus status, const std::string& errorMessage,
                                 const Payload& userData) {
  ReleaseAtEnd load{TakeLoadInfo(userData)};
  const ShowPrefabInfo& info = *load.info;
  // A load cancelled before it failed concerns nobody any more, so it ends without an event.
  if (_lPrefabCancelLoad.erase(info.SerialId())) return;
  _dPrefabLoading.erase(info.EntityId());
  const std::string message = TString::format("Show prefab failure, prefab path '{0}', load status '{1}', error message '{2}'.",
                                              path, LoadStatusName(status), errorMessage);
  if (!_showFailure.HasSubscribers()) throw Exception(message);
  _showFailure.Raise(info.EntityId(), path, message, info.UserData());
}

void PrefabCommon::OnLoadUpdate(const std::string& path, float progress, const Payload& userData) {
  // The request is looked up and left in the map, since the success or failure still to come needs
  // it.
  auto it = userData.is<int32_t>() ? _dLoadInfos.find(userData.as<int32_t>()) : _dLoadInfos.end();
  if (it == _dLoadInfos.end() || !it->second) throw Exception("Show Prefab info is invalid.");
  _showUpdate.Raise(it->second->EntityId(), path, progress, it->second->UserData());
}

// Turns an instance into a recorded entity and takes it from WillInit through Inited and WillShow
// to Showed, with OnInit and OnShow in between and the success event last. A standard exception
// from one of these steps becomes a failure event, or is passed on when nobody listens.
void PrefabCommon::InternalShowPrefab(int entityId, const std::string& prefabId, SceneObject& instance,
                                      EntityInstanceObject& pooled, const cfg::PrefabTable* row, SceneObject* parent,
                                      bool isNewInstance, float duration, const Payload& userData,
                                      const Payload& otherData) {
  try {
    const EntityRef made = CreateEntity(instance, pooled, row, parent);
    IPrefabEntity* entity = made.get();
    if (!entity) {
      // No record will own the instance: hand it back to the pool instead of leaving it in use.
      _dInstancePool->Unspawn(ObjectTarget(&instance));
      throw Exception("Can not create instance in InternalShowPrefab CreatePrefab CustomClassName:" +
                      (row ? row->customClassName : std::string()) + ".");
    }
    InfoPtr created = EntityInfo::Create(made);
    // The table row sets the default; a hide that asks for destruction sets the same flag later.
    created->bDestroy = row && row->bDestroy;
    // A copy, because the record moves into the map on the next line and a hook may take it out
    // again.
    const EntityRef ref = created->Entity();
    _dEntityInfos[entityId] = std::move(created);
    // The record is looked up for each change, since OnInit or OnShow may hide this very entity.
    // Without a record the change is skipped.
    auto setStatus = [this, entityId](EntityStatus s) {
      if (EntityInfo* info = InfoOf(entityId)) info->SetStatus(s);
    };
    setStatus(EntityStatus::WillInit);
    entity->OnInit(entityId, prefabId, isNewInstance, userData, otherData);
    setStatus(EntityStatus::Inited);
    // Listed after OnInit, so a tick does not reach an entity that has not been initialised.
    _lEntity.add(entityId, ref);
    setStatus(EntityStatus::WillShow);
    // OnInit may have destroyed the component, so the entity is asked for again and OnShow is
    // skipped when it is gone.
    if (IPrefabEntity* live = ref.get()) live->OnShow(userData);
    setStatus(EntityStatus::Showed);
    _showSuccess.Raise(ref.get(), ref.component(), duration, userData);
  } catch (const std::exception& e) {
    if (!_showFailure.HasSubscribers()) throw;
    _showFailure.Raise(entityId, prefabId, std::string(e.what()), userData);
  }
}

// Places the instance and finds or adds its entity component. An empty result means failure, and
// InternalShowPrefab then returns the instance to the pool.
EntityRef PrefabCommon::CreateEntity(SceneObject& instance, EntityInstanceObject& pooled, const cfg::PrefabTable* row,
                                     SceneObject* parent) {
  if (instance.destroyRequested()) {
    zun::log()->Error("Prefab Entity form instance is invalid.");
    return {};
  }
  // The caller's parent goes before the default one; with neither, the instance stays where it is,
  // which for a reused one is where it was parked.
  if (parent)
    instance.setParent(parent, true);
  else if (SceneObject* defaultParent = _defaultParentTransform.get())
    instance.setParent(defaultParent, true);
  // A reused instance still carries the scale and position of its last show. Both are local
  // values, so they are set after the parent. Without a row nothing is reset.
  if (row && !row->bPosScaleDefault) {
    instance.transform().setLocalScale(kiosa::Vec3::one());
    instance.transform().setLocalPosition(kiosa::Vec3::zero());
  }
  // Lives as long as the program, so className can refer to it without copying the row's string or
  // binding to a temporary.
  static const std::string kNoClass;
  const std::string& className = row ? row->customClassName : kNoClass;
  // No class is asked for: an entity that came with the template is used, and the plain class is
  // added only when there is none.
  if (className.empty()) {
    if (IPrefabEntity* existing = _entityWalk.first(instance)) return EntityRef(existing);
    const kiosa::rt::ClassInfo* plain = TAssembly::GetType(kPlainEntityClass);
    if (!plain) {
      zun::log()->Error("Can not get Type by CustomClassName :{0}.", std::string(kPlainEntityClass));
      return {};
    }
    // A null component, or one without the interface, gives an empty reference.
    return EntityRef(dynamic_cast<IPrefabEntity*>(componentOfClass(instance, *plain)));
  }
  // Spares a reused instance the type lookup and the component search. Two rows may share a path,
  // and so a pooled instance, but name different classes; the kept name then does not match and
  // the search below runs.
  if (EntityRef kept = pooled.KeptEntity(className)) return kept;
  const kiosa::rt::ClassInfo* type = TAssembly::GetType(className);
  if (!type) {
    zun::log()->Error("Can not get Type by CustomClassName :{0}.", className);
    return {};
  }
  kiosa::Component* component = componentOfClass(instance, *type);
  auto* entity = dynamic_cast<IPrefabEntity*>(component);
  if (!entity) return {};
  const EntityRef made(entity, *component);
  pooled.KeepEntity(className, made);
  return made;
}

// ---- hiding ------------------------------------------------------------------------------------

void PrefabCommon::HidePrefabEntity(int entityId, const Payload& userData) { HidePrefabEntity(entityId, userData, false); }

void PrefabCommon::HidePrefabEntity(IEntity* entity, const Payload& userData) {
  if (!entity) throw Exception("Entity is invalid.");
  // Goes by the id, so a second hide of the same entity finds no record and throws, unless the id
  // has been taken again meanwhile.
  HidePrefabEntity(entity->Id(), userData, false);
}

void PrefabCommon::HidePrefabEntity(int entityId, const Payload& userData, bool bDestroy) {
  // For a pending show only the serial is remembered: the load runs on and its result is dropped
  // on arrival. The id leaves the loading map at once and can be shown again.
  if (auto loading = _dPrefabLoading.find(entityId); loading != _dPrefabLoading.end()) {
    _lPrefabCancelLoad.insert(loading->second.serial);
    _dPrefabLoading.erase(loading);
    return;
  }
  EntityInfo* info = InfoOf(entityId);
  if (!info) throw Exception(TString::format("Can not find Prefab '{0}'.", entityId));
  InternalHideEntity(*info, userData, bDestroy);
}

// Hides the attached children first, then cuts the link to the parent, closes the entity, hides
// what is nested below its object and finally takes the record out. The record leaves the map
// before the completion event, so a handler can show the same id again.
void PrefabCommon::InternalHideEntity(EntityInfo& info, const Payload& userData, bool bDestroy) {
  // Hiding a child usually shortens this list through Detach. The removal at the end of the loop
  // makes sure of progress when it did not, for example when the child has no record left.
  while (info.ChildPrefabCount() > 0) {
    const EntityRef child = info.GetChildPrefab();
    if (EntityInfo* childInfo = InfoOf(child)) InternalHideEntity(*childInfo, userData, bDestroy);
    if (info.HasChildPrefab(child)) info.RemoveChildPrefab(child);  // a child that stayed attached
  }
  // Hidden is set before the nested hides below, so a hide that comes back to this entity from one
  // of them stops here.
  if (info.Status() == EntityStatus::Hidden) return;

  const EntityRef entity = info.Entity();
  // Looks for the map entry that holds this very record, first by the live entity's id, then by a
  // scan that also works for a destroyed component. The key found counts from here on, whatever id
  // the entity itself reports.
  auto recorded = _dEntityInfos.end();
  if (const IPrefabEntity* e = entity.get())
    if (auto it = _dEntityInfos.find(e->Id()); it != _dEntityInfos.end() && it->second.get() == &info) recorded = it;
  if (recorded == _dEntityInfos.end())
    recorded = std::find_if(_dEntityInfos.begin(), _dEntityInfos.end(),
                            [&info](const auto& entry) { return entry.second.get() == &info; });
  if (recorded == _dEntityInfos.end()) throw Exception("Prefab info is unmanaged.");
  const int entityId = recorded->first;

  // Detached before OnClose, so the parent and the child hear of the separation while this entity
  // is still open.
  if (info.ParentPrefab()) Detach(info, userData);
  info.SetStatus(EntityStatus::WillHide);
  if (IPrefabEntity* e = entity.get()) e->OnClose(false, userData);
  info.SetStatus(EntityStatus::Hidden);
  // Entities that merely lie below the object, without being attached as children, would otherwise
  // go into the pool with it while still recorded as shown. They get empty user data, not the
  // caller's.
  if (SceneObject* object = entity.object().get()) HideEntityByGameObj(object, {});

  if (!_lEntity.remove(entityId, entity)) throw Exception(TString::format("Prefab not exists id {0} .", entityId));
  // The hooks and the nested hides may have changed the map or even removed this record, so it is
  // looked up afresh instead of using the earlier iterator.
  auto it = _dEntityInfos.find(entityId);
  if (it == _dEntityInfos.end() || it->second.get() != &info) throw Exception("Prefab info is unmanaged.");
  InfoPtr owned = std::move(it->second);
  _dEntityInfos.erase(it);

  const IPrefabEntity* e = entity.get();
  _hideComplete.Raise(entityId, e ? e->PrefabId() : std::string(), userData);
  // A destroying hide recycles within this call. Otherwise the pool counts the instance as in use
  // until the queue is flushed, so a show right after this hide does not get the same instance.
  if (bDestroy) {
    owned->bDestroy = true;
    releaseRecycle(std::move(owned), false);
  } else {
    std::lock_guard lock(_recycleLock);
    _lRecycleQueue.push_back(std::move(owned));
  }
}

// Ends a record in a fixed order: OnRecycle while the entity can still be reached, then the
// instance back to the pool, and last the record, which holds the handle needed for the step
// before.
void PrefabCommon::releaseRecycle(InfoPtr info, bool bForce) {
  info->SetStatus(EntityStatus::WillRecycle);
  if (IPrefabEntity* e = info->Entity().get()) e->OnRecycle();
  info->SetStatus(EntityStatus::Recycled);
  const ObjectTarget target(info->Entity().object());
  // Unspawn keeps the instance idle for a later show of the same path; the strong form gives it
  // up.
  if (bForce || info->bDestroy)
    _dInstancePool->UnspawnStrong(target);
  else
    _dInstancePool->Unspawn(target);
  ReferencePool::Release(std::move(info));
}

void PrefabCommon::FlushRecycleQueue() {
  std::lock_guard lock(_recycleLock);
  while (!_lRecycleQueue.empty()) {
    // Taken off the queue before it is recycled, so an exception from OnRecycle does not leave the
    // same record to be recycled twice.
    InfoPtr info = std::move(_lRecycleQueue.front());
    _lRecycleQueue.pop_front();
    // Unknown is the status of a cleared record: it has no entity and no instance to give back.
    if (info->Status() != EntityStatus::Unknown)
      releaseRecycle(std::move(info), false);
    else
      ReferencePool::Release(std::move(info));
  }
}

void PrefabCommon::HideLoadingByPrefabId(const std::string& prefabId) {
  for (const auto& [entityId, load] : _dPrefabLoading)
    if (load.prefabId == prefabId) _lPrefabCancelLoad.insert(load.serial);
}

void PrefabCommon::HideEntityByGameObj(SceneObject* go, const Payload& userData) {
  if (!go) return;
  // The object's own entity is left out, which lets InternalHideEntity call this for the very
  // entity it is hiding.
  const IPrefabEntity* own = _entityWalk.first(*go);
  // The walk's buffer is kept between hides; a hide nested in the loop below takes a fresh one.
  std::vector<IPrefabEntity*> below = std::move(_hideScratch);
  below.clear();
  _entityWalk.collect(*go, below);
  // Collected first and hidden afterwards, since a hide moves objects and so changes the tree.
  // References are kept instead of pointers because one hide may destroy an entity further down
  // the list.
  std::vector<EntityRef> refs;
  for (IPrefabEntity* e : below)
    if (e != own) refs.emplace_back(e);
  _hideScratch = std::move(below);
  for (const EntityRef& ref : refs) {
    IPrefabEntity* e = ref.get();
    if (!e || (own && e->Id() == own->Id())) continue;
    // An entity without a record would make HidePrefabEntity throw, and its id may by now belong
    // to another one, so the record must be for this same entity.
    if (EntityInfo* info = InfoOf(e->Id()); info && info->Entity() == ref) HidePrefabEntity(e, userData);
  }
}

// Settles pooled instances before an object above them is destroyed. Those waiting in the recycle
// queue are recycled now and given up; for the rest the pool is asked to release the instance,
// with an error logged if it still has a record.
void PrefabCommon::ReleaseGameObject(SceneObject* go) {
  if (!go) return;
  std::vector<IPrefabEntity*> found;
  go->getComponentsInChildren<IPrefabEntity>(found, true);
  std::vector<EntityRef> pending(found.begin(), found.end());
  {
    std::lock_guard lock(_recycleLock);
    // Goes from the back, so an erase does not shift the indexes still to come: taking out 2
    // leaves 1 and 0 in place. It stops early once nothing is pending.
    for (size_t i = _lRecycleQueue.size(); i-- > 0 && !pending.empty();) {
      if (_lRecycleQueue[i]->Status() == EntityStatus::Unknown) continue;
      auto hit = std::find(pending.begin(), pending.end(), _lRecycleQueue[i]->Entity());
      if (hit == pending.end()) continue;
      // Crossed off, so the loop below does not release the same instance again.
      pending.erase(hit);
      InfoPtr info = std::move(_lRecycleQueue[i]);
      _lRecycleQueue.erase(_lRecycleQueue.begin() + static_cast<std::ptrdiff_t>(i));
      releaseRecycle(std::move(info), true);
    }
  }
  for (const EntityRef& ref : pending) {
    IPrefabEntity* e = ref.get();
    if (!e) continue;
    if (InfoOf(ref))
      zun::log()->Error("prefab instance no hide ,window recycle prefab instance recycle fail  NodePath:" +
                        nodePath(*ref.object()));
    if (e->Id() != 0) _dInstancePool->ReleaseObject(ObjectTarget(ref.object()));
  }
}

// Cleans up after an entity whose component was destroyed without a hide; the tick walk reports it
// by id. Neither OnClose nor OnRecycle runs, as no entity is left to call.
void PrefabCommon::DropDestroyed(int entityId) {
  auto it = _dEntityInfos.find(entityId);
  if (it == _dEntityInfos.end()) return;
  InfoPtr info = std::move(it->second);
  _dEntityInfos.erase(it);
  if (EntityInfo* parent = InfoOf(info->ParentPrefab()); parent && parent->HasChildPrefab(info->Entity()))
    parent->RemoveChildPrefab(info->Entity());
  // The children stay shown and only lose their parent. With the old link in place a later Detach
  // would throw, because the parent has no record any more.
  for (const EntityRef& child : info->GetChildPrefabs())
    if (EntityInfo* c = InfoOf(child)) c->SetParentPrefab({});
  // Called during the tick walk, where a removal blanks the slot and leaves the walk's position
  // valid.
  _lEntity.remove(entityId, info->Entity());
  zun::log()->Warning("zun.prefab: the object of entity {0} was destroyed without a hide; its record is dropped",
                      entityId);
  const ObjectTarget target(info->Entity().object());
  try {
    _dInstancePool->UnspawnStrong(target);
  } catch (const Exception&) {
    // not one of this pool's instances (or no longer in use): nothing to give back
  }
  ReferencePool::Release(std::move(info));
}

// ---- attachment --------------------------------------------------------------------------------

void PrefabCommon::AddChildEntity(int childEntityId, int parentEntityId, const Payload& userData) {
  if (childEntityId == parentEntityId)
    throw Exception(TString::format("Can not attach entity when child entity id equals to parent entity id '{0}'.",
                                    childEntityId));
  EntityInfo* child = InfoOf(childEntityId);
  if (!child) throw Exception(TString::format("Can not find child entity '{0}'.", childEntityId));
  // Relies on the order of the statuses: Showed is 4, so WillHide (5) and later are refused, while
  // WillInit (1) passes and a child can be attached from within OnInit.
  if (child->Status() > EntityStatus::Showed) {
    zun::log()->Warning("Can not attach entity when child entity status is '{0}'.",
                        std::string(EntityStatusName(child->Status())));
    return;
  }
  EntityInfo* parent = InfoOf(parentEntityId);
  if (!parent) throw Exception(TString::format("Can not find parent entity '{0}'.", parentEntityId));
  if (parent->Status() > EntityStatus::Showed) {
    zun::log()->Warning("Can not attach entity when parent entity status is '{0}'.",
                        std::string(EntityStatusName(parent->Status())));
    return;
  }
  // A child has one parent at a time. Attaching it again to the same parent therefore detaches it
  // first, which also keeps AddChildPrefab from throwing on a duplicate.
  if (child->ParentPrefab()) Detach(*child, userData);
  child->SetParentPrefab(parent->Entity());
  parent->AddChildPrefab(child->Entity());
  // Both records already agree when the hooks run, and the parent is told before the child.
  if (IPrefabEntity* p = parent->Entity().get()) p->OnAddChild(child->Entity().get(), userData);
  if (IPrefabEntity* c = child->Entity().get()) c->OnAddParent(parent->Entity().get(), userData);
}

void PrefabCommon::Detach(EntityInfo& child, const Payload& userData) {
  // Copied, because the field it comes from is emptied below. A child without a parent finds no
  // record and throws, so callers test ParentPrefab first.
  const EntityRef parentRef = child.ParentPrefab();
  EntityInfo* parent = InfoOf(parentRef);
  if (!parent) {
    const IPrefabEntity* p = parentRef.get();
    throw Exception(TString::format("Can not find parent Prefab '{0}'.", p ? p->Id() : 0));
  }
  // Both sides are cut before either hook runs, so a hook does not see a half-removed link.
  child.SetParentPrefab({});
  parent->RemoveChildPrefab(child.Entity());
  if (IPrefabEntity* p = parent->Entity().get()) p->OnRemoveChild(child.Entity().get(), userData);
  if (IPrefabEntity* c = child.Entity().get()) c->OnRemoveParent(parent->Entity().get(), userData);
}

void PrefabCommon::RemoveFormEntity(int childEntityId, const Payload& userData) {
  EntityInfo* child = InfoOf(childEntityId);
  if (!child) throw Exception(TString::format("Can not find child Prefab '{0}'.", childEntityId));
  // A child without a parent is left as it is, so a repeated call does nothing.
  if (child->ParentPrefab()) Detach(*child, userData);
}

void PrefabCommon::RemoveFormEntity(IEntity* childEntity, const Payload& userData) {
  if (!childEntity) throw Exception("Child entity is invalid.");
  RemoveFormEntity(childEntity->Id(), userData);
}

void PrefabCommon::RemoveChildEntities(int parentEntityId, const Payload& userData) {
  EntityInfo* parent = InfoOf(parentEntityId);
  if (!parent) throw Exception(TString::format("Can not find parent entity '{0}'.", parentEntityId));
  // Takes the first child until none is left, since Detach shortens the list each time; the
  // children stay shown. One without a record cannot go through Detach, and its reference is
  // removed directly or the loop would not end.
  while (parent->ChildPrefabCount() > 0) {
    const EntityRef first = parent->GetChildPrefab();
    if (EntityInfo* child = InfoOf(first))
      Detach(*child, userData);
    else
      parent->RemoveChildPrefab(first);
  }
}

void PrefabCommon::RemoveChildEntities(IEntity* parentEntity, const Payload& userData) {
  if (!parentEntity) throw Exception("Parent entity is invalid.");
  RemoveChildEntities(parentEntity->Id(), userData);
}

// ---- tick, scene change, shutdown --------------------------------------------------------------

void PrefabCommon::Update(float elapseSeconds, float realElapseSeconds) {
  // Instances hidden since the last flush become idle first, so shows made during this tick can
  // reuse them.
  FlushRecycleQueue();
  _lEntity.walk(
      [&](IPrefabEntity& entity) {
        // An invisible entity keeps its place in the list and is skipped for this tick only.
        if (entity.Visible()) entity.OnUpdate(elapseSeconds, realElapseSeconds);
      },
      [this](int entityId) { DropDestroyed(entityId); });
}

void PrefabCommon::OnSceneActiveChanged(TEventArgs&) {
  ZunManager* manager = zun::instance();
  // Before the manager is initialised the change is ignored, and loads already started go on.
  if (!manager || !manager->bInitialized) return;
  // Loads under way are marked so that their results are dropped on arrival, while their ids
  // become free at once.
  for (const auto& [entityId, load] : _dPrefabLoading) _lPrefabCancelLoad.insert(load.serial);
  _dPrefabLoading.clear();
  // Flushed first, so that instances just hidden count as unused and are released by the next call
  // too.
  FlushRecycleQueue();
  _dInstancePool->ReleaseAllUnused();
}

void PrefabCommon::Shutdown() {
  // Starts again from the first record each round, because one hide can remove several through
  // children and nested entities.
  while (!_dEntityInfos.empty()) {
    const int entityId = _dEntityInfos.begin()->first;
    try {
      HidePrefabEntity(entityId, {}, false);
    } catch (const std::exception& e) {
      zun::log()->Error("zun.prefab Shutdown: entity {0} could not be hidden: {1}", entityId, std::string(e.what()));
      // A hide that threw may have left its record in the map. It is dropped here, or the loop
      // would meet the same entry for ever.
      if (auto it = _dEntityInfos.find(entityId); it != _dEntityInfos.end()) {
        ReferencePool::Release(std::move(it->second));
        _dEntityInfos.erase(it);
      }
    }
  }
  // Cleared after the hides, which throw when their entity is not listed.
  _lEntity.clear();
  _dPrefabLoading.clear();
  _lPrefabCancelLoad.clear();
  {
    std::lock_guard lock(_recycleLock);
    // These records are released without OnRecycle or Unspawn; their instances are left to the
    // destruction of the pool below.
    for (InfoPtr& info : _lRecycleQueue) ReferencePool::Release(std::move(info));
    _lRecycleQueue.clear();
  }
  for (auto& [serial, info] : _dLoadInfos) releaseToPool(info);
  _dLoadInfos.clear();
  // Other modules may already have shut down, so the pool manager and the event module are looked
  // up afresh instead of using the stored pointers.
  if (IObjectPoolManager* pools = FindLiveModule<IObjectPoolManager>(); pools && _dInstancePool)
    pools->DestroyObjectPool(_dInstancePool);
  _dInstancePool = nullptr;
  _defaultParentTransform.reset();
  if (IEventCommon* events = FindLiveModule<IEventCommon>())
    events->Off(SceneActiveChangedEventArgs::EventId, TEventHandler::Bind(this, &PrefabCommon::OnSceneActiveChanged));
  ModuleAbstract::Shutdown();
}

}  // namespace Zun
