#pragma once
// The template module's record of one shown entity: its status, its parent entity and its
// attached children in attach order, and whether it is destroyed instead of pooled when
// recycled. Pooled by the reference pool.

#include <memory>
#include <vector>

#include "content/prefab/entity_ref.h"
#include "content/prefab/entity_status.h"
#include "kernel/pool/i_reference.h"

namespace Zun {

class EntityInfo : public IReference {
 public:
  /// Raises "Prefab is invalid." for none; the status is WillInit.
  static std::unique_ptr<EntityInfo> Create(IPrefabEntity* entity);
  /// The same for an entity already referenced.
  static std::unique_ptr<EntityInfo> Create(const EntityRef& entity);

  const EntityRef& Entity() const { return _oEntity; }
  EntityStatus Status() const { return _eStatus; }
  void SetStatus(EntityStatus status) { _eStatus = status; }
  const EntityRef& ParentPrefab() const { return _parentPrefab; }
  void SetParentPrefab(EntityRef parent) { _parentPrefab = parent; }
  int ChildPrefabCount() const { return static_cast<int>(_lChildPrefab.size()); }
  /// The first attached child, or an empty reference.
  EntityRef GetChildPrefab() const { return _lChildPrefab.empty() ? EntityRef() : _lChildPrefab.front(); }
  std::vector<EntityRef> GetChildPrefabs() const { return _lChildPrefab; }
  bool HasChildPrefab(const EntityRef& child) const;
  /// Raises "Can not add child Prefab which is already exist.".
  void AddChildPrefab(const EntityRef& child);
  /// Raises "Can not remove child Prefab which is not exist.".
  void RemoveChildPrefab(const EntityRef& child);

  bool bDestroy = false;

  void Clear() override;

 private:
  EntityRef _oEntity;
  EntityStatus _eStatus = EntityStatus::Unknown;
  EntityRef _parentPrefab;
  std::vector<EntityRef> _lChildPrefab;
};

}  // namespace Zun
