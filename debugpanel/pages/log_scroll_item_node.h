#pragma once
// A console row: a toggle showing the record's text; switching it reports to OnToggled only.

#include "debugpanel/pages/toggle_scroll_item_node.h"

namespace Zun {

class LogScrollItemNode : public ToggleScrollItemNode<LogScrollItemNode> {
 public:
  void OnInit() override { Wire("ToggleLayout", "ToggleLayout/text_title"); }
};

}  // namespace Zun
