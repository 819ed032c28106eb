#pragma once
// zun.ui: the framework's UI services in one static class: the button module (created on first
// use and forgotten at its shutdown), the toast and dialog shortcuts, and the button-click
// analytics switches. The click mask (TClickMask), the screen adaptation (TAdapter), the class
// member tables (TClass) and the node-tree functions (TNode) stand beside it.

#include <memory>
#include <string>

#include "engine/core/scene_object.h"

namespace kiosa::ui {
class Button;
}

namespace Zun {
namespace cfg {
class DialogNotifyInfo;
}

class BaseNode;
class TButton;

class ui {
 public:
  /// The button module, fetched from the module registry (and created) when not held.
  static TButton& button();

  /// The toast "TipHint" with a language key.
  static void Tip(const std::string& content);
  /// The dialog "DialogNotify" with a text and no choice.
  static void ShowDialogNotify(const std::string& sContent);
  /// The dialog "DialogNotify" as the record describes it (texts, buttons, callbacks).
  static void ShowDialogNotify(std::shared_ptr<cfg::DialogNotifyInfo> info);

  /// The click sound and analytics of a button node, as a click gives them.
  static void button_AudioAndMobClick(kiosa::SceneObject& node, bool bValue = true);
  /// No more click analytics for that button of that node.
  static void button_noMobClick(BaseNode& instance, kiosa::SceneObject& go);
  static void button_noMobClick(BaseNode& instance, kiosa::ui::Button& btn);
  /// No more button-click analytics at all.
  static void button_Hide_MobClick();

 private:
  friend class TButton;
  static TButton*& _button();
};

}  // namespace Zun
