#pragma once
// The circular prize wheel. Under `node_grid` one node per sector, "$group" + its group id, each
// turned to its sector's place and holding "img_item_icon", "text_name" (the count, "x5") and
// "img_cursor" (the highlight shown while the sector stands under the pointer at the top); the
// counts are kept upright while the wheel turns, since texts are drawn unturned. The
// first sector's centre is its node's own turn; each next one follows clockwise by half of each
// width. A spin turns `node_grid` whole turns and then to the drawn sector (give or take a jitter
// that stays inside it), with an in-out quintic ease on game time; the won sector blinks, and
// f_callBack_time seconds of real time later the prize is paid. A drawn prize whose sector is not
// laid out is paid at once, without a spin.

#include <vector>

#include "engine/ui/image.h"
#include "services/wheel/base_notify_dial.h"

namespace Zun {

class NotifyDialCircle : public BaseNotifyDial {
 public:
  /// One per laid-out sector, in show-list order.
  std::vector<DialGroupAngle> lGroup_angle;
  /// The highlight image of the sector last won.
  kiosa::Handle<kiosa::ui::Image> imgCursorSelect;

  void OnInit(const Payload& userData) override;
  void OnHide(const Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  /// The z angle the last spin turned `node_grid` to, as set (not brought into one turn).
  float SpinTargetZ() const { return _spinTargetZ; }
  /// The sector under the pointer for a turn of the wheel by `z` degrees; -1 for none.
  int SectorAt(float z) const;

 protected:
  friend void registerWheelWindowTypes(kiosa::rt::Registry& r);

  void onPlayTurning(DialPlayMode playMode) override;
  void onPlayOverComplete(DialPlayMode state) override;
  void updateSelectPos() override;
  void updateReward() override;
  void initTemplate(kiosa::SceneObject& node, const cfg::ModuleDialTrunTable& dTable) override;
  void updateBtn() override;
  void updateFreeBtn() override;
  /// The won sector's highlight on, and its blink.
  virtual void onPlayOverComplete_Pre(DialPlayMode state);
  /// Pays the spin's result.
  virtual void gainRewardGrid();

 private:
  static kiosa::Routine blink(kiosa::Handle<kiosa::ui::Image> image);
  const DialGroupAngle* sectorOf(int groupId) const;
  /// The sector under the pointer now; -1 for none.
  int currentSector() const;
  /// The count texts turned back upright, when the wheel has turned since the last time.
  void keepCountsUpright();

  float _spinTargetZ = 0;
  std::vector<kiosa::Handle<kiosa::SceneObject>> _countNodes;
  float _countsUprightAt = 0;
};

}  // namespace Zun
