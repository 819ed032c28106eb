/*
 * Answers questions about the running fight by walking the scene tree each time, so nothing is
 * cached and the pointers returned belong to the scene. The wave is found first by the map's
 * current id, and its spawn node's children are then filtered down to the living bodies.
 */
#include "game/level/level_targets.h"

#include "engine/core/scene_object.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/level/prefab_bullet.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/level/prefab_rewaradBox.h"

const pos_info* CurrentWave(const prefab_map& map) {
  std::vector<pos_info*> waves;
  // With duplicate ids the first point in the component search order wins.
  map.gameObject().getComponentsInChildren<pos_info>(waves, false);
  for (const pos_info* wave : waves)
    if (wave->id == map.cur_index_id) return wave;
  return nullptr;
}

std::vector<const prefab_human*> LivingEnemiesOfCurrentWave(const prefab_map& map) {
  std::vector<const prefab_human*> bodies;
  const pos_info* wave = CurrentWave(map);
  // A map without the wave, or a wave without a spawn node, gives an empty list.
  const kiosa::SceneObject* spawn = wave ? wave->create_pos.get() : nullptr;
  if (!spawn) return bodies;
  for (int c = 0; c < spawn->childCount(); ++c) {
    const kiosa::SceneObject* child = spawn->child(c);
    const auto* enemy = child->getComponent<prefab_player>();
    const prefab_human* body = enemy ? enemy->human.get() : nullptr;
    // Death is flagged on both the enemy and its body; either flag drops it.
    if (child->activeSelf() && !enemy->bDie && body && !body->bDie) bodies.push_back(body);
  }
  return bodies;
}

int BulletsInFlight(const map_manager& manager) {
  const kiosa::SceneObject* content = manager.bullet_content.get();
  int flying = 0;
  if (content)
    for (int c = 0; c < content->childCount(); ++c) {
      const kiosa::SceneObject* child = content->child(c);
      // Inactive bullets and other effects under the same parent are not counted.
      if (child->activeSelf() && child->getComponent<prefab_bullet>()) ++flying;
    }
  return flying;
}

const prefab_rewaradBox* ShownRewardBox(const prefab_map& map) {
  const pos_reword* reward = map.pos_reword.get();
  return reward && reward->bShow ? reward->rewaradBox.get() : nullptr;
}
