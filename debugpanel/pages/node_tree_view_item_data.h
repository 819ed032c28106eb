#pragma once
// One row of the node tree and of the node inspector, the collapse filter over a flat pre-order
// list of such rows, and the texts a row shows. A row holds handles only: an object row its
// object, a scene row the scene's name and identity.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "content/config/data_base.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace kiosa {
class Scene;
}

namespace Zun {

class NodeTreeViewItemData final : public cfg::DataBase {
 public:
  kiosa::Handle<kiosa::SceneObject> go;
  std::string scene;  // the scene's name, scene rows only
  std::weak_ptr<NodeTreeViewItemData> parent;
  int32_t iDepth = 0;
  int32_t iSiblingIndex = 0;
  bool bExpand = true;
  std::string sPath;
  int32_t insHashCode = 0;
  bool bIsActive = true;
  std::string sTitle;
  int32_t iChildCount = 0;
  bool bIsNonPublic = false;

  NodeTreeViewItemData() = default;
  /// An inspector row.
  NodeTreeViewItemData(std::shared_ptr<NodeTreeViewItemData> parent, int32_t iSiblingIndex, int32_t iDepth,
                       int32_t iChildCount, std::string sTitle, bool bIsActive, bool bIsNonPublic);
  /// An object row: titled by the object's name ("Null" when empty), active as in the scene.
  NodeTreeViewItemData(kiosa::SceneObject& go, std::shared_ptr<NodeTreeViewItemData> parent, int32_t iSiblingIndex,
                       int32_t iDepth, std::string sPath, int32_t iChildCount);
  /// A scene row at depth 0: the scene's name and "(Scene)".
  NodeTreeViewItemData(const kiosa::Scene& scene, std::shared_ptr<NodeTreeViewItemData> parent,
                       int32_t iSiblingIndex, int32_t iChildCount);
};

/// The collapse filter: rows below a folded row are hidden. One integer of state, reset to none
/// before and after every pass.
struct NodeCollapseFilter {
  static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
  int32_t iFilterHelper = kNone;

  bool operator()(const NodeTreeViewItemData& data) {
    if (iFilterHelper < data.iDepth) return false;
    iFilterHelper = data.bExpand ? kNone : data.iDepth;
    return true;
  }
  void Reset() { iFilterHelper = kNone; }
};

/// Depth tabs, the fold mark (rows with children), a no-break space, the title and "(count)";
/// written into `buffer`, which keeps its storage between rows.
const std::string& NodeRowText(const NodeTreeViewItemData& data, std::string& buffer);
/// The tree's colouring: inactive rows in grey markup.
std::string TreeRowText(const NodeTreeViewItemData& data, std::string& buffer);
/// The inspector's colouring: non-public rows red, inactive rows half transparent.
std::string InspectorRowText(const NodeTreeViewItemData& data, std::string& buffer);

}  // namespace Zun
