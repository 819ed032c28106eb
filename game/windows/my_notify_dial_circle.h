#pragma once
// The game's class of the circular prize wheel ("NotifyDialCircle"): the service's wheel, which
// closes itself once the prize of a spin has been paid.

#include "services/wheel/notify_dial_circle.h"

class MyNotifyDialCircle : public Zun::NotifyDialCircle {
 public:
  void OnShow(const Zun::Payload& userData) override { BaseNotifyDial::OnShow(userData); }

 protected:
  void onPlayTurning(Zun::DialPlayMode playMode) override { NotifyDialCircle::onPlayTurning(playMode); }
  void initTemplate(kiosa::SceneObject& node, const Zun::cfg::ModuleDialTrunTable& dTable) override {
    NotifyDialCircle::initTemplate(node, dTable);
  }
  /// Pays the prize, then closes the wheel.
  void gainRewardGrid() override {
    NotifyDialCircle::gainRewardGrid();
    Hide();
  }
};
