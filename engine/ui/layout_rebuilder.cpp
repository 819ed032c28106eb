/*
 * Runs the layout pass over the object tree. Marks and changed groups collect layout roots in
 * dirty_; rebuildDirty swaps them into batch_, sorts them by depth, skips roots that an earlier
 * one covers and passes the rest to rebuild, which alternates calculate and control, once per
 * axis. While the rebuilding_ count is above zero, marks are dropped, so sizes set by the pass do
 * not queue more work. Roots and groups are held as handles and tested for null before use.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kiosa::ui {
namespace {

bool enabled(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  // A component that is not a Behaviour has no enabled state to ask for, so it counts as enabled.
  return !b || b->isActiveAndEnabled();
}

template <class T>
bool hasEnabled(const SceneObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const T*>(c.get()) && enabled(c.get())) return true;
  return false;
}

RectTransform* rectOf(SceneObject& o) { return dynamic_cast<RectTransform*>(&o.transform()); }

void calculate(SceneObject& o, bool horizontal) {
  if (!o.activeInHierarchy() || !rectOf(o)) return;
  const bool elements = hasEnabled<ILayoutElement>(o);
  if (!elements && !hasEnabled<ILayoutGroup>(o)) return;  // nothing below is laid out from here
  // Children go before the object's own elements, whose inputs may be built from the children's
  // results.
  for (size_t i = 0; i < o.children().size(); ++i) calculate(*o.children()[i], horizontal);
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e || !enabled(c)) continue;
    if (horizontal) e->calculateLayoutInputHorizontal();
    else e->calculateLayoutInputVertical();
  }
}

void control(SceneObject& o, bool horizontal) {
  if (!o.activeInHierarchy() || !rectOf(o) || !hasEnabled<ILayoutController>(o)) return;
  // Controllers of the object's own size first (size fitters), then those of its children.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component* c = o.components()[i].get();
      auto* ctl = dynamic_cast<ILayoutController*>(c);
      // Pass 0 takes controllers that are not groups, pass 1 the groups: a group gives true !=
      // false in pass 0 and is skipped, then true != true in pass 1 and runs.
      if (!ctl || !enabled(c) || (dynamic_cast<ILayoutGroup*>(c) != nullptr) != (pass == 1)) continue;
      if (horizontal) ctl->setLayoutHorizontal();
      else ctl->setLayoutVertical();
    }
  }
  for (size_t i = 0; i < o.children().size(); ++i) control(*o.children()[i], horizontal);
}

void rebuild(RectTransform& root) {
  SceneObject& o = root.gameObject();
  calculate(o, true);
  control(o, true);
  calculate(o, false);
  control(o, false);
}

int depthOf(const SceneObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

// True when rebuilding `ancestor` lays `o` out too: both walks pass every object between them.
bool coveredBy(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    // The two walks have different gates: calculate passes an element or a group, control needs a
    // controller. An object with just an element would stop placement there, so both gates must be
    // open, on the ancestor itself too.
    const bool walked = hasEnabled<ILayoutController>(*p) && (hasEnabled<ILayoutElement>(*p) || hasEnabled<ILayoutGroup>(*p));
    if (!walked) return false;
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace

void LayoutRebuilder::markForRebuild(RectTransform& rect) {
  if (rebuilding_) return;  // the pass's own changes
  RectTransform* root = &rect;
  // The climb ends at the first parent without an enabled group. With groups on Panel and Row,
  // marking a label inside Row inside Panel queues Panel.
  for (SceneObject* p = rect.gameObject().parent(); p && rectOf(*p) && hasEnabled<ILayoutGroup>(*p); p = p->parent())
    root = rectOf(*p);
  if (root == &rect && !hasEnabled<ILayoutController>(rect.gameObject())) return;
  Handle<RectTransform> h(root);
  if (std::find(dirty_.begin(), dirty_.end(), h) == dirty_.end()) dirty_.push_back(h);
}

void LayoutRebuilder::rebuildDirty() {
  // This must come before the empty check, since a changed group may be the sole reason for a
  // pass.
  for (size_t i = 0; i < groups_.size(); ++i)
    if (LayoutGroup* g = groups_[i].get(); g && g->isActiveAndEnabled() && g->structureChanged())
      if (RectTransform* rt = g->rectTransform()) markForRebuild(*rt);
  if (dirty_.empty()) return;
  batch_.clear();
  batch_.swap(dirty_);
  // Shallow roots first, so that a root covering another is rebuilt and the other skipped.
  std::sort(batch_.begin(), batch_.end(), [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
    const RectTransform* x = a.get();
    const RectTransform* y = b.get();
    // An object can die between being marked and the pass. Dead handles sort last and compare
    // equal to one another, which keeps the ordering valid and depthOf off null pointers.
    if (!x || !y) return x != nullptr && y == nullptr;
    const int dx = depthOf(&x->gameObject()), dy = depthOf(&y->gameObject());
    return dx != dy ? dx < dy : x->instanceId() < y->instanceId();
  });
  // A count rather than a flag, so that a forced rebuild called from inside the pass does not
  // switch marking back on when it ends.
  ++rebuilding_;
  for (size_t i = 0; i < batch_.size(); ++i) {
    RectTransform* rt = batch_[i].get();
    if (!rt || !rt->gameObject().activeInHierarchy()) continue;
    bool covered = false;
    // A covering root is an ancestor, so it has a smaller depth and sits earlier in the batch;
    // later entries need no test.
    for (size_t j = 0; j < i && !covered; ++j)
      if (const RectTransform* earlier = batch_[j].get()) covered = coveredBy(rt->gameObject(), earlier->gameObject());
    if (!covered) rebuild(*rt);
  }
  --rebuilding_;
  batch_.clear();
  // The pass's own size changes are not new inputs.
  for (size_t i = 0; i < groups_.size(); ++i)
    if (LayoutGroup* g = groups_[i].get()) g->structureChanged();
}

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
  // Without a UI system the rebuild still runs, with no queue to hold back. It starts at `rect`
  // itself, without climbing to the layout root, and leaves queued entries in place.
  LayoutRebuilder* self = nullptr;
  if (UiSystem* ui = UiSystem::find()) self = &ui->layout();
  if (self) ++self->rebuilding_;
  rebuild(rect);
  if (self) --self->rebuilding_;
}

void LayoutRebuilder::addGroup(LayoutGroup& group) {
  Handle<LayoutGroup> h(&group);
  if (std::find(groups_.begin(), groups_.end(), h) == groups_.end()) groups_.push_back(h);
}

void LayoutRebuilder::removeGroup(LayoutGroup& group) {
  Handle<LayoutGroup> h(&group);
  groups_.erase(std::remove(groups_.begin(), groups_.end(), h), groups_.end());
  std::erase_if(groups_, [](const Handle<LayoutGroup>& g) { return !g.alive(); });
}

}  // namespace kiosa::ui
