#pragma once
// The achievements window ("NotifyAchievement"): one row per achievement with tiers left, under
// `content`, refreshed every three seconds while it shows; a click on the window closes it.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"
#include "ui/window/window_notify.h"

class MyNotifyAchievement : public Zun::WindowNotify, public kiosa::ui::IPointerClickHandler {
 public:
  /// Seconds between two refreshes of the rows.
  static constexpr float kRefreshInterval = 3;

  kiosa::Handle<kiosa::Transform> content;
  /// Seconds since the last refresh.
  float curInverval = 0;

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void onPointerClick(kiosa::ui::PointerEventData& eventData) override;
  /// Refreshes the rows there are (last first), or shows the rows of the unfinished achievements.
  void updateView();

 protected:
  bool isCheckNodeName() const override { return false; }
};
