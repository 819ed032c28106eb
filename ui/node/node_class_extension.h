#pragma once
// The child binder of BaseNode.
//
// BindClassInstance walks the node's own object and its descendants in pre-order ("$" leaves a
// node and its subtree out, "_" only the node), caches each under its name without "(Clone)" (a
// later node of a key replaces an earlier one), binds it to the same-named field of the node class
// (BindNode) and its button or toggle to "onClick_<name>" (TButton::BindBtn). Then every
// component-typed field that already refers to a node (set in the authored content) wins the
// cache entry under the field's name and binds that node's button.
//
// Fields come from the class's chain table below BaseNode (TClass). A field takes:
//   a scene-object field      the node's scene object, always;
//   a component field         the node's component of that type (or nothing), unless it already
//                             holds a live component (then it keeps it: a Debug line);
//   any other field           nothing: the Error "属性跟节点同名了,节点名：{0}".
// Fields registered as non-public count as not authored: the second pass leaves them alone.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/rt/class_info.h"
#include "ui/node/base_node.h"

namespace Zun {

class NodeClassExtension {
 public:
  static void BindClassInstance(BaseNode& instance, bool isCheckNodeName, BaseNode::NodeCache& lCacheNode);
  /// Assigns the field of `type` named `sChildName` (default: the node's name) from `node`.
  static void BindNode(kiosa::SceneObject& node, const kiosa::rt::ClassInfo& type, BaseNode& instance,
                       std::string sChildName = {});
  /// The instance's node path below `nodePar` (up to the root when null).
  static std::string GetNodePath(const BaseNode& instance, const kiosa::SceneObject* nodePar = nullptr);

  /// The node class of an instance for binding: its registered class, else (with a Warning) the
  /// BaseNode class, which has no fields or handlers to bind.
  static const kiosa::rt::ClassInfo& NodeClassOf(const BaseNode& instance);
  /// The registered BaseNode class, the stop class of every chain table the binder reads.
  static const kiosa::rt::ClassInfo& BaseNodeClass();

 private:
  static void _bingNodeLog(const kiosa::rt::MemberInfo& field, const std::string& name);
};

/// Every "(Clone)" removed.
std::string WithoutClone(std::string name);

}  // namespace Zun
