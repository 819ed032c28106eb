/*
 * Fills, edits and resets the pooled record of one shown entity. Children stay unique and in
 * attach order. A parent link and a child link are set separately, so the caller has to change
 * both records.
 */
#include "content/prefab/entity_info.h"

#include <algorithm>

#include "kernel/base/exception.h"
#include "kernel/pool/reference_pool.h"

namespace Zun {

std::unique_ptr<EntityInfo> EntityInfo::Create(IPrefabEntity* entity) {
  if (!entity) throw Exception("Prefab is invalid.");
  return Create(EntityRef(entity));
}

std::unique_ptr<EntityInfo> EntityInfo::Create(const EntityRef& entity) {
  if (!entity) throw Exception("Prefab is invalid.");
  // Only the entity and the status are set here; the parent, the children and bDestroy must
  // already hold the values Clear gives them.
  auto info = ReferencePool::Acquire<EntityInfo>();
  info->_oEntity = entity;
  info->_eStatus = EntityStatus::WillInit;
  return info;
}

void EntityInfo::AddChildPrefab(const EntityRef& child) {
  if (HasChildPrefab(child)) throw Exception("Can not add child Prefab which is already exist.");
  _lChildPrefab.push_back(child);
}

bool EntityInfo::HasChildPrefab(const EntityRef& child) const {
  // References compare by entity pointer, so a child whose component has died is still found and
  // can be removed.
  return std::find(_lChildPrefab.begin(), _lChildPrefab.end(), child) != _lChildPrefab.end();
}

void EntityInfo::RemoveChildPrefab(const EntityRef& child) {
  auto it = std::find(_lChildPrefab.begin(), _lChildPrefab.end(), child);
  if (it == _lChildPrefab.end()) throw Exception("Can not remove child Prefab which is not exist.");
  _lChildPrefab.erase(it);
}

void EntityInfo::Clear() {
  _oEntity = {};
  _eStatus = EntityStatus::Unknown;
  _parentPrefab = {};
  _lChildPrefab.clear();
  bDestroy = false;
}

}  // namespace Zun
