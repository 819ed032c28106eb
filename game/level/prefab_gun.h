#pragma once
// The player's gun: the model of the equipped skin or of the trial gun, carried by its parent
// (the gun rig) to each wave's camera point, turned by drags; it fires volleys while the screen
// is held (every shot_interval) and once on each release.

#include <memory>

#include "content/config/shop_table.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_3d.h"
#include "game/level/mouse_look.h"
#include "kernel/events/t_event_args.h"
#include "ui/node/base_node.h"

class prefab_gun : public Zun::BaseNode {
 public:
  static prefab_gun* instance() { return Instance().get(); }
  static void ResetInstance() { Instance() = {}; }

  mouse_look mouseLook;
  /// Travelling to `target`, and turning toward it too.
  bool bMoveing = false;
  bool bRorate = false;
  kiosa::Handle<kiosa::SceneObject> target;
  /// Travel speed factor.
  float speed = 2;
  /// The crosshair point in the scene.
  kiosa::Handle<kiosa::SceneObject> sight;
  /// The main camera's local rotation when the gun woke.
  kiosa::Quat cameraRotation = kiosa::Quat::identity();
  /// The shown model, its muzzle (child 0) and its power text (under child 1).
  kiosa::Handle<kiosa::SceneObject> skin_g;
  float shot_interval = 0;
  kiosa::Handle<kiosa::SceneObject> shoot_point;
  kiosa::Handle<kiosa::render::Text3D> txt_power;
  std::shared_ptr<Zun::cfg::ShopTable> shopTable;
  float fIntervalTime = 0;

  /// The model number: the trial gun's id during a trial, else the equipped skin mod 100.
  static int ModelNumber();
  /// "gun00" + n up to 9, "gun0" + n above.
  static std::string ModelName(int n);

  /// Bullets in one volley of width n: 2 * (n div 2) + 1.
  static int VolleySize(int bulletCount) { return 2 * (bulletCount / 2) + 1; }
  /// Spends the volley's ammo, flashes the muzzle and shows the volley's bullets, centre first.
  void shootBullet();

  void onCannonSkinChange();
  void onUpdatePosition(kiosa::SceneObject* point, bool jump);
  void onFloorUpdate(Zun::TEventArgs& e);
  void onSkinEvent(Zun::TEventArgs&) { onCannonSkinChange(); }

  void ZunAwake() override;
  void ZunStart() override;
  void ZunOnDestroy() override;

 protected:
  void update() override;
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  kiosa::Transform* camera() const;
  void travel(float dt);
  void fire(float dt);
  static kiosa::Handle<prefab_gun>& Instance() {
    static kiosa::Handle<prefab_gun> gun;
    return gun;
  }
};
