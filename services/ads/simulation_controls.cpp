/*
 * Builds image, text and panel controls in code. Each factory gets its object from Node, adds one
 * component and sets its look; callers may then override size, text or colour.
 */
#include "services/ads/simulation_controls.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zun::SimulationControls {
namespace {

using kiosa::SceneObject;
using kiosa::ui::RectTransform;

constexpr const char* kDefaultFont = "Arial.ttf";

// Centres the object on its parent with a zero offset. Creating it with RectTransform is what
// makes the unchecked cast valid.
SceneObject& Node(const char* name, SceneObject* parent, kiosa::Vec2 size) {
  SceneObject* node = SceneObject::create<RectTransform>(name, parent);
  static_cast<RectTransform&>(node->transform()).setPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
  return *node;
}

}  // namespace

kiosa::ui::Image& CreateDefaultImage(SceneObject* parent) {
  auto& image = *Node("Image", parent, {100, 100}).addComponent<kiosa::ui::Image>();
  image.setColor({1, 1, 1, 1});
  return image;
}

kiosa::ui::Text& CreateDefaultText(SceneObject* parent) {
  auto& text = *Node("Text", parent, {160, 30}).addComponent<kiosa::ui::Text>();
  text.setFont(kDefaultFont);
  text.setFontSize(14);
  // The float divisor matters: 50 / 255 in integers would be 0, here it is about 0.196.
  text.setColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1});
  text.setAlignment(kiosa::ui::TextAnchor::UpperLeft);
  return text;
}

kiosa::ui::Image& CreateDefaultPanel(SceneObject* parent) {
  SceneObject& node = Node("Panel", parent, {0, 0});
  // Stretching replaces the centred 0 x 0 placement that Node gave.
  static_cast<RectTransform&>(node.transform()).stretchToParent();
  auto& image = *node.addComponent<kiosa::ui::Image>();
  image.setColor({1, 1, 1, 100 / 255.0f});
  return image;
}

}  // namespace Zun::SimulationControls
