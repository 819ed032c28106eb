#pragma once
// The instance pool's wrapper of one template instance: named by the template's asset path,
// targeting the instance's scene object, holding the template borrowed from the load module.
// Released by the pool: the template goes back to the load module and the instance is destroyed.

#include <memory>
#include <string>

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

  void Clear() override;
  void Release(bool isShutdown) override;

 private:
  kiosa::Handle<kiosa::ObjectTemplate> _prefabAsset;
  ILoadCommon* _loadCommon = nullptr;
};

}  // namespace Zun
