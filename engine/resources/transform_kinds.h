#pragma once
// Transform kinds: how a template node's placement is created, read and copied. A node's
// "transform" values always apply to its Transform (position, euler angles, scale). A node may
// instead name another registered kind by its key ("rect"), which creates the object with that
// kind's Transform subclass and reads the key's values into it; the UI engine registers
// RectTransform under "rect" this way, so that resources never depends on the UI:
//
//   kiosa::transformKinds().add<RectTransform>("rect", readRect, copyRect);
//
// The table is process-wide, filled at start-up next to the type registry, and emptied back to
// the built-in kind by resetTransformKinds() (test fixtures).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/resources/json_document.h"

namespace kiosa {

struct TransformKind {
  /// Reads a node's values for this kind; throws std::runtime_error naming the bad key.
  using Reader = std::function<void(Transform& into, const Json& values)>;
  /// Copies the kind's own values (the Transform part is copied separately).
  using Copier = std::function<void(const Transform& from, Transform& to)>;
  /// Creates an object under `parent`, or as a root of `scene` when parent is null.
  using Creator = SceneObject* (*)(std::string name, SceneObject* parent, Scene* scene);

  std::string key;
  std::type_index type = typeid(Transform);
  Creator create = nullptr;
  Reader read;
  Copier copy;
};

class TransformKinds {
 public:
  TransformKinds();

  template <class T>
  void add(std::string key, TransformKind::Reader read, TransformKind::Copier copy) {
    static_assert(std::is_base_of_v<Transform, T>);
    insert({std::move(key), typeid(T), &createWith<T>, std::move(read), std::move(copy)});
  }

  /// The built-in kind of plain Transforms, key "transform".
  const TransformKind& base() const { return kinds_.front(); }
  const TransformKind* byKey(std::string_view key) const;
  /// The kind of a Transform object by its dynamic type; the built-in kind for unknown types.
  const TransformKind& of(const Transform& t) const;
  const std::vector<TransformKind>& all() const { return kinds_; }

 private:
  void insert(TransformKind kind);
  template <class T>
  static SceneObject* createWith(std::string name, SceneObject* parent, Scene* scene) {
    return parent ? SceneObject::create<T>(std::move(name), parent) : SceneObject::createIn<T>(*scene, std::move(name));
  }

  std::vector<TransformKind> kinds_;
};

TransformKinds& transformKinds();
void resetTransformKinds();

/// The built-in reader and copier of Transform values: "position", "euler", "scale" (3 numbers each).
void readTransformValues(Transform& into, const Json& values);
void copyTransformValues(const Transform& from, Transform& to);

}  // namespace kiosa
