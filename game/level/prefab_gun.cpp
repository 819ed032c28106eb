/*
 * Moves the gun between the camera points, turns it with the player's input and fires volleys.
 * Floor events set a target, which is taken at once or approached by travel() in each update; skin
 * and trial events swap the model and with it the muzzle, power text and shop row. The parent
 * transform carries the gun to a point, while the gun and camera turn locally under it. While a
 * level runs, each update travels first, then looks, then fires, so a shot leaves from the current
 * pose.
 */
#include "game/level/prefab_gun.h"

#include <algorithm>
#include <string>

#include "engine/core/player.h"
#include "engine/physics/camera.h"
#include "engine/ui/pointer_input.h"
#include "content/prefab/i_prefab_common.h"
#include "game/level/map_manager.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/message_key.h"
#include "game/state/trial_data.h"
#include "game/state/vector_payload.h"
#include "kernel/events/i_event_common.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"

namespace {

constexpr float kArrived = 0.1f;
constexpr int kShopSecondRange = 100;
constexpr const char* kBullet = "prefab_bullet";
constexpr const char* kMuzzleFlash = "effect_gun";
constexpr const char* kEvents[] = {message_key::cannon_skin_change, message_key::trial_id_change};

Zun::TEventHandler FloorHandler(prefab_gun* gun) { return Zun::TEventHandler::Bind(gun, &prefab_gun::onFloorUpdate); }
Zun::TEventHandler SkinHandler(prefab_gun* gun) { return Zun::TEventHandler::Bind(gun, &prefab_gun::onSkinEvent); }

}  // namespace

// A trial gun takes precedence over the chosen skin. Skin numbers that differ by 100 share a
// model: 3 and 103 both give 3.
int prefab_gun::ModelNumber() {
  const int trial = TrialData::instance().cur_trial_id;
  return trial > 0 ? trial : config_local::instance().cur_cannon_skin % kShopSecondRange;
}

// Pads to three digits for numbers from 1 to 99: 7 gives gun007 and 12 gives gun012.
std::string prefab_gun::ModelName(int n) { return (n <= 9 ? "gun00" : "gun0") + std::to_string(n); }

// Model 1 is taken as the shown one before onCannonSkinChange() runs, so that it is switched off
// if another model is due. The camera's starting rotation is kept for later jumps.
void prefab_gun::ZunAwake() {
  Instance() = kiosa::Handle<prefab_gun>(this);
  Zun::IEventCommon* events = Zun::zun::events();
  events->On(message_key::change_floor_update_cannon, FloorHandler(this));
  for (const char* id : kEvents) events->On(id, SkinHandler(this));
  if (kiosa::Transform* model = gameObject().transform().find(ModelName(1)))
    skin_g = kiosa::Handle<kiosa::SceneObject>(&model->gameObject());
  if (kiosa::Transform* cam = camera()) cameraRotation = cam->localRotation();
  onCannonSkinChange();
}

void prefab_gun::ZunStart() {
  if (kiosa::Transform* cam = camera()) mouseLook.Init(gameObject().transform(), *cam);
}

void prefab_gun::ZunOnDestroy() {
  if (Zun::IEventCommon* events = Zun::zun::events()) {
    events->Off(message_key::change_floor_update_cannon, FloorHandler(this));
    for (const char* id : kEvents) events->Off(id, SkinHandler(this));
  }
  // Clears the instance only if it is still this gun, so a newer one stays registered.
  if (Instance().get() == this) Instance() = {};
}

// Without a level manager the main camera is used; callers have to expect nullptr.
kiosa::Transform* prefab_gun::camera() const {
  const map_manager* manager = map_manager::instance();
  const kiosa::Camera* cam = manager ? manager->cam.get() : kiosa::Camera::main();
  return cam ? &cam->gameObject().transform() : nullptr;
}

// An unknown model is logged and leaves the old model, muzzle and shop row in use. In a model,
// child 0 is the muzzle and child 1 holds the power text.
void prefab_gun::onCannonSkinChange() {
  const int n = ModelNumber();
  kiosa::Transform* model = gameObject().transform().find(ModelName(n));
  if (!model) {
    Zun::zun::log()->Error("gun: no model \"" + ModelName(n) + "\" for model number " + std::to_string(n));
    return;
  }
  // Off before on: when the new model is the one already shown, the reverse order would leave it
  // hidden.
  if (kiosa::SceneObject* shown = skin_g.get()) shown->setActive(false);
  kiosa::SceneObject& go = model->gameObject();
  skin_g = kiosa::Handle<kiosa::SceneObject>(&go);
  go.setActive(true);
  shoot_point = go.childCount() > 0 ? kiosa::Handle<kiosa::SceneObject>(go.child(0)) : kiosa::Handle<kiosa::SceneObject>();
  txt_power = {};
  if (go.childCount() > 1)
    if (auto* text = go.child(1)->getComponentInChildren<kiosa::render::Text3D>(true)) txt_power = kiosa::Handle<kiosa::render::Text3D>(text);
  const auto& rows = game_tables().TbShop().DataMap();
  const auto row = rows.find(n);
  // With no row, shootBullet() falls back to one bullet at a cost of one.
  shopTable = row == rows.end() ? nullptr : row->second;
}

void prefab_gun::onFloorUpdate(Zun::TEventArgs& e) {
  const auto point = e.GetOneData().as<kiosa::Handle<kiosa::SceneObject>>();
  // A missing or non-boolean second value means a glide.
  onUpdatePosition(point.get(), e.GetTwoData().is<bool>() && e.GetTwoData().as<bool>());
}

