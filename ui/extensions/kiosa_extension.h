#pragma once
// Small operations on engine objects used across the framework and the game: language-key label
// setters, get-or-add of components, scene membership, layers, child destruction, toggle groups,
// UI rectangles on screen, ground-plane vectors and per-axis position and scale setters.
//
// A label is a UI text, an input a text-entry field. The label setters take the language key and
// up to five arguments; a target that is null, destroyed, or has no label reports an Error and
// nothing changes.

#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/rt/class_info.h"
#include "kernel/text/format_arg.h"

namespace kiosa::ui {
class RectTransform;
class ScreenProjector;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace kiosa::ui

namespace Zun {

class KiosaExtension {
 public:
  /// The most arguments a label setter passes to the language module.
  static constexpr size_t kMaxLabelParams = 5;

  // ---- labels and inputs ----
  /// The label shows the key's text in the current language with the arguments; an empty key
  /// gives ""; more than five arguments leave the text as it was.
  static void setLabelValue(const kiosa::Handle<kiosa::ui::Text>& label, std::string_view sLanguageKey,
                            std::span<const FormatArg> lParams = {});
  template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...))
  static void setLabelValue(const kiosa::Handle<kiosa::ui::Text>& label, std::string_view sLanguageKey,
                            const A&... params) {
    const std::array<FormatArg, sizeof...(A)> packed{FormatArg(params)...};
    setLabelValue(label, sLanguageKey, std::span<const FormatArg>(packed));
  }
  /// The same on the target's label, else on its input's text.
  static void SetLabelValue(const kiosa::Handle<kiosa::Component>& target, std::string_view sLanguageKey,
                            std::span<const FormatArg> lParams = {});
  template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...))
  static void SetLabelValue(const kiosa::Handle<kiosa::Component>& target, std::string_view sLanguageKey,
                            const A&... params) {
    const std::array<FormatArg, sizeof...(A)> packed{FormatArg(params)...};
    SetLabelValue(target, sLanguageKey, std::span<const FormatArg>(packed));
  }
  /// The same on the label of the target's input placeholder; false when it has no input.
  static bool SetPlaceHolder(const kiosa::Handle<kiosa::Component>& target, std::string_view sLanguageKey,
                             std::span<const FormatArg> lParams = {});
  /// The target's label, else its input, shows the amount as money.
  static void SetLabelGoldValue(const kiosa::Handle<kiosa::Component>& target, double iCount);

  // ---- scene objects and nodes ----
  template <class T>
  static T& GetOrAddComponent(kiosa::SceneObject& go) {
    if (T* found = go.getComponent<T>()) return *found;
    return *go.addComponent<T>();
  }
  /// The same for a registered component class.
  static kiosa::Component& GetOrAddComponent(kiosa::SceneObject& go, const kiosa::rt::ClassInfo& type);
  /// The object belongs to a loaded scene (not to a template asset).
  static bool InScene(const kiosa::SceneObject& go);
  /// The object and every descendant, inactive ones too, get the layer.
  static void SetLayerRecursively(kiosa::SceneObject& go, int layer);
  /// After start-up: hides the template entities below the object and settles their instances,
  /// then destroys the children at the end of the frame, last child first. Before start-up the
  /// children are destroyed at once.
  static void DestroyAllChildren(kiosa::SceneObject& go);
  /// The first toggle of the group that is on, or null.
  static kiosa::ui::Toggle* GetActiveTogglesByZero(const kiosa::ui::ToggleGroup& group);
  /// Turns the node about the vertical axis to face the ground point (p.x, p.y) as world x and z.
  static void LookAt2D(kiosa::Transform& node, kiosa::Vec2 p);

  // ---- UI rectangles ----
  /// From world corner 0 (bottom left) to corner 2 (top right) on screen.
  static kiosa::Rect RectTransToScreenPos(const kiosa::ui::RectTransform& rt, const kiosa::ui::ScreenProjector* cam);
  /// The screen rectangles overlap; edges that only touch do not.
  static bool RectTransformOverlap(const kiosa::ui::RectTransform& rectTransform, const kiosa::ui::RectTransform& TargetRt,
                                   const kiosa::ui::ScreenProjector* cam);

  // ---- vectors ----
  static kiosa::Vec2 ToVector2(kiosa::Vec3 v) { return {v.x, v.z}; }
  static kiosa::Vec3 ToVector3(kiosa::Vec2 v) { return {v.x, 0, v.y}; }
  static kiosa::Vec3 ToVector3(kiosa::Vec2 v, float y) { return {v.x, y, v.y}; }

  // ---- one axis of the world position, the local position or the local scale ----
  static void SetPositionX(kiosa::Transform& node, float value);
  static void SetPositionY(kiosa::Transform& node, float value);
  static void SetPositionZ(kiosa::Transform& node, float value);
  static void AddPositionX(kiosa::Transform& node, float value);
  static void AddPositionY(kiosa::Transform& node, float value);
  static void AddPositionZ(kiosa::Transform& node, float value);
  static void SetLocalPositionX(kiosa::Transform& node, float value);
  static void SetLocalPositionY(kiosa::Transform& node, float value);
  static void SetLocalPositionZ(kiosa::Transform& node, float value);
  static void AddLocalPositionX(kiosa::Transform& node, float value);
  static void AddLocalPositionY(kiosa::Transform& node, float value);
  static void AddLocalPositionZ(kiosa::Transform& node, float value);
  static void SetLocalScaleX(kiosa::Transform& node, float value);
  static void SetLocalScaleY(kiosa::Transform& node, float value);
  static void SetLocalScaleZ(kiosa::Transform& node, float value);
  static void AddLocalScaleX(kiosa::Transform& node, float value);
  static void AddLocalScaleY(kiosa::Transform& node, float value);
  static void AddLocalScaleZ(kiosa::Transform& node, float value);
};

}  // namespace Zun
