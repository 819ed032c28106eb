#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace kiosa {

uint64_t Transform::nextStamp() {
  static uint64_t counter = 0;  // only grows: a stamp once handed out is never seen again
  return ++counter;
}

template <class Own, class Cached>
uint64_t Transform::chainStamp(Own own, Cached cached) const {
  uint64_t stamp = 0;
  const Transform* t = this;
  for (; t && t->stale_; t = t->parent()) stamp = std::max(stamp, own(*t));
  return t ? std::max(stamp, cached(*t)) : stamp;
}

uint64_t Transform::placementStamp() const {
  return chainStamp([](const Transform& t) { return t.placement_; },
                    [](const Transform& t) { return t.world_.stamp; });
}

uint64_t Transform::staleHierarchyStamp() const {
  return chainStamp([](const Transform& t) { return t.hierarchy_; },
                    [](const Transform& t) { return t.chainHierarchy_; });
}

void Transform::markSubtreeStale() {
  stale_ = true;
  for (const auto& child : gameObject().children()) child->transform().markStale();
}

Transform* Transform::parent() const {
  SceneObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->worldPlacement().matrix.transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->worldToLocalMatrix().transformPoint(world) : world);
}

Quat Transform::rotation() const { return worldPlacement().rotation; }

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const { return worldPlacement().scale; }

const Transform::WorldPlacement& Transform::rebuildWorldPlacement() const {
  const Transform* p = parent();
  const WorldPlacement* up = p ? &p->worldPlacement() : nullptr;
  const uint64_t stamp = up ? std::max(placement_, up->stamp) : placement_;
  chainHierarchy_ = p ? std::max(hierarchy_, p->chainHierarchy_) : hierarchy_;
  stale_ = false;
  if (world_.stamp == stamp) return world_;
  const uint64_t parentBasis = up ? up->basisStamp : 0;
  if (builtBasis_ == basis_ && builtParentBasis_ == parentBasis) {
    // Only positions moved: the basis stands and the translation follows, as the full product
    // would give it.
    const Vec3 t = up ? up->matrix.transformPoint(localPosition_) : localPosition_;
    world_.matrix.at(0, 3) = t.x;
    world_.matrix.at(1, 3) = t.y;
    world_.matrix.at(2, 3) = t.z;
  } else {
    const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    world_.matrix = up ? up->matrix * local : local;
    world_.rotation = up ? up->rotation * localRotation_ : localRotation_;
    world_.scale = up ? Vec3::scale(up->scale, localScale_) : localScale_;
    world_.basisStamp = stamp;
    builtBasis_ = basis_;
    builtParentBasis_ = parentBasis;
  }
  world_.stamp = stamp;
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  const WorldPlacement& world = worldPlacement();
  if (inverseStamp_ != world.stamp) {
    inverse_ = world.matrix.inverse();
    inverseStamp_ = world.stamp;
  }
  return inverse_;
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  gameObject().setParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::child(int index) const {
  SceneObject* c = gameObject().child(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  const SceneObject* node = &gameObject();
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : node->children())
      if (c->name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == &gameObject() ? nullptr : &node->transform();
}

int Transform::siblingIndex() const { return gameObject().siblingIndex(); }
void Transform::setSiblingIndex(int index) { gameObject().setSiblingIndex(index); }
void Transform::setAsLastSibling() { gameObject().setSiblingIndex(1 << 30); }

Transform* Transform::root() const {
  Transform* t = const_cast<Transform*>(this);
  while (Transform* p = t->parent()) t = p;
  return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace kiosa
