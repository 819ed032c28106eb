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

Transform::~Transform() { unlink(); }

void Transform::markSubtreeStale() {
  stale_ = true;
  Transform* c = firstCurrent_;
  firstCurrent_ = nullptr;
  for (; c; c = c->nextCurrent_) {
    c->listedCurrent_ = false;
    if (!c->stale_) c->markSubtreeStale();
  }
}

void Transform::listAsCurrent() const {
  if (listedCurrent_ || !parent_) return;
  listedCurrent_ = true;
  // prevCurrent_ is left as it is at the front of the list: it lies on a line the rebuild does
  // not touch otherwise.
  nextCurrent_ = parent_->firstCurrent_;
  if (nextCurrent_) nextCurrent_->prevCurrent_ = const_cast<Transform*>(this);
  parent_->firstCurrent_ = const_cast<Transform*>(this);
}

void Transform::linkTo(Transform* parent) {
  unlink();
  markStale();  // not listed under the new parent until it is rebuilt there
  parent_ = parent;
}

void Transform::unlink() {
  if (listedCurrent_) {
    (parent_->firstCurrent_ == this ? parent_->firstCurrent_ : prevCurrent_->nextCurrent_) = nextCurrent_;
    if (nextCurrent_) nextCurrent_->prevCurrent_ = prevCurrent_;
    listedCurrent_ = false;
  }
  parent_ = nullptr;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->worldPlacement().matrix.transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const { return worldPlacement().rotation; }

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const { return worldPlacement().scale; }

namespace {

/// The upper-left 3x3 of a * b where both bottom rows are (0, 0, 0, 1): the sums the full
/// product works out for it, in the same order.
void setBasisProduct(Mat4& out, const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      out.at(r, c) = a.at(r, 0) * b.at(0, c) + a.at(r, 1) * b.at(1, c) + a.at(r, 2) * b.at(2, c);
}

}  // namespace

const Transform::WorldPlacement& Transform::rebuildWorldPlacement() const {
  if (parent_ && parent_->stale_) parent_->rebuildWorldPlacement();
  composeOnParent();
  return world_;
}

void Transform::composeOnParent() const {
  const WorldPlacement* up = parent_ ? &parent_->world_ : nullptr;
  const uint64_t stamp = up ? std::max(placement_, up->stamp) : placement_;
  chainHierarchy_ = parent_ ? std::max(hierarchy_, parent_->chainHierarchy_) : hierarchy_;
  stale_ = false;
  listAsCurrent();
  if (world_.stamp == stamp) return;
  // Stamps only grow, and a basis is built at a stamp no smaller than the ones it was built on, so
  // a later change of this basis or of the parent's shows as a larger stamp.
  if (basis_ > world_.basisStamp || (up && up->basisStamp > world_.basisStamp)) composeBasis(up, stamp);
  // The translation column as the full product gives it; the basis stands when only positions moved.
  const Vec3 t = up ? up->matrix.transformPoint(localPosition_) : localPosition_;
  world_.matrix.at(0, 3) = t.x;
  world_.matrix.at(1, 3) = t.y;
  world_.matrix.at(2, 3) = t.z;
  world_.stamp = stamp;
}

// Kept out of the translation-only path, which runs far more often.
[[gnu::noinline]] void Transform::composeBasis(const WorldPlacement* up, uint64_t stamp) const {
  const Mat4 local = Mat4::trs({}, localRotation_, localScale_);
  if (up) {
    setBasisProduct(world_.matrix, up->matrix, local);
    world_.rotation = up->rotation * localRotation_;
    world_.scale = Vec3::scale(up->scale, localScale_);
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.basisStamp = stamp;
}

const Mat4& Transform::rebuildInverse(const WorldPlacement& world) const {
  inverse_ = world.matrix.inverse();
  inverseStamp_ = world.stamp;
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
