/*
 * Builds each control in two steps: a RectTransform node is created and placed under the parent,
 * then its graphic component is added and given the default figures. Images and texts are placed
 * by centredNode, panels by stretchOverParent.
 */
#include "engine/ui/default_controls.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kiosa::ui {
namespace {

using F = DefaultControlFigures;

SceneObject& centredNode(SceneObject* parent, std::string name, Vec2 size) {
  SceneObject* node = SceneObject::create<RectTransform>(std::move(name), parent);
  // The cast holds because the node was just created with a RectTransform. Anchors and pivot all
  // at 0.5 keep it centred when the parent changes size.
  static_cast<RectTransform&>(node->transform()).setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
  return *node;
}

}  // namespace

void stretchOverParent(SceneObject& node) {
  // The node must already have a RectTransform, since the static cast does not check.
  static_cast<RectTransform&>(node.transform()).setPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image& createDefaultImage(SceneObject* parent, std::string name) {
  Image& image = *centredNode(parent, std::move(name), F::kImageSize).addComponent<Image>();
  image.setColor(F::kImageColor);
  return image;
}

Text& createDefaultText(SceneObject* parent, std::string text, std::string name) {
  Text& label = *centredNode(parent, std::move(name), F::kTextSize).addComponent<Text>();
  label.setFont(std::string(kDefaultFontName));
  label.setFontSize(F::kTextFontSize);
  label.setAlignment(TextAnchor::UpperLeft);
  label.setColor(F::kTextColor);
  label.setText(std::move(text));
  return label;
}

Image& createDefaultPanel(SceneObject* parent, std::string name) {
  SceneObject* node = SceneObject::create<RectTransform>(std::move(name), parent);
  stretchOverParent(*node);
  Image& panel = *node->addComponent<Image>();
  panel.setColor(F::kPanelColor);
  return panel;
}

}  // namespace kiosa::ui
