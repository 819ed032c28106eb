#pragma once
// The names a page's element tree is written with: the element builders and the UI components its
// styles add. A builder brings them in with `using namespace BuilderNames;` inside namespace Zun.

#include "debugpanel/ui/ele_node.h"
#include "debugpanel/ui/ele_style.h"
#include "debugpanel/ui/template_support.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"

namespace Zun::BuilderNames {

using namespace WID;
using namespace WID::detail;
using kiosa::ui::ContentSizeFitter;
using kiosa::ui::HorizontalLayoutGroup;
using kiosa::ui::Image;
using kiosa::ui::LayoutElement;
using kiosa::ui::RectTransform;
using kiosa::ui::Text;
using kiosa::ui::TextAnchor;
using kiosa::ui::VerticalLayoutGroup;

}  // namespace Zun::BuilderNames
