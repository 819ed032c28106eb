/*
 * Keeps the state of one template instance from show to close. OnInit stores its identity and
 * data, OnShow makes it available and visible, and OnClose undoes that and parks the object under
 * the template module's origin node. Hide only asks the module to hide the entity.
 */
#include "ui/node/entity.h"

#include "content/prefab/i_prefab_common.h"
#include "content/prefab/prefab_common.h"
#include "kernel/manager/zun.h"
#include "kernel/module/module_entry.h"

namespace Zun {

void Entity::SetVisible(bool visible) {
  if (!_bAvailable || _bVisible == visible) return;
  _bVisible = visible;
  internalSetVisible(visible);
}

void Entity::OnInit(int entityId, const std::string& prefabId, bool, const Payload& userData, const Payload& otherData) {
  _id = entityId;
  _sPrefabId = prefabId;
  _userData = userData;
  _otherData = otherData;
}

void Entity::OnShow(const Payload& userData) {
  _bAvailable = true;
  // A repeated show of a visible entity skips the activation but still takes the new user data.
  if (!_bVisible) {
    _bVisible = true;
    internalSetVisible(true);
  }
  _userData = userData;
}

void Entity::Hide(const Payload& userData, bool bDestroy) { zun::prefab()->HidePrefabEntity(Id(), userData, bDestroy); }

void Entity::OnClose(bool, const Payload& userData) {
  // OnHide runs first, so an override still finds the entity available, with its stored data
  // intact.
  OnHide(userData);
  if (_bAvailable && _bVisible) {
    _bVisible = false;
    internalSetVisible(false);
  }
  // Without a PrefabCommon module or an origin node, the object stays under its current parent.
  auto* prefab = dynamic_cast<PrefabCommon*>(zun::prefab());
  kiosa::SceneObject* origin = prefab ? prefab->prefabOriginContent() : nullptr;
  if (origin && gameObject().parent() != origin) gameObject().setParent(origin, true);
  _bAvailable = false;
  _userData = {};
  _otherData = {};
}

void Entity::internalSetVisible(bool visible) { gameObject().setActive(visible); }

}  // namespace Zun
