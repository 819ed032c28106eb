#pragma once
// The base of the level renders: a node that shows an integer level. SetLv stores the level and
// redraws; callers may also set iCurLv and call UpdateView themselves. Level renders bind their
// children without the node-naming check.
//
// The entry records are authored in the subclasses' lists: a sprite per level, a colour per
// level, and a colour with an outline per level (kept for content; no render reads it).

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/asset.h"
#include "ui/node/base_node.h"

namespace Zun {

class RenderLevelBase : public BaseNode {
 public:
  struct RenderLevelImg_sprite {
    int lv = 1;
    kiosa::Handle<kiosa::Sprite> sprite;
  };
  struct RenderLevelColor_color {
    int lv = 1;
    kiosa::Color color = kiosa::Color::white();
    /// Back to level 1 and white.
    void Reset() { *this = {}; }
  };
  struct RenderLevelColor_colorAndOutLine {
    int lv = 1;
    kiosa::Color color = kiosa::Color::white();
    kiosa::Color outLineColor = kiosa::Color::white();
    float outLineSize = 0;
    /// Back to level 1, white, and an outline of 0.5.
    void Reset() { *this = {1, kiosa::Color::white(), kiosa::Color::white(), 0.5f}; }
  };

  /// The level shown.
  int iCurLv = 0;

  void SetLv(int iLv);
  virtual void UpdateView() = 0;
  /// Authored values were changed by an editor: the subclass rebuilds what it derived from them.
  virtual void OnAuthoredValuesChanged() { UpdateView(); }

 protected:
  bool isCheckNodeName() const override { return false; }
  /// The node's path from its root, for messages.
  std::string NodePath() const;
};

}  // namespace Zun
