#pragma once
// How a code-built node's rectangle is placed and what it carries, plus the ready-made control
// templates. A style is shared by reference: one object may serve many nodes and keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/rt/class_info.h"
#include "engine/ui/ui_event.h"

namespace kiosa::ui {
class ToggleGroup;
}

namespace Zun::WID {

class EleNode;
using EleNodePtr = std::shared_ptr<EleNode>;

/// Explicit anchors and offsets, applied after the rest of a style.
class EleStyleEx {
 public:
  kiosa::Vec2 anchorMax{1, 1};
  kiosa::Vec2 anchorMin{0, 0};
  kiosa::Vec2 offsetMax{0, 0};
  kiosa::Vec2 offsetMin{0, 0};

  EleStyleEx() = default;
  EleStyleEx(kiosa::Vec2 anchorMin, kiosa::Vec2 anchorMax, kiosa::Vec2 offsetMin, kiosa::Vec2 offsetMax)
      : anchorMax(anchorMax), anchorMin(anchorMin), offsetMax(offsetMax), offsetMin(offsetMin) {}
};

/// A background and a font colour for button templates (all channels start at zero).
class ButtonStyle {
 public:
  kiosa::Color bgColor{0, 0, 0, 0};
  kiosa::Color fontColor{0, 0, 0, 0};
};

class EleStyle {
 public:
  using Operation = std::function<void(EleNode&)>;
  using ComponentList = std::vector<const kiosa::rt::ClassInfo*>;

  /// Stretch over the parent instead of using position and size.
  bool bFillUp = false;
  kiosa::Vec2 position{0, 0};
  kiosa::Vec2 size{1, 1};
  kiosa::Vec2 pivot{0, 1};
  /// Components ensured on the node's object, in order (registered classes).
  ComponentList lComps;
  std::shared_ptr<EleStyleEx> styleEx;
  /// Run once the whole tree exists.
  Operation exOperation;

  EleStyle() = default;

  // ---- control templates: each returns a new subtree with its own styles ----
  static EleNodePtr LabelLayout(const std::string& sTitle, const std::string& sNodeName = "LabelLayout",
                                int iFontSize = 18);
  static EleNodePtr LabelPairLayout(const std::string& sTitle, const std::string& sContent,
                                    const std::string& sNodeName = "LabelPairLayout", int iFontSize = 18);
  static EleNodePtr ButtonLayout(const std::string& sText, std::function<void()> onClick = {},
                                 const std::string& sBtnNodeName = "ButtonLayout");
  static EleNodePtr ButtonLayout(const std::string& sText, std::function<void()> onClick,
                                 const std::string& sBtnNodeName, kiosa::Color bgColor, kiosa::Color fontColor);
  static EleNodePtr InputFieldLayout(const std::string& sTitle, const std::string& content,
                                     std::function<void(const std::string&)> onEditEnd = {},
                                     const std::string& sInputFieldLayoutName = "InputFieldLayout");
  static EleNodePtr ToggleLayout(const std::string& sTitle, const std::string& sCheckTxt, bool state, bool fullGraph,
                                 std::function<void(bool)> onValueChanged = {},
                                 kiosa::ui::ToggleGroup* group = nullptr,
                                 const std::string& sNodeName = "ToggleLayout", int iFontSize = 18);
  static EleNodePtr ToggleLayout(const std::string& sTitle, bool state = false, bool fullGraph = false,
                                 std::function<void(bool)> onValueChanged = {},
                                 kiosa::ui::ToggleGroup* group = nullptr,
                                 const std::string& sNodeName = "ToggleLayout", int iFontSize = 18);
  static EleNodePtr TitleLineLayout(const std::string& sTitle, float fHeight = 30,
                                    kiosa::Color bgColor = kiosa::Color::black(),
                                    kiosa::Color fontColor = kiosa::Color::white(),
                                    const std::string& sNodeName = "TitleLineLayout");
  static EleNodePtr SliderLayout(float startValue = 0, const std::string& sNodeName = "SliderLayout");

 private:
  static EleNodePtr LabelLayoutInternal(const std::string& sTitle, EleNodePtr content, const std::string& sNodeName,
                                        int iFontSize);
};

/// Button templates that take their colours from a shared ButtonStyle.
class PreStyleHelp {
 public:
  static EleNodePtr ButtonLayout(const ButtonStyle& style, const std::string& sText, std::function<void()> onClick = {},
                                 const std::string& sBtnNodeName = "ButtonLayout");
};

}  // namespace Zun::WID
