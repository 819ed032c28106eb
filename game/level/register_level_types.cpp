/*
 * Describes the level's types to the runtime registry, so that they, their fields and their
 * methods can be reached by name. Each chain names a type, its base where it has one, whether it
 * is a component, plainly constructible or abstract, and then its members. The names are string
 * literals apart from the member pointers: renaming a C++ member leaves the registered name as it
 * was, and odd spellings are part of the name. Where a base is registered here, it comes before
 * the types derived from it.
 */
#include "game/level/register_level_types.h"

#include "engine/render/text_3d.h"
#include "engine/rt/class_builder.h"
#include "game/level/level_effects.h"
#include "game/level/lookat.h"
#include "game/level/mouse_look.h"
#include "game/level/my_layer_game.h"
#include "game/level/my_layer_settle.h"
#include "game/level/my_layer_settle_lose.h"
#include "game/level/my_layer_settle_win.h"
#include "game/level/player_info.h"
#include "game/level/prefab_bullet.h"
#include "game/level/prefab_gun.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/level/prefab_human.h"
#include "game/level/prefab_map.h"
#include "game/level/prefab_player.h"
#include "game/level/prefab_rewaradBox.h"
#include "ui/node/entity.h"
#include "ui/window/window_notify.h"

void registerLevelTypes(kiosa::rt::Registry& r) {
  // The text type goes first; prefab_human and prefab_gun below have fields that are handles to
  // it.
  kiosa::render::registerText3DTypes(r);
  // Plain data, so it is constructible and not a component. prefab_player::Box boxes it through
  // the registry and OnShow reads it back the same way, so this entry has to exist before the
  // first enemy is shown.
  r.add<player_info>("player_info")
      .constructible()
      .field("create_pos", &player_info::create_pos)
      .field("id", &player_info::id)
      .field("hp", &player_info::hp)
      .field("mat_index", &player_info::mat_index)
      .field("bBoss", &player_info::bBoss);
  // The class's own code never assigns txt_hp or looks, so they have to be filled from outside,
  // whereas ragdoll and animator are taken again in ZunAwake when the object has them. The last
  // contact, helper, and the handler tokens are left out, as they belong to a live ragdoll.
  r.add<prefab_human>("prefab_human")
      .base<Zun::BaseNode>()
      .component()
      .field("txt_hp", &prefab_human::txt_hp)
      .field("hp", &prefab_human::hp)
      .field("ImpactPower", &prefab_human::ImpactPower)
      .field("ragdoll", &prefab_human::ragdoll)
      .field("animator", &prefab_human::animator)
      .field("bDie", &prefab_human::bDie)
      .field("hitVelocity", &prefab_human::hitVelocity)
      .field("looks", &prefab_human::looks)
      .method("updateHp", &prefab_human::updateHp)
      .method("reduceHp", &prefab_human::reduceHp)
      .method("onChnageState", &prefab_human::onChnageState);
  // info and the cached transform pointer are not listed; OnShow sets the pointer on each show and
  // takes info from the user data.
  r.add<prefab_player>("prefab_player")
      .base<Zun::Entity>()
      .component()
      .field("id", &prefab_player::id)
      .field("bDie", &prefab_player::bDie)
      .field("human", &prefab_player::human)
      .field("f_interval", &prefab_player::f_interval)
      .field("posInfo", &prefab_player::posInfo)
      .field("startVector3", &prefab_player::startVector3);
  // curMoveOffectVector3 is the value prefab_player::OnUpdate adds to an enemy's start position,
  // so a change to it moves the walking enemies of that wave together.
  r.add<pos_info>("pos_info")
      .base<Zun::BaseNode>()
      .component()
      .field("id", &pos_info::id)
      .field("create_pos", &pos_info::create_pos)
      .field("camera_pos", &pos_info::camera_pos)
      .field("path", &pos_info::path)
      .field("interval_time", &pos_info::interval_time)
      .field("bOver", &pos_info::bOver)
      .field("bCreateRole", &pos_info::bCreateRole)
      .field("fSorttime", &pos_info::fSorttime)
      .field("fullWps", &pos_info::fullWps)
      .field("moveIndex", &pos_info::moveIndex)
      .field("bMove", &pos_info::bMove)
      .field("bMoving", &pos_info::bMoving)
      .field("curMovePosition", &pos_info::curMovePosition)
      .field("curMoveOffectVector3", &pos_info::curMoveOffectVector3)
      .method("createEnemy", &pos_info::createEnemy)
      .method("onStartMove", &pos_info::onStartMove);
  // prefab_map calls both methods directly, ShowRewardBox after the last wave and IsDie for the
  // win check; the entries add access by name.
  r.add<pos_reword>("pos_reword")
      .base<Zun::BaseNode>()
      .component()
      .field("camera_pos", &pos_reword::camera_pos)
      .field("rewaradBox", &pos_reword::rewaradBox)
      .field("bShow", &pos_reword::bShow)
      .method("ShowRewardBox", &pos_reword::ShowRewardBox)
      .method("IsDie", &pos_reword::IsDie);
  // onAniComple is bound by name in the template, and it is what sets bDie, so dropping or
  // renaming its entry would leave an opened box unfinished. child_ani is not listed because
  // chooseLook rebuilds it on each show.
  r.add<prefab_rewaradBox>("prefab_rewaradBox")
      .base<Zun::Entity>()
      .component()
      .field("bDie", &prefab_rewaradBox::bDie)
      .field("huang", &prefab_rewaradBox::huang)
      .field("zi", &prefab_rewaradBox::zi)
      .field("xiangzigai001", &prefab_rewaradBox::xiangzigai001)
      .field("xiangzigai002", &prefab_rewaradBox::xiangzigai002)
      .field("shake_ani", &prefab_rewaradBox::shake_ani)
      .field("bOpen", &prefab_rewaradBox::bOpen)
      .field("skin", &prefab_rewaradBox::skin)
      .field("item", &prefab_rewaradBox::item)
      .field("qian", &prefab_rewaradBox::qian)
      .field("bShowView", &prefab_rewaradBox::bShowView)
      .method("OnShowView", &prefab_rewaradBox::OnShowView)
      .method("onAniComple", &prefab_rewaradBox::onAniComple);
  // Derives straight from the engine's Behaviour, not from BaseNode as the gun and the human body
  // do.
  r.add<lookat>("lookat").base<kiosa::Behaviour>().component().field("sight", &lookat::sight);
  // A constructible value, not a component: prefab_gun holds one directly as mouseLook. That
  // member is not among the gun's fields below, so these settings are not reachable through the
  // gun's entry.
  r.add<mouse_look>("mouse_look")
      .constructible()
      .field("XSensitivity", &mouse_look::XSensitivity)
      .field("YSensitivity", &mouse_look::YSensitivity)
      .field("clampVerticalRotation", &mouse_look::clampVerticalRotation)
      .field("MinimumX", &mouse_look::MinimumX)
      .field("MaximumX", &mouse_look::MaximumX)
      .field("MinimumY", &mouse_look::MinimumY)
      .field("MaximumY", &mouse_look::MaximumY)
      .field("smooth", &mouse_look::smooth)
      .field("smoothTime", &mouse_look::smoothTime);
  // Serves only as a base for the two effects after it, which add no fields of their own; hence
  // abstract.
  r.add<effect_at_point>("effect_at_point").base<Zun::Entity>().abstract().component();
  r.add<effect_gun>("effect_gun").base<effect_at_point>().component();
  r.add<effect_collider>("effect_collider").base<effect_at_point>().component();
  r.add<effect_settles_win>("effect_settles_win")
      .base<Zun::Entity>()
      .component()
      .field("settles_win", &effect_settles_win::settles_win);
  // The type name matches the prefix prefab_human looks for, but that test reads the scene
  // object's name, not this entry. Renaming one does not rename the other.
  r.add<prefab_bullet>("prefab_bullet")
      .base<Zun::Entity>()
      .component()
      .field("rig", &prefab_bullet::rig)
      .field("skin", &prefab_bullet::skin)
      .field("skin_effect", &prefab_bullet::skin_effect)
      .field("bHide", &prefab_bullet::bHide)
      .field("dir", &prefab_bullet::dir)
      .field("bHit", &prefab_bullet::bHit)
      .field("trailRenderer", &prefab_bullet::trailRenderer);
  // mouseLook, cameraRotation and shopTable are left out. Of the methods, only the skin change and
  // the volley can be called by name; the event handlers are not listed.
  r.add<prefab_gun>("prefab_gun")
      .base<Zun::BaseNode>()
      .component()
      .field("bMoveing", &prefab_gun::bMoveing)
      .field("bRorate", &prefab_gun::bRorate)
      .field("target", &prefab_gun::target)
      .field("speed", &prefab_gun::speed)
      .field("sight", &prefab_gun::sight)
      .field("skin_g", &prefab_gun::skin_g)
      .field("shot_interval", &prefab_gun::shot_interval)
      .field("shoot_point", &prefab_gun::shoot_point)
      .field("txt_power", &prefab_gun::txt_power)
      .field("fIntervalTime", &prefab_gun::fIntervalTime)
      .method("onCannonSkinChange", &prefab_gun::onCannonSkinChange)
      .method("shootBullet", &prefab_gun::shootBullet);
  // subscribed_ stays out because it must mirror the real event subscriptions; a value written
  // from outside would make subscribe skip a needed call. The event handlers need no entry either,
  // since they are bound through member pointers.
  r.add<prefab_map>("prefab_map")
      .base<Zun::Entity>()
      .component()
      .field("cur_index_id", &prefab_map::cur_index_id)
      .field("waveCount", &prefab_map::waveCount)
      .field("pos_reword", &prefab_map::pos_reword)
      .field("fInterval", &prefab_map::fInterval)
      .method("HideRecycle", &prefab_map::HideRecycle);
  // The window types are included here, so a caller of this function must not also call
  // registerLevelWindowTypes on the same registry, or they would be added twice.
  registerLevelWindowTypes(r);
}

