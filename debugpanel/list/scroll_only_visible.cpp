/*
 * Moves a window of row objects along the data as the scroll position changes. Each pass compares
 * the new range with the one handled last, walks the union of both in the scroll direction, hands
 * objects that left to their pool and takes objects for rows that entered. The walks edit the
 * view's own visible list and rely on its first entry standing for the start of the range. The
 * handlers return false, which keeps the view from making an object per row or refilling that
 * list.
 */
#include "debugpanel/list/scroll_only_visible.h"

#include <algorithm>

#include "debugpanel/list/scroll_view.h"
#include "engine/ui/layout_rebuilder.h"

namespace Zun::List {

using kiosa::ui::RectTransform;
using NodeHandle = kiosa::Handle<ScrollViewNodeBase>;

namespace {

bool Holds(const std::vector<NodeHandle>& nodes, const ScrollViewNodeBase* node) {
  return std::any_of(nodes.begin(), nodes.end(), [&](const NodeHandle& h) { return h.get() == node; });
}

}  // namespace

void ScrollOnlyVisible::Init() {
  ScrollBase::Init();
  if (ScrollView* view = scrollView.get()) lVisiableItemNodes = &view->lVisiableItemNodes;
}

bool ScrollOnlyVisible::OnRebuild(int, int) {
  ScrollView* view = scrollView.get();
  if (!view || !gameObject().activeInHierarchy()) return false;
  // Every object went back to its pool: the pass runs toward the end, which makes objects for the
  // whole range, whichever way the resized content moved the position.
  view->fScrollValueCached = view->NormalizedPosition();
  view->OnScrollValueChanged(view->fScrollValueCached);
  return false;
}

bool ScrollOnlyVisible::OnDataChanged_ResetChangedNodes(const std::vector<int>&) { return false; }

bool ScrollOnlyVisible::OnScrollValueChanged(kiosa::Vec2 value, int S, int E) {
  ScrollView* view = scrollView.get();
  if (!view || !lVisiableItemNodes) return false;
  const int S0 = iVisiableStartIndexCached, E0 = iVisiableEndIndexCached;
  const int lo = std::min(S, S0), hi = std::max(E, E0);
  const kiosa::Vec2 cached = view->fScrollValueCached;
  // Vertically 1 is the top, so a growing y heads for the first row; horizontally a shrinking x
  // does. An unchanged value counts as toward the end, which OnRebuild relies on.
  const bool towardStart = view->bVertical ? value.y > cached.y : value.x < cached.x;
  if (towardStart) TowardStart(*view, lo, hi, S, E);
  else TowardEnd(*view, lo, hi, S, E);
  for (const NodeHandle& h : *lVisiableItemNodes)
    if (ScrollViewNodeBase* node = h.get())
      kiosa::ui::LayoutRebuilder::forceRebuildLayoutImmediate(static_cast<RectTransform&>(node->transform()));
  // Stored only after the walk, because both walks read the previous range from these fields.
  iVisiableStartIndexCached = S;
  iVisiableEndIndexCached = E;
  return false;
}

void ScrollOnlyVisible::TowardStart(ScrollView& view, int lo, int hi, int S, int E) {
  auto& V = *lVisiableItemNodes;
  const int R = static_cast<int>(view.lNodeItemPos.size());
  const int S0 = iVisiableStartIndexCached;
  // From rows 5 to 9 to rows 3 to 7: 9 and 8 each give up the last object, 7 to 5 reuse entries 2
  // to 0, and 4 and 3 put new objects at the front. Going down keeps i - S0 valid, since front
  // insertions start only below S0.
  for (int i = hi; i >= lo; --i) {
    if (i >= R) {
      if (!V.empty() && static_cast<int>(V.size()) > E - S + 1) ReturnBack(view);
    } else if (i > E && !V.empty()) {
      ReturnBack(view);
    } else if (i >= S0 && i - S0 < static_cast<int>(V.size())) {
      if (ScrollViewNodeBase* node = V[static_cast<size_t>(i - S0)].get()) Place(view, *node, i);
    } else if (i < S0 && i <= E) {
      ScrollViewNodeBase* node = TakeNew(view, i);
      if (!node) continue;
      node->gameObject().setSiblingIndex(0);
      if (!Holds(V, node)) V.insert(V.begin(), NodeHandle(node));
      Place(view, *node, i);
    }
  }
}

void ScrollOnlyVisible::TowardEnd(ScrollView& view, int lo, int hi, int S, int E) {
  auto& V = *lVisiableItemNodes;
  const int R = static_cast<int>(view.lNodeItemPos.size());
  const int E0 = iVisiableEndIndexCached;
  // From rows 3 to 7 to rows 5 to 9: 3 and 4 each give up the front object, so entry 0 is row 5
  // and i - S indexes the list; 8 and 9 are appended.
  for (int i = lo; i <= hi; ++i) {
    if (i >= R) {
      if (!V.empty() && static_cast<int>(V.size()) > E - S + 1) ReturnBack(view);
    } else if (i < S) {
      if (!V.empty()) ReturnFront(view);
    } else if (i <= E && !V.empty() && i <= E0 && i - S < static_cast<int>(V.size())) {
      // After a rebuild the list starts empty, so the size test fails for each row and new objects
      // are taken although the cached range is old.
      if (ScrollViewNodeBase* node = V[static_cast<size_t>(i - S)].get()) Place(view, *node, i);
    } else if (i <= E) {
      ScrollViewNodeBase* node = TakeNew(view, i);
      if (!node) continue;
      if (kiosa::SceneObject* parent = node->gameObject().parent())
        node->gameObject().setSiblingIndex(parent->childCount() - 1);
      if (!Holds(V, node)) V.emplace_back(node);
      Place(view, *node, i);
    }
  }
}

void ScrollOnlyVisible::Place(ScrollView& view, ScrollViewNodeBase& node, int i) {
  const auto& records = view.dataList->lCurUsingData();
  // The rectangles date from the last rebuild while the records may have changed since, so both
  // lengths are checked.
  if (i < 0 || i >= static_cast<int>(records.size()) || i >= static_cast<int>(view.lNodeItemPos.size())) return;
  const auto& record = records[static_cast<size_t>(i)];
  if (node.itemData() == record) return;
  const kiosa::Rect& r = view.lNodeItemPos[static_cast<size_t>(i)];
  auto& rt = static_cast<RectTransform&>(node.transform());
  rt.setAnchoredPosition({r.x, r.y});
  rt.setSizeDelta({r.width, r.height});
  const auto keep = record;  // the binding callback may change the list
  view.SetItemNodeAtIndex(node, keep, i);
}

ScrollViewNodeBase* ScrollOnlyVisible::TakeNew(ScrollView& view, int i) {
  const auto& records = view.dataList->lCurUsingData();
  if (i < 0 || i >= static_cast<int>(records.size())) return nullptr;
  return view.GetItemNodeSampleFromPoolByData(records[static_cast<size_t>(i)], i);
}

void ScrollOnlyVisible::ReturnBack(ScrollView& view) {
  auto& V = *lVisiableItemNodes;
  const NodeHandle last = V.back();
  V.pop_back();
  if (ScrollViewNodeBase* node = last.get()) view.Take(*node);
}

void ScrollOnlyVisible::ReturnFront(ScrollView& view) {
  auto& V = *lVisiableItemNodes;
  const NodeHandle first = V.front();
  V.erase(V.begin());
  if (ScrollViewNodeBase* node = first.get()) view.Take(*node);
}

}  // namespace Zun::List
