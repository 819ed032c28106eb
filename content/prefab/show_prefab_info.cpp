#include "content/prefab/show_prefab_info.h"

#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<ShowPrefabInfo> ShowPrefabInfo::Create(int serialId, int entityId, const cfg::PrefabTable* tableData,
                                                       kiosa::SceneObject* parentTransform, Payload userData,
                                                       Payload otherData) {
  auto info = ReferencePool::Acquire<ShowPrefabInfo>();
  info->_iSerialId = serialId;
  info->_iEntityId = entityId;
  info->_tableData = tableData;
  info->_parentTransform = parentTransform;
  info->_userData = std::move(userData);
  info->_otherData = std::move(otherData);
  return info;
}

void ShowPrefabInfo::Clear() {
  _iSerialId = 0;
  _iEntityId = 0;
  _tableData = nullptr;
  _parentTransform.reset();
  _userData = {};
  _otherData = {};
}

}  // namespace Zun
