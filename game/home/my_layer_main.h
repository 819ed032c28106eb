#pragma once
// The home window ("LayerMain"): the merge panel, the level caption, the turning showcase of the
// equipped gun, the backdrop of the scene, the tutorial hand and the achievements' red dot, and
// the buttons to the skin shop, the achievements and the next level. On the very first visit it
// starts the first level by itself.

#include "engine/anim/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "kernel/events/t_event_args.h"
#include "ui/window/window_event_args.h"
#include "ui/window/window_logic.h"

class MyLayerMain : public Zun::WindowLogic {
 public:
  /// Seconds between two tests of the red dot.
  static constexpr float kRedDotInterval = 3;

  kiosa::Handle<kiosa::SceneObject> node_stage;
  /// Seconds since the red dot was last tested.
  float inverval_achievement = 0;
  kiosa::Handle<kiosa::SceneObject> img_red_achieve;
  /// The gun showcase: its object is shown and hidden, its authored turn played.
  kiosa::Handle<kiosa::TweenAnimation> node_gun;
  /// One child per gun skin 1 to 9, in skin order.
  kiosa::Handle<kiosa::Transform> node_gun_skin;
  kiosa::Handle<kiosa::SceneObject> node_gun_effect;
  kiosa::Handle<kiosa::ui::Text> txt_level;
  kiosa::Handle<kiosa::SceneObject> node_guide;

  /// The level the backdrop was last chosen for, and the backdrop chosen (-1 before the first
  /// choice). Kept beside the class: the window pool may build the window anew.
  static int& preLevel();
  static int& preIndex();
  /// Forgets both (a new run of the program; fixtures).
  static void ResetBackdropChoice();

  void OnInit(const Zun::Payload& userData) override;
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  void onClick_btn_shop();
  void onClick_btn_start();
  void onClick_btn_achieve();
  /// Starts the level: the table level, or the last table level in endless play.
  void _onClick_btn_start();

  void onGuideChange(Zun::TEventArgs& eventArgs);
  void onCannonSkinChange(Zun::TEventArgs& e);
  void onAchievementChange(Zun::TEventArgs& eventArgs);
  void onOpenUIFormSuccess(Zun::ShowWindowSuccessEventArgs& e);
  void onCloseUIFormComplete(Zun::HideWindowCompleteEventArgs& e);

  /// Places the tutorial hand for the current step.
  void placeGuide();
  /// Shows the showcase child of the equipped skin.
  void showEquippedSkin();

 protected:
  bool isCheckNodeName() const override { return false; }

 private:
  void setShowcaseShown(bool shown);
  void chooseBackdrop();
  /// The backdrop cube stands behind the home screen only: a level's camera would see it float.
  void setBackdropCubeShown(bool shown);
  void showGuideAt(kiosa::Vec3 localPosition);
  void playHand(bool play);
  /// Moves the hand from where it stands to `to` in a second, then places it again while the
  /// step is still `step`.
  void moveHand(kiosa::Vec3 to, int step);
  kiosa::Vec3 localOf(const char* parent, kiosa::Transform* child) const;
};
