#pragma once
// The id list of the table page: one record per row id, and the row node showing it as a toggle.

#include <string>
#include <utility>

#include "content/config/data_base.h"
#include "debugpanel/pages/toggle_scroll_item_node.h"

namespace Zun {

class TableScrollItemData final : public cfg::DataBase {
 public:
  explicit TableScrollItemData(std::string id = {}) : sTableId(std::move(id)) {}
  std::string sTableId;
};

/// The row object is the toggle itself, its label the child "text_title".
class TableScrollItemNode : public ToggleScrollItemNode<TableScrollItemNode> {
 public:
  void OnInit() override { Wire("", "text_title"); }
};

}  // namespace Zun
