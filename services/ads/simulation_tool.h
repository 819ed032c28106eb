#pragma once
// Helpers of the ad and payment simulation: whether any simulation is shown, and the controls it
// builds from code.

#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace kiosa {
class Transform;
}
namespace kiosa::ui {
class Image;
class RectTransform;
class Text;
}  // namespace kiosa::ui

namespace Zun {

class Simulation_Tool {
 public:
  /// Only in editor mode or when the host reports debug mode; with bEnableAd not while ads are
  /// disabled; never with SDKConfig.bNoShowSimulation.
  static bool IsShowSimulation(bool bEnableAd);
  /// Puts the object under the window module's top persistent canvas with its own overlay canvas
  /// at `iOrder`, stretched over it; gives back its rectangle.
  static kiosa::ui::RectTransform& AddToTopPersistCanvas(kiosa::SceneObject& obj, int iOrder);
  /// The default image control (no parent: the top level), of that size and colour.
  static kiosa::ui::Image& CreateImage(float width, float height, kiosa::Color color, kiosa::SceneObject* parent = nullptr);
  /// The default text control, of that size, text, font size and colour.
  static kiosa::ui::Text& CreateText(float width, float height, const std::string& text, int iFontSize,
                                     kiosa::Color color, kiosa::SceneObject* parent = nullptr);
  static kiosa::Transform& CreatePanel(kiosa::SceneObject* parent = nullptr);
  static void Clear() {}
};

}  // namespace Zun
