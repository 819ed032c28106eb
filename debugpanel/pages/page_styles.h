#pragma once
// Trees and styles the tool pages share: the scroll view with a vertical bar, the close button
// pinned to a line's top-right corner, the page's vertical column and the toggle rows of lists.

#include <string>

#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/ele_style.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/toggle_group.h"

namespace Zun::PageStyles {

/// `name` styled "ScrollView": "Viewport" (style "Viewport") holding "Content" (style "Content")
/// with `content` below it, and "Scrollbar Vertical" (style `barStyle`) with its "Sliding Area"
/// and "Handle" (styles of those names).
WID::EleNodePtr ScrollViewNode(const std::string& name, WID::EleNode::ChildList content,
                               const std::string& barStyle = "Scrollbar");
/// The styles by name of ScrollViewNode: the scroll view (content, viewport, vertical bar that
/// hides itself and gives its room to the viewport, no horizontal scrolling), the masked
/// viewport, the content column fitted to its rows, the bar along the right edge, grey sliding
/// area and white handle.
WID::StyleDict ScrollViewStyles(const std::string& barStyle = "Scrollbar");
/// A scroll bar 20 wide along the right edge, bottom to top, handle "Sliding Area/Handle".
std::shared_ptr<WID::EleStyle> VerticalBarStyle();
/// 100 x 30 at the line's top-right corner, outside the layout.
std::shared_ptr<WID::EleStyle> TopRightCloseButton();
/// Children not force-expanded in height, counted at their scale; padding 2,
/// spacing 2.
void PageColumn(kiosa::ui::VerticalLayoutGroup& group);
/// A toggle row (off, full graphic, `sTitle` off and `sCheckTxt` on, font 18) of height `height`
/// in `group`, built under the group's object; its toggle's object.
kiosa::SceneObject& GenerateToggleRow(const std::string& sTitle, const std::string& sCheckTxt,
                                      kiosa::ui::ToggleGroup& group, float height);

}  // namespace Zun::PageStyles
