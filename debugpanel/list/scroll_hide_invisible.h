#pragma once
// Keeps one object per row and deactivates those out of view.

#include "debugpanel/list/scroll_base.h"

namespace Zun::List {

class ScrollHideInvisible : public ScrollBase {
 public:
  bool OnScrollValueChanged(kiosa::Vec2 value, int newStartIndex, int newEndIndex) override;
};

}  // namespace Zun::List
