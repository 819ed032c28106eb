#pragma once
// Keeps row objects only for the rows in view: as the list scrolls, objects of rows that left the
// view go back to their pool and rows entering it take one. An object that already shows the
// right record is neither moved nor rebound.

#include <vector>

#include "debugpanel/list/scroll_base.h"
#include "debugpanel/list/scroll_view_node_base.h"

namespace Zun::List {

class ScrollOnlyVisible : public ScrollBase {
 public:
  /// The range handled last.
  int iVisiableStartIndexCached = -1;
  int iVisiableEndIndexCached = -1;
  /// The list's own visible-object list, changed in place.
  std::vector<kiosa::Handle<ScrollViewNodeBase>>* lVisiableItemNodes = nullptr;

  void Init() override;
  bool OnRebuild(int newStartIndex, int newEndIndex) override;
  bool OnDataChanged_ResetChangedNodes(const std::vector<int>& lChangedIndex) override;
  bool OnScrollValueChanged(kiosa::Vec2 value, int newStartIndex, int newEndIndex) override;

 private:
  void TowardStart(ScrollView& view, int lo, int hi, int S, int E);
  void TowardEnd(ScrollView& view, int lo, int hi, int S, int E);
  /// Shows view record i on `node` unless it already does.
  void Place(ScrollView& view, ScrollViewNodeBase& node, int i);
  ScrollViewNodeBase* TakeNew(ScrollView& view, int i);
  void ReturnBack(ScrollView& view);
  void ReturnFront(ScrollView& view);
};

}  // namespace Zun::List
