#pragma once
// The main screen's service corner: the remove-ads button (a LayoutCloseAd is put on BtnCloseAd
// when it wakes), the sound and vibration switches and the settings button. Of each switch the
// button of the current state is shown; pressing it switches to the other state.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/node/base_node.h"

namespace Zun {

class LayoutMainSDK : public BaseNode {
 public:
  kiosa::Handle<kiosa::SceneObject> BtnCloseAd;
  kiosa::Handle<kiosa::SceneObject> BtnAudioOpen;
  kiosa::Handle<kiosa::SceneObject> BtnAudioClose;
  kiosa::Handle<kiosa::SceneObject> BtnVibrateOpen;
  kiosa::Handle<kiosa::SceneObject> BtnVibrateClose;

  /// The switches' buttons for the current sound and vibration states.
  void updateView();
  void onClick_BtnAudioOpen();
  void onClick_BtnAudioClose();
  void onClick_BtnVibrateOpen();
  void onClick_BtnVibrateClose();
  /// Opens the window "NotifySettings".
  void onClick_BtnSettings();
  /// Activates or deactivates the object; an absent one is ignored.
  static void SetActive(const kiosa::Handle<kiosa::SceneObject>& gameObj, bool bAction);

 protected:
  void zun_Awake() override;
};

}  // namespace Zun
