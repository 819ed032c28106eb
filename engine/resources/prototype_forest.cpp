/*
 * Builds the private scene and inactive holder that prototypes are read into, and lists the
 * holder's children as the roots.
 */
#include "engine/resources/prototype_forest.h"

namespace kiosa {

PrototypeForest::PrototypeForest(std::string label) : scene_(std::make_unique<Scene>(std::move(label))) {
  holder_ = SceneObject::createIn(*scene_, "prototypes");
  holder_->setActive(false);
}

PrototypeForest::~PrototypeForest() = default;

std::vector<const SceneObject*> PrototypeForest::roots() const {
  std::vector<const SceneObject*> out;
  for (const auto& child : holder_->children()) out.push_back(child.get());
  return out;
}

}  // namespace kiosa
