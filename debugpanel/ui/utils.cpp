/*
 * Turns a tree of EleNode descriptions into scene objects, creating each parent before its
 * children and styling each object as soon as it exists. Rectangle settings and components are
 * applied at once, while a style's exOperation is only noted in an OperationsMap. That one map is
 * passed through the whole recursion, so nodes from different branches that share a style end up
 * in the same entry. The two entry points, GenerateNodes and GenerateExistNode, run the noted
 * operations after the recursion has returned. The path lookups at the end of the chain work on
 * the finished objects and do not need the descriptions.
 */
#include "debugpanel/ui/utils.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun::WID {
namespace {

using kiosa::SceneObject;
using kiosa::ui::RectTransform;

/// `layer + "/" + name` with every leading "/" removed.
std::string PathKey(const std::string& layer, std::string_view name) {
  std::string key = layer;
  key += '/';
  key += name;
  const size_t first = key.find_first_not_of('/');
  return first == std::string::npos ? std::string() : key.substr(first);
}

// A null result means the key is missing. A key stored with an empty style still gives a non-null
// result, and ApplyCommonStyle skips it.
const std::shared_ptr<EleStyle>* Lookup(const StyleDict& styles, const std::string& key) {
  const auto it = styles.find(key);
  return it == styles.end() ? nullptr : &it->second;
}

// Cuts the first segment off `path` and leaves the remainder there: "a/b/c" returns "a" and leaves
// "b/c". Both "a" and "a/" leave an empty path, so a trailing slash changes nothing.
std::string_view NextSegment(std::string_view& path) {
  const size_t slash = path.find('/');
  const std::string_view segment = path.substr(0, slash);
  path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  return segment;
}

/// Depth-first over same-named children, so a path matches wherever it can.
SceneObject* FindFrom(SceneObject& node, std::string_view path) {
  if (path.empty()) return &node;
  std::string_view rest = path;
  const std::string_view segment = NextSegment(rest);
  // Empty segments are skipped, so "/a//b" finds the same object as "a/b".
  if (segment.empty()) return FindFrom(node, rest);
  for (const auto& child : node.children()) {
    // An object already marked for destruction must not hide a live sibling of the same name.
    if (child->destroyRequested() || child->name() != segment) continue;
    if (SceneObject* found = FindFrom(*child, rest)) return found;
  }
  return nullptr;
}

}  // namespace

// Styles are told apart by address, not by content. The size passed to try_emplace is the position
// the new entry is about to take; for a known style the stored position is kept. A node that
// receives the same style twice is listed twice, so the operation runs twice for it.
void OperationsMap::Add(const std::shared_ptr<EleStyle>& style, const EleNodePtr& node) {
  const auto [it, added] = index_.try_emplace(style.get(), entries_.size());
  if (added) entries_.push_back({style, {}});
  entries_[it->second].nodes.push_back(node);
}

// Both go together, because index_ holds positions in entries_.
void OperationsMap::clear() {
  entries_.clear();
  index_.clear();
}

void Utils::GenerateNodes(const EleNode::ChildList& lNodes, const StyleDict* dStyles, SceneObject& parent,
                          const std::string& nodeLayer) {
  OperationsMap operations;
  GenerateNodesInternal(lNodes, dStyles, parent, nodeLayer, operations);
  ApplyStyleOperations(operations);
}

void Utils::GenerateExistNode(EleNode& node, RectTransform& rect, const StyleDict* dStyles) {
  // The caller owns the root description; the map only borrows it for this call.
  const EleNodePtr root(EleNodePtr(), &node);
  OperationsMap operations;
  // Deferred operations receive only the node, so `go` has to be set before they run; NodeObject
  // throws without it.
  node.go = &rect.gameObject();
  ApplyStyles(root, rect, dStyles, "", operations);
  GenerateNodesInternal(node.lChild, dStyles, rect.gameObject(), node.sName, operations);
  ApplyStyleOperations(operations);
}

RectTransform& Utils::CreateRectNode(const std::string& name, SceneObject* parent) {
  SceneObject* go = SceneObject::create<RectTransform>(name, parent);
  return KiosaExtension::GetOrAddComponent<RectTransform>(*go);
}

RectTransform& Utils::AnchoredFillUp(RectTransform& rect) {
  rect.setAnchorMin({0, 0});
  rect.setAnchorMax({1, 1});
  rect.setOffsetMax({0, 0});
  rect.setOffsetMin({0, 0});
  return rect;
}

kiosa::ui::Text& Utils::InitTextComp(kiosa::ui::Text& text, Color32 color, const std::string& content,
                                     kiosa::ui::TextAnchor alignment, bool bestFit, int size, bool bRayCast) {
  text.setFont(std::string(kiosa::ui::kDefaultFontName));
  text.setText(content);
  text.setAlignment(alignment);
  text.setRaycastTarget(bRayCast);
  text.setColor(ToColor(color));
  text.setFontSize(size);
  text.setResizeTextForBestFit(bestFit);
  return text;
}

