#include "game/level/level_targets.h"

#include "engine/core/scene_object.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/level/prefab_rewaradBox.h"

std::vector<const prefab_human*> LivingEnemiesOfCurrentWave(const prefab_map& map) {
  std::vector<const prefab_human*> bodies;
  std::vector<pos_info*> waves;
  map.gameObject().getComponentsInChildren<pos_info>(waves, false);
  for (const pos_info* wave : waves) {
    const kiosa::SceneObject* spawn = wave->create_pos.get();
    if (wave->id != map.cur_index_id || !spawn) continue;
    for (int c = 0; c < spawn->childCount(); ++c) {
      const kiosa::SceneObject* child = spawn->child(c);
      const auto* enemy = child->getComponent<prefab_player>();
      const prefab_human* body = enemy ? enemy->human.get() : nullptr;
      if (child->activeSelf() && !enemy->bDie && body && !body->bDie) bodies.push_back(body);
    }
  }
  return bodies;
}

const prefab_rewaradBox* ShownRewardBox(const prefab_map& map) {
  const pos_reword* reward = map.pos_reword.get();
  return reward && reward->bShow ? reward->rewaradBox.get() : nullptr;
}
