#pragma once
// The base of pop-up dialogs: a dimming mask behind the content, a 0.3 s fade of real time in and
// out, a clear mask in front of the content that takes every touch while a fade runs, and a close
// button: a button node named "BtnClose" calls onClick_BtnClose. With a fade, Hide closes the
// window only once the fade-out has ended; a second Hide restarts the fade from where it is.

#include "engine/core/object.h"
#include "ui/anim/mask_image.h"
#include "ui/window/window_logic.h"

namespace Zun {

class WindowNotify : public WindowLogic {
 public:
  /// Fade in and out.
  bool bFadeAlpha = true;
  /// The dimming mask behind the content.
  kiosa::Handle<MaskImage> maskDown;
  /// The clear mask over the content, active only while a fade runs.
  kiosa::Handle<MaskImage> maskUp;

  /// The base set-up, then the two masks when this instance has none yet.
  void OnInit(const Payload& userData) override;
  /// Available and visible; with bFadeAlpha from alpha 0 the fade-in starts; then OnShow.
  void OnOpen(const Payload& userData) override;
  using WindowLogic::Hide;
  void Hide(const Payload& userData, bool bDestroy) override;

  /// The handler of a button node "BtnClose": Hide.
  virtual void onClick_BtnClose() { Hide(); }

 private:
  void setMaskUpActive(bool active);
  void endFade();
};

}  // namespace Zun
