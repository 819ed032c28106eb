/*
 * Switches existing row objects on or off to match the visible range; it returns true on every
 * path, so it never stops the view's default refill of the visible list.
 */
#include "debugpanel/list/scroll_hide_invisible.h"

#include "debugpanel/list/scroll_view.h"

namespace Zun::List {

bool ScrollHideInvisible::OnScrollValueChanged(kiosa::Vec2, int S, int E) {
  ScrollView* view = scrollView.get();
  if (!view) return true;
  const auto& rows = view->lScrollItemNodeList;
  // An end index past the current data count changes nothing.
  if (rows.empty() || E >= view->dataList->iCurDataListCount()) return true;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    ScrollViewNodeBase* node = rows[static_cast<size_t>(i)].get();
    if (!node) continue;
    const bool shown = S <= i && i <= E;
    if (node->gameObject().activeSelf() != shown) node->gameObject().setActive(shown);
  }
  return true;
}

}  // namespace Zun::List
