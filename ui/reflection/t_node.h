#pragma once
// Walks of the scene tree by node name: the marker-aware collection of descendants used by the
// child binder, node paths for messages, lookups by name, and the set-up of a full-screen overlay
// canvas. A node here is a scene object (its transform is one to one with it).
//
// Markers, by the first character of a name: GetAllChildren skips a node whose first character
// is the skip character and leaves out the whole subtree of one whose first character is in the
// exclusion list. StorageNodes reads "$" (node and subtree hidden), "@" (node hidden) and "#"
// (ends the key; subtree hidden).

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/scene_object.h"

namespace Zun {

class TNode {
 public:
  using NodeMap = std::map<std::string, kiosa::SceneObject*>;

  /// `go` and its descendants by key (see the header); the first node of a key wins and a
  /// duplicate is reported as an engine Warning.
  static NodeMap& StorageNodes(kiosa::SceneObject& go, NodeMap& nodes, bool includeInactive = false);
  static NodeMap StorageNodes(kiosa::SceneObject& go, bool includeInactive = false);

  /// A new list: the node itself, then its descendants with the blank as skip character.
  static std::vector<kiosa::SceneObject*> GetAllChildren(const kiosa::SceneObject& node,
                                                         std::span<const char> lExclude = {});
  /// Appends the descendants (not the node) with the blank as skip character.
  static void GetAllChildren(const kiosa::SceneObject& node, std::vector<kiosa::SceneObject*>& lChildren,
                             std::span<const char> lExclude);
  /// Appends the descendants, depth first in child order, by the marker rules.
  static void GetAllChildren(const kiosa::SceneObject& node, std::vector<kiosa::SceneObject*>& lChildren,
                             char sExclude, std::span<const char> lExclude = {});

  /// The names from below `nodePar` (or from the root when it is null or no ancestor) down to
  /// the node, joined by "/".
  static std::string GetNodeChildPath(const kiosa::SceneObject& nodeChild, const kiosa::SceneObject* nodePar = nullptr);
  /// The names of the root, ..., the node, appended to `list`.
  static std::vector<std::string>& GetNodePathList(const kiosa::SceneObject& node, std::vector<std::string>& list);

  /// The first of the node and its descendants (pre-order) named exactly `sChildName`; inactive
  /// nodes and their subtrees are passed over unless `bIncludeInactive`.
  static kiosa::SceneObject* FindChild(const kiosa::SceneObject& node, std::string_view sChildName,
                                       bool bIncludeInactive = true);
  template <class T>
  static T* FindChildComponent(const kiosa::SceneObject& node, std::string_view sChildName,
                               bool bIncludeInactive = false) {
    kiosa::SceneObject* found = FindChild(node, sChildName, bIncludeInactive);
    return found ? found->getComponent<T>() : nullptr;
  }

  /// The direct children as scene objects or as transforms; an empty list for any other T.
  template <class T>
  static std::vector<T*> GetChildren(const kiosa::SceneObject& node) {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, kiosa::SceneObject>) {
      for (const auto& c : node.children()) out.push_back(c.get());
    } else if constexpr (std::is_same_v<T, kiosa::Transform>) {
      for (const auto& c : node.children()) out.push_back(&c->transform());
    }
    return out;
  }

  /// Makes the object a full-screen overlay canvas drawn at `sortingOrder`: canvas, canvas
  /// group, a rectangle stretched over its parent (with `bSetRectTransform`), a scaler toward the
  /// design size that keeps it all visible, and a hit tester. The object must be a UI node (a
  /// rectangle) for the stretch; another object is reported and keeps its transform.
  static void InternalCanvas(kiosa::SceneObject& gameObj, int sortingOrder, bool bSetRectTransform = true);
};

}  // namespace Zun
