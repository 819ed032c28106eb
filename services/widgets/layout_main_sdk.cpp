/*
 * Drives two on/off switches, each made of a pair of buttons, from the state of the audio and
 * package modules. A click changes the module and then calls updateView, which reads the state
 * back, so the node keeps no copy that could drift from it.
 */
#include "services/widgets/layout_main_sdk.h"

#include "content/audio/i_audio_common.h"
#include "kernel/manager/zun.h"
#include "kernel/package/i_package_common.h"
#include "services/widgets/layout_close_ad.h"
#include "ui/window/i_window_common.h"

namespace Zun {

void LayoutMainSDK::zun_Awake() {
  BaseNode::zun_Awake();
  // A LayoutCloseAd already on the button is kept, so the button never gets a second one here.
  if (BtnCloseAd && !BtnCloseAd->getComponent<LayoutCloseAd>()) BtnCloseAd->addComponent<LayoutCloseAd>();
  updateView();
}

void LayoutMainSDK::updateView() {
  IAudioCommon* audio = zun::audio();
  // Without an audio module sound counts as off and BtnAudioClose is shown; vibration below works
  // the same way.
  const bool sound = audio && audio->IsSoundAndMusicOpen();
  SetActive(BtnAudioOpen, sound);
  SetActive(BtnAudioClose, !sound);
  IPackageCommon* package = zun::package();
  const bool vibrate = package && package->IsVibrate();
  SetActive(BtnVibrateOpen, vibrate);
  SetActive(BtnVibrateClose, !vibrate);
}

// This button is visible while sound is on, so pressing it turns sound off.
void LayoutMainSDK::onClick_BtnAudioOpen() {
  if (IAudioCommon* audio = zun::audio()) audio->CloseSoundAndMusic();
  updateView();
}

void LayoutMainSDK::onClick_BtnAudioClose() {
  if (IAudioCommon* audio = zun::audio()) audio->OpenSoundAndMusicOpen();
  updateView();
}

void LayoutMainSDK::onClick_BtnVibrateOpen() {
  if (IPackageCommon* package = zun::package()) package->SetIsVibrate(false);
  updateView();
}

void LayoutMainSDK::onClick_BtnVibrateClose() {
  if (IPackageCommon* package = zun::package()) package->SetIsVibrate(true);
  updateView();
}

void LayoutMainSDK::onClick_BtnSettings() { zun::window()->ShowWindow("NotifySettings"); }

void LayoutMainSDK::SetActive(const kiosa::Handle<kiosa::SceneObject>& gameObj, bool bAction) {
  if (gameObj) gameObj->setActive(bAction);
}

}  // namespace Zun
