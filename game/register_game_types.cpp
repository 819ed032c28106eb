/*
 * Describes the game's classes to the type registry by name, base, fields and methods.
 * registerGameTypes is the entry point: it adds the saved objects, the tuning asset, map_manager
 * and water_scene itself, then hands the same registry to the functions for the board, the level,
 * the home window and the shop. Plain objects are marked constructible and name no base, while
 * scene classes name a base and are marked as components. The name strings of the saved objects
 * are also the keys of their stored text, so they count as data and not as labels.
 */
#include "game/register_game_types.h"

#include "engine/rt/class_builder.h"
#include "game/achievements/my_notify_achievement.h"
#include "game/achievements/template_achievement.h"
#include "game/board/block_buttons.h"
#include "game/board/node_merge.h"
#include "game/board/prefab_block.h"
#include "game/home/my_layer_main.h"
#include "game/level/map_manager.h"
#include "game/level/register_level_types.h"
#include "game/level/water_scene.h"
#include "game/state/config_anhievement.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/startup/loading.h"
#include "game/windows/my_notify_dial_circle.h"
#include "game/windows/my_notify_offline.h"
#include "game/windows/my_notify_settings.h"
#include "ui/node/base_node.h"
#include "ui/node/entity.h"
#include "ui/window/window_notify.h"

void registerGameTypes(kiosa::rt::Registry& r) {
  // The check stands before the first add, so a repeated call adds nothing, neither here nor
  // through the four functions called at the end. registerHomeTypes and registerBoardTypes have no
  // such check of their own and rely on this one.
  if (!r.firstRegistration("registerGameTypes")) return;
  // config_base saves and loads this object through the registry, so a new member of config_local
  // is kept between runs only once it has a field line here. Changing a string parts it from the
  // text players have already stored; the C++ member can be renamed as long as its string stays.
  r.add<config_local>("config_local")
      .constructible()
      .field("local_name", &config_local::local_name)
      .field("cur_level", &config_local::cur_level)
      .field("iMaxLevel", &config_local::iMaxLevel)
      .field("unlock_level", &config_local::unlock_level)
      .field("buy_count_block", &config_local::buy_count_block)
      .field("cur_cannon_skin", &config_local::cur_cannon_skin)
      .field("have_skin_shop_id", &config_local::have_skin_shop_id)
      .field("guide", &config_local::guide)
      .field("bFirst_entry", &config_local::bFirst_entry);
  // The board's saved state. Loading::initComplete works on this object before the home window is
  // opened, so its entries have to be registered by then.
  r.add<config_grid_info>("config_grid_info")
      .constructible()
      .field("local_name", &config_grid_info::local_name)
      .field("block_info", &config_grid_info::block_info)
      .field("block_list_create", &config_grid_info::block_list_create)
      .field("unlock_list", &config_grid_info::unlock_list)
      .field("merge_dic", &config_grid_info::merge_dic);
  // local_name is inherited from config_base but listed here, because no base is named for the
  // saved classes. Loading puts the class name back over whatever the stored text holds.
  // dAnhievementInfo keeps a count for each id: an entry of 2 under id 3 means that two tiers of
  // achievement 3 are claimed.
  r.add<config_anhievement>("config_anhievement")
      .constructible()
      .field("local_name", &config_anhievement::local_name)
      .field("dAnhievementInfo", &config_anhievement::dAnhievementInfo)
      .field("use_grid_max", &config_anhievement::use_grid_max)
      .field("kill_enemy_count", &config_anhievement::kill_enemy_count);
  // This one has no local_name line, unlike the three saved classes above. Loading::countFrame
  // reads interval_ad in each counted frame and passes it to the interstitial clock as a number of
  // seconds.
  r.add<config_game>("config_game")
      .constructible()
      .field("offline_time_reward", &config_game::offline_time_reward)
      .field("interval_ad", &config_game::interval_ad)
      .field("floor_count", &config_game::floor_count)
      .field("max_level_xlsx", &config_game::max_level_xlsx)
      .field("suiji_map_level", &config_game::suiji_map_level)
      .field("rate_max_level", &config_game::rate_max_level)
      .field("force", &config_game::force)
      .field("cannon_count", &config_game::cannon_count)
      .field("move_speed", &config_game::move_speed)
      .field("reward_ad_money", &config_game::reward_ad_money)
      .field("bullet_loading_time", &config_game::bullet_loading_time)
      .field("ISoftCount", &config_game::ISoftCount)
      .field("FSoftTime", &config_game::FSoftTime)
      .field("FPlayerDis", &config_game::FPlayerDis);

  // water_scene::list_cube is collected in code.
  r.add<map_manager>("map_manager")
      .base<Zun::BaseNode>()
      .component()
      .field("list_human", &map_manager::list_human)
      .field("bullet_content", &map_manager::bullet_content)
      .field("player_content_die", &map_manager::player_content_die)
      .field("List_role_mat", &map_manager::List_role_mat)
      .field("List_cube_color", &map_manager::List_cube_color)
      .field("List_skybox_color", &map_manager::List_skybox_color)
      .field("List_skybox_mat", &map_manager::List_skybox_mat)
      .field("cube_mat", &map_manager::cube_mat)
      .field("bShowInvervalAd", &map_manager::bShowInvervalAd)
      .field("cam", &map_manager::cam)
      .field("bGameing", &map_manager::bGameing)
      .field("shop_select_id", &map_manager::shop_select_id)
      .field("levelTable", &map_manager::levelTable)
      .field("bullet_max_count", &map_manager::bullet_max_count)
      .field("cur_bullet_count", &map_manager::cur_bullet_count)
      .field("bLoading_bullet", &map_manager::bLoading_bullet)
      .field("list_map_index", &map_manager::list_map_index)
      .field("list_role_index", &map_manager::list_role_index)
      .field("list_skybox_index", &map_manager::list_skybox_index)
      .field("start_pos", &map_manager::start_pos)
      .field("bSaveBlockInfo", &map_manager::bSaveBlockInfo)
      .method("GetMap_id", &map_manager::GetMap_id)
      .method("GetIndexRoleMat", &map_manager::GetIndexRoleMat)
      .method("GetIndexSkybox", &map_manager::GetIndexSkybox)
      .method("create_level", &map_manager::create_level);
  // list_mat needs its entry because the colours are set in the scene. onChangeMat takes an index
  // and is registered without the ClickHandler mark that the onClick methods below carry.
  r.add<water_scene>("water_scene")
      .base<Zun::BaseNode>()
      .component()
      .field("list_mat", &water_scene::list_mat)
      .method("onChangeMat", &water_scene::onChangeMat);
  // Control gets here only on the first registration. A class added inside one of these functions
  // needs no further call, but a new function of this kind has to be called from here, below the
  // check.
  registerBoardTypes(r);
  registerLevelTypes(r);
  registerHomeTypes(r);
  registerShopTypes(r);
}

