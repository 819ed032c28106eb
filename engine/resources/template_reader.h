#pragma once
// Reading template and scene documents into prototypes.
//
// A template is {"root": node}; a scene is {"roots": [node, ...]}. A node:
//
//   { "id": 7,                       optional integer, unique in the file; the target of references
//     "name": "BtnConfirm",          required
//     "active": true,                default true
//     "layer": "UI",                 a layer name or index, default 0
//     "tag": "Untagged",
//     "transform": {"position": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1]},
//     "rect": {...},                 or another registered transform kind's key (transform_kinds.h)
//     "components": [
//       { "type": "Zun.DialogNotify",             a registered component class
//         "enabled": true,                        behaviours only, default true
//         "props": {"bFadeAlpha": true},          authored member values by name (JSON mapping;
//                                                 a record may be written as an array of its fields)
//         "refs": {"btnConfirm": {"node": 8}, "label": {"node": 9, "component": "kiosa.Text"}},
//         "assets": {"icon": {"path": "img/common", "sub": "btn_yes", "kind": "Sprite"}} } ],
//     "children": [ node, ... ] }
//
// A reference names a node of the same file by id; without "component" it goes to the first of
// the node's object and components that fits the member's type. An asset reference is loaded when
// the file is read ("sub" picks a sprite of a sheet by name; the kind defaults to the member's
// asset type). Unknown keys, classes and members, values of the wrong type, dangling references
// and missing assets are errors naming the node, component and member.
//
// A list member takes an array. A list of objects (handles) holds one reference per element:
//   "refs": {"targets": [{"node": 3}, {"node": 5}]}, "assets": {"frames": [{"path": "img/a"}, ...]}
// A list of records takes one object per element, whose members holding objects are references
// and whose other members are authored values; "props" may give the same list first:
//   "assets": {"lSprites": [{"lv": 1, "sprite": {"path": "img/lv", "sub": "lv1"}}, ...]}
// A bad element is reported with its index ("member 'targets': element 1: ...").

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/json_document.h"
#include "engine/resources/layer_names.h"
#include "engine/resources/prototype_forest.h"
#include "engine/resources/transform_kinds.h"
#include "engine/rt/registry.h"

namespace kiosa {

enum class DocumentShape { Template, Scene };

struct TemplateReadContext {
  /// Loads an asset a component refers to; an empty handle with `error` set when it cannot.
  using AssetLoad = std::function<Handle<Asset>(std::string_view path, AssetKind kind, std::string_view sub,
                                                std::string& error)>;
  const rt::Registry& registry;
  const TransformKinds& kinds;
  const LayerNames& layers;
  AssetLoad loadAsset;
};

/// The prototypes of the document; nullptr when it has problems, each one appended to `errors`.
std::unique_ptr<PrototypeForest> readTemplateDocument(const Json& doc, DocumentShape shape,
                                                      const TemplateReadContext& ctx, std::string label,
                                                      std::vector<std::string>& errors);

/// The asset kind a member of asset type `type` asks for (Any for Asset itself and unknown types).
AssetKind assetKindOfType(std::type_index type);
/// The kind of a kindName() text; nullopt for an unknown name.
std::optional<AssetKind> assetKindByName(std::string_view name);

}  // namespace kiosa
