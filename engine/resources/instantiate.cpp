/*
 * Copies object trees in two passes over one Cloner. The first pass builds the objects and
 * components of every source tree, inactive, and notes each original's id beside its copy; the
 * second copies members through the type registry and uses those notes to swap references to
 * originals for references to copies. The passes can't be merged, since a member may refer to an
 * object further down its tree or in a later tree. cloneTrees then names, attaches and activates
 * the roots, in that order.
 */
#include "engine/resources/instantiate.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace kiosa {
namespace {

// Index in the upper 32 bits, generation in the lower: index 3, generation 2 gives 0x300000002, so
// one integer comparison orders and matches ids.
uint64_t keyOf(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

/// Calls `visit` on the class and its bases, root first. Walks the base links each time (no
/// allocation, nothing kept), so it holds for classes registered at any time.
template <class Visit>
void forLineage(const rt::ClassInfo& cls, Visit&& visit) {
  if (const rt::ClassInfo* base = cls.base()) forLineage(*base, visit);
  visit(cls);
}

/// A reference to a component whose exact class is already known (no registry lookup).
rt::ObjectRef refAs(const Component* c, const rt::ClassInfo& cls) {
  // The cast to void gives the address of the complete object, which can differ from the Component
  // pointer when a class has several bases; `cls` describes the complete object, so its members
  // are reached from there.
  return {const_cast<void*>(dynamic_cast<const void*>(c)), &cls};
}

class Cloner {
 public:
  Cloner(const rt::Registry& registry, const TransformKinds& kinds) : registry_(registry), kinds_(kinds) {}

  SceneObject* cloneTree(const SceneObject& source, Scene& scene) { return cloneObject(source, nullptr, &scene); }

  // Runs once, after the last cloneTree. The fields of a component, bases included, go before its
  // first property, so a property setter acts on fields that are already copied and its result is
  // not overwritten by a field.
  void copyMembers() {
    std::sort(copied_.begin(), copied_.end(), [](const Copied& a, const Copied& b) { return a.key < b.key; });
    for (const Copy& c : copies_) {
      const rt::ObjectRef from = refAs(c.from, *c.cls);
      const rt::ObjectRef to = refAs(c.to, *c.cls);
      forLineage(*c.cls, [&](const rt::ClassInfo& k) {
        for (const rt::MemberInfo& m : k.fields()) copyMember(m, from, to, c);
      });
      forLineage(*c.cls, [&](const rt::ClassInfo& k) {
        for (const rt::MemberInfo& m : k.properties()) copyMember(m, from, to, c);
      });
    }
  }

 private:
  struct Copy {
    const Component* from;
    Component* to;
    const rt::ClassInfo* cls;
  };

  SceneObject* cloneObject(const SceneObject& source, SceneObject* parent, Scene* scene) {
    const TransformKind& kind = kinds_.of(source.transform());
    SceneObject* obj = kind.create(source.name(), parent, scene);
    // A root is made at its scene's top level, where it starts active: switch it off before
    // anything is added. Objects below it are inactive in the hierarchy from the start.
    obj->setActive(parent ? source.activeSelf() : false);
    copied_.push_back({keyOf(source.id()), obj});
    // The transform has its own id, so a member that refers to it needs its own entry.
    copied_.push_back({keyOf(source.transform().id()), &obj->transform()});
    obj->setLayer(source.layer());
    obj->setTag(source.tag());
    copyTransformValues(source.transform(), obj->transform());
    if (kind.copy) kind.copy(source.transform(), obj->transform());
    for (const auto& component : source.components()) {
      // The transform came with the object. A component skipped here gets no entry in copied_, so
      // a reference to it keeps pointing at the original.
      if (component.get() == &source.transform() || component->destroyRequested()) continue;
      cloneComponent(*component, *obj);
    }
    for (const auto& child : source.children())
      if (!child->destroyRequested()) cloneObject(*child, obj, nullptr);
    return obj;
  }

  void cloneComponent(const Component& source, SceneObject& obj) {
    const rt::ClassInfo* cls = registry_.classOf(source);
    if (!cls || !cls->isAddable()) {
      Log::warning("Instantiate: a component of '" + source.name() + "' is left out: its class " +
                   (cls ? "'" + cls->fullName() + "' cannot be added" : std::string("is not registered")) + ".");
      return;
    }
    Component& copy = cls->addTo(obj);
    if (const auto* b = dynamic_cast<const Behaviour*>(&source)) static_cast<Behaviour&>(copy).setEnabled(b->enabled());
    copied_.push_back({keyOf(source.id()), &copy});
    copies_.push_back({&source, &copy, cls});
  }

  // Failures are caught per member, so one throwing setter costs that member only.
  void copyMember(const rt::MemberInfo& m, rt::ObjectRef from, rt::ObjectRef to, const Copy& c) {
    using Kind = rt::MemberInfo::ListKind;
    if (m.isStatic()) return;
    try {
      // Filled element by element and ahead of the read-only check, so a read-only list is copied
      // too: [A, T] with A in the tree and T a texture becomes [copy of A, T].
      if (m.listKind() == Kind::Objects) {
        const size_t n = m.listSize(from);
        m.resizeList(to, n);
        for (size_t i = 0; i < n; ++i) m.setListElement(to, i, remapped(m.listElement(from, i)));
        return;
      }
      if (m.isReadOnly()) return;
      m.set(to, remapped(m.get(from)));
      // The boxed copy of a list of records leaves out the records' objects: copy those one by one.
      if (m.listKind() == Kind::Records)
        for (size_t i = 0, n = m.listSize(from); i < n; ++i) copyObjectMembers(m.listRecord(from, i), m.listRecord(to, i), c);
    } catch (const std::exception& e) {
      Log::error("Instantiate: '" + c.to->name() + "' " + c.cls->fullName() + "." + m.name() +
                 " was not copied: " + e.what());
    }
  }

  // Plain values came over with the boxed record; only handles, pointers and lists are left. A
  // list of records inside a record comes back here through copyMember.
  void copyObjectMembers(rt::ObjectRef from, rt::ObjectRef to, const Copy& c) {
    forLineage(*from.cls, [&](const rt::ClassInfo& k) {
      for (const rt::MemberInfo& m : k.fields())
        if (const rt::TypeKind t = m.type().kind; t == rt::TypeKind::Handle || t == rt::TypeKind::Pointer ||
                                                  m.listKind() != rt::MemberInfo::ListKind::None)
          copyMember(m, from, to, c);
    });
  }

  /// References into the copied trees point at the copies; anything else is kept.
  rt::Value remapped(rt::Value v) const {
    if (const Handle<Object>* h = v.handle())
      if (const Object* o = h->get())
        if (Object* copy = copyOf(o->id())) return rt::Value(Handle<Object>(copy));
    return v;
  }

  Object* copyOf(ObjectId id) const {
    const uint64_t key = keyOf(id);
    // The search stops at the first key not below the wanted one, so equality is still to be
    // checked: with keys 5 and 9, a search for 7 stops at 9 and yields null.
    const auto it = std::lower_bound(copied_.begin(), copied_.end(), key,
                                     [](const Copied& c, uint64_t k) { return c.key < k; });
    return it != copied_.end() && it->key == key ? it->copy : nullptr;
  }

  const rt::Registry& registry_;
  const TransformKinds& kinds_;
  /// Each copied object and component under the id of its original; sorted before members are copied.
  struct Copied {
    uint64_t key;
    Object* copy;
  };
  std::vector<Copied> copied_;
  std::vector<Copy> copies_;
};

}  // namespace

std::vector<SceneObject*> cloneTrees(std::span<const SceneObject* const> sources, CloneTarget target,
                                     std::string_view rootSuffix, const rt::Registry& registry,
                                     const TransformKinds& kinds) {
  Scene& scene = target.parent ? *target.parent->scene() : target.scene ? *target.scene : Scene::active();
  Cloner cloner(registry, kinds);
  std::vector<SceneObject*> roots;
  for (const SceneObject* source : sources) roots.push_back(cloner.cloneTree(*source, scene));
  cloner.copyMembers();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (!rootSuffix.empty()) roots[i]->setName(roots[i]->name() + std::string(rootSuffix));
    if (target.parent) roots[i]->setParent(target.parent, false);
  }
  // A loop of its own, so that code run by the first activation finds every root named and
  // attached. A source that is itself inactive leaves its copy inactive.
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->setActive(sources[i]->activeSelf());
  return roots;
}

SceneObject* instantiate(const ObjectTemplate& original, SceneObject* parent) {
  const SceneObject* root = &original.root();
  return cloneTrees({&root, 1}, {parent, nullptr}, "(Clone)", Resources::get().registry(), transformKinds()).front();
}

SceneObject* instantiate(const SceneObject& original, SceneObject* parent) {
  const SceneObject* root = &original;
  return cloneTrees({&root, 1}, {parent, nullptr}, "(Clone)", Resources::get().registry(), transformKinds()).front();
}

}  // namespace kiosa
