#pragma once
// A level map: the template instance holding the wave points and the reward point of a level.
// It counts the waves, announces the level start, decides win and loss and chooses the window
// that follows.

#include "engine/core/object.h"
#include "kernel/events/t_event_args.h"
#include "ui/node/entity.h"

class pos_reword;

class prefab_map : public Zun::Entity {
 public:
  /// The map now shown; nullptr after it is recycled.
  static prefab_map* instance() { return Instance().get(); }
  static void ResetInstance() { Instance() = {}; }

  /// Id of the wave now being fought, 1-based.
  int cur_index_id = 0;
  /// Wave points among the active objects under the map.
  int waveCount = 0;
  kiosa::Handle<::pos_reword> pos_reword;
  /// Accumulator of the win check.
  float fInterval = 0;

  /// Ends the level's scene objects: tweens, the map's instances, the dead and the bullets.
  void HideRecycle();

  void OnShow(const Zun::Payload& userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void OnHide(const Zun::Payload& userData) override;

  void onFloorOver(Zun::TEventArgs& e);
  void onFailBattleOver(Zun::TEventArgs& e);

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }

 private:
  void win();
  /// After a win or a loss: the keep-the-gun window when a trial gun was used and a video is
  /// ready, else the settlement window.
  void openNextWindow(bool won);
  void subscribe(bool on);

  static kiosa::Handle<prefab_map>& Instance() {
    static kiosa::Handle<prefab_map> map;
    return map;
  }
  bool subscribed_ = false;
};
