#pragma once
// The row component of the node tree and the node inspector: the title text of its first child,
// the detail button's image of its second child (tree rows only), and a click report.

#include <functional>

#include "debugpanel/list/scroll_view_node_base.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Zun {

class NodeTreeViewItemNode : public List::ScrollViewNodeBase {
 public:
  kiosa::Handle<kiosa::ui::Text> text_Title;
  kiosa::Handle<kiosa::ui::Image> img_showDetail;
  std::function<void(NodeTreeViewItemNode&, kiosa::ui::PointerEventData&)> OnNodePointerClick;

  bool bBindClassInstance() const override { return false; }
  void OnInit() override;
  void OnPointerClick(kiosa::ui::PointerEventData& eventData) override;
};

}  // namespace Zun
