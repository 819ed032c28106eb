/*
 * Carries a level from its start to the window after it. Showing the map counts the waves,
 * subscribes to the floor and fail events and raises map_manager's bGameing through a routine.
 * Finishing the last wave brings out the reward box, and OnUpdate then polls the reward point for
 * the win. Win and loss both require bGameing and clear it, so the first outcome stands and its
 * delayed routine opens the next window.
 */
#include "game/level/prefab_map.h"

#include <vector>

#include "content/audio/i_audio_common.h"
#include "content/prefab/i_prefab_common.h"
#include "engine/anim/tween_manager.h"
#include "engine/physics/camera.h"
#include "game/level/map_manager.h"
#include "game/level/pos_info.h"
#include "game/level/pos_reword.h"
#include "game/state/config_local.h"
#include "game/state/message_key.h"
#include "game/state/mobclick_key.h"
#include "game/state/trial_data.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "ui/window/i_window_common.h"

namespace {

constexpr float kWinCheck = 0.5f;
constexpr float kAfterWin = 2.5f;
constexpr float kAfterLoss = 1.0f;
constexpr const char* kWinEffect = "effect_settles_win";

// Subscribing and unsubscribing each build their handler here, so On and Off receive the same
// object and method; binding them differently would leave Off without a match.
Zun::TEventHandler FloorOverHandler(prefab_map* map) { return Zun::TEventHandler::Bind(map, &prefab_map::onFloorOver); }
Zun::TEventHandler FailHandler(prefab_map* map) { return Zun::TEventHandler::Bind(map, &prefab_map::onFailBattleOver); }

void Play(const char* sound) {
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play(sound);
}

}  // namespace

void prefab_map::OnShow(const Zun::Payload& userData) {
  Entity::OnShow(userData);
  Instance() = kiosa::Handle<prefab_map>(this);
  std::vector<pos_info*> waves;
  gameObject().getComponentsInChildren<pos_info>(waves, false);
  waveCount = static_cast<int>(waves.size());
  // The member hides the class of the same name, so the class needs the leading colons. A handle
  // that is already set is kept.
  if (!pos_reword)
    if (auto* point = gameObject().getComponentInChildren<::pos_reword>(true)) pos_reword = kiosa::Handle<::pos_reword>(point);
  fInterval = 0;
  subscribe(true);
  const config_local& local = config_local::instance();
  // The analytics event reports iMaxLevel when it is above 0, else cur_level.
  if (Zun::IMobClickCpp* analytics = Zun::zun::mobClick())
    analytics->Event(mobclick_key::LevelStart, local.iMaxLevel > 0 ? local.iMaxLevel : local.cur_level, false, false);
  kiosa::Handle<prefab_map> self(this);
  // The first wave id and bGameing are set together in the routine; with bGameing still false,
  // OnUpdate does no win check.
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (!self) return;
        self->cur_index_id = 1;
        if (map_manager* manager = map_manager::instance()) manager->bGameing = true;
      },
      0));
}

void prefab_map::OnUpdate(float elapseSeconds, float) {
  const map_manager* manager = map_manager::instance();
  if (!manager || !manager->bGameing) return;
  fInterval += elapseSeconds;
  // The comparison is strict and the remainder is dropped: frames of 0.2 s add up to 0.2, 0.4 and
  // 0.6, so the reward point is asked on the third, and counting restarts from 0.
  if (fInterval <= kWinCheck) return;
  fInterval = 0;
  if (const ::pos_reword* point = pos_reword.get(); point && point->IsDie()) win();
}

void prefab_map::OnHide(const Zun::Payload& userData) {
  Entity::OnHide(userData);
  subscribe(false);
}

void prefab_map::subscribe(bool on) {
  // Repeated calls with the same state do nothing, which prevents double subscriptions. The flag
  // changes only once the event service is there, so an attempt without it can be repeated.
  if (on == subscribed_) return;
  Zun::IEventCommon* events = Zun::zun::events();
  if (!events) return;
  subscribed_ = on;
  if (on) {
    events->On(message_key::cur_floor_over, FloorOverHandler(this));
    events->On(message_key::fail_battle_over, FailHandler(this));
  } else {
    events->Off(message_key::cur_floor_over, FloorOverHandler(this));
    events->Off(message_key::fail_battle_over, FailHandler(this));
  }
}

void prefab_map::onFloorOver(Zun::TEventArgs& e) {
  const int finished = e.OneData<int>();
  // Both the reported wave and the current one must be the last: with 3 waves, reports of 1 and 2
  // are ignored, and 3 counts only while cur_index_id is 3.
  if (finished != waveCount || cur_index_id != waveCount) return;
  if (::pos_reword* point = pos_reword.get()) point->ShowRewardBox();
}

void prefab_map::win() {
  // Clearing the flag first stops OnUpdate from winning again during the delay and makes
  // onFailBattleOver ignore a late loss.
  if (map_manager* manager = map_manager::instance()) manager->bGameing = false;
  Play("win");
  if (const map_manager* manager = map_manager::instance())
    if (const kiosa::Camera* cam = manager->cam.get()) Zun::zun::prefab()->ShowPrefab(kWinEffect, &cam->gameObject());
  kiosa::Handle<prefab_map> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self) self->openNextWindow(true);
      },
      kAfterWin));
}

void prefab_map::onFailBattleOver(Zun::TEventArgs&) {
  map_manager* manager = map_manager::instance();
  // A win decided in the same tick has cleared the flag already: it stands.
  if (!manager || !manager->bGameing) return;
  manager->bGameing = false;
  Play("fail");
  // Old routines must go before the loss routine starts; the other way round, the loss window
  // would be cancelled too.
  stopAllRoutines();
  kiosa::Handle<prefab_map> self(this);
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self) self->openNextWindow(false);
      },
      kAfterLoss));
}

void prefab_map::openNextWindow(bool won) {
  Zun::IWindowCommon* windows = Zun::zun::window();
  if (!windows) return;
  // Id 0 means no trial gun. A missing ad service or an unready video also leads to the ordinary
  // settlement windows.
  const int trial = TrialData::instance().cur_trial_id;
  Zun::IAdsCommon* ads = Zun::zun::ad();
  if (trial != 0 && ads && ads->IsVideoReady())
    windows->ShowWindow("LayerWeapondFree", trial, won);
  else
    windows->ShowWindow(won ? "LayerSettleWin" : "LayerSettleLose");
}

void prefab_map::HideRecycle() {
  // This ends every tween the manager holds, not just those of the map, before the objects go
  // back.
  kiosa::tweens().killAll();
  Zun::IPrefabCommon* prefabs = Zun::zun::prefab();
  prefabs->HideEntityByGameObj(&gameObject());
  if (const map_manager* manager = map_manager::instance()) {
    prefabs->HideEntityByGameObj(manager->player_content_die.get());
    prefabs->HideEntityByGameObj(manager->bullet_content.get());
  }
  // A newer map may have entered itself in OnShow already, so the entry is cleared only while it
  // still points here.
  if (Instance().get() == this) Instance() = {};
  Hide();
}
