#pragma once
// The reward point of a level map: it makes the reward box when the map shows, keeps it hidden
// until the last wave is over, then shows it and sends the gun to its camera point.

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "ui/node/base_node.h"

class prefab_rewaradBox;

class pos_reword : public Zun::BaseNode {
 public:
  /// Where the gun stands to shoot the box.
  kiosa::Handle<kiosa::SceneObject> camera_pos;
  kiosa::Handle<prefab_rewaradBox> rewaradBox;
  /// The box has been shown for this map.
  bool bShow = false;

  /// Shows the box, once per map.
  void ShowRewardBox();
  /// A box exists and has opened.
  bool IsDie() const;

  void ZunOnEnable() override;
  void ZunOnDisable() override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }
};