void registerHomeTypes(kiosa::rt::Registry& r) {
  using kiosa::rt::ClickHandler;
  // The home window derives from Zun::WindowLogic, while the dialogs below build on notify
  // classes. Its three onClick methods carry the ClickHandler mark, and a further button method
  // should be registered in the same form.
  r.add<MyLayerMain>("MyLayerMain")
      .base<Zun::WindowLogic>()
      .component()
      .field("node_stage", &MyLayerMain::node_stage)
      .field("inverval_achievement", &MyLayerMain::inverval_achievement)
      .field("img_red_achieve", &MyLayerMain::img_red_achieve)
      .field("node_gun", &MyLayerMain::node_gun)
      .field("node_gun_skin", &MyLayerMain::node_gun_skin)
      .field("node_gun_effect", &MyLayerMain::node_gun_effect)
      .field("txt_level", &MyLayerMain::txt_level)
      .field("node_guide", &MyLayerMain::node_guide)
      .method("onClick_btn_shop", &MyLayerMain::onClick_btn_shop, ClickHandler)
      .method("onClick_btn_start", &MyLayerMain::onClick_btn_start, ClickHandler)
      .method("onClick_btn_achieve", &MyLayerMain::onClick_btn_achieve, ClickHandler);
  // A Zun::Entity and not a window, so it is registered apart from MyNotifyAchievement, with its
  // own id and its own click method.
  r.add<template_achievement>("template_achievement")
      .base<Zun::Entity>()
      .component()
      .field("img_icon", &template_achievement::img_icon)
      .field("txt_info", &template_achievement::txt_info)
      .field("id", &template_achievement::id)
      .field("txt_gain", &template_achievement::txt_gain)
      .field("txt_money", &template_achievement::txt_money)
      .field("btn_gain", &template_achievement::btn_gain)
      .method("onClick_btn_gain", &template_achievement::onClick_btn_gain, ClickHandler);
  r.add<MyNotifyAchievement>("MyNotifyAchievement")
      .base<Zun::WindowNotify>()
      .component()
      .field("content", &MyNotifyAchievement::content)
      .field("curInverval", &MyNotifyAchievement::curInverval);
  r.add<MyNotifySettings>("MyNotifySettings")
      .base<Zun::WindowNotify>()
      .component()
      .field("btn_home", &MyNotifySettings::btn_home)
      .method("onClick_btn_home", &MyNotifySettings::onClick_btn_home, ClickHandler);
  // These two classes add no fields or methods of their own to the registry. A member that the
  // scene has to set would need a field line here, as in the classes above.
  r.add<MyNotifyOffline>("MyNotifyOffline").base<Zun::NotifyOfflineMarquee>().component();
  r.add<MyNotifyDialCircle>("MyNotifyDialCircle").base<Zun::NotifyDialCircle>().component();
}

