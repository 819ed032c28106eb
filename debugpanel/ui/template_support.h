#pragma once
// Small pieces shared by the control templates: component lists by registered class, new
// styles, the fixed colours and the settings several templates give their layout groups.

#include <memory>
#include <utility>

#include "debugpanel/ui/colors.h"
#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/ele_style.h"
#include "debugpanel/ui/utils.h"
#include "engine/rt/registry.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Zun::WID::detail {

/// The registered classes of the component types, in order.
template <class... T>
EleStyle::ComponentList Comps() {
  const kiosa::rt::Registry& r = kiosa::rt::registry();
  return {&r.get<T>()...};
}

inline std::shared_ptr<EleStyle> NewStyle(EleStyle::ComponentList comps, EleStyle::Operation op) {
  auto style = std::make_shared<EleStyle>();
  style->lComps = std::move(comps);
  style->exOperation = std::move(op);
  return style;
}

inline std::shared_ptr<EleStyle> FillStyle(EleStyle::ComponentList comps, EleStyle::Operation op) {
  auto style = NewStyle(std::move(comps), std::move(op));
  style->bFillUp = true;
  return style;
}

inline std::shared_ptr<EleStyleEx> Placement(kiosa::Vec2 anchorMin, kiosa::Vec2 anchorMax, kiosa::Vec2 offsetMin,
                                             kiosa::Vec2 offsetMax) {
  return std::make_shared<EleStyleEx>(anchorMin, anchorMax, offsetMin, offsetMax);
}

inline constexpr Color32 kGreenText{0, 255, 0, 255};
inline constexpr Color32 kWhiteText{255, 255, 255, 255};
inline constexpr Color32 kBlackText{0, 0, 0, 255};

/// A scroll area's content "Viewport/Content" and viewport "Viewport" below its object.
inline void WireScrollArea(kiosa::ui::ScrollRect& area, kiosa::SceneObject& go) {
  area.setContent(&Utils::FindComp<kiosa::ui::RectTransform>(go, "Viewport/Content"));
  area.setViewport(&Utils::FindComp<kiosa::ui::RectTransform>(go, "Viewport"));
}

/// A viewport filling its parent: an image clipping what is under it, itself not drawn.
inline std::shared_ptr<EleStyle> MaskedViewportStyle() {
  return FillStyle(Comps<kiosa::ui::Image, kiosa::ui::Mask>(),
                   [](EleNode& node) { Utils::NodeComp<kiosa::ui::Mask>(node).setShowMaskGraphic(false); });
}

/// Children keep their widths and count at their scale along the row; `spacing` apart.
inline void RowLayout(kiosa::ui::HorizontalLayoutGroup& group, float spacing) {
  group.setChildForceExpandWidth(false);
  group.setChildScaleWidth(true);
  group.setSpacing(spacing);
}

}  // namespace Zun::WID::detail
