#pragma once
// The instance pool's wrapper of one template instance: named by the template's asset path,
// targeting the instance's scene object, holding the template borrowed from the load module.
// Released by the pool: the template goes back to the load module and the instance is destroyed.
// It keeps the entity component made on the instance for a class, so that showing it again
// finds that component without a search.

#include <memory>
#include <string>

#include <string_view>

#include "content/prefab/entity_ref.h"
#include "engine/resources/object_template.h"
#include "kernel/pool/object_base.h"

namespace Zun {

class ILoadCommon;

class EntityInstanceObject : public ObjectBase {
 public:
  /// Raises "Prefab asset is invalid." without a template or a load module.
  static std::unique_ptr<EntityInstanceObject> Create(const std::string& name,
                                                      const kiosa::Handle<kiosa::ObjectTemplate>& prefabAsset,
                                                      kiosa::SceneObject& instance, ILoadCommon* loadCommon);

  /// The entity kept for the class name: empty unless its component lives on the instance and
  /// no destruction of it was asked for.
  EntityRef KeptEntity(std::string_view className) const;
  void KeepEntity(std::string_view className, const EntityRef& entity);

  void Clear() override;
  void Release(bool isShutdown) override;

 private:
  kiosa::Handle<kiosa::ObjectTemplate> _prefabAsset;
  ILoadCommon* _loadCommon = nullptr;
  std::string _keptClass;
  EntityRef _keptEntity;
};

}  // namespace Zun