void registerBoardTypes(kiosa::rt::Registry& r) {
  using kiosa::rt::ClickHandler;
  // Only the base and the component mark are registered. The debug handlers are bound in code by
  // initComplete, and the clocks are a private member that starts from its defaults, so neither
  // has an entry.
  r.add<Loading>("Loading").base<kiosa::Behaviour>().component();
  // The two effect callbacks are registered without ClickHandler, since they are not button
  // methods. GetImage_create and GiveBlock, which Loading uses, are plain C++ calls and need no
  // entry.
  r.add<node_merge>("node_merge")
      .base<Zun::BaseNode>()
      .component()
      .field("txt_power", &node_merge::txt_power)
      .field("txt_bullet", &node_merge::txt_bullet)
      .field("txt_speed", &node_merge::txt_speed)
      .field("txt_income", &node_merge::txt_income)
      .field("image_create", &node_merge::image_create)
      .field("image_create1", &node_merge::image_create1)
      .field("image_create2", &node_merge::image_create2)
      .field("content_block", &node_merge::content_block)
      .field("effect_node_merge", &node_merge::effect_node_merge)
      .field("effect_node_create", &node_merge::effect_node_create)
      .method("onCreateEffectComplete", &node_merge::onCreateEffectComplete)
      .method("onMergeEffectComplete", &node_merge::onMergeEffectComplete);
  // The strings repeat the members' spelling exactly, as in "create_offect". Correcting a string
  // alone would break the match with anything that refers to the field by its registered name.
  r.add<prefab_block>("prefab_block")
      .base<Zun::Entity>()
      .component()
      .field("id", &prefab_block::id)
      .field("list_sub", &prefab_block::list_sub)
      .field("createScale", &prefab_block::createScale)
      .field("create_offect", &prefab_block::create_offect)
      .field("block_pos", &prefab_block::block_pos)
      .field("bUse_Pre_vector3", &prefab_block::bUse_Pre_vector3);
  r.add<btn_create_block>("btn_create_block")
      .base<Zun::BaseNode>()
      .component()
      .field("txt_create_block", &btn_create_block::txt_create_block)
      .field("txt_create_block_ad", &btn_create_block::txt_create_block_ad)
      .field("image_create_block", &btn_create_block::image_create_block)
      .field("bAdGet", &btn_create_block::bAdGet);
  r.add<btn_getFreeBlock>("btn_getFreeBlock")
      .base<Zun::BaseNode>()
      .component()
      .field("image_freeBlock", &btn_getFreeBlock::image_freeBlock)
      .field("shake_time", &btn_getFreeBlock::shake_time)
      .field("curID", &btn_getFreeBlock::curID);
  // Despite its name this class is a Zun::WindowNotify, the same base that the achievement and
  // settings dialogs have, and not a Zun::WindowLogic like MyLayerMain.
  r.add<MyLayerBlockFree>("MyLayerBlockFree")
      .base<Zun::WindowNotify>()
      .component()
      .field("img_icon", &MyLayerBlockFree::img_icon)
      .field("id", &MyLayerBlockFree::id)
      .method("onClick_btn_adFree", &MyLayerBlockFree::onClick_btn_adFree, ClickHandler)
      .method("onClick_btn_thanks", &MyLayerBlockFree::onClick_btn_thanks, ClickHandler);
  r.add<unlock_moneyOrAd>("unlock_moneyOrAd")
      .base<Zun::BaseNode>()
      .component()
      .field("id", &unlock_moneyOrAd::id)
      .field("state", &unlock_moneyOrAd::state)
      .field("iCost", &unlock_moneyOrAd::iCost)
      .field("txt_cost", &unlock_moneyOrAd::txt_cost);
}
