#pragma once
// What every prize-wheel window does: the free and video spin buttons, the free-spin countdown,
// the playing state and its sound, and the payout through the wheel module. Opened by the wheel's
// window-table name with the wheel id (an int) as user data. A subclass lays the prizes out
// (updateReward), shows where the wheel stands (updateSelectPos), keeps its buttons
// (updateBtn, updateFreeBtn) and turns the wheel (onPlayTurning, then onPlayOverComplete).
//
// Template nodes bound by name: "text_free_turn_time" (a plain text, or else the text package's
// label), "btn_free_turn", "btn_ad_free_turn", "btn_return", "node_btn", "node_grid"; the buttons
// call onClick_ + their node name. While a spin runs "btn_return" and "node_btn" are hidden and
// the spin buttons do nothing. The countdown ticks once a second of real time.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/rt/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/wheel/dial_play_mode.h"
#include "services/wheel/i_module_dial_turn_core.h"
#include "services/wheel/module_dial_turn_config.h"
#include "ui/window/window_notify.h"

namespace Zun {

class BaseNotifyDial : public WindowNotify {
 public:
  using DialPlayMode = Zun::DialPlayMode;
  using Row = IModuleDialTurnCore::Row;

  /// One laid-out sector: its centre angle and width in degrees (in the wheel's own turn) and
  /// its highlight node, found again by the sector's group id.
  struct DialGroupAngle {
    float angle = 0;
    float range = 0;
    kiosa::Handle<kiosa::SceneObject> cursorNode;
    int groupId = 0;
  };

  /// The shown wheel's settings; empty when the window was opened for a wheel without any.
  std::optional<ModuleDialTurnConfig_info> configInfo;
  kiosa::Handle<kiosa::ui::Text> text_free_turn_time;
  kiosa::Handle<kiosa::ui::TxpText> text_free_turn_time1;
  kiosa::Handle<kiosa::ui::Button> btn_free_turn;
  kiosa::Handle<kiosa::ui::Button> btn_ad_free_turn;
  kiosa::Handle<kiosa::SceneObject> btn_return;
  kiosa::Handle<kiosa::SceneObject> node_btn;
  /// The node that turns.
  kiosa::Handle<kiosa::SceneObject> node_grid;
  std::string sCountPrefix = "x";
  float fPlay_ani_time_min = 2;
  float fPlay_ani_time_max = 4;
  /// Whole turns per second of spin, before the final angle.
  float fPlay_ani_speed = 3;
  /// Seconds of real time between the end of the spin and the payout.
  float f_callBack_time = 0.5f;
  bool bIs_playing = false;
  IModuleDialTurnCore::RowList lRewardList;
  DialPlayMode iDial_play_mode = DialPlayMode::none;
  /// Seconds left on the countdown, plus one.
  int64_t fCur_free_time = 0;
  Row oResult_reward;

  void OnInit(const Payload& userData) override;
  void OnShow(const Payload& userData) override;
  void OnHide(const Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  /// The wheel shown, -1 without settings.
  int TurnId() const { return configInfo ? configInfo->iTurnId : -1; }
  /// The free-time text in use: the plain one when bound, else the text package's.
  kiosa::ui::Text* FreeTimeText() const;

 protected:
  friend void registerWheelWindowTypes(kiosa::rt::Registry& r);

  bool IsPlaying() const { return bIs_playing; }
  /// Playing, in `playMode`, with the settings' sound.
  virtual void onPlayTurning(DialPlayMode playMode);
  /// Not playing; the sound stops.
  virtual void onPlayOverComplete(DialPlayMode state);
  virtual void updateSelectPos() = 0;
  virtual void updateView();
  virtual void updateReward() = 0;
  virtual void initTemplate(kiosa::SceneObject& node, const cfg::ModuleDialTrunTable& dTable) {
    (void)node;
    (void)dTable;
  }
  virtual void updateBtn() = 0;
  virtual void updateFreeBtn() = 0;
  /// A timer wheel: counts down to its next free spin, or refreshes the free flags once it came.
  virtual void updateFreeTime();
  /// One second less on the countdown; at 0 the buttons decide afresh.
  virtual void updateFreeTimeText();
  virtual void onClick_btn_free_turn();
  virtual void onClick_btn_ad_free_turn();
  virtual void onClick_btn_return();

  void setFreeTimeText(const std::string& text) const;
  bool timerWheel() const { return configInfo && configInfo->bTimeFree; }
  void stopFreeTimeTick();

 private:
  /// updateFreeTimeText on the next frame, then once a second of real time.
  static kiosa::Routine freeTimeTick(kiosa::Handle<BaseNotifyDial> self);
  kiosa::RoutineId _freeTimeTick;
};

}  // namespace Zun
