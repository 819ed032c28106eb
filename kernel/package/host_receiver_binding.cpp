/*
 * Walks a component's class and its bases in the type registry and registers a receiver for each
 * instance method that is host-callable and takes one string.
 */
#include "kernel/package/host_receiver_binding.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/player.h"
#include "engine/core/scene_object.h"
#include "engine/platform/host_receivers.h"
#include "engine/rt/registry.h"

namespace Zun {

void BindHostReceivers(kiosa::Component& component) {
  const kiosa::rt::Registry& registry = kiosa::rt::registry();
  // typeid of the reference gives the object's dynamic type; an unregistered class gets no
  // receivers.
  const kiosa::rt::ClassInfo* cls = registry.find(typeid(component));
  if (!cls) return;
  kiosa::HostReceivers& receivers = kiosa::Player::current().system<kiosa::HostReceivers>();
  // The receivers hold a handle instead of a pointer, so a text that arrives after the component
  // is gone is dropped.
  const kiosa::Handle<kiosa::Component> target(&component);
  for (const kiosa::rt::ClassInfo* c = cls; c; c = c->base()) {
    for (const kiosa::rt::MethodInfo& m : c->methods()) {
      const auto params = m.parameterTypes();
      if (!m.has(kiosa::rt::HostCallable) || m.isStatic() || params.size() != 1 ||
          params[0]->kind != kiosa::rt::TypeKind::String)
        continue;
      // Looked up by name at each delivery: the registry may be rebuilt between runs.
      receivers.add(component.gameObject(), m.name(), [target, name = m.name()](const std::string& text) {
        kiosa::Component* alive = target.get();
        if (!alive) return;
        const kiosa::rt::Registry& r = kiosa::rt::registry();
        r.invoke(r.ref(alive), name, {kiosa::rt::Value(text)});
      });
    }
  }
}

}  // namespace Zun
