/*
 * Shifts each visible row's detail image against the row's own width and the content's offset, so
 * that it stays at the viewport's right end. Scroll steps place the images directly; the late
 * update compares the stored width and offset with the current ones and places them again on a
 * difference.
 */
#include "debugpanel/pages/node_tree_view_scroll.h"

#include "debugpanel/list/scroll_view.h"
#include "debugpanel/pages/node_tree_view_item_node.h"

namespace Zun {

bool NodeTreeViewScroll::OnScrollValueChanged(kiosa::Vec2 value, int newStartIndex, int newEndIndex) {
  // The base step goes first, so the images are placed on the visible rows as it leaves them.
  List::ScrollOnlyVisible::OnScrollValueChanged(value, newStartIndex, newEndIndex);
  List::ScrollView* view = scrollView.get();
  if (view && !view->lVisiableItemNodes.empty()) ResetImgPosition();
  return false;
}

void NodeTreeViewScroll::ResetImgPosition() {
  List::ScrollView* view = scrollView.get();
  if (!view || !view->viewportRect || !view->contentRect) return;
  const float W = view->viewportRect->rect().width;
  const float x0 = view->contentRect->offsetMin().x;
  placedWidth_ = W;
  placedOffset_ = x0;
  for (const auto& handle : view->lVisiableItemNodes) {
    auto* node = dynamic_cast<NodeTreeViewItemNode*>(handle.get());
    kiosa::ui::Image* image = node ? node->img_showDetail.get() : nullptr;
    if (!image || !node->rect) continue;
    auto& imageRect = static_cast<kiosa::ui::RectTransform&>(image->transform());
    // Distance from the row's right edge to the viewport's. With W 400, x0 -50 and a row 600 wide
    // it is -150, so the image spans -250 to -150 from the row's edge, which is 300 to 400 in the
    // viewport.
    const float right = W - x0 - node->rect->rect().width;
    imageRect.setOffsetMax({right, 0});
    imageRect.setOffsetMin({right - kDetailWidth, 0});
  }
}

void NodeTreeViewScroll::lateUpdate() {
  const List::ScrollView* view = scrollView.get();
  if (!view || view->lVisiableItemNodes.empty() || !view->viewportRect || !view->contentRect) return;
  // Exact float comparison works because the stored values came from these same getters; the
  // initial width of -1 forces a first placement.
  if (view->viewportRect->rect().width != placedWidth_ || view->contentRect->offsetMin().x != placedOffset_)
    ResetImgPosition();
}

}  // namespace Zun
