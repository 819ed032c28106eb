#pragma once
// Finding and calling the receivers of an event interface. Every call goes through the
// engine's exception boundary.

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/scene_object.h"

namespace kiosa::ui {

template <class H>
H* enabledHandler(Component* c) {
  auto* h = dynamic_cast<H*>(c);
  if (!h) return nullptr;
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled() ? h : nullptr;
  return c->gameObject().activeInHierarchy() && !c->destroyRequested() ? h : nullptr;
}

/// Whether the object itself has an active, enabled receiver of H.
template <class H>
bool handles(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (const auto& c : o.components())
    if (enabledHandler<H>(c.get())) return true;
  return false;
}

/// The object or its nearest ancestor that receives H, or null.
template <class H>
SceneObject* receiverOf(SceneObject* o) {
  for (; o; o = o->parent())
    if (handles<H>(*o)) return o;
  return nullptr;
}

/// Calls `call(handler)` on every receiver of H on the object; false when there was none.
template <class H, class F>
bool execute(SceneObject* o, const char* where, F&& call) {
  if (!o) return false;
  bool any = false;
  for (size_t i = 0; i < o->components().size(); ++i)
    if (H* h = enabledHandler<H>(o->components()[i].get())) {
      any = true;
      guarded(where, [&] { call(*h); });
    }
  return any;
}

/// Calls the receivers of H on the nearest object from `o` up; returns that object or null.
template <class H, class F>
SceneObject* executeHierarchy(SceneObject* o, const char* where, F&& call) {
  SceneObject* target = receiverOf<H>(o);
  if (target) execute<H>(target, where, call);
  return target;
}

}  // namespace kiosa::ui
