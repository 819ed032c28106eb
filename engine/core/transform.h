#pragma once
// Placement of a scene object relative to its parent: local position, rotation and scale, and
// the world placement derived from the chain of parents. The hierarchy itself lives on
// SceneObject; Transform offers the usual views of it.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kiosa {

class Transform : public Component {
 public:
  Transform() = default;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); eulerHintValid_ = false; }
  /// The Euler angles last set (each brought into [0, 360)), or ones derived from the rotation.
  Vec3 localEulerAngles() const { return eulerHintValid_ ? wrapDegrees(eulerHint_) : localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); eulerHint_ = deg; eulerHintValid_ = true; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
  /// World scale, ignoring rotation between levels.
  Vec3 lossyScale() const;

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().transformPoint(p); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void translate(Vec3 delta) { localPosition_ += delta; }
  void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  // Hierarchy views.
  Transform* parent() const;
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
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 eulerHint_{};
  bool eulerHintValid_ = false;
};

}  // namespace kiosa
