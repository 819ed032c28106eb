/*
 * Decides whether a simulation may be shown and builds the controls it uses. The create methods
 * start from the engine's default control and then override its size and look, while
 * AddToTopPersistCanvas hangs a finished object into the window module's canvas.
 */
#include "services/ads/simulation_tool.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/manager/zun.h"
#include "kernel/package/engine_api.h"
#include "kernel/package/package_common.h"
#include "kernel/settings/sdk_config.h"
#include "kernel/shells/service_interfaces.h"
#include "engine/ui/default_controls.h"
#include "ui/reflection/t_node.h"
#include "ui/window/window_common.h"

namespace Zun {
namespace {

void SetSize(kiosa::SceneObject& node, float width, float height) {
  static_cast<kiosa::ui::RectTransform&>(node.transform()).setSizeDelta({width, height});
}

}  // namespace

// With ads disabled in the editor, true gives false, while false still leaves the decision to
// bNoShowSimulation. A missing ad module does not block anything, but outside the editor a missing
// package module does.
bool Simulation_Tool::IsShowSimulation(bool bEnableAd) {
  if (!EngineAPI::EditorMode()) {
    auto* bridge = dynamic_cast<PackageCommon*>(zun::package());
    if (!bridge || !bridge->IsDebugMode()) return false;
  }
  if (bEnableAd) {
    IAdsCommon* ads = zun::ad();
    if (ads && !ads->IsEnableAd()) return false;
  }
  return !SDKConfig::instance().bNoShowSimulation;
}

kiosa::ui::RectTransform& Simulation_Tool::AddToTopPersistCanvas(kiosa::SceneObject& obj, int iOrder) {
  auto* windows = dynamic_cast<WindowCommon*>(zun::window());
  WindowWidGroup* top = windows ? windows->TopPersistCanvas() : nullptr;
  // Without a window module or its canvas the parent is null, which puts the object at the top
  // level.
  obj.setParent(top ? &top->gameObject() : nullptr, false);
  TNode::InternalCanvas(obj, iOrder, true);
  // The cast is unchecked, so the object's transform must be a RectTransform by this point.
  return static_cast<kiosa::ui::RectTransform&>(obj.transform());
}

kiosa::ui::Image& Simulation_Tool::CreateImage(float width, float height, kiosa::Color color, kiosa::SceneObject* parent) {
  kiosa::ui::Image& image = kiosa::ui::createDefaultImage(parent);
  SetSize(image.gameObject(), width, height);
  image.setColor(color);
  return image;
}

kiosa::ui::Text& Simulation_Tool::CreateText(float width, float height, const std::string& text, int iFontSize,
                                             kiosa::Color color, kiosa::SceneObject* parent) {
  kiosa::ui::Text& label = kiosa::ui::createDefaultText(parent);
  SetSize(label.gameObject(), width, height);
  label.setText(text);
  label.setFontSize(iFontSize);
  label.setColor(color);
  return label;
}

// Keeps the default panel's size and colour, unlike the image and text helpers.
kiosa::Transform& Simulation_Tool::CreatePanel(kiosa::SceneObject* parent) {
  return kiosa::ui::createDefaultPanel(parent).gameObject().transform();
}

}  // namespace Zun
