#pragma once
// What there is to shoot at in the shown level: the living enemies of the current wave and, once
// it is shown, the reward box; and how the fight stands: the current wave, the bullets in flight.
// Read only.

#include <vector>

class map_manager;
class pos_info;
class prefab_human;
class prefab_map;
class prefab_rewaradBox;

/// The bodies of the current wave's enemies that are still alive, in spawn order.
std::vector<const prefab_human*> LivingEnemiesOfCurrentWave(const prefab_map& map);
/// The reward box once its point has shown it; nullptr before.
const prefab_rewaradBox* ShownRewardBox(const prefab_map& map);
/// The point of the wave now being fought; nullptr when the map has none of that id.
const pos_info* CurrentWave(const prefab_map& map);
/// The shown bullets under the level's bullet parent.
int BulletsInFlight(const map_manager& manager);
