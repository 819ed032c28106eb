#pragma once
// The "rect" placement of template nodes: a node with a "rect" object is made with a
// RectTransform and these values, each optional and each two numbers:
//   "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"
// (applied in that order), and "offsetMin", "offsetMax" (applied after them).

#include "engine/resources/json_document.h"

namespace kiosa {
class Transform;
}

namespace kiosa::ui {

/// Reads a node's "rect" values; throws std::runtime_error naming the bad key.
void readRectValues(Transform& into, const Json& values);
/// Copies the rectangle of one RectTransform onto another.
void copyRectValues(const Transform& from, Transform& to);
/// Registers the kind with the resources' transform kinds (idempotent).
void registerRectTransformKind();

}  // namespace kiosa::ui
