/*
 * Runs a wheel window from opening to closing: OnShow looks up the settings by wheel id and resets
 * the state, a spin button enters the playing state with its sound, and onPlayOverComplete leaves
 * it. The prize layout and the turning come from a subclass. The countdown is a routine kept by id
 * in _freeTimeTick, and updateFreeTime stops the old one before starting another, so two never
 * count down the same fCur_free_time.
 */
#include "services/wheel/base_notify_dial.h"

#include "content/audio/i_audio_common.h"
#include "engine/anim/tween_manager.h"
#include "kernel/events/ids/enum_mob_click_type.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"
#include "kernel/time/i_time_common.h"

#include <algorithm>

namespace Zun {
namespace {

constexpr int kOneHour = 3600;

}  // namespace

void BaseNotifyDial::OnInit(const Payload& userData) {
  WindowNotify::OnInit(userData);
  if (!text_free_turn_time) text_free_turn_time1 = Find<kiosa::ui::TxpText>("text_free_turn_time");
}

void BaseNotifyDial::OnShow(const Payload& userData) {
  WindowNotify::OnShow(userData);
  // A payload that is not an int becomes -1, the same id TurnId() gives without settings.
  const int turnId = userData.is<int>() ? userData.as<int>() : -1;
  configInfo.reset();
  if (const ModuleDialTurnConfig_info* info = ModuleDialTurnConfig::instance().getInfo(turnId))
    configInfo = *info;
  else
    zun::log()->Error(gameObject().name() + ": no wheel settings for the wheel id " + std::to_string(turnId));
  iDial_play_mode = DialPlayMode::none;
  bIs_playing = false;
  // updateView has to come first: it lays out the sectors that updateSelectPos then reads.
  updateView();
  updateSelectPos();
}

void BaseNotifyDial::OnHide(const Payload& userData) {
  WindowNotify::OnHide(userData);
  if (node_grid) kiosa::tweens().killTweensOf(*node_grid);
  stopFreeTimeTick();
}

void BaseNotifyDial::OnUpdate(float, float) {
  if (btn_return) btn_return->setActive(!bIs_playing);
  if (node_btn) node_btn->setActive(!bIs_playing);
}

kiosa::ui::Text* BaseNotifyDial::FreeTimeText() const {
  if (text_free_turn_time) return text_free_turn_time.get();
  return text_free_turn_time1.get();
}

void BaseNotifyDial::setFreeTimeText(const std::string& text) const {
  if (kiosa::ui::Text* label = FreeTimeText()) label->setText(text);
}

// Nothing turns here. An override has to end in onPlayOverComplete, or both spin buttons stay
// blocked until the next OnShow.
void BaseNotifyDial::onPlayTurning(DialPlayMode playMode) {
  bIs_playing = true;
  iDial_play_mode = playMode;
  if (!configInfo || configInfo->audioId.empty()) return;
  if (IAudioCommon* audio = zun::audio()) audio->Play(configInfo->audioId, false, {});
}

void BaseNotifyDial::onPlayOverComplete(DialPlayMode) {
  bIs_playing = false;
  if (!configInfo || configInfo->audioId.empty()) return;
  if (IAudioCommon* audio = zun::audio()) audio->Stop(configInfo->audioId);
}

void BaseNotifyDial::updateView() {
  updateReward();
  updateBtn();
}

void BaseNotifyDial::updateFreeTime() {
  if (!timerWheel()) return;
  stopFreeTimeTick();
  const int64_t next = zun::module::dialTurn()->GetPreFreeTime(TurnId()) + configInfo->iTimeFree_interval;
  const int64_t now = zun::time()->GetDateTime(true);
  if (now < next) {
    // The extra second is taken off again by the call below: with next 1120 and now 1050 this is
    // 71, and the label starts at 70. It also keeps that call above 0, so it cannot enter
    // updateBtn and come back here.
    fCur_free_time = next - now + 1;
    updateFreeTimeText();
    _freeTimeTick = startRoutine(freeTimeTick(kiosa::Handle<BaseNotifyDial>(this)));
  } else {
    setFreeTimeText("");
    zun::module::dialTurn()->onCheckFree();
  }
}

void BaseNotifyDial::stopFreeTimeTick() {
  if (_freeTimeTick) stopRoutine(_freeTimeTick);
  _freeTimeTick = {};
}

kiosa::Routine BaseNotifyDial::freeTimeTick(kiosa::Handle<BaseNotifyDial> self) {
  co_await kiosa::NextFrame{};
  while (self) {
    self->updateFreeTimeText();
    co_await kiosa::SecondsRealtime{1};
  }
}

void BaseNotifyDial::updateFreeTimeText() {
  --fCur_free_time;
  const int seconds = static_cast<int>(std::max<int64_t>(fCur_free_time, 0));
  setFreeTimeText(zun::time()->SecondsFormat(seconds >= kOneHour ? "h:m:s" : "m:s", seconds, "00"));
  // In the circle window updateBtn leads back to updateFreeTime, which stops this routine and
  // either restarts the count or clears the label.
  if (fCur_free_time <= 0) updateBtn();
}

void BaseNotifyDial::onClick_btn_free_turn() {
  // The module is asked again at the click, since the button's state may be older than the free
  // flag.
  if (bIs_playing || !zun::module::dialTurn()->IsFree(TurnId())) return;
  zun::mobClick()->Event(zun::mobClick()->EventType().Module_Dial_Trun_Num, "", false, false);
  onPlayTurning(DialPlayMode::free);
}

void BaseNotifyDial::onClick_btn_ad_free_turn() {
  if (bIs_playing || !configInfo) return;
  IMobClickCpp& analytics = *zun::mobClick();
  const std::string id = analytics.EventType().Module_Dial_Trun_ad_Num;
  analytics.Event(id, "ad", false, false);
  // The callback may outlive the window, so it holds a handle. It tests bIs_playing again because
  // a free spin can start before the video ends.
  kiosa::Handle<BaseNotifyDial> self(this);
  zun::ad()->ShowVideoAd(
      [self, id] {
        // A window closed meanwhile has nothing to turn.
        if (!self || self->bIs_playing || !self->Visible()) return;
        if (IMobClickCpp* analytics = zun::mobClick()) analytics->Event(id, "success", false, false);
        self->onPlayTurning(DialPlayMode::video);
      },
      [] {});
}

void BaseNotifyDial::onClick_btn_return() { Hide(); }

}  // namespace Zun
