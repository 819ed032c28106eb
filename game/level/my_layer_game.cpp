/*
 * Runs the level window from show to hide: statistics are prepared, the map is shown, the display
 * is filled, and only then are events subscribed. Bullet events lead to updateBullet, which starts
 * a reload when the magazine is empty; OnUpdate then advances that reload until it refills the
 * count. Dragging moves the crosshair on screen, and a ray cast through it places the gun's sight
 * in the scene. Ammo and the running and reload flags live in the level manager, so other parts
 * see the same state.
 */
#include "game/level/my_layer_game.h"

#include <string>

#include "content/audio/i_audio_common.h"
#include "content/language/i_language_common.h"
#include "engine/core/player.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray.h"
#include "engine/render/text_3d.h"
#include "engine/ui/event_data.h"
#include "game/level/map_manager.h"
#include "game/level/prefab_gun.h"
#include "game/level/prefab_map.h"
#include "game/state/config_game.h"
#include "game/state/config_grid_info.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "game/windows/interstitial_chance.h"
#include "game/windows/open_window.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/manager/zun_manager.h"
#include "kernel/utils/t_math.h"

namespace {

constexpr float kSightDelay = 0.1f;
constexpr const char* kWindow = "LayerGame";
constexpr const char* kHome = "LayerMain";

// On and Off both build their handler here, so the one removed has the same target and method as
// the one added.
Zun::TEventHandler GuideHandler(MyLayerGame* w) { return Zun::TEventHandler::Bind(w, &MyLayerGame::onChangeGuide); }
Zun::TEventHandler BulletHandler(MyLayerGame* w) { return Zun::TEventHandler::Bind(w, &MyLayerGame::onBulletChange); }

bool FrameworkRunning() {
  const Zun::ZunManager* manager = Zun::zun::bHasInstance() ? Zun::zun::instance() : nullptr;
  return manager && manager->bInitialized;
}

std::string Money(double value) { return Zun::TMath::FormatCurrency(value, true, 0); }

/// x kept within [half, size - half], the low edge tested first.
float Clamp(float x, float half, float size) {
  // A screen 1080 wide and a half size of 37 keep x within 37 to 1043. If the screen is narrower
  // than twice the half size, the low edge wins for a small x.
  if (x - half < 0) return half;
  if (x + half > size) return size - half;
  return x;
}

}  // namespace

void MyLayerGame::OnInit(const Zun::Payload& userData) {
  WindowLogic::OnInit(userData);
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  centerPos = {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f, 0};
}

void MyLayerGame::OnShow(const Zun::Payload& userData) {
  WindowLogic::OnShow(userData);
  // Must come before updateView, which reads the power and bullet count from these statistics.
  config_grid_info::instance().initData();
  Instance() = kiosa::Handle<MyLayerGame>(this);
  bMoving = false;
  // On failure the window is already closing, so nothing is filled in or subscribed.
  if (!showLevel(true)) return;
  updateView();
  if (kiosa::SceneObject* hand = guide_node.get()) hand->setActive(config_local::instance().guide == 0);
  subscribe(true);
}

bool MyLayerGame::showLevel(bool newLevel) {
  map_manager* manager = map_manager::instance();
  if (manager && manager->create_level(newLevel)) return true;
  // create_level has said what is missing.
  CloseGameWindow(kWindow);
  OpenGameWindow(kHome, true);
  return false;
}

void MyLayerGame::OnHide(const Zun::Payload& userData) {
  WindowLogic::OnHide(userData);
  // Stops the level before its map is recycled below.
  if (map_manager* manager = map_manager::instance()) manager->bGameing = false;
  // The gun stays in the scene: without its text its power label would stand over the home screen.
  if (prefab_gun* gun = prefab_gun::instance())
    if (kiosa::render::Text3D* power = gun->txt_power.get()) power->setText("");
  subscribe(false);
  bMoving = false;
  // While the framework is cleared its modules go one by one, the map's templates with them.
  if (prefab_map* map = prefab_map::instance(); map && FrameworkRunning()) map->HideRecycle();
}

