/*
 * Builds row objects from a template and resets them for reuse. A new object is copied under the
 * parent, given a row component, then anchored and named by Prepare; Activate sizes and shows it
 * each time it is handed out.
 */
#include "debugpanel/list/scroll_node_pool.h"

#include "engine/resources/instantiate.h"
#include "kernel/base/exception.h"

namespace Zun::List {

using kiosa::ui::RectTransform;

ScrollNodePool::ScrollNodePool(RectTransform* source, RectTransform* parent, int size)
    : sourceNode(source), createParentNode(parent) {
  std::vector<ScrollViewNodeBase*> made;
  for (int i = 0; i < size; ++i) made.push_back(CreateItemNode<>());
  for (ScrollViewNodeBase* node : made) Take(node);
}

kiosa::SceneObject& ScrollNodePool::Instantiate() {
  RectTransform* source = sourceNode.get();
  if (!source) throw Exception("the row template of a scroll list pool is gone");
  kiosa::SceneObject* copy = kiosa::instantiate(source->gameObject(), createParentNode ? &createParentNode->gameObject() : nullptr);
  copy->transform().setLocalPosition({0, 0, 0});
  copy->transform().setLocalRotation({});
  // A row component the template lacks: every row needs one.
  KiosaExtension::GetOrAddComponent<ScrollViewNodeBase>(*copy);
  return *copy;
}

void ScrollNodePool::Prepare(ScrollViewNodeBase& node) {
  auto& rect = static_cast<RectTransform&>(node.transform());
  rect.setPivot({0, 1});
  rect.setAnchors({0, 1}, {0, 1});
  rect.setLocalScale({1, 1, 1});
  rect.setAnchoredPosition({0, 0});
  rect.setLocalRotation({});
  // ScrollView::Take looks the pool up by this name, so it must equal the template name under
  // which the pool was registered.
  node.sNodeName = sourceNode->gameObject().name();
  node.Init();
}

void ScrollNodePool::Activate(ScrollViewNodeBase& node) {
  if (RectTransform* source = sourceNode.get())
    static_cast<RectTransform&>(node.transform()).setSizeDelta(source->rect().size());
  node.gameObject().setActive(true);
}

void ScrollNodePool::Clear() {
  // Take ignores an object whose flag is set, so the flag is lowered before the pool forgets the
  // object.
  for (const auto& h : lItemNodePool)
    if (ScrollViewNodeBase* node = h.get()) node->free_ = false;
  lItemNodePool.clear();
  sourceNode.reset();
  createParentNode.reset();
}

}  // namespace Zun::List
