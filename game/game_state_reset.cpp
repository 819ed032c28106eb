/*
 * Runs the resets of the game's singletons and statics one after another, without conditions. A
 * new static that holds game state needs its reset added here, or its value carries over into the
 * next test.
 */
#include "game/game_state_reset.h"

#include "game/board/ad_routes.h"
#include "game/board/block_buttons.h"
#include "game/board/node_merge.h"
#include "game/home/my_layer_main.h"
#include "game/level/map_manager.h"
#include "game/level/my_layer_game.h"
#include "game/level/prefab_gun.h"
#include "game/level/prefab_map.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/trial_data.h"

void ResetGameState() {
  config_local::ResetInstance();
  config_grid_info::ResetInstance();
  config_anhievement::ResetInstance();
  config_game::Clear();
  config_grid_info::ResetBoard();
  TrialData::ResetInstance();
  map_manager::ResetInstance();
  prefab_map::ResetInstance();
  prefab_gun::ResetInstance();
  MyLayerGame::ResetInstance();
  node_merge::ResetInstance();
  btn_getFreeBlock::ResetInstance();
  game_ads::ResetRoutes();
  // Forgets the remembered level and backdrop, so the next home window chooses again.
  MyLayerMain::ResetBackdropChoice();
}
