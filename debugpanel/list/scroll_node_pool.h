#pragma once
// The row objects of one template: free instances kept on a stack (the last returned is the next
// handed out), new ones instantiated under the list's content. Instances start at the template's
// size, anchored and pivoted at the top-left.

#include <vector>

#include "debugpanel/list/scroll_view_node_base.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::List {

class ScrollNodePool {
 public:
  std::vector<kiosa::Handle<ScrollViewNodeBase>> lItemNodePool;
  kiosa::Handle<kiosa::ui::RectTransform> sourceNode;
  kiosa::Handle<kiosa::ui::RectTransform> createParentNode;

  /// Makes `size` instances at once and keeps them free.
  ScrollNodePool(kiosa::ui::RectTransform* source, kiosa::ui::RectTransform* parent, int size);

  template <class T = ScrollViewNodeBase>
  T* Get() {
    T* item = nullptr;
    while (!item && !lItemNodePool.empty()) {
      ScrollViewNodeBase* top = lItemNodePool.back().get();
      lItemNodePool.pop_back();
      if (top) top->free_ = false;
      item = dynamic_cast<T*>(top);
    }
    if (!item) item = CreateItemNode<T>();
    Activate(*item);
    return item;
  }

  /// A free object is left alone; otherwise it is recycled, deactivated and kept.
  template <class T = ScrollViewNodeBase>
  void Take(T* item) {
    if (!item || item->free_) return;
    item->free_ = true;
    item->Recycle();
    item->gameObject().setActive(false);
    lItemNodePool.emplace_back(static_cast<ScrollViewNodeBase*>(item));
  }

  template <class T = ScrollViewNodeBase>
  T* CreateItemNode() {
    kiosa::SceneObject& copy = Instantiate();
    T& node = KiosaExtension::GetOrAddComponent<T>(copy);
    Prepare(node);
    return &node;
  }

  /// Forgets the free objects, the template and the parent; instances stay where they are.
  void Clear();

 private:
  kiosa::SceneObject& Instantiate();
  void Prepare(ScrollViewNodeBase& node);
  void Activate(ScrollViewNodeBase& node);
};

}  // namespace Zun::List
