/*
 * Binds a row's parts by child position and passes its clicks on, first to the list's base class
 * and then to the page's handler.
 */
#include "debugpanel/pages/node_tree_view_item_node.h"

#include "engine/core/scene_object.h"

namespace Zun {

void NodeTreeViewItemNode::OnInit() {
  // Order matters here: title first, detail button second. With a single child img_showDetail
  // stays empty, and NodeTreeViewScroll skips such rows.
  const auto& children = gameObject().children();
  if (!children.empty()) text_Title = children[0]->getComponent<kiosa::ui::Text>();
  if (children.size() > 1) img_showDetail = children[1]->getComponent<kiosa::ui::Image>();
}

void NodeTreeViewItemNode::OnPointerClick(kiosa::ui::PointerEventData& eventData) {
  List::ScrollViewNodeBase::OnPointerClick(eventData);
  if (OnNodePointerClick) {
    auto report = OnNodePointerClick;  // the handler may rebind this row
    report(*this, eventData);
  }
}

}  // namespace Zun
