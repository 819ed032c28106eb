#pragma once
// The inert scene objects a template or scene file was read into. They live under an inactive
// holder in a scene of their own that belongs to no world, so no lifecycle message reaches them
// and no scene walk finds them; instantiate() copies them into the world.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace kiosa {

class PrototypeForest {
 public:
  explicit PrototypeForest(std::string label);
  PrototypeForest(const PrototypeForest&) = delete;
  PrototypeForest& operator=(const PrototypeForest&) = delete;
  ~PrototypeForest();

  /// The parent of the prototype roots; inactive for good.
  SceneObject& holder() const { return *holder_; }
  /// The prototype roots in file order.
  std::vector<const SceneObject*> roots() const;

 private:
  std::unique_ptr<Scene> scene_;
  SceneObject* holder_;
};

}  // namespace kiosa