// A glide only stores the target for travel(). A jump also refreshes the shot interval, places the
// parent, resets the gun and camera rotations and drops any glide in progress.
void prefab_gun::onUpdatePosition(kiosa::SceneObject* point, bool jump) {
  target = kiosa::Handle<kiosa::SceneObject>(point);
  if (!jump) {
    bMoveing = bRorate = true;
    return;
  }
  shot_interval = config_grid_info::instance().shotInterval();
  kiosa::Transform& self = gameObject().transform();
  if (point)
    if (kiosa::Transform* rig = self.parent()) {
      rig->setPosition(point->transform().position());
      rig->setRotation(point->transform().rotation());
    }
  self.setLocalRotation(kiosa::Quat::identity());
  self.setLocalPosition({});
  kiosa::Transform* cam = camera();
  if (cam) cam->setLocalRotation(cameraRotation);
  bMoveing = bRorate = false;
  // Initialised again after the rotations are set, because LookRotation() works on the same two
  // transforms.
  if (cam) mouseLook.Init(self, *cam);
}

void prefab_gun::update() {
  const map_manager* manager = map_manager::instance();
  if (!manager || !manager->bGameing) return;
  const float dt = kiosa::Player::current().time().deltaTime;
  travel(dt);
  // Looking is locked while the gun is being turned, so that input does not work against the turn.
  if (kiosa::Transform* cam = camera(); !bRorate && cam) mouseLook.LookRotation(gameObject().transform(), *cam);
  fire(dt);
}

// Covers a fraction of the remaining way each frame, so the gun slows down as it nears the point:
// speed 5 with a frame of 0.02 s gives 10 percent. The gun and camera return to their neutral
// rotation at twice that rate.
void prefab_gun::travel(float dt) {
  kiosa::Transform& self = gameObject().transform();
  kiosa::Transform* cam = camera();
  kiosa::Transform* rig = self.parent();
  const kiosa::SceneObject* point = target.get();
  if (!bMoveing || !point || !rig || !cam) return;
  const float t = kiosa::clamp01(speed * dt);
  rig->setPosition(kiosa::Vec3::lerp(rig->position(), point->transform().position(), t));
  if (bRorate) {
    rig->setRotation(kiosa::Quat::slerp(rig->rotation(), point->transform().rotation(), t));
    const float home = kiosa::clamp01(2 * speed * dt);
    self.setLocalRotation(kiosa::Quat::slerp(self.localRotation(), kiosa::Quat::identity(), home));
    cam->setLocalRotation(kiosa::Quat::slerp(cam->localRotation(), kiosa::Quat::identity(), home));
  }
  mouseLook.Init(self, *cam);
  // Such an approach only gets ever closer, so within 0.1 units the gun is set exactly on the
  // point and the glide ends.
  if (kiosa::Vec3::distance(rig->position(), point->transform().position()) < kArrived) {
    rig->setPosition(point->transform().position());
    rig->setRotation(point->transform().rotation());
    bMoveing = bRorate = false;
    target = {};
  }
}

// The manager is not tested here: update() calls this only when one exists.
void prefab_gun::fire(float dt) {
  const map_manager* manager = map_manager::instance();
  if (manager->cur_bullet_count <= 0) return;
  const kiosa::ui::PointerInput& input = kiosa::ui::PointerInput::get();
  if (input.getMouseButtonDown(0)) Zun::zun::events()->Event(message_key::guide_change);
  if (input.getMouseButton(0) || input.touchCount() > 0) {
    fIntervalTime += dt;
    // Holding repeats the fire: with an interval of 0.25 s and frames of 0.1 s, the third frame
    // shoots. The return keeps a release in the same frame from firing a second volley.
    if (fIntervalTime > shot_interval) {
      shootBullet();
      return;
    }
  }
  // A release fires without waiting for the interval, so a short tap still gives one volley.
  if (input.getMouseButtonUp(0)) shootBullet();
}

void prefab_gun::shootBullet() {
  map_manager* manager = map_manager::instance();
  if (!manager) return;
  const int cost = shopTable ? shopTable->cost_bullet : 1;
  const int width = shopTable ? shopTable->bullet_count : 1;
  // The cost is taken once per volley, whatever its number of bullets.
  if (manager->cur_bullet_count > 0) manager->cur_bullet_count -= cost;
  fIntervalTime = 0;
  Zun::IPrefabCommon* prefabs = Zun::zun::prefab();
  kiosa::SceneObject* content = manager->bullet_content.get();
  if (const kiosa::SceneObject* muzzle = shoot_point.get())
    prefabs->ShowPrefab(kMuzzleFlash, content, BoxVector(muzzle->transform().position()));
  prefabs->ShowPrefab(kBullet, content, 0);
  // The straight bullet went first; the others fan out on both sides of it. A bullet_count of 3
  // adds steps -1 and 1, and 5 adds -2, -1, 1 and 2, which the bullets turn into angles of up to 6
  // degrees.
  for (int i = -(width / 2); i <= width / 2; ++i)
    if (i != 0) prefabs->ShowPrefab(kBullet, content, i);
  static const std::string kCountChange = message_key::bullet_count_change;  // built once, not per volley
  // Sent after the subtraction, so listeners that read the count find the new value.
  Zun::zun::events()->EventNow(kCountChange);
}