// Registers the game window and the settlement windows. ClickHandler tags the onClick_ methods and
// sets them apart from those that are merely callable by name, such as updateView.
void registerLevelWindowTypes(kiosa::rt::Registry& r) {
  using kiosa::rt::ClickHandler;
  // The two click names differ in style, onClick_btn_reset and onClick_BtnSettings; a lookup has
  // to use each exactly as written.
  r.add<MyLayerGame>("MyLayerGame")
      .base<Zun::WindowLogic>()
      .component()
      .field("txt_level", &MyLayerGame::txt_level)
      .field("image_sight", &MyLayerGame::image_sight)
      .field("guide_node", &MyLayerGame::guide_node)
      .field("node_hint", &MyLayerGame::node_hint)
      .field("txt_hint", &MyLayerGame::txt_hint)
      .field("image_bullet", &MyLayerGame::image_bullet)
      .field("txt_bullet", &MyLayerGame::txt_bullet)
      .field("layerMask", &MyLayerGame::layerMask)
      .field("cur_loading_interval", &MyLayerGame::cur_loading_interval)
      .field("cur_loading_interval_all", &MyLayerGame::cur_loading_interval_all)
      .field("sLoding", &MyLayerGame::sLoding)
      .field("centerPos", &MyLayerGame::centerPos)
      .field("bMoving", &MyLayerGame::bMoving)
      .method("updateView", &MyLayerGame::updateView)
      .method("updateBullet", &MyLayerGame::updateBullet)
      .method("updateSight", &MyLayerGame::updateSight)
      .method("onShowInverval", &MyLayerGame::onShowInverval)
      .method("onClick_btn_reset", &MyLayerGame::onClick_btn_reset, ClickHandler)
      .method("onClick_BtnSettings", &MyLayerGame::onClick_BtnSettings, ClickHandler);
  // The shared base of both settlement windows, abstract because only the win and lose types are
  // meant to be created. The money text and the get button are registered once here and reach both
  // through their base.
  r.add<MyLayerSettle>("MyLayerSettle")
      .base<Zun::WindowNotify>()
      .abstract()
      .component()
      .field("txt_money", &MyLayerSettle::txt_money)
      .field("bShowInverval", &MyLayerSettle::bShowInverval)
      .method("onClick_btn_get", &MyLayerSettle::onClick_btn_get, ClickHandler);
  // Only the win window adds a method, payout. prefab_map opens these windows as LayerSettleWin
  // and LayerSettleLose, without the My of the type names, so the two sets of strings are not
  // interchangeable.
  r.add<MyLayerSettleWin>("MyLayerSettleWin").base<MyLayerSettle>().component().method("payout", &MyLayerSettleWin::payout);
  r.add<MyLayerSettleLose>("MyLayerSettleLose").base<MyLayerSettle>().component();
}
