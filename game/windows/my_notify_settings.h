#pragma once
// The settings dialog ("NotifySettings"). Opened from a level it pauses it (the level's button
// does that) and offers the way home; over the home screen it has no home button. Releasing the
// pointer on it while a level is open resumes the level on the next frame; a click closes it.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "ui/window/window_notify.h"

class MyNotifySettings : public Zun::WindowNotify,
                         public kiosa::ui::IPointerClickHandler,
                         public kiosa::ui::IPointerUpHandler {
 public:
  kiosa::Handle<kiosa::SceneObject> btn_home;

  void OnInit(const Zun::Payload& userData) override;
  void OnShow(const Zun::Payload& userData) override;
  /// Ends the level, opens the home window, closes the dialog, then takes the interstitial chance.
  void onClick_btn_home();
  /// When an interstitial is due and ready: shows it and clears the flag.
  bool onShowInverval();
  void onClick_BtnClose() override;
  void onPointerClick(kiosa::ui::PointerEventData& eventData) override;
  void onPointerUp(kiosa::ui::PointerEventData& eventData) override;

 protected:
  bool isCheckNodeName() const override { return false; }
};