SceneObject* Utils::Find(SceneObject& root, std::string_view path) { return FindFrom(root, path); }

SceneObject& Utils::FindChecked(SceneObject& root, std::string_view path) {
  if (SceneObject* found = FindFrom(root, path)) return *found;
  throw Exception("no node at path \"" + std::string(path) + "\" under \"" + root.name() + "\"");
}

SceneObject& Utils::NodeObject(const EleNode& node) {
  if (SceneObject* go = node.go.get()) return *go;
  throw Exception("the node \"" + node.sName + "\" has no object");
}

// Returns the exception instead of throwing it, so the throw stays visible in the FindComp
// template. Calls through NodeComp search with an empty path, so their message shows path "".
Exception Utils::MissingComponent(const SceneObject& root, std::string_view path, const std::string& type) {
  return Exception("no " + type + " on the node at path \"" + std::string(path) + "\" under \"" + root.name() + "\"");
}

void Utils::GenerateNodesInternal(const EleNode::ChildList& lNodes, const StyleDict* dStyles, SceneObject& root,
                                  const std::string& nodeLayer, OperationsMap& dOperationsMap) {
  for (const EleNodePtr& node : lNodes) {
    if (!node) continue;
    RectTransform& rect = CreateRectNode(node->sName, &root);
    node->go = &rect.gameObject();
    ApplyStyles(node, rect, dStyles, nodeLayer, dOperationsMap);
    // Below a top-level "Panel" with an empty layer this passes "/Panel"; PathKey drops the
    // leading slash, so the lookup still uses "Panel/Title".
    GenerateNodesInternal(node->lChild, dStyles, rect.gameObject(), nodeLayer + "/" + node->sName, dOperationsMap);
  }
}

// Styles are applied one over the other, so for the rectangle a later style overwrites what it
// sets again, while operations add up.
void Utils::ApplyStyles(const EleNodePtr& node, RectTransform& rect, const StyleDict* dStyles,
                        const std::string& nodeLayer, OperationsMap& dOperationsMap) {
  if (node->defStyle) ApplyCommonStyle(rect, node->defStyle, node, dOperationsMap);
  if (!dStyles || dStyles->empty()) return;
  std::string_view names = node->sStyle;
  while (!names.empty()) {
    // Splits at commas without trimming: "title,,big" gives "title" and "big", but "title, big"
    // looks up " big" with its space. Names not in the dictionary are passed over silently.
    const size_t comma = names.find(',');
    const std::string name(names.substr(0, comma));
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    if (name.empty()) continue;
    if (const auto* style = Lookup(*dStyles, name)) ApplyCommonStyle(rect, *style, node, dOperationsMap);
  }
  // The wildcard goes first so that the node's own path has the last word.
  if (const auto* style = Lookup(*dStyles, PathKey(nodeLayer, "*"))) ApplyCommonStyle(rect, *style, node, dOperationsMap);
  if (const auto* style = Lookup(*dStyles, PathKey(nodeLayer, node->sName)))
    ApplyCommonStyle(rect, *style, node, dOperationsMap);
}

void Utils::ApplyCommonStyle(RectTransform& rect, const std::shared_ptr<EleStyle>& style, const EleNodePtr& node,
                             OperationsMap& dOperationsMap) {
  if (!style) return;
  if (style->bFillUp) {
    AnchoredFillUp(rect);
  } else {
    // No anchors are set in this branch; those from an earlier style remain unless styleEx brings
    // its own.
    rect.setAnchoredPosition(style->position);
    rect.setSizeDelta(style->size);
  }
  rect.setPivot(style->pivot);
  // Must follow the fill-up branch, since these anchors and offsets replace the ones
  // AnchoredFillUp sets.
  if (const EleStyleEx* ex = style->styleEx.get()) {
    rect.setAnchorMax(ex->anchorMax);
    rect.setAnchorMin(ex->anchorMin);
    rect.setOffsetMax(ex->offsetMax);
    rect.setOffsetMin(ex->offsetMin);
  }
  for (const kiosa::rt::ClassInfo* type : style->lComps)
    if (type) KiosaExtension::GetOrAddComponent(rect.gameObject(), *type);
  // Only noted here, because the node's children are created after its styling.
  if (style->exOperation) dOperationsMap.Add(style, node);
}

void Utils::ApplyStyleOperations(OperationsMap& dOperationsMap) {
  // Taken out first: an operation that throws leaves nothing behind to run later.
  std::vector<OperationsMap::Entry> entries = std::move(dOperationsMap.entries_);
  // Also empties index_, whose positions would otherwise refer to entries that were moved away.
  dOperationsMap.clear();
  // If nodes 1 and 3 received style A and node 2 style B, the order is A on 1, A on 3, then B on
  // 2.
  for (const OperationsMap::Entry& entry : entries)
    for (const EleNodePtr& node : entry.nodes) entry.style->exOperation(*node);
}

}  // namespace Zun::WID
