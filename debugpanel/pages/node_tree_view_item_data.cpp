/*
 * Builds the rows of the node tree and the inspector, and turns a row into the text shown for it.
 * The three constructors fill the same record from plain values, a live object or a scene. Both
 * colouring functions call NodeRowText first and wrap its result in colour markup only where the
 * row's state asks for it.
 */
#include "debugpanel/pages/node_tree_view_item_data.h"

#include <utility>

#include "engine/core/scene.h"

namespace Zun {

namespace {

// Folds both halves of the id into one integer, so a reused index with a new generation gives
// another value: index 5 with generation 1 becomes 5 ^ 1048576 = 1048581.
int32_t HashOf(kiosa::ObjectId id) { return static_cast<int32_t>(id.index ^ (id.generation << 20)); }

std::string Colored(const std::string& color, const std::string& text) {
  return "<color=" + color + ">" + text + "</color>";
}

}  // namespace

NodeTreeViewItemData::NodeTreeViewItemData(std::shared_ptr<NodeTreeViewItemData> parent, int32_t iSiblingIndex,
                                           int32_t iDepth, int32_t iChildCount, std::string sTitle, bool bIsActive,
                                           bool bIsNonPublic)
    : parent(parent),
      iDepth(iDepth),
      iSiblingIndex(iSiblingIndex),
      bIsActive(bIsActive),
      sTitle(std::move(sTitle)),
      iChildCount(iChildCount),
      bIsNonPublic(bIsNonPublic) {}

NodeTreeViewItemData::NodeTreeViewItemData(kiosa::SceneObject& object, std::shared_ptr<NodeTreeViewItemData> parent,
                                           int32_t iSiblingIndex, int32_t iDepth, std::string sPath,
                                           int32_t iChildCount)
    : go(object),
      parent(parent),
      iDepth(iDepth),
      iSiblingIndex(iSiblingIndex),
      sPath(std::move(sPath)),
      insHashCode(HashOf(object.id())),
      bIsActive(object.activeInHierarchy()),
      sTitle(object.name().empty() ? "Null" : object.name()),
      iChildCount(iChildCount) {}

// Leaves iDepth at 0 and bIsActive at true from the member defaults, and go empty, so TreeRowText
// shows a new scene row uncoloured.
NodeTreeViewItemData::NodeTreeViewItemData(const kiosa::Scene& s, std::shared_ptr<NodeTreeViewItemData> parent,
                                           int32_t iSiblingIndex, int32_t iChildCount)
    : scene(s.name()),
      parent(parent),
      iSiblingIndex(iSiblingIndex),
      insHashCode(s.handle()),
      sTitle(s.name() + "(Scene)"),
      iChildCount(iChildCount) {}

// The result refers to `buffer` and holds only until that is next written. An unfolded row at
// depth 2 titled A with 3 children gives two tabs, "▽", the no-break space and "A(3)".
const std::string& NodeRowText(const NodeTreeViewItemData& data, std::string& buffer) {
  // A negative depth counts as 0; cast to size_t unchecked, it would ask for a huge string.
  buffer.assign(static_cast<size_t>(data.iDepth > 0 ? data.iDepth : 0), '\t');
  if (data.iChildCount > 0) buffer += data.bExpand ? "▽" : "▷";
  buffer += "\u00a0";
  buffer += data.sTitle;
  if (data.iChildCount > 0) buffer += "(" + std::to_string(data.iChildCount) + ")";
  return buffer;
}

std::string TreeRowText(const NodeTreeViewItemData& data, std::string& buffer) {
  const std::string& text = NodeRowText(data, buffer);
  return data.bIsActive ? text : Colored("#666666", text);
}

std::string InspectorRowText(const NodeTreeViewItemData& data, std::string& buffer) {
  std::string color = data.bIsNonPublic ? "#ff707e" : "#ffffff";
  // Appends the alpha digits, so an inactive public row becomes "#ffffff77", no longer equals
  // plain white and does get markup below.
  if (!data.bIsActive) color += "77";
  const std::string& text = NodeRowText(data, buffer);
  return color == "#ffffff" ? text : Colored(color, text);
}

}  // namespace Zun
