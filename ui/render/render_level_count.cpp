/*
 * Turns the current level into that many children. Waking prepares the template and draws once;
 * each redraw goes through UpdateView, which checks the mode's source, removes the earlier copies
 * and makes iCurLv new ones, so no list of copies is kept between draws.
 */
#include "ui/render/render_level_count.h"

#include <string>

#include "content/config/i_config_common.h"
#include "content/config/tables.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/resources/instantiate.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

void RenderLevelCount::zun_Awake() {
  RenderLevelBase::zun_Awake();
  if (kiosa::SceneObject* source = nodeTemplate.get()) {
    source->setActive(false);
    if (source->parent() == &gameObject()) source->setParent(gameObject().parent());
  }
  // Comes last because ShowClones clears the children, and the template has to be out of them by
  // then.
  UpdateView();
}

bool RenderLevelCount::checkDataConfigReal() {
  if (bPrefab) {
    IConfigCommon* config = zun::config();
    const cfg::Tables* tables = config ? config->dData() : nullptr;
    if (!sPrefabName.empty() && tables && tables->TbPrefab().GetOrDefault(sPrefabName)) return true;
    zun::log()->Error("RenderLevelCount sPrefabName:" + sPrefabName + " not found --nodePath:" + NodePath());
    return false;
  }
  if (nodeTemplate) return true;
  zun::log()->Error("RenderLevelCount nodeTemplate is null --nodePath:" + NodePath());
  return false;
}

void RenderLevelCount::UpdateView() {
  // bInitBingEnd is tested first, so a call before binding logs no error about a missing source.
  if (!bInitBingEnd || !checkDataConfigReal()) return;
  if (bPrefab) {
    ShowTemplateEntities();
  } else {
    ShowClones();
  }
}

void RenderLevelCount::ShowTemplateEntities() {
  IPrefabCommon& prefab = *zun::prefab();
  prefab.HideEntityByGameObj(&gameObject(), {});
  // A level of 0 or less skips the loop and only hides the earlier entities; with the id Star,
  // level 2 gives Star1 and Star2.
  for (int i = 1; i <= iCurLv; ++i) {
    IEntity* entity = prefab.ShowPrefabSync(sPrefabName, &gameObject());
    if (kiosa::SceneObject* shown = entity ? entity->Handle() : nullptr) shown->setName(sPrefabName + std::to_string(i));
  }
}

void RenderLevelCount::ShowClones() {
  KiosaExtension::DestroyAllChildren(gameObject());
  const kiosa::SceneObject& source = *nodeTemplate;
  for (int i = 1; i <= iCurLv; ++i) {
    kiosa::SceneObject* clone = kiosa::instantiate(source, &gameObject());
    // The source was switched off in zun_Awake, so each copy is switched on here.
    clone->setActive(true);
    clone->setName(source.name() + std::to_string(i));
  }
}

}  // namespace Zun
