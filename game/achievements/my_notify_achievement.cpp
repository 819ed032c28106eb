/*
 * Fills the window's list of achievement rows and keeps it current while it is open. Showing the
 * window draws the list at once, then OnUpdate redraws it through updateView on a timer that
 * OnHide sets back to zero. OnShow and OnHide also switch the scene canvas mode, so the two calls
 * belong together.
 */
#include "game/achievements/my_notify_achievement.h"

#include "content/prefab/i_prefab_common.h"
#include "engine/core/scene_object.h"
#include "game/achievements/template_achievement.h"
#include "game/state/config_anhievement.h"
#include "game/state/mobclick_key.h"
#include "game/windows/scene_canvas_mode.h"
#include "kernel/manager/zun.h"
#include "kernel/shells/service_interfaces.h"

void MyNotifyAchievement::OnShow(const Zun::Payload& userData) {
  WindowNotify::OnShow(userData);
  updateView();
  if (Zun::IMobClickCpp* mobClick = Zun::zun::mobClick()) mobClick->Event(mobclick_key::achievement_openTarget, "", false, false);
  SceneCanvasOverlay();
}

void MyNotifyAchievement::OnHide(const Zun::Payload& userData) {
  WindowNotify::OnHide(userData);
  curInverval = 0;
  SceneCanvasInFrontOfCamera();
}

void MyNotifyAchievement::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  WindowNotify::OnUpdate(elapseSeconds, realElapseSeconds);
  curInverval += elapseSeconds;
  if (curInverval < kRefreshInterval) return;
  // Restarts from zero and drops the remainder: with frames of 0.5 s, the sixth brings the sum to
  // 3 and refreshes.
  curInverval = 0;
  updateView();
}

void MyNotifyAchievement::onPointerClick(kiosa::ui::PointerEventData&) { Hide(); }

void MyNotifyAchievement::updateView() {
  kiosa::Transform* parent = content.get();
  if (!parent) return;
  kiosa::SceneObject& rows = parent->gameObject();
  if (rows.childCount() > 0) {
    // A finished row hides itself inside its own updateView, so counting down keeps the lower
    // indexes valid should that take the child out of the list.
    for (int i = rows.childCount() - 1; i >= 0; --i) {
      kiosa::SceneObject* child = rows.child(i);
      template_achievement* row = child ? child->getComponent<template_achievement>() : nullptr;
      if (row && row->Available()) row->updateView();
    }
    return;
  }
  const config_anhievement& progress = config_anhievement::instance();
  // Reached only while there are no children; the boxed id is the payload the row's OnShow reads.
  for (int id = config_anhievement::kFirstId; id <= config_anhievement::kLastId; ++id)
    if (!progress.IsMaxLevel(id)) Zun::zun::prefab()->ShowPrefab("template_achievement", &rows, kiosa::rt::Value(id));
}
