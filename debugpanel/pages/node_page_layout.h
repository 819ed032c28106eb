#pragma once
// The parts the node tree and node inspector pages share: the title line with its close button,
// the scroll area with both scrollbars, their styles, and the row template of their lists.

#include <functional>
#include <string>

#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/utils.h"
#include "engine/ui/rect_transform.h"

namespace Zun::NodePageLayout {

/// "Layout_PageTitle": the page's title and a "关闭" button calling `onClose`.
WID::EleNodePtr TitleLine(const std::string& title, std::function<void()> onClose);
/// A line of controls named `name`.
WID::EleNodePtr Line(const std::string& name, WID::EleNode::ChildList children);
/// A scroll area named `name`: "Viewport/Content" (and `overContent` over it), the two scrollbars.
WID::EleNodePtr ScrollArea(const std::string& name, WID::EleNode::ChildList overContent = {});
/// The styles of the page root `root` (fills its parent less 10 on every side, coloured
/// `background`), its lines, its title's close button and the scroll area's parts.
WID::StyleDict Styles(const std::string& root, kiosa::Color background);
/// The row template under `content`: a title text and, with `withDetail`, the "详情" button;
/// carries a NodeTreeViewItemNode.
kiosa::ui::RectTransform& GenerateRowTemplate(kiosa::SceneObject& content, bool withDetail);

}  // namespace Zun::NodePageLayout
