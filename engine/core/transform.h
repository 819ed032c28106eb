#pragma once
// Placement of a scene object relative to its parent: local position, rotation and scale, and
// the world placement derived from the chain of parents. The hierarchy itself lives on
// SceneObject; Transform offers the usual views of it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa {

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    const bool changed = !(p == localPosition_);
    localPosition_ = p;
    if (changed) touch();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); eulerHintValid_ = false; touchBasis(); }
  /// The Euler angles last set (each brought into [0, 360)), or ones derived from the rotation.
  Vec3 localEulerAngles() const { return eulerHintValid_ ? wrapDegrees(eulerHint_) : localRotation_.eulerAngles(); }
  /// The Euler angles as last set, unwrapped; nothing once a rotation replaced them.
  std::optional<Vec3> authoredEulerAngles() const {
    return eulerHintValid_ ? std::optional<Vec3>(eulerHint_) : std::nullopt;
  }
  void setLocalEulerAngles(Vec3 deg) {
    localRotation_ = Quat::euler(deg);
    eulerHint_ = deg;
    eulerHintValid_ = true;
    touchBasis();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    const bool changed = !(s == localScale_);
    localScale_ = s;
    if (changed) touchBasis();
  }

  /// Change stamps for caches of world-space data. Stamps come from one increasing counter, so the
  /// largest stamp along the parent chain grows whenever this transform, an ancestor or the chain
  /// itself changes. placementStamp() covers position, rotation, scale and re-parenting;
  /// hierarchyStamp() re-parenting only.
  uint64_t placementStamp() const;
  uint64_t hierarchyStamp() const { return stale_ ? staleHierarchyStamp() : chainHierarchy_; }
  /// The stamp of the latest re-parenting anywhere: while it stays the same, no chain of parents
  /// changed, so a cache keyed on hierarchyStamp() needs no walk to stay valid.
  static uint64_t lastReparentStamp() { return lastReparent_; }

  /// World placement, kept until the placement stamp of the chain moves on. A change marks the
  /// subtree below it stale, so a read of an unchanged placement costs no walk; a stale level is
  /// rebuilt on its parent's, and a chain where only positions moved updates just the translation.
  struct WorldPlacement {
    uint64_t stamp = 0;       // placementStamp() it was built at; 0 before the first build
    uint64_t basisStamp = 0;  // the stamp at which rotation and scale (the matrix basis) last changed
    Mat4 matrix;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };
  const WorldPlacement& worldPlacement() const { return stale_ ? rebuildWorldPlacement() : world_; }
  /// Starts loading what worldPlacement() reads first, for walks over many transforms that know
  /// them a little ahead of their reads.
  void prefetchWorldPlacement() const {
    __builtin_prefetch(&stale_);
    __builtin_prefetch(&world_.stamp);
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  /// World scale, ignoring rotation between levels.
  Vec3 lossyScale() const;

  Mat4 localToWorldMatrix() const { return worldPlacement().matrix; }
  /// The inverse of the world matrix, kept with the placement stamp it was worked out at.
  Mat4 worldToLocalMatrix() const { return keptInverse(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return keptInverse().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }
  void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  // Hierarchy views.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* child(int index) const;
  /// A descendant by slash-separated path of names ("a/b/c"), or nullptr.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  Transform* root() const;
  bool isChildOf(const Transform& ancestor) const;

 private:
  friend class SceneObject;
  static uint64_t nextStamp();
  void touch() {
    placement_ = nextStamp();
    markStale();
  }
  void touchBasis() {
    placement_ = basis_ = nextStamp();
    markStale();
  }
  void reparented() {
    placement_ = basis_ = hierarchy_ = lastReparent_ = nextStamp();
    markStale();
  }
  /// Marks the cached world data of this transform and its subtree for a rebuild on the next read.
  /// A stale transform's descendants are all stale, so the walk stops where it meets one, and it
  /// follows only the children that were rebuilt since their parent was last marked.
  void markStale() {
    if (!stale_) markSubtreeStale();
  }
  void markSubtreeStale();
  /// Puts this transform, just rebuilt, in its parent's list of current children.
  void listAsCurrent() const;
  /// Moves this transform under `parent` (null: none), stale.
  void linkTo(Transform* parent);
  void unlink();
  /// Builds the stale part of the chain from its top down, ending with this transform.
  const WorldPlacement& rebuildWorldPlacement() const;
  /// The inverse of the world matrix, kept until the placement changes.
  const Mat4& keptInverse() const {
    const WorldPlacement& world = worldPlacement();
    return inverseStamp_ == world.stamp ? inverse_ : rebuildInverse(world);
  }
  const Mat4& rebuildInverse(const WorldPlacement& world) const;
  /// Brings world_ up to date on the parent's current placement.
  void composeOnParent() const;
  void composeBasis(const WorldPlacement* up, uint64_t stamp) const;
  uint64_t staleHierarchyStamp() const;
  /// The largest of `own` along the stale part of the chain, joined with `cached` of the first
  /// transform up the chain whose world data is current.
  template <class Own, class Cached>
  uint64_t chainStamp(Own own, Cached cached) const;

  static inline uint64_t lastReparent_ = 0;  // only grows, like the counter of stamps
  // What the walks over many transforms read, by cache line of an object that starts on one:
  // stale marking the first; a placement, current or rebuilt where only positions moved, the first
  // three (the matrix is the third). The flags fill the tail of Component.
  mutable bool stale_ = true;  // world_ and chainHierarchy_ need a rebuild
  mutable bool listedCurrent_ = false;  // in the parent's list of current children
  bool eulerHintValid_ = false;
  Transform* parent_ = nullptr;  // the parent object's transform, kept by SceneObject
  // The children rebuilt since this transform was last marked stale, in no particular order: every
  // current child is in it (a child stale through its own change may stay in it too), so marking
  // the subtree stale touches only transforms that hold current data.
  mutable Transform* firstCurrent_ = nullptr;
  mutable Transform* nextCurrent_ = nullptr;
  uint64_t placement_ = nextStamp();
  uint64_t basis_ = placement_;  // last change of the local rotation or scale, or re-parenting
  uint64_t hierarchy_ = placement_;
  mutable uint64_t chainHierarchy_ = 0;  // hierarchyStamp() when world_ was built
  Vec3 localPosition_{};
  mutable WorldPlacement world_;
  mutable Transform* prevCurrent_ = nullptr;
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 eulerHint_{};
  mutable Mat4 inverse_;
  mutable uint64_t inverseStamp_ = 0;  // world_.stamp inverse_ was worked out at; 0: none
};

}  // namespace kiosa