void MyLayerGame::subscribe(bool on) {
  // Repeated calls with the same state do nothing, so a handler is never added twice by showing
  // the window again.
  if (on == subscribed_) return;
  Zun::IEventCommon* events = Zun::zun::events();
  // Without an event service subscribed_ stays as it was, so a later call can try again.
  if (!events) return;
  subscribed_ = on;
  if (on) {
    events->On(message_key::guide_change, GuideHandler(this));
    events->On(message_key::bullet_count_change, BulletHandler(this));
  } else {
    events->Off(message_key::guide_change, GuideHandler(this));
    events->Off(message_key::bullet_count_change, BulletHandler(this));
  }
}

void MyLayerGame::updateView() {
  const config_local& local = config_local::instance();
  if (kiosa::ui::Text* caption = txt_level.get())
    caption->setText(Zun::zun::language()->Get("LEVEL") + " " + std::to_string(local.iMaxLevel >= 1 ? local.iMaxLevel : local.cur_level));
  if (kiosa::Transform* sight = image_sight.get()) sight->setLocalPosition({0, 0, 0});
  kiosa::Handle<MyLayerGame> self(this);
  // The first aim waits 0.1 s and uses the stored screen centre. The routine holds a handle
  // instead of a bare pointer, because the window may be gone when it runs.
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self) self->updateSight(true);
      },
      kSightDelay));
  const config_grid_info& stats = config_grid_info::instance();
  if (prefab_gun* gun = prefab_gun::instance())
    if (kiosa::render::Text3D* power = gun->txt_power.get()) power->setText(Money(stats.fowerValue()));
  map_manager* manager = map_manager::instance();
  if (!manager) return;
  // Cleared before updateBullet, so a reload left from the last run neither continues nor blocks a
  // new one.
  manager->bLoading_bullet = false;
  setHintShown(false);
  // Both counts are set together, which makes the magazine full.
  manager->bullet_max_count = manager->cur_bullet_count = stats.bulletCount();
  updateBullet();
}

void MyLayerGame::updateBullet() {
  map_manager* manager = map_manager::instance();
  if (!manager) return;
  // The count may fall below zero; the display shows 0 then, while the reload test below uses the
  // real value.
  const int left = manager->cur_bullet_count < 0 ? 0 : manager->cur_bullet_count;
  const int capacity = manager->bullet_max_count;
  // With 3 of 12 bullets left the bar is a quarter full; a capacity of zero gives an empty bar
  // instead of a division by zero.
  if (kiosa::ui::Image* bar = image_bullet.get())
    bar->setFillAmount(capacity > 0 ? static_cast<float>(left) / static_cast<float>(capacity) : 0.0f);
  if (left != shownLeft_ || capacity != shownMax_) {
    shownLeft_ = left;
    shownMax_ = capacity;
    if (kiosa::ui::Text* count = txt_bullet.get()) count->setText(Money(left) + "/" + Money(capacity));
  }
  // The flag keeps further calls during a reload from restarting its time and sound.
  if (manager->cur_bullet_count > 0 || manager->bLoading_bullet) return;
  manager->bLoading_bullet = true;
  cur_loading_interval_all = 0;
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("loadingBullet");
}

void MyLayerGame::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  WindowLogic::OnUpdate(elapseSeconds, realElapseSeconds);
  const map_manager* manager = map_manager::instance();
  if (manager && manager->bLoading_bullet) reload(elapseSeconds);
}

void MyLayerGame::reload(float dt) {
  map_manager* manager = map_manager::instance();
  setHintShown(true);
  // With frames of 0.06 s the sum passes 0.2 on the fourth frame and a dot is added. The excess of
  // 0.04 s is dropped, so dots come slightly slower than the interval.
  if (cur_loading_interval + dt > kDotInterval) {
    // After five dots the hint starts again with one.
    sLoding = sLoding.size() < kMaxDots ? sLoding + "." : ".";
    cur_loading_interval = 0;
    if (kiosa::ui::Text* hint = txt_hint.get()) hint->setText(Zun::zun::language()->Get("LoadingBullets") + sLoding);
  } else {
    cur_loading_interval += dt;
  }
  cur_loading_interval_all += dt;
  const float time = config_game::instance().bullet_loading_time;
  // The flag is cleared and the count refilled before updateBullet, which would otherwise see an
  // empty magazine. With a capacity of zero it starts the next reload straight away.
  if (cur_loading_interval_all > time) {
    manager->bLoading_bullet = false;
    manager->cur_bullet_count = manager->bullet_max_count;
    setHintShown(false);
    updateBullet();
    return;
  }
  // While reloading the bar shows elapsed time instead of ammo: 0.5 s of 2 s fills a quarter.
  if (kiosa::ui::Image* bar = image_bullet.get()) bar->setFillAmount(time > 0 ? cur_loading_interval_all / time : 1.0f);
}

