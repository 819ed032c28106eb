#pragma once
// The base of every code-built panel component: a layout description (root node and styles)
// built on the component's own rectangle, then ExOperation to find controls by path.
// Three ways to be built: Init<T> at once; Init(type, false) left empty until InitLayout; and
// the enable path, which rebuilds only after onClearChild cleared bInitEnd.

#include <string>

#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/utils.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/rt/class_info.h"
#include "engine/ui/rect_transform.h"
#include "ui/extensions/kiosa_extension.h"

namespace Zun {

class DebugComp_Base : public kiosa::Behaviour {
 public:
  static constexpr const char* kNotAPanelComponent = "type must inherit from KavDebugComp_Base";

  bool bLayoutInitialized = false;
  bool bInitEnd = true;

  virtual std::string sName() const = 0;
  virtual WID::EleNodePtr GetNode() = 0;
  virtual WID::StyleDict GetStyles() = 0;
  virtual void ExOperation() {}

  /// A new rectangle under `parent` with a T, built at once.
  template <class T>
  static T& Init(kiosa::SceneObject& parent) {
    kiosa::ui::RectTransform& rect = WID::Utils::CreateRectNode("", &parent);
    T& ins = KiosaExtension::GetOrAddComponent<T>(rect.gameObject());
    Build(ins, rect);
    return ins;
  }
  /// A new rectangle under `parent` with a component of `type`, built with `bInitLayout`; a type
  /// that is not a panel component throws before anything is made.
  static DebugComp_Base& Init(kiosa::SceneObject& parent, const kiosa::rt::ClassInfo& type, bool bInitLayout);
  static void InitLayout(DebugComp_Base& ins);

 protected:
  void onEnable() override;
  /// Destroys the children and lets the next enable build the layout again.
  void onClearChild();

 private:
  static void Build(DebugComp_Base& ins, kiosa::ui::RectTransform& rect);
};

}  // namespace Zun
