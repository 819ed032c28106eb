/*
 * Prepares the reward box when the point is enabled and reveals it on request. ShowRewardBox()
 * works on the box made by ZunOnEnable(), and bShow limits it to one reveal until the point is
 * enabled or disabled again.
 */
#include "game/level/pos_reword.h"

#include "content/audio/i_audio_common.h"
#include "content/prefab/i_prefab_common.h"
#include "game/level/prefab_rewaradBox.h"
#include "game/state/message_key.h"
#include "kernel/events/i_event_common.h"
#include "kernel/loom/loom.h"
#include "kernel/manager/zun.h"

namespace {

constexpr float kGunTravelDelay = 1.5f;
constexpr const char* kBoxTemplate = "prefab_rewaradBox";

}  // namespace

void pos_reword::ZunOnEnable() {
  if (prefab_rewaradBox* old = rewaradBox.get()) old->Hide();
  rewaradBox = {};
  bShow = false;
  Zun::IEntity* shown = Zun::zun::prefab()->ShowPrefabSync(kBoxTemplate, &gameObject());
  // If the prefab is not a reward box the handle stays empty; the reveal then skips it and IsDie()
  // stays false.
  if (auto* box = dynamic_cast<prefab_rewaradBox*>(shown)) rewaradBox = kiosa::Handle<prefab_rewaradBox>(box);
}

void pos_reword::ZunOnDisable() {
  rewaradBox = {};
  bShow = false;
}

void pos_reword::ShowRewardBox() {
  if (bShow) return;
  bShow = true;
  if (Zun::IAudioCommon* audio = Zun::zun::audio()) audio->Play("buy_sucess");
  if (prefab_rewaradBox* box = rewaradBox.get()) box->OnShowView();
  kiosa::Handle<pos_reword> self(this);
  // The gun leaves 1.5 s after the reveal, and the false flag makes it glide instead of jump.
  startRoutine(Zun::Loom::DelayTimeCoroutine(
      [self] {
        if (self)
          Zun::zun::events()->Event(message_key::change_floor_update_cannon, Zun::Payload(self->camera_pos), Zun::Payload(false));
      },
      kGunTravelDelay));
}

bool pos_reword::IsDie() const {
  const prefab_rewaradBox* box = rewaradBox.get();
  return box && box->IsDie();
}
