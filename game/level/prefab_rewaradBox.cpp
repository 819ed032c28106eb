/*
 * Takes the reward box through one opening per show. OnShow restores the pose, picks the look and
 * hides the skin; OnShowView reveals and shakes it; the first bullet contact plays the look's
 * paused animations, and onAniComple marks it done. The flags bShowView, bOpen and bDie rise in
 * that order, and OnHide clears them so the pooled box can be used again.
 */
#include "game/level/prefab_rewaradBox.h"

#include "engine/physics/layers.h"
#include "game/state/config_local.h"
#include "game/state/game_tables.h"
#include "game/state/skin_ownership.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "content/audio/i_audio_common.h"

namespace {

constexpr float kShakeDelay = 0.1f;
constexpr float kOpenedShakeScale = 0.8f;
constexpr const char* kBulletLayer = "bullet";

void Reset(const kiosa::Handle<kiosa::SceneObject>& node) {
  if (kiosa::SceneObject* go = node.get()) go->transform().setLocalPosition({});
}

void SetActive(const kiosa::Handle<kiosa::SceneObject>& node, bool on) {
  if (kiosa::SceneObject* go = node.get()) go->setActive(on);
}

}  // namespace

bool prefab_rewaradBox::SpecialLook(int reward_cannon, const std::string& have_skin_shop_id) {
  // A reward of 0 gives the plain look whatever the list holds; a reward of 3 gives the special
  // one until skin 3 is owned.
  return reward_cannon > 0 && !OwnsSkin(have_skin_shop_id, reward_cannon);
}

void prefab_rewaradBox::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  kiosa::Transform& t = gameObject().transform();
  t.setLocalRotation(kiosa::Quat::identity());
  t.setLocalPosition({});
  t.setLocalScale({1, 1, 1});
  Reset(item);
  Reset(qian);
  // The shake animation is looked up on the first show only, and later shows reuse the handle. If
  // child 0 has none, shake_ani keeps the value it had.
  if (!firstShowDone_) {
    firstShowDone_ = true;
    if (gameObject().childCount() > 0)
      if (auto* shake = gameObject().child(0)->getComponent<kiosa::TweenAnimation>())
        shake_ani = kiosa::Handle<kiosa::TweenAnimation>(shake);
  }
  chooseLook();
  SetActive(skin, false);
}

void prefab_rewaradBox::chooseLook() {
  // Both lids are turned back, not just the shown look's, because the next level may choose the
  // other look.
  for (const auto& lid : {xiangzigai001, xiangzigai002})
    if (kiosa::SceneObject* go = lid.get()) go->transform().setLocalRotation(kiosa::Quat::identity());
  const config_local& local = config_local::instance();
  const Zun::cfg::LevelTable* row = game_tables().TbLevel().GetOrDefault(local.cur_level);
  child_ani.clear();
  // A level without a table row falls back to the plain look.
  const bool special = row && SpecialLook(row->reward_cannon, local.have_skin_shop_id);
  SetActive(zi, special);
  SetActive(huang, !special);
  kiosa::SceneObject* look = (special ? zi : huang).get();
  if (!look) return;
  std::vector<kiosa::TweenAnimation*> found;
  look->getComponentsInChildren<kiosa::TweenAnimation>(found, true);
  for (kiosa::TweenAnimation* anim : found) {
    // The animations are created now but held paused, waiting for the bullet that opens the box.
    anim->CreateTween();
    anim->Pause();
    child_ani.emplace_back(anim);
  }
}

void prefab_rewaradBox::OnShowView() {
  // Later calls return here, so they cannot restart the delay or the shaking.
  if (bShowView) return;
  bShowView = true;
  stopAllRoutines();
  kiosa::Handle<prefab_rewaradBox> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (!self) return;
        if (kiosa::TweenAnimation* shake = self->shake_ani.get()) {
          shake->CreateTween();
          shake->Restart();
        }
        SetActive(self->skin, true);
      },
      kShakeDelay));
}

void prefab_rewaradBox::onCollisionEnter(const kiosa::Collision& collision) {
  // Before it is shown the box cannot be opened: an opening then could never finish the level.
  if (!bShowView || bOpen || collision.layer != kiosa::layers().nameToLayer(kBulletLayer)) return;
  // Set before anything plays, so further bullets neither repeat the sound nor restart the
  // animations.
  bOpen = true;
  if (kiosa::TweenAnimation* shake = shake_ani.get()) {
    shake->Pause();
    // Pausing can stop the shake at any size, so the scale is set to a fixed 0.8.
    shake->gameObject().transform().setLocalScale({kOpenedShakeScale, kOpenedShakeScale, kOpenedShakeScale});
  }
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("openBox");
  for (const auto& handle : child_ani)
    if (kiosa::TweenAnimation* anim = handle.get()) anim->Play();
}

void prefab_rewaradBox::onAniComple() {
  // A completion that arrives while the box is inactive or not yet shown does not count as an
  // opening.
  if (gameObject().activeInHierarchy() && bShowView) bDie = true;
}

void prefab_rewaradBox::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  // The handles stay in the list after the kill; chooseLook clears them on the next show.
  for (const auto& handle : child_ani)
    if (kiosa::TweenAnimation* anim = handle.get()) anim->Kill();
  bDie = bOpen = bShowView = false;
}
