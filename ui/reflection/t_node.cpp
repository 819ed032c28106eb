/*
 * Walks the scene tree recursively, parent before children and children in order, to collect, find
 * or name nodes, and sets up overlay canvases. The collected nodes are plain pointers into the
 * tree, so they hold only while the nodes exist. Two sets of markers are in use: StorageNodes
 * looks for its marks anywhere in a name, GetAllChildren looks at the first character alone.
 * StorageNodes and FindChild hand over to local recursive functions that count the starting node
 * among the candidates.
 */
#include "ui/reflection/t_node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "ui/facade/t_adapter.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {
namespace {

using kiosa::SceneObject;

bool startsWithAny(const std::string& name, std::span<const char> marks) {
  return !name.empty() && std::find(marks.begin(), marks.end(), name.front()) != marks.end();
}

bool hasAny(std::string_view name, std::string_view marks) { return name.find_first_of(marks) != std::string_view::npos; }

/// The first non-empty piece of the name split at "#" and "@"; "" when there is none.
std::string storageKey(const std::string& name) {
  // "#hp#x" has an empty piece before the first mark, so the search moves on and returns "hp";
  // "hp#1" also gives "hp". For "##" the start runs past the end and the result is empty.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("#@", start);
    if (end == std::string::npos) end = name.size();
    if (end > start) return name.substr(start, end - start);
    start = end + 1;
  }
  return {};
}

// Looks at the nodes strictly between the two, so marks in the top node's own name hide nothing.
// Under the top node, "#list" is stored as "list", while its child "item" is left out.
bool hiddenByAncestor(const SceneObject& node, const SceneObject& top) {
  for (const SceneObject* p = node.parent(); p && p != &top; p = p->parent())
    if (hasAny(p->name(), "$#")) return true;
  return false;
}

void storeNodes(SceneObject& node, SceneObject& top, TNode::NodeMap& nodes, bool includeInactive) {
  if (!includeInactive && !node.activeInHierarchy()) return;
  if (!hasAny(node.name(), "$@")) {
    const std::string key = storageKey(node.name());
    if (!key.empty()) {
      // A key already present keeps its node, even when the caller's map brought it in.
      if (nodes.count(key)) {
        kiosa::Log::warning("含有同名节点，名称为:" + key);
      } else if (&node == &top || !hiddenByAncestor(node, top)) {
        nodes[key] = &node;
      }
    }
  }
  // The descent goes on below a node that was not stored, since an "@" node hides only itself.
  for (size_t i = 0; i < node.children().size(); ++i) storeNodes(*node.children()[i], top, nodes, includeInactive);
}

SceneObject* findChild(const SceneObject& node, std::string_view name, bool includeInactive) {
  if (!includeInactive && !node.activeInHierarchy()) return nullptr;
  if (node.name() == name) return const_cast<SceneObject*>(&node);
  for (const auto& child : node.children())
    if (SceneObject* found = findChild(*child, name, includeInactive)) return found;
  return nullptr;
}

}  // namespace

TNode::NodeMap& TNode::StorageNodes(SceneObject& go, NodeMap& nodes, bool includeInactive) {
  storeNodes(go, go, nodes, includeInactive);
  return nodes;
}

TNode::NodeMap TNode::StorageNodes(SceneObject& go, bool includeInactive) {
  NodeMap nodes;
  StorageNodes(go, nodes, includeInactive);
  return nodes;
}

std::vector<SceneObject*> TNode::GetAllChildren(const SceneObject& node, std::span<const char> lExclude) {
  // The starting node goes in without a test against lExclude.
  std::vector<SceneObject*> children{const_cast<SceneObject*>(&node)};
  GetAllChildren(node, children, ' ', lExclude);
  return children;
}

void TNode::GetAllChildren(const SceneObject& node, std::vector<SceneObject*>& lChildren, std::span<const char> lExclude) {
  GetAllChildren(node, lChildren, ' ', lExclude);
}

void TNode::GetAllChildren(const SceneObject& node, std::vector<SceneObject*>& lChildren, char sExclude,
                           std::span<const char> lExclude) {
  for (const auto& child : node.children()) {
    const std::string& name = child->name();
    if (startsWithAny(name, lExclude)) continue;
    // A skipped node still has its children visited, unlike an excluded one. The empty test comes
    // first because front() on an empty string is undefined.
    if (name.empty() || name.front() != sExclude) lChildren.push_back(child.get());
    GetAllChildren(*child, lChildren, sExclude, lExclude);
  }
}

std::string TNode::GetNodeChildPath(const SceneObject& nodeChild, const SceneObject* nodePar) {
  // For root/panel/btn, a nodePar of root gives "panel/btn". Passing the node itself gives the
  // full path, because the comparison starts at its parent.
  std::string path = nodeChild.name();
  for (const SceneObject* p = nodeChild.parent(); p && p != nodePar; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::vector<std::string>& TNode::GetNodePathList(const SceneObject& node, std::vector<std::string>& list) {
  std::vector<const SceneObject*> up;
  for (const SceneObject* o = &node; o; o = o->parent()) up.push_back(o);
  for (auto it = up.rbegin(); it != up.rend(); ++it) list.push_back((*it)->name());
  return list;
}

SceneObject* TNode::FindChild(const SceneObject& node, std::string_view sChildName, bool bIncludeInactive) {
  return findChild(node, sChildName, bIncludeInactive);
}

void TNode::InternalCanvas(SceneObject& gameObj, int sortingOrder, bool bSetRectTransform) {
  auto& canvas = KiosaExtension::GetOrAddComponent<kiosa::ui::Canvas>(gameObj);
  canvas.setRenderMode(kiosa::ui::RenderMode::ScreenSpaceOverlay);
  canvas.setAdditionalShaderChannels(7);
  canvas.setOverrideSorting(true);
  canvas.setSortingOrder(sortingOrder);
  KiosaExtension::GetOrAddComponent<kiosa::ui::CanvasGroup>(gameObj);
  if (bSetRectTransform) {
    // The pointer form of dynamic_cast gives null for a transform that is no rectangle; the error
    // is logged and the scaler and hit tester are still added. The pivot is passed back unchanged.
    if (auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&gameObj.transform()))
      rect->setPlacement({0, 0}, {1, 1}, rect->pivot(), {0, 0}, {0, 0});
    else
      zun::log()->Error("InternalCanvas: '" + gameObj.name() + "' is not a UI node, so it cannot be stretched");
  }
  auto& scaler = KiosaExtension::GetOrAddComponent<kiosa::ui::CanvasScaler>(gameObj);
  scaler.setUiScaleMode(kiosa::ui::ScaleMode::ScaleWithScreenSize);
  scaler.setReferenceResolution(TAdapter::designSize());
  scaler.setScreenMatchMode(kiosa::ui::ScreenMatchMode::Expand);
  KiosaExtension::GetOrAddComponent<kiosa::ui::GraphicRaycaster>(gameObj);
}

}  // namespace Zun
