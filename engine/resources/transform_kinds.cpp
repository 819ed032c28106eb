/*
 * Looks up, reads and copies the kinds of transform a node can have. The table starts with the
 * built-in kind at the front and keeps it there, because base() returns the front entry and of()
 * falls back on it. Lookups scan in order and hand out pointers or references into the vector, so
 * a later insertion or a reset can leave them dangling.
 */
#include "engine/resources/transform_kinds.h"

#include <stdexcept>

namespace kiosa {
namespace {

Vec3 readVec3(const Json& j, const std::string& key) {
  float v[3];
  if (!readNumbers(j, v)) throw std::runtime_error("transform key '" + key + "': " + numbersExpected(3));
  return {v[0], v[1], v[2]};
}

}  // namespace

// Applies keys one by one, so when a key throws, the values set before it stay in `into`.
void readTransformValues(Transform& into, const Json& values) {
  if (!values.is_object()) throw std::runtime_error("'transform' must be an object");
  for (const auto& [key, value] : values.items()) {
    if (key == "position")
      into.setLocalPosition(readVec3(value, key));
    else if (key == "euler")
      into.setLocalEulerAngles(readVec3(value, key));
    else if (key == "scale")
      into.setLocalScale(readVec3(value, key));
    else
      throw std::runtime_error("unknown transform key '" + key + "'");
  }
}

void copyTransformValues(const Transform& from, Transform& to) {
  to.setLocalPosition(from.localPosition());
  // Keep authored Euler angles when the rotation came from them; otherwise copy the rotation.
  if (const std::optional<Vec3> euler = from.authoredEulerAngles())
    to.setLocalEulerAngles(*euler);
  else
    to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
}

TransformKinds::TransformKinds() {
  // The copier is null because copyTransformValues() covers a plain Transform completely.
  kinds_.push_back({"transform", typeid(Transform), &createWith<Transform>, &readTransformValues, nullptr});
}

void TransformKinds::insert(TransformKind kind) {
  // A match on either key or type replaces that entry in place, keeping its position.
  for (TransformKind& k : kinds_)
    if (k.key == kind.key || k.type == kind.type) {
      if (&k == &kinds_.front()) throw std::logic_error("the built-in transform kind cannot be replaced");
      k = std::move(kind);
      return;
    }
  kinds_.push_back(std::move(kind));
}

const TransformKind* TransformKinds::byKey(std::string_view key) const {
  for (const TransformKind& k : kinds_)
    if (k.key == key) return &k;
  return nullptr;
}

const TransformKind& TransformKinds::of(const Transform& t) const {
  // Compares the exact dynamic type, so a subclass of a registered kind does not match it.
  for (const TransformKind& k : kinds_)
    if (k.type == typeid(t)) return k;
  return base();
}

TransformKinds& transformKinds() {
  static TransformKinds kinds;
  return kinds;
}

void resetTransformKinds() { transformKinds() = TransformKinds(); }

}  // namespace kiosa
