#pragma once
// The reward box: hidden until shown, then shaking until the first bullet opens it; when its
// opening animation ends (onAniComple, bound in the template) it counts as opened. A plain look,
// and a special one while the level's reward gun is not owned.

#include <vector>

#include "engine/anim/tween_animation.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "ui/node/entity.h"

class prefab_rewaradBox : public Zun::Entity, public kiosa::ICollisionListener {
 public:
  /// Opened and its opening animation finished.
  bool bDie = false;
  kiosa::Handle<kiosa::SceneObject> huang;
  kiosa::Handle<kiosa::SceneObject> zi;
  kiosa::Handle<kiosa::SceneObject> xiangzigai001;
  kiosa::Handle<kiosa::SceneObject> xiangzigai002;
  kiosa::Handle<kiosa::TweenAnimation> shake_ani;
  /// The opening animations of the shown look.
  std::vector<kiosa::Handle<kiosa::TweenAnimation>> child_ani;
  bool bOpen = false;
  /// The visible box, hidden until the box is shown.
  kiosa::Handle<kiosa::SceneObject> skin;
  kiosa::Handle<kiosa::SceneObject> item;
  kiosa::Handle<kiosa::SceneObject> qian;
  bool bShowView = false;

  void OnShowView();
  bool IsDie() const { return bDie; }
  void onAniComple();
  /// Whether the box's special look applies: a reward gun above 0 not in the skin list.
  static bool SpecialLook(int reward_cannon, const std::string& have_skin_shop_id);

  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  void onCollisionEnter(const kiosa::Collision& collision) override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  void chooseLook();
  bool firstShowDone_ = false;
};
