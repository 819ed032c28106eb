#pragma once
// Paints every mesh under its node with one colour of list_mat: the first each time the node is
// enabled, any other through onChangeMat.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "ui/node/base_node.h"

class water_scene : public Zun::BaseNode {
 public:
  /// The colours, set in the scene.
  std::vector<kiosa::Color> list_mat;
  /// Every mesh renderer under the node, collected when it wakes.
  std::vector<kiosa::Handle<kiosa::render::MeshRenderer>> list_cube;

  /// Puts list_mat[index] on every collected renderer; an index outside the list is an Error.
  void onChangeMat(int index);

  void ZunAwake() override;
  void ZunOnEnable() override;

 protected:
  bool isCheckNodeName() const override { return false; }
  bool bBindClassInstance() const override { return false; }
};
