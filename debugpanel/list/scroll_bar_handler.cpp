#include "debugpanel/list/scroll_bar_handler.h"

#include "debugpanel/list/scroll_view.h"

namespace Zun::List {

void ScrollBarHandler::awake() {
  bar = getComponent<kiosa::ui::Scrollbar>();
  kiosa::SceneObject* parent = gameObject().parent();
  scrollView = parent ? parent->getComponentInParent<ScrollView>() : nullptr;
}

void ScrollBarHandler::onPointerUp(kiosa::ui::PointerEventData& e) {
  if (ScrollView* view = scrollView.get()) view->OnScrollBarPointerUp(e, *this);
}

}  // namespace Zun::List
