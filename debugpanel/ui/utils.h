#pragma once
// The generator of code-built UI: turns EleNode trees into scene objects under a parent, styles
// each node (its own style, then the named ones, then the keys of its parent's children and of
// its own path), and runs the styles' deferred operations once the whole tree exists, grouped by
// style in the order each style was first met.
//
// Lookups by path ("a/b/c") find inactive objects too and try every same-named child at each
// step until the whole path matches. The throwing forms raise Zun::Exception naming the path and
// its start node; inside a deferred operation that ends the generation (later operations are
// dropped, the objects made stay).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "debugpanel/ui/colors.h"
#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/ele_style.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_anchor.h"
#include "kernel/base/exception.h"
#include "kernel/base/type_name.h"

namespace kiosa::ui {
class RectTransform;
class Text;
}  // namespace kiosa::ui

namespace Zun::WID {

/// Style names and node paths to styles, supplied per page.
using StyleDict = std::unordered_map<std::string, std::shared_ptr<EleStyle>>;

/// The nodes that received each style with an operation, in the order the styles first came.
class OperationsMap {
 public:
  void Add(const std::shared_ptr<EleStyle>& style, const EleNodePtr& node);
  bool empty() const { return entries_.empty(); }
  void clear();

 private:
  friend class Utils;
  struct Entry {
    std::shared_ptr<EleStyle> style;
    std::vector<EleNodePtr> nodes;
  };
  std::vector<Entry> entries_;
  std::unordered_map<const EleStyle*, size_t> index_;
};

class Utils {
 public:
  /// Builds `lNodes` as new objects under `parent`, `nodeLayer` being the path prefix of the
  /// top-level nodes; then runs the deferred operations. `dStyles` may be null or empty.
  static void GenerateNodes(const EleNode::ChildList& lNodes, const StyleDict* dStyles, kiosa::SceneObject& parent,
                            const std::string& nodeLayer = "");
  /// Uses `rect` as the object of `node` (its name unchanged), styles it, builds the children
  /// under it (their paths start with `node.sName`), then runs the deferred operations.
  static void GenerateExistNode(EleNode& node, kiosa::ui::RectTransform& rect, const StyleDict* dStyles);
  /// A new object named `name` with a rectangle, under `parent`.
  static kiosa::ui::RectTransform& CreateRectNode(const std::string& name, kiosa::SceneObject* parent);
  /// Anchors (0,0)-(1,1) and zero offsets.
  static kiosa::ui::RectTransform& AnchoredFillUp(kiosa::ui::RectTransform& rect);
  /// The built-in font, the content, alignment, raycast flag, colour, size and best fit.
  static kiosa::ui::Text& InitTextComp(kiosa::ui::Text& text, Color32 color, const std::string& content,
                                       kiosa::ui::TextAnchor alignment, bool bestFit, int size, bool bRayCast);

  /// The object at `path` below `root` ("" is the root itself), or null.
  static kiosa::SceneObject* Find(kiosa::SceneObject& root, std::string_view path);
  /// The same; a missing object throws.
  static kiosa::SceneObject& FindChecked(kiosa::SceneObject& root, std::string_view path);
  /// The component T of the object at `path`; a missing object or component throws.
  template <class T>
  static T& FindComp(kiosa::SceneObject& root, std::string_view path) {
    kiosa::SceneObject& found = FindChecked(root, path);
    if (T* c = found.getComponent<T>()) return *c;
    throw MissingComponent(root, path, ShortTypeName(FullTypeName<T>()));
  }
  /// The component T of a generated node's object; throws when it has none.
  template <class T>
  static T& NodeComp(const EleNode& node) {
    return FindComp<T>(NodeObject(node), "");
  }
  /// The object a generated node made; throws when there is none.
  static kiosa::SceneObject& NodeObject(const EleNode& node);

  // ---- the steps of a generation ----
  static void GenerateNodesInternal(const EleNode::ChildList& lNodes, const StyleDict* dStyles,
                                    kiosa::SceneObject& root, const std::string& nodeLayer,
                                    OperationsMap& dOperationsMap);
  static void ApplyStyles(const EleNodePtr& node, kiosa::ui::RectTransform& rect, const StyleDict* dStyles,
                          const std::string& nodeLayer, OperationsMap& dOperationsMap);
  static void ApplyCommonStyle(kiosa::ui::RectTransform& rect, const std::shared_ptr<EleStyle>& style,
                               const EleNodePtr& node, OperationsMap& dOperationsMap);
  static void ApplyStyleOperations(OperationsMap& dOperationsMap);

 private:
  static Exception MissingComponent(const kiosa::SceneObject& root, std::string_view path, const std::string& type);
};

}  // namespace Zun::WID
