#pragma once
// The layout sizes of an object, combined from its layout elements (see ILayoutElement):
// min defaults to 0, preferred is at least min, flexible defaults to 0.

namespace kiosa {
class SceneObject;
}

namespace kiosa::ui {

class RectTransform;

float minSize(const RectTransform& rect, int axis);
float preferredSize(const RectTransform& rect, int axis);
float flexibleSize(const RectTransform& rect, int axis);
/// Whether a LayoutElement takes the object out of its parent's layout.
bool ignoresLayout(const SceneObject& object);

}  // namespace kiosa::ui
