#pragma once
// An object template (.prefab.json), loaded as AssetKind::Template. Its objects are inert
// prototypes; instantiate() (instantiate.h) makes live copies of them.

#include <memory>

#include "engine/resources/asset.h"
#include "engine/resources/prototype_forest.h"

namespace kiosa {

class ObjectTemplate : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Template;
  ObjectTemplate(std::string name, std::unique_ptr<PrototypeForest> forest)
      : Asset(kKind, std::move(name)), forest_(std::move(forest)) {}

  /// The template's root prototype: read it, do not change it.
  const SceneObject& root() const { return *forest_->roots().front(); }

 private:
  std::unique_ptr<PrototypeForest> forest_;
};

}  // namespace kiosa
