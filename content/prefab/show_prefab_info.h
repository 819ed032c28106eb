#pragma once
// What one template load was asked for, kept by the template module from the request until the
// load's result is handled. Pooled by the reference pool.

#include <memory>

#include "content/config/prefab_table.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "kernel/events/t_event_args.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class ShowPrefabInfo : public IReference {
 public:
  static std::unique_ptr<ShowPrefabInfo> Create(int serialId, int entityId, const cfg::PrefabTable* tableData,
                                                kiosa::SceneObject* parentTransform, Payload userData, Payload otherData);

  int SerialId() const { return _iSerialId; }
  int EntityId() const { return _iEntityId; }
  const Payload& UserData() const { return _userData; }
  const Payload& OtherData() const { return _otherData; }
  /// The template's row, or null for a template id without one.
  const cfg::PrefabTable* TableData() const { return _tableData; }
  /// Null when none was given or it was destroyed meanwhile.
  kiosa::SceneObject* ParentTransform() const { return _parentTransform.get(); }

  void Clear() override;

 private:
  int _iSerialId = 0;
  int _iEntityId = 0;
  Payload _userData;
  Payload _otherData;
  const cfg::PrefabTable* _tableData = nullptr;
  kiosa::Handle<kiosa::SceneObject> _parentTransform;
};

}  // namespace Zun
