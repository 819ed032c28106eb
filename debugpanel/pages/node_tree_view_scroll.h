#pragma once
// The node tree's list extension: after each scroll step the detail buttons of the rows in view
// are kept over the last 100 units of the viewport's width, whatever the row's width and the
// horizontal scroll. The viewport can also change width without a scroll step (its vertical
// scrollbar appearing once the rows are in): the buttons are placed again at the next late update.

#include "debugpanel/list/scroll_only_visible.h"

namespace Zun {

class NodeTreeViewScroll : public List::ScrollOnlyVisible {
 public:
  static constexpr float kDetailWidth = 100;

  bool OnScrollValueChanged(kiosa::Vec2 value, int newStartIndex, int newEndIndex) override;
  void ResetImgPosition();

 protected:
  void lateUpdate() override;

 private:
  /// The viewport width and content offset the buttons were last placed for.
  float placedWidth_ = -1;
  float placedOffset_ = 0;
};

}  // namespace Zun
