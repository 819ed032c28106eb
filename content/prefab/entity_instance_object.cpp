/*
 * Ties one instance to the template it came from and to the entity component last found on it.
 * Create fills a pooled wrapper, KeepEntity and KeptEntity cache that component, and Release gives
 * the template back before it destroys the instance.
 */
#include "content/prefab/entity_instance_object.h"

#include "content/load/i_load_common.h"
#include "kernel/module/live_module.h"
#include "engine/core/scene_object.h"
#include "kernel/base/exception.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<EntityInstanceObject> EntityInstanceObject::Create(const std::string& name,
                                                                   const kiosa::Handle<kiosa::ObjectTemplate>& prefabAsset,
                                                                   kiosa::SceneObject& instance, ILoadCommon* loadCommon) {
  if (!prefabAsset || !loadCommon) throw Exception("Prefab asset is invalid.");
  auto wrapper = ReferencePool::Acquire<EntityInstanceObject>();
  wrapper->Initialize(name, ObjectTarget(&instance));
  wrapper->_prefabAsset = prefabAsset;
  wrapper->_loadCommon = loadCommon;
  return wrapper;
}

EntityRef EntityInstanceObject::KeptEntity(std::string_view className) const {
  const kiosa::Component* component = _keptEntity.component();
  // The class name must match, and the target is compared because the component has to sit on this
  // very instance; in all other cases the caller gets an empty reference and searches anew.
  if (!component || component->destroyRequested() || className != _keptClass ||
      &component->gameObject() != Target().get())
    return {};
  return _keptEntity;
}

void EntityInstanceObject::KeepEntity(std::string_view className, const EntityRef& entity) {
  // One class at a time: a second name replaces the first.
  _keptClass.assign(className);
  _keptEntity = entity;
}

void EntityInstanceObject::Clear() {
  ObjectBase::Clear();
  _prefabAsset.reset();
  _loadCommon = nullptr;
  _keptClass.clear();
  _keptEntity = {};
}

void EntityInstanceObject::Release(bool) {
  // The load module outlives the template module's own shutdown; look it up so that a release
  // after its shutdown finds nothing rather than a dead module.
  if (ILoadCommon* load = FindLiveModule<ILoadCommon>(); load && _prefabAsset) load->UnloadAsset(_prefabAsset);
  // A target that is gone fails the cast, and nothing is destroyed.
  if (auto* instance = dynamic_cast<kiosa::SceneObject*>(Target().get())) kiosa::destroy(instance);
}

}  // namespace Zun
