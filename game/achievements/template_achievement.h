#pragma once
// One row of the achievements window: the icon, the next tier's goal, its gold reward and the
// claim button, which reads "Get" once the goal is met and the progress ("3/5") until then.
// A finished achievement's row hides itself.

#include "content/config/achievement_table.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/node/entity.h"

class template_achievement : public Zun::Entity {
 public:
  kiosa::Handle<kiosa::ui::Image> img_icon;
  kiosa::Handle<kiosa::ui::Text> txt_info;
  /// The achievement shown (1 to 5).
  int id = 0;
  /// Its row of the achievement table; null while hidden.
  const Zun::cfg::AchievementTable* table = nullptr;
  kiosa::Handle<kiosa::ui::Text> txt_gain;
  kiosa::Handle<kiosa::ui::Text> txt_money;
  kiosa::Handle<kiosa::ui::Button> btn_gain;

  /// userData: the boxed achievement id.
  void OnShow(const Zun::Payload& userData) override;
  void OnHide(const Zun::Payload& userData) override;
  void updateView();
  /// Pays the tier, counts it, saves, reports it and closes the window; a tier not reached yet
  /// shows "ConditionNotEnough" and changes nothing.
  void onClick_btn_gain();

 protected:
  bool isCheckNodeName() const override { return false; }
};
