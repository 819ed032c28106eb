#pragma once
// One node of a code-built layout: the name of the object to create, its children, the names of
// the styles it takes from the page's dictionary and a style of its own, free parameters for the
// styles' deferred operations, and the object generation made for it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debugpanel/ui/ele_style.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace Zun::WID {

class EleNode {
 public:
  using ChildList = std::vector<EleNodePtr>;

  std::string sName;
  /// Children in order; a null entry is skipped.
  ChildList lChild;
  /// Comma-separated style names; "" for none.
  std::string sStyle;
  /// Applied before every other style; may be null.
  std::shared_ptr<EleStyle> defStyle;
  std::string stringParam;
  int intParam = 0;
  bool booleanParam = false;
  /// The object made for this node by the last generation.
  kiosa::Handle<kiosa::SceneObject> go;

  EleNode(std::string name, ChildList children = {}, std::string style = {})
      : sName(std::move(name)), lChild(std::move(children)), sStyle(std::move(style)) {}
  EleNode(std::string name, ChildList children, std::shared_ptr<EleStyle> style)
      : sName(std::move(name)), lChild(std::move(children)), defStyle(std::move(style)) {}

  /// Drops the children and the object reference.
  void Clear() {
    lChild.clear();
    go.reset();
  }
};

/// Shorthands for building descriptions in code.
inline EleNodePtr MakeNode(std::string name, EleNode::ChildList children, std::shared_ptr<EleStyle> style) {
  return std::make_shared<EleNode>(std::move(name), std::move(children), std::move(style));
}
inline EleNodePtr MakeNode(std::string name, EleNode::ChildList children = {}, std::string style = {}) {
  return std::make_shared<EleNode>(std::move(name), std::move(children), std::move(style));
}

}  // namespace Zun::WID