void MyLayerGame::setHintShown(bool shown) {
  // Called every frame of a reload, so the node is touched only when its state changes.
  kiosa::SceneObject* hint = node_hint.get();
  if (hint && hint->activeSelf() != shown) hint->setActive(shown);
}

void MyLayerGame::updateSight(bool bCenter) {
  const kiosa::Transform* crosshair = image_sight.get();
  const kiosa::Vec3 q = bCenter || !crosshair ? centerPos : crosshair->position();
  const map_manager* manager = map_manager::instance();
  // Falls back to the current main camera when the manager holds none.
  const kiosa::Camera* cam = manager && manager->cam ? manager->cam.get() : kiosa::Camera::main();
  prefab_gun* gun = prefab_gun::instance();
  kiosa::SceneObject* sight = gun ? gun->sight.get() : nullptr;
  if (!cam || !sight) return;
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  // Pixels become viewport fractions: x = 270 on a screen 1080 wide gives 0.25.
  const kiosa::Ray ray = cam->viewportPointToRay({q.x / static_cast<float>(screen.width), q.y / static_cast<float>(screen.height), 0});
  if (const auto hit = kiosa::physics().raycast(ray, kiosa::kUnlimitedDistance, layerMask)) sight->transform().setPosition(hit->point);
}

void MyLayerGame::onChangeGuide(Zun::TEventArgs&) {
  kiosa::SceneObject* hand = guide_node.get();
  // A hidden hand means the step is done, so later presses do not save again.
  if (!hand || !hand->activeSelf()) return;
  hand->setActive(false);
  config_local& local = config_local::instance();
  local.guide = 1;
  local.Save();
}

void MyLayerGame::onClick_btn_reset() {
  // The order matters: stop the level, recycle the old map, then show the new one. The display is
  // refilled only if that worked, and the interstitial comes last, over a ready level.
  if (map_manager* manager = map_manager::instance()) manager->bGameing = false;
  if (prefab_map* map = prefab_map::instance()) map->HideRecycle();
  if (!showLevel(false)) return;
  updateView();
  onShowInverval();
}

void MyLayerGame::onClick_BtnSettings() {
  if (map_manager* manager = map_manager::instance()) manager->bGameing = false;
  OpenGameWindow("NotifySettings");
}

bool MyLayerGame::onShowInverval() { return TakeInterstitialChance(); }

void MyLayerGame::onPointerDown(kiosa::ui::PointerEventData&) { bMoving = true; }

void MyLayerGame::onPointerUp(kiosa::ui::PointerEventData&) { bMoving = false; }

// Without the threshold even the smallest movement drags the crosshair.
void MyLayerGame::onInitializePotentialDrag(kiosa::ui::PointerEventData& e) { e.useDragThreshold = false; }

void MyLayerGame::onDrag(kiosa::ui::PointerEventData& e) {
  kiosa::Transform* crosshair = image_sight.get();
  if (!bMoving || !crosshair) return;
  const kiosa::Vec3 p = crosshair->position() + kiosa::Vec3{e.delta.x, e.delta.y, 0};
  const kiosa::Vec3 s = crosshair->lossyScale();
  const kiosa::ScreenInfo& screen = kiosa::Player::current().screen();
  // The margin follows the crosshair's scale: at scale 2 its centre stays 74 pixels from each
  // edge.
  crosshair->setPosition({Clamp(p.x, kSightHalf * s.x, static_cast<float>(screen.width)),
                          Clamp(p.y, kSightHalf * s.y, static_cast<float>(screen.height)), p.z});
  // Aims again on each drag event, so the gun follows without waiting for a frame update.
  updateSight(false);
}
