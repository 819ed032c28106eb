/*
 * Fills a RectTransform from a JSON object or from another RectTransform, and registers both
 * operations with transformKinds() as the "rect" kind. Reading first collects the recognised keys
 * into local arrays and touches the transform once the whole object has been accepted, so a bad
 * key or value leaves it as it was.
 */
#include "engine/ui/rect_transform_kind.h"

#include <stdexcept>
#include <string>

#include "engine/resources/transform_kinds.h"
#include "engine/ui/rect_transform.h"

namespace kiosa::ui {
namespace {

Vec2 readVec2(const Json& j, const std::string& key) {
  float v[2];
  // The array's length of two tells readNumbers how many numbers to expect.
  if (!readNumbers(j, v)) throw std::runtime_error("rect key '" + key + "': " + numbersExpected(2));
  return {v[0], v[1]};
}

}  // namespace

void readRectValues(Transform& into, const Json& values) {
  auto* rt = dynamic_cast<RectTransform*>(&into);
  if (!rt) throw std::runtime_error("'rect' needs a RectTransform");
  if (!values.is_object()) throw std::runtime_error("'rect' must be an object");
  static constexpr const char* kKeys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                          "sizeDelta", "offsetMin", "offsetMax"};
  Vec2 v[7];
  bool given[7] = {};
  for (const auto& [key, value] : values.items()) {
    bool known = false;
    for (int i = 0; i < 7 && !known; ++i)
      if (key == kKeys[i]) {
        v[i] = readVec2(value, key);
        given[i] = known = true;
      }
    if (!known) throw std::runtime_error("unknown rect key '" + key + "'");
  }
  // Omitted keys keep the current value. Index 4 precedes 3 because setPlacement takes sizeDelta
  // before anchoredPosition, unlike kKeys.
  rt->setPlacement(given[0] ? v[0] : rt->anchorMin(), given[1] ? v[1] : rt->anchorMax(),
                   given[2] ? v[2] : rt->pivot(), given[4] ? v[4] : rt->sizeDelta(),
                   given[3] ? v[3] : rt->anchoredPosition());
  // These act on the anchors and pivot just set above.
  if (given[5]) rt->setOffsetMin(v[5]);
  if (given[6]) rt->setOffsetMax(v[6]);
}

void copyRectValues(const Transform& from, Transform& to) {
  auto* a = dynamic_cast<const RectTransform*>(&from);
  auto* b = dynamic_cast<RectTransform*>(&to);
  // A mismatch is silently ignored here, whereas readRectValues throws.
  if (!a || !b) return;
  b->setPlacement(a->anchorMin(), a->anchorMax(), a->pivot(), a->sizeDelta(), a->anchoredPosition());
}

void registerRectTransformKind() { transformKinds().add<RectTransform>("rect", &readRectValues, &copyRectValues); }

}  // namespace kiosa::ui
