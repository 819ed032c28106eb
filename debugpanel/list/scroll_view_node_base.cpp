/*
 * Hands records to a row, comparing pointers, so once Recycle has cleared it even the same record
 * raises OnShow again.
 */
#include "debugpanel/list/scroll_view_node_base.h"

namespace Zun::List {

void ScrollViewNodeBase::SetitemData(Record record) {
  if (record == itemData_) return;
  itemData_ = std::move(record);
  OnShow(itemData_);
}

void ScrollViewNodeBase::Init() {
  rect = dynamic_cast<kiosa::ui::RectTransform*>(&transform());
  OnInit();
}

void ScrollViewNodeBase::Recycle() {
  itemData_.reset();
  OnHide(nullptr);
}

}  // namespace Zun::List
